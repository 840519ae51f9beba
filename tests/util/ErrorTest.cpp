/*
 * Checks how system error numbers become the program's own codes, and how those codes travel in a
 * VentroloError and turn into texts.
 */
#include "util/Error.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "support/Errors.h"

namespace vtl {
namespace {

TEST(ErrorTest, ErrnoValuesMapToTheProgramsCodes) {
    struct Case {
        int errnoValue;
        int code;
    };
    // Several errno values may share a code: a refused permission and a read-only file system both
    // give 70, so callers cannot tell them apart by the code alone.
    for (const Case& c :
         {Case{ENOENT, 53}, Case{EACCES, 70}, Case{EPERM, 70},     Case{EROFS, 70},
          Case{ENOSPC, 61}, Case{EDQUOT, 61}, Case{EIO, 57},       Case{ENOTDIR, 76},
          Case{EISDIR, 75}, Case{EMFILE, 67}, Case{ENFILE, 67},    Case{EEXIST, 58},
          Case{ENXIO, 68},  Case{ENODEV, 68}, Case{EBUSY, 68},     Case{ENAMETOOLONG, 64},
          Case{EINVAL, 64}, Case{EBADF, 52},  Case{ENOMEDIUM, 71}, Case{EXDEV, 75}}) {
        EXPECT_EQ(ErrorCodeFromErrno(c.errnoValue), c.code) << c.errnoValue;
    }
}

TEST(ErrorTest, RaiseErrnoCarriesCodeAndWhatFailed) {
    try {
        RaiseErrno(ENOSPC, "write /x/WX.LOG");
        // Without this line the test would pass when nothing is raised, since the checks are in
        // the handler.
        FAIL() << "nothing raised";
    } catch (const VentroloError& e) {
        EXPECT_EQ(e.Code(), err::DiskFull);
        EXPECT_NE(e.Detail().find("write /x/WX.LOG"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("61"), std::string::npos);
    }
}

TEST(ErrorTest, RaiseErrorAndTexts) {
    EXPECT_EQ(test::RaisedCode([] { RaiseError(err::ReadPastEnd); }), 62);
    EXPECT_EQ(ErrorCodeText(53), "file not found");
    EXPECT_EQ(ErrorCodeText(62), "input past end of file");
    // A number without a text of its own gets a general text instead of an error.
    EXPECT_EQ(ErrorCodeText(1234), "unknown error");
}

}  // namespace
}  // namespace vtl
