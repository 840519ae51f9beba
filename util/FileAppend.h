// Appends to a file that is not kept open.
#pragma once

#include <string>

namespace vtl {

// Appends `bytes` to the file in one write and closes it again (created when missing).
void AppendToFile(const std::string& path, const std::string& bytes);

}  // namespace vtl
