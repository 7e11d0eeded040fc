/*
 * Checks the bar shape functions, which write their settings into a script global, and the camera
 * presets, which rewrite numbers already in a page's script. The settings are cut out of the page
 * with config and compared as text, so number formatting and quoting count as part of the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "services/plot/apply/bars.h"

namespace {

using namespace tarn::apply;

constexpr std::string_view PAGE = "<html><head></head><body><svg></svg></body></html>";

// Returns the text from the global's first mention up to the next semicolon, which is left out, or
// an empty string if it is not there. A semicolon inside a value would cut the result short, so
// the inputs must hold none.
std::string config(const std::string& page, std::string_view global) {
    const std::size_t a = page.find(global);
    if (a == std::string::npos) return {};
    return page.substr(a, page.find(';', a) - a);
}

TEST(BarShapes, CutConfiguration) {
    EXPECT_EQ(config(apply_cut_bars(std::string(PAGE), std::nullopt, 2, std::nullopt), "window.__tw_cut_bars__"),
              "window.__tw_cut_bars__={sp:0,gp:2,c:\"#ffffff\"}");
    // sp has a floor of 0 and gp a floor of 1, so -5 becomes 0 and 0 becomes 1. Fractions such as
    // 12.5 are kept, and a NaN sp is written as 0.
    EXPECT_EQ(config(apply_cut_bars(std::string(PAGE), -5, 0, "</script>"), "window.__tw_cut_bars__"),
              "window.__tw_cut_bars__={sp:0,gp:1,c:\"\\u003c/script>\"}");
    EXPECT_EQ(config(apply_cut_bars(std::string(PAGE), 12.5, -3, "red"), "window.__tw_cut_bars__"),
              "window.__tw_cut_bars__={sp:12.5,gp:1,c:\"red\"}");
    EXPECT_EQ(config(apply_cut_bars(std::string(PAGE), std::nan(""), 3, "red"), "window.__tw_cut_bars__"),
              "window.__tw_cut_bars__={sp:0,gp:3,c:\"red\"}");
}

TEST(BarShapes, RadiusValueAndStripes) {
    // Text that reads as a finite number in full is written bare in its short form, so "8.50"
    // gives 8.5 and "-2e1" gives -20. The rest, with "inf" and the empty text, stays a quoted
    // string.
    const std::pair<const char*, const char*> cases[] = {
        {"8", "8"},   {"8.50", "8.5"}, {"50%", "\"50%\""}, {"8px", "\"8px\""},
        {"", "\"\""}, {"-2e1", "-20"}, {"inf", "\"inf\""}, {"a<", "\"a\\u003c\""},
    };
    for (const auto& [radius, value] : cases)
        EXPECT_EQ(config(apply_corner_radius_bars(std::string(PAGE), radius), "window.__tw_bar_r__"),
                  std::string("window.__tw_bar_r__=") + value)
            << radius;
    EXPECT_EQ(apply_segment_bars("<svg></svg>"), "<svg></svg>");
    EXPECT_NE(apply_segment_bars(std::string(PAGE)).find("</script></body>"), std::string::npos);
}

TEST(BarShapes, CameraPresets) {
    const std::string page = "<script>var yaw=0.785,pitch=0.6,zoom=1.0,TAU=6.2832,fov=0.8;</script>";
    // One leading language prefix is dropped before matching, so "fr_vertical" acts as "vertical",
    // but "fr_en_top" still has "en_" left and matches nothing. An unmatched mode keeps the page's
    // angles and only rewrites them with four decimals: 0.785 becomes 0.7850.
    const std::pair<const char*, const char*> cases[] = {
        {"vertical", "0.7850,pitch=1.4800"},
        {"top", "0.7850,pitch=1.4800"},
        {"v", "0.7850,pitch=1.4800"},
        {"front", "0.0500,pitch=0.1800"},
        {"flat", "0.0500,pitch=0.1800"},
        {"side", "0.7850,pitch=0.0800"},
        {"fr_vertical", "0.7850,pitch=1.4800"},
        {"en-front", "0.0500,pitch=0.1800"},
        {"Vertical", "0.7850,pitch=0.6000"},
        {"fr_en_top", "0.7850,pitch=0.6000"},
        {"", "0.7850,pitch=0.6000"},
    };
    for (const auto& [mode, camera] : cases)
        EXPECT_EQ(apply_orient3d(page, mode),
                  std::string("<script>var yaw=") + camera + ",zoom=1.0,TAU=6.2832,fov=0.8;</script>")
            << mode;
    EXPECT_EQ(apply_orient3d(std::string(PAGE), "top"), PAGE);
    // A yaw on its own is not enough to be taken for a camera, so the text stays as it is.
    EXPECT_EQ(apply_orient3d("var yaw=1;", "top"), "var yaw=1;");
}

}  // namespace
