// The pages in a real browser: headless Chromium renders them to PNG with no console message,
// and the picture shows the plots (their line colours are there, the page is not blank).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ReportFixture.h"
#include "report/WriteReport.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace vtl {
namespace {

using test::TempDir;

// Rows run from the top and pixels from the left. A size of 0 by 0 means that no picture was read.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // three bytes a pixel
};

std::uint32_t Big32(const std::string& b, std::size_t at) {
    // PNG stores its numbers with the high byte first. The cast to unsigned char keeps bytes from
    // 0x80 up from being sign-extended into the higher bits.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
           static_cast<unsigned char>(b[at + 3]);
}

int Paeth(int a, int b, int c) {
    // Picks whichever of left, above and upper left lies closest to a + b - c. Ties go to a, then
    // b, as the PNG standard demands; another order would decode wrong pixels. With a 50, b 60 and
    // c 50 the estimate is 60, so b is chosen.
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// 8-bit RGB or RGBA, not interlaced: what Chromium writes.
Picture DecodePng(const std::string& png) {
    if (png.size() < 8 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) throw std::runtime_error("not a PNG");
    Picture picture;
    int channels = 0;
    std::string data;
    // Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, hence the data
    // at offset 8 and the step of 12 + length. The checksums are not compared.
    for (std::size_t at = 8; at + 8 <= png.size();) {
        std::uint32_t length = Big32(png, at);
        std::string type = png.substr(at + 4, 4);
        if (type == "IHDR") {
            picture.width = static_cast<int>(Big32(png, at + 8));
            picture.height = static_cast<int>(Big32(png, at + 12));
            int depth = static_cast<unsigned char>(png[at + 16]), color = static_cast<unsigned char>(png[at + 17]);
            if (depth != 8 || (color != 2 && color != 6) || png[at + 20] != 0) throw std::runtime_error("PNG kind");
            channels = color == 6 ? 4 : 3;
        } else if (type == "IDAT") {
            // The compressed stream may be cut anywhere between IDAT chunks, so the pieces are
            // joined before they are unpacked.
            data += png.substr(at + 8, length);
        }
        at += 12 + length;
    }
    const std::size_t stride = static_cast<std::size_t>(picture.width) * channels;
    // Each row has one filter byte in front: 1100 RGB pixels make a stride of 3300 and 3301 bytes
    // a row.
    std::vector<std::uint8_t> raw((stride + 1) * picture.height);
    uLongf size = raw.size();
    // On entry size is the room in raw, on return the bytes written; a short result counts as an
    // error too.
    if (uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(data.data()), data.size()) != Z_OK ||
        size != raw.size())
        throw std::runtime_error("PNG data");
    std::vector<std::uint8_t> pixels(stride * picture.height), zero(stride, 0);
    for (int y = 0; y < picture.height; ++y) {
        int filter = raw[y * (stride + 1)];
        const std::uint8_t* in = &raw[y * (stride + 1) + 1];
        std::uint8_t* out = &pixels[y * stride];
        // The first row has nothing above it and is predicted from zeros.
        const std::uint8_t* up = y ? &pixels[(y - 1) * stride] : zero.data();
        for (std::size_t i = 0; i < stride; ++i) {
            // The neighbours come from bytes already restored, not from the filtered input, so
            // rows must go from top to bottom and bytes from left to right. Stepping back by
            // channels compares red with red; left of the first pixel the value is 0.
            int a = i >= static_cast<std::size_t>(channels) ? out[i - channels] : 0;
            int c = i >= static_cast<std::size_t>(channels) ? up[i - channels] : 0;
            int b = up[i];
            int predict = filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : filter == 4 ? Paeth(a, b, c) : 0;
            // The sum wraps at 256 by design of the format: 250 + 10 gives 4.
            out[i] = static_cast<std::uint8_t>(in[i] + predict);
        }
    }
    // Steps over the alpha byte when there is one, so that callers find three bytes a pixel in
    // both cases.
    for (std::size_t i = 0; i < pixels.size(); i += channels)
        picture.rgb.insert(picture.rgb.end(), {pixels[i], pixels[i + 1], pixels[i + 2]});
    return picture;
}

