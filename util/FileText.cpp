#include "util/FileText.h"

namespace vtl {

std::string FileText(std::string_view text) {
    std::string safe(text);
    for (char& c : safe)
        if (IsFileControl(static_cast<unsigned char>(c))) c = FileTextStandIn;
    return safe;
}

}  // namespace vtl
