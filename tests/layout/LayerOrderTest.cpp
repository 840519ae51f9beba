// The map of the layers. Each product folder names the folder it stands on; it may include its
// own headers and those of every folder beneath it, never one above. CMakeLists.txt links the
// libraries in the same order.
//
//   app       start-up, the main loop and its pass, the key and TNC-line dispatch, demo, exit
//   wxnode    the remote "//" commands
//   aprsis    the upload of the weather to APRS-IS
//   aprs      beacons, TNC set-up, packet monitor, heard weather, messages
//   ui        panel, windows, line editor, file viewer
//   report    the report pages (ventrolo-report) and the child that writes them
//   records   logs, the calendar, remote reports
//   station   station link, record decoding, update cycle
//   config    Q7WX.CFG, set-up dialog, function keys and places
//   program   the program state, errors and their trap, waits, the screen and its bracket
//   tnc       the text-mode TNC in front of a network TNC   sim: the simulated devices
//   platform  the Linux layer and its simulated twin
//   util      text conversions and files
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::map<std::string, std::string> StandsOn = {
    {"util", ""},
    {"platform", "util"},
    {"tnc", "platform"},
    {"program", "tnc"},
    {"config", "program"},
    {"station", "config"},
    {"records", "station"},
    {"report", "records"},
    {"ui", "report"},
    {"aprs", "ui"},
    {"aprsis", "aprs"},
    {"wxnode", "aprsis"},
    {"app", "wxnode"},
    {"sim", "tnc"},
};

// Folders of the tree that hold no product code.
const std::set<std::string> NotProduct = {"tests", "scripts", "bench", "man", "examples", "dist", "cmake", "fuzz"};

std::set<std::string> MayInclude(const std::string& folder) {
    std::set<std::string> allowed;
    for (std::string f = folder; !f.empty(); f = StandsOn.at(f)) allowed.insert(f);
    return allowed;
}

struct Climb {
    std::string file;
    std::string included;
};

// Every project #include of a folder's sources that reaches a folder it does not stand on.
std::vector<Climb> ClimbingIncludes(const fs::path& root, const std::string& folder) {
    static const std::regex include(R"(^\s*#\s*include\s*"([A-Za-z0-9_]+)/[^"]+")");
    std::set<std::string> allowed = MayInclude(folder);
    std::vector<Climb> climbs;
    for (const auto& entry : fs::directory_iterator(root / folder)) {
        std::string ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, include) && !allowed.count(m[1]))
                climbs.push_back({entry.path().filename(), line});
    }
    return climbs;
}

bool HoldsSources(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string ext = entry.path().extension();
        if (ext == ".cpp" || ext == ".h") return true;
    }
    return false;
}

TEST(LayerOrder, NoIncludeClimbs) {
    fs::path root = VENTROLO_SOURCE_DIR;
    for (const auto& entry : fs::directory_iterator(root)) {
        std::string name = entry.path().filename();
        if (!entry.is_directory() || name.starts_with(".") || name.starts_with("build") ||
            NotProduct.count(name) || !HoldsSources(entry.path()))
            continue;
        ASSERT_TRUE(StandsOn.count(name)) << name << "/ holds sources but has no place in the layers";
        for (const Climb& c : ClimbingIncludes(root, name)) {
            ADD_FAILURE() << name << "/" << c.file << " climbs: " << c.included;
        }
    }
}

TEST(LayerOrder, EveryLayerStandsOnAKnownOne) {
    for (const auto& [folder, below] : StandsOn) {
        if (!below.empty()) {
            EXPECT_TRUE(StandsOn.count(below)) << folder << " stands on " << below;
        }
        EXPECT_FALSE(MayInclude(below).count(folder)) << folder << " is beneath itself";
    }
}

}  // namespace
