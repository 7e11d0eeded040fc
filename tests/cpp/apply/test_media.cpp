/*
 * Checks the edit that lays an image, a video or a text over a chart picture. Positions and sizes
 * are given as fractions of the picture and come out in its own units, so the small page builders
 * set the picture size that the expected numbers derive from. A fixture with a scratch directory
 * covers the source: regular files are embedded as data URLs, and any other source tested there is
 * written as given. Remaining cases cover the clip for round shapes, pages without a picture and
 * pages embedded in an iframe.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

#include "services/plot/apply/media.h"

namespace {

using namespace tarn::apply;

// The size attributes are what the edit scales by; the rect stands for existing content that must
// survive.
std::string page(int w, int h) {
    return "<html><body><svg width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\"><rect/></svg></body></html>";
}

// The four numbers are left, top, width and height as fractions, so on an 800 by 460 page this box
// starts at 400, 230 and measures 160 by 92.
MediaOverlay overlay(std::string_view kind, std::string_view src) {
    return {kind, src, 0.5, 0.5, 0.2, 0.2, "rect", 1.0};
}

// The overlay text the edit wrote before the first </svg>.
std::string added(const std::string& before, const std::string& after) {
    // The insertion pushes the closing tag back, so the slice from its old position holds the new
    // text plus the six characters of the tag itself. This is why the expected strings have it
    // appended.
    const std::size_t at = before.find("</svg>");
    return after.substr(at, after.size() - before.size() + 6);
}

TEST(Media, PlacementInPictureUnits) {
    struct Case {
        MediaOverlay m;
        const char* want;
    };
    // In the second case left 1.5 is held to 1 and gives 800, width -2 is held to 0, and the shape
    // "ellipse" brings no clip. In the third the text sits at the middle of its box: 0.5 * 800 / 2
    // = 200 and 0.5 * 460 / 2 = 115. Its font size is half the box height, 230 / 2 = 115.
    const std::vector<Case> cases = {
        {overlay("image", "https://x.org/a.png"),
         "<image x=\"400.00\" y=\"230.00\" width=\"160.00\" height=\"92.00\" opacity=\"1.000\" "
         "preserveAspectRatio=\"xMidYMid slice\" href=\"https://x.org/a.png\"/>"},
        {{"image", "https://x.org/a.png", 1.5, 0.5, -2, 0.2, "ellipse", 0.25},
         "<image x=\"800.00\" y=\"230.00\" width=\"0.00\" height=\"92.00\" opacity=\"0.250\" "
         "preserveAspectRatio=\"xMidYMid slice\" href=\"https://x.org/a.png\"/>"},
        {{"text", "a<b & c", 0, 0, 0.5, 0.5, "rect", 1},
         "<g><text x=\"200.00\" y=\"115.00\" text-anchor=\"middle\" dominant-baseline=\"middle\" "
         "font-family=\"-apple-system,Arial,sans-serif\" font-size=\"115.0\" fill=\"#1e293b\" opacity=\"1.000\">"
         "a&lt;b &amp; c</text></g>"},
        // Kind names are exact: this is an image whose source names no file.
        {overlay("Text", "x\"y"),
         "<image x=\"400.00\" y=\"230.00\" width=\"160.00\" height=\"92.00\" opacity=\"1.000\" "
         "preserveAspectRatio=\"xMidYMid slice\" href=\"x%22y\"/>"},
    };
    const std::string p = page(800, 460);
    for (const Case& c : cases) EXPECT_EQ(added(p, apply_add_media(p, c.m)), std::string(c.want) + "</svg>");
}

TEST(Media, TextSizeFollowsTheBoxHeight) {
    const std::string p = page(100, 100);
    // Half the box height, but not less than 8: a height of 0.1 gives 10 units and would mean 5,
    // so 8.0 is written, while 0.6 gives 60 and 30.0.
    for (const auto& [h, size] : std::vector<std::pair<double, const char*>>{{0.1, "8.0"}, {0.6, "30.0"}}) {
        const std::string out = apply_add_media(p, {"text", "t", 0, 0, 1, h, "rect", 1});
        EXPECT_NE(out.find(std::string("font-size=\"") + size + "\""), std::string::npos) << h;
    }
}

TEST(Media, CircleClipsWithAFreshIdentifier) {
    const std::string p = page(100, 100);
    // Unlike the kind, the shape name is matched without regard to case.
    for (const char* shape : {"circle", "Circle", "CIRCLE"}) {
        const std::string out = apply_add_media(p, {"video", "https://x.org/v.mp4", 0.1, 0.2, 0.4, 0.2, shape, 1});
        const std::size_t at = out.find("<clipPath id=\"tw-media-clip-");
        ASSERT_NE(at, std::string::npos) << shape;
        // The identifier changes from call to call, so it is read from the output; 14 is the
        // length of the markup from the tag's start to the opening quote of the id. The check
        // below then proves that the clip-path refers to that same id.
        const std::string id = out.substr(at + 14, out.find('"', at + 14) - at - 14);
        // The ellipse fills the box: its centre is 10 + 40 / 2 = 30 and 20 + 20 / 2 = 30, with
        // radii 20 and 10.
        EXPECT_NE(
            out.find(
                "<ellipse cx=\"30.00\" cy=\"30.00\" rx=\"20.00\" ry=\"10.00\"/></clipPath><foreignObject x=\"10.00\" "
                "y=\"20.00\" width=\"40.00\" height=\"20.00\" opacity=\"1.000\" clip-path=\"url(#" +
                id +
                ")\">"
                "<video xmlns=\"http://www.w3.org/1999/xhtml\" src=\"https://x.org/v.mp4\" width=\"100%\" "
                "height=\"100%\" style=\"object-fit:cover;border-radius:50%;\" autoplay loop muted playsinline>"
                "</video></foreignObject></svg>"),
            std::string::npos);
    }
    const MediaOverlay round{"image", "https://x.org/a.png", 0, 0, 1, 1, "circle", 1};
    // Equal input must still give different pages, because two overlays sharing one id on a page
    // would both resolve to the same clip.
    const std::string a = apply_add_media(p, round), b = apply_add_media(p, round);
    EXPECT_NE(a, b);
}

TEST(Media, PagesWithoutAPictureEnd) {
    EXPECT_EQ(apply_add_media("<html><body>no picture</body></html>", overlay("text", "t")),
              "<html><body>no picture</body></html>");
    EXPECT_EQ(apply_add_media("", overlay("image", "a.png")), "");
    // Measured as 900 by 480 when no start tag gives a size.
    EXPECT_NE(apply_add_media("<svg></svg>", overlay("image", "https://x")).find("<image x=\"450.00\" y=\"240.00\""),
              std::string::npos);
    // Embedded pages get the same overlay, placed in the picture of the page edited.
    const std::string host =
        "<svg width=\"10\" height=\"10\"></svg><iframe srcdoc=\"&lt;svg&gt;&lt;/svg&gt;\"></iframe>";
    // The embedded svg has no size of its own, and the host's 10 by 10 is used: (0.5 + 0.2 / 2) *
    // 10 = 6.00. The default width of 900 would have given 540.00. The overlay is escaped because
    // it lands inside the srcdoc attribute.
    EXPECT_NE(apply_add_media(host, overlay("text", "t")).find("&lt;g&gt;&lt;text x=&quot;6.00&quot;"),
              std::string::npos);
}

// Gives each test its own directory, removed with its content afterwards. Tests create a file with
// write(), which returns its path, and pass that to href() to see which link the edit made of it.
class MediaFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("tw_media_e_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string write(const char* name, std::string_view bytes) {
        auto p = dir_ / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before anyone opens the returned path.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    std::string href(const std::string& kind, const std::string& src) {
        const std::string out = apply_add_media(page(10, 10), {kind, src, 0, 0, 1, 1, "rect", 1});
        // Videos carry their source in src, images in href. The value found runs to the next
        // double quote.
        const std::string key = kind == "video" ? " src=\"" : " href=\"";
        const std::size_t at = out.find(key) + key.size();
        return out.substr(at, out.find('"', at) - at);
    }
    std::filesystem::path dir_;
};

TEST_F(MediaFiles, RegularFilesAreEmbedded) {
    // The media type follows the file's extension in either case, and a video with the extension
    // mkv falls back to video/mp4. Two bytes need one padding sign in base64, three need none, and
    // an empty file leaves the part after the comma empty.
    EXPECT_EQ(href("image", write("logo.png", "ab")), "data:image/png;base64,YWI=");
    EXPECT_EQ(href("video", write("clip.MOV", "abc")), "data:video/quicktime;base64,YWJj");
    EXPECT_EQ(href("video", write("clip.mkv", "")), "data:video/mp4;base64,");
}

TEST_F(MediaFiles, AnythingElseIsWrittenAsGiven) {
    // Opening a FIFO for reading normally blocks until a writer appears, and reading /dev/zero has
    // no end. The edit must therefore find out what the path is before it reads, or this test
    // would hang.
    const std::string fifo = (dir_ / "pipe.png").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string missing = (dir_ / "gone.png").string();
    // A FIFO without a writer, a device that never ends, a directory, a missing file.
    for (const std::string& src : {fifo, std::string("/dev/zero"), dir_.string(), missing, std::string()})
        EXPECT_EQ(href("image", src), src);
}

}  // namespace
