/*
 * Installs an opener that builds a network TNC port when a device text names one. It answers
 * nullptr for other devices and raises an error for a TNC address it cannot parse. The port
 * registers itself with the platform for exactly as long as it exists.
 */
#include "tnc/NetworkTncOpener.h"

#include "platform/PosixPlatform.h"
#include "tnc/NetworkTncPort.h"
#include "tnc/TncAddress.h"
#include "util/Error.h"

namespace vtl {

namespace {

// A network TNC port that the platform's waits watch for as long as it is open.
class TrackedNetworkTncPort final : public NetworkTncPort {
public:
    TrackedNetworkTncPort(PosixPlatform& platform, std::string name, std::string device,
                          const TncAddress& address, long baud, int capacity)
        : NetworkTncPort(std::move(name), std::move(device), address, baud, capacity),
          platform_(platform) {
        // Runs once the base port is complete; if building that raises, no dead pointer is left
        // with the platform.
        platform_.AddPollSource(this);
    }
    // Runs before the base is destroyed, so the platform lets go while the connection still
    // exists.
    ~TrackedNetworkTncPort() override { platform_.RemovePollSource(this); }

private:
    // Not owned: the platform must outlive the port.
    PosixPlatform& platform_;
};

}  // namespace

void InstallNetworkTncOpener(PosixPlatform& platform) {
    platform.SetDeviceOpener([&platform](const std::string& comName, const std::string& device,
                                         long baud, int capacity) -> std::unique_ptr<SerialPort> {
        if (!NamesNetworkTnc(device)) return nullptr;
        std::optional<TncAddress> address = ParseTncAddress(device);
        if (!address) {
            RaiseError(err::DeviceUnavailable,
                       "\"" + device + "\" (" + comName +
                           ") is no TNC address: agw://HOST:PORT, kiss://HOST:PORT or kiss:/dev/ttyX");
        }
        return std::make_unique<TrackedNetworkTncPort>(platform, comName, device, *address, baud,
                                                       capacity);
    });
}

}  // namespace vtl
