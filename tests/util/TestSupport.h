// Shared helpers of the util tests: the code of a raised error, and a fresh directory per test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "util/Error.h"

namespace vtl::test {

// The code the call raised, 0 when it returned.
template <class Call>
int RaisedCode(Call&& call) {
    // Only VentroloError is turned into a code; another exception passes on and fails the test.
    try {
        call();
    } catch (const VentroloError& e) {
        return e.Code();
    }
    return 0;
}

class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "vtl-util-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and dir_ may
        // take the name only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        // A test may have taken rights away from the directory; without the owner's rights its
        // entries could not be removed.
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(dir_, ignored);
    }

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    std::string MakeFile(const std::string& name, const std::string& contents) const {
        std::string path = PathOf(name);
        // The unnamed stream closes at the end of this statement, so the contents are written out
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }

    static std::string Contents(const std::string& path) {
        // A file that cannot be opened reads as empty text.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path dir_;
};

}  // namespace vtl::test
