#include "records/RemoteReports.h"

namespace vtl {

// Every direction fills three columns: "N" becomes " N ", "NW" " NW", an empty one (no record
// yet) three blanks; asking again does not make it grow.
void PadDirection(std::string& direction) {
    if (direction.size() >= 3) return;
    if (!direction.empty()) direction.insert(0, 1, ' ');
    direction.resize(3, ' ');
}

}  // namespace vtl
