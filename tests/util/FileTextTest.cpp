#include <gtest/gtest.h>

#include <string>

#include "util/File.h"
#include "util/FileText.h"

namespace vtl {
namespace {

// Every C0 and C1 control character and DEL becomes the stand-in, one for one; printable
// ASCII and code page 437's letters and lines above 0x9F stay as they were.
TEST(FileText, ControlCharactersBecomeAVisibleStandInOneForOne) {
    std::string every;
    for (int c = 0; c < 256; ++c) every += static_cast<char>(c);
    const std::string safe = FileText(every);
    ASSERT_EQ(safe.size(), every.size());
    for (int c = 0; c < 256; ++c) {
        const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
        EXPECT_EQ(safe[c], control ? FileTextStandIn : static_cast<char>(c)) << c;
    }
    EXPECT_EQ(FileText("login refused (server said \x1b]2;VTLPWN\x07\x9b" "31m)"),
              "login refused (server said ?]2;VTLPWN??31m)");
}

// Record files take texts from the air: a CR inside the quotes would end the record early.
TEST(FileText, RecordTextsTakeNoControlCharacters) {
    EXPECT_EQ(RecordLine({"W1AAA\r//BYE", 5}), "\"W1AAA?//BYE\",5\r\n");
}

}  // namespace
}  // namespace vtl
