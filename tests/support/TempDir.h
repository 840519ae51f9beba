// A fresh directory for one test, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/Files.h"

namespace vtl::test {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vtl-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        // A test may have locked the directory itself; give it back so it can be removed.
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    // Returns the file's path.
    std::string Write(const std::string& name, const std::string& contents) const {
        std::string path = File(name);
        WriteBytes(path, contents);
        return path;
    }
    std::string Read(const std::string& name) const { return ReadBytes(File(name)); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }
    void Remove(const std::string& name) const { std::filesystem::remove(File(name)); }

private:
    std::string path_;
};

}  // namespace vtl::test