struct Render {
    int status = -1;
    std::string log;
    Picture picture;
};

Render RenderPage(const std::string& page, const std::string& png, const TempDir& work) {
    // A fresh profile for each run keeps settings and locks of other Chromium processes out; it
    // must live until the command has ended.
    TempDir profile;
    std::string logPath = work.File("chromium.log");
    std::string command = "timeout 180 chromium --headless --disable-gpu --no-first-run "
                          "--disable-background-networking --disable-component-update "
                          "--disable-sync --enable-logging=stderr --v=0 --hide-scrollbars "
                          "--window-size=1100,2600 --user-data-dir='" + profile.Path() + "' ";
    if (geteuid() == 0) command += "--no-sandbox ";  // Chromium refuses root otherwise
    command += "--screenshot='" + png + "' 'file://" + page + "' >'" + logPath + "' 2>&1";
    Render render;
    int status = std::system(command.c_str());
    // A shell ended by a signal has no exit code and gives -1. If the time limit strikes, timeout
    // reports 124, so a hang fails the status check as well.
    render.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    render.log = test::ReadBytes(logPath);
    std::string bytes = test::ReadBytes(png);
    if (!bytes.empty()) render.picture = DecodePng(bytes);
    return render;
}

// A console message from the page: Chromium logs each as "CONSOLE".
bool HasConsoleMessage(const std::string& log) { return log.find(":CONSOLE") != std::string::npos; }

std::size_t PixelsNear(const Picture& p, int r, int g, int b, int within) {
    // Compares each channel by itself, so that pixels blended a little by smoothing still count.
    std::size_t count = 0;
    for (std::size_t i = 0; i + 2 < p.rgb.size(); i += 3)
        if (std::abs(p.rgb[i] - r) <= within && std::abs(p.rgb[i + 1] - g) <= within &&
            std::abs(p.rgb[i + 2] - b) <= within)
            ++count;
    return count;
}

TEST(PageRender, ChromiumDrawsBothPagesWithTheirPlotsAndNoConsoleMessage) {
    test::ReportFixture fixture;
    TempDir out;
    WriteReport(fixture.dir.Path(), out.Path(), ReportUnits{});

    // The detector itself: a page that writes to the console is caught.
    out.Write("console.html", "<html><body><p>x</p><script>console.error('broken')</script></body></html>");
    // Without this control, a browser that logged nothing at all would let the checks for silence
    // below pass.
    Render control = RenderPage(out.File("console.html"), out.File("console.png"), out);
    ASSERT_EQ(control.status, 0) << control.log;
    EXPECT_TRUE(HasConsoleMessage(control.log)) << control.log;

    struct Expect {
        const char* name;
        int r, g, b;  // a colour only a plot has: the temperature line, the monthly rain bars
    };
    for (const Expect& e : {Expect{"index", 0xc0, 0x39, 0x2b}, Expect{"year", 0x28, 0x74, 0xa6}}) {
        const std::string name = e.name;
        Render render = RenderPage(out.File(name + ".html"), out.File(name + ".png"), out);
        ASSERT_EQ(render.status, 0) << render.log;
        EXPECT_FALSE(HasConsoleMessage(render.log)) << render.log;
        const Picture& p = render.picture;
        // Matches the window width given to Chromium, and also stops the test when no picture was
        // read.
        ASSERT_EQ(p.width, 1100);
        std::size_t all = static_cast<std::size_t>(p.width) * p.height;
        std::size_t white = PixelsNear(p, 255, 255, 255, 8);
        // At least two in a hundred pixels must differ from white: at 1100 x 2600 that is more
        // than 57200.
        EXPECT_GT(all - white, all / 50) << name << ": the page is all but blank";
        // Far more than the legend's swatch of 14 x 6 pixels.
        EXPECT_GT(PixelsNear(p, e.r, e.g, e.b, 30), 500u) << name << ": no plot drawn";
    }
}

}  // namespace
}  // namespace vtl
