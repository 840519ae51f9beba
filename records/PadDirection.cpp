#include "records/RemoteReports.h"

namespace vtl {

// An empty direction (no record yet) becomes three blanks, so that asking again does not make
// it grow.
void PadDirection(std::string& direction) {
    if (direction.size() >= 3) return;
    direction = " " + direction + " ";
    if (direction.size() < 3) direction.resize(3, ' ');
}

}  // namespace vtl
