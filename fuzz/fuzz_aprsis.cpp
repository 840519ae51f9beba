// APRS-IS: APRSIS.VTL as the program loads it, then one upload against a server whose every
// answer is the rest of the input (the login's "# logresp" and whatever else it sends). The
// first two bytes give the length of the settings. A host that is taken is a name or an
// address, and nothing the file or the server held reaches a station file as a control
// character.
#include <sys/stat.h>

#include <cctype>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "aprsis/AprsIsLogin.h"
#include "aprsis/AprsIsUpload.h"
#include "fuzz/FuzzProgram.h"
#include "fuzz/StationFiles.h"
#include "platform/SimTcpConnection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string input(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::size_t split = (data[0] | data[1] << 8) % (input.size() + 1);
    const std::string settings = input.substr(0, split), reply = input.substr(split);

    vtl::fuzz::FuzzProgram rig;
    vtl::Program& program = rig.program;
    const std::string path = program.paths.File("APRSIS.VTL");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << settings;
    chmod(path.c_str(), 0600);
    rig.Run([&] { vtl::LoadAprsIs(program); });

    // Every line of the answer is read as a login answer would be.
    for (std::size_t start = 0; start < reply.size();) {
        std::size_t end = reply.find('\n', start);
        if (end == std::string::npos) end = reply.size();
        (void)vtl::ParseLogresp(reply.substr(start, end - start));
        start = end + 1;
    }

    vtl::AprsIsData& upload = program.AprsIs;
    if (upload.configured) {
        for (unsigned char c : upload.settings.host)
            if (!std::isalnum(c) && c != '.' && c != '-' && c != ':') __builtin_trap();
        auto server = std::make_shared<vtl::SimServer>();
        server->greeting = reply;
        server->answer = [&reply](const std::string& line, double) {
            return line.starts_with("user ") ? reply : std::string();
        };
        rig.sim.AttachServer(upload.settings.host, upload.settings.port, server);
        // Due now, with current weather.
        program.stationRecordAt = rig.sim.MonotonicSeconds();
        upload.nextAttemptUtc = 1;
        upload.planClockOffset = static_cast<double>(rig.sim.RealNow().seconds +
                                                     program.clock.OffsetSeconds()) -
                                 rig.sim.MonotonicSeconds();
        rig.Run([&] { vtl::ServiceAprsIs(program); });
        for (int step = 0; step < 200 && upload.step != vtl::AprsIsStep::Idle; ++step) {
            rig.sim.Advance(0.25);
            rig.Run([&] { vtl::ServiceAprsIs(program); });
        }
        if (upload.step != vtl::AprsIsStep::Idle) __builtin_trap();  // every step has a time-out
    }
    vtl::fuzz::CheckStationFiles(program.paths.stationDir);
    return 0;
}
