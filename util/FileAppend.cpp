/*
 * Each call opens, writes once and closes, holding no handle between appends.
 */
#include "util/FileAppend.h"

#include "util/File.h"

namespace vtl {

void AppendToFile(const std::string& path, const std::string& bytes) {
    File file(path, File::Mode::Append);
    file.Write(bytes);
    file.Close();
}

}  // namespace vtl
