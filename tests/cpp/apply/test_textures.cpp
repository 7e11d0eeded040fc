/*
 * Checks three decorations written straight into a page's svg: seeded circles, an image background
 * and an animated gradient. The circles go in after the existing content, while the two
 * backgrounds go in before it, and since svg paints in document order this decides what covers
 * what. Calling a function twice adds a second layer instead of replacing the first, and the tests
 * pin the order of the two.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "services/plot/apply/textures.h"

namespace {

using namespace tarn::apply;

constexpr std::string_view PAGE = "<html><body><svg width=\"9\"><rect/></svg></body></html>";

// Steps on by one character after each match, so overlapping matches would count too; what must
// not be empty.
std::size_t count(const std::string& text, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(Textures, FlourishCountsAndSeededCircles) {
    // The count is density times 300 with the density held between 0 and 1, and fractions are cut
    // off: 0.999 gives 299.7 and so 299 circles. NaN counts as 0. The group itself is written even
    // when it holds no circle.
    const std::tuple<double, std::size_t> densities[] = {{0.4, 120}, {1, 300}, {7, 300},         {0.999, 299},
                                                         {0, 0},     {-1, 0},  {std::nan(""), 0}};
    for (const auto& [density, n] : densities) {
        const std::string out = apply_flourish(std::string(PAGE), density, 42, "#ffffff");
        EXPECT_EQ(count(out, "<circle "), n) << density;
        EXPECT_NE(out.find("<rect/><g class=\"tw-flourish\" style=\"pointer-events:none\">"), std::string::npos);
    }
    const std::string out = apply_flourish(std::string(PAGE), 0.4, 42, "#ffffff");
    // The first two circles are pinned digit for digit, so a change to the generator, the order of
    // its draws or the rounding fails here even if the output still looks random.
    EXPECT_NE(out.find("style=\"pointer-events:none\"><circle cx=\"22.5%\" cy=\"41.3%\" r=\"1.06\" fill=\"#ffffff\" "
                       "opacity=\"0.32\" pointer-events=\"none\"/><circle cx=\"2.6%\" cy=\"2.2%\" r=\"0.48\" "
                       "fill=\"#ffffff\" opacity=\"0.25\" pointer-events=\"none\"/>"),
              std::string::npos);
    EXPECT_EQ(out, apply_flourish(std::string(PAGE), 0.4, 42, "#ffffff"));
    EXPECT_NE(out, apply_flourish(std::string(PAGE), 0.4, 43, "#ffffff"));
    const std::string coloured = apply_flourish(std::string(PAGE), 0.1, 1, "a\"b");
    EXPECT_EQ(count(coloured, "fill=\"a&quot;b\""), 30u);
    // The first call leaves an empty group, so its closing tag comes ahead of the three circles
    // (0.01 * 300) of the second.
    const std::string twice = apply_flourish(apply_flourish(std::string(PAGE), 0, 1, "old"), 0.01, 1, "new");
    EXPECT_LT(twice.find("</g>"), twice.find("fill=\"new\""));
}

TEST(Textures, ImageBackgroundIsTheFirstChild) {
    // Opacity is held between 0 and 1 and written with two decimals.
    const std::tuple<double, const char*> opacities[] = {{0.35, "0.35"}, {2, "1.00"}, {-1, "0.00"}};
    for (const auto& [value, text] : opacities)
        EXPECT_EQ(apply_image_bg(std::string(PAGE), "data:image/png;base64,AAA=", value),
                  "<html><body><svg width=\"9\"><image href=\"data:image/png;base64,AAA=\" x=\"0\" y=\"0\" "
                  "width=\"100%\" height=\"100%\" preserveAspectRatio=\"xMidYMid slice\" opacity=\"" +
                      std::string(text) + "\"/><rect/></svg></body></html>");
    EXPECT_NE(apply_image_bg(std::string(PAGE), "a\"b&c", 1).find("href=\"a&quot;b&amp;c\""), std::string::npos);
    // Each call inserts right after the opening svg tag, so the newer image lies underneath the
    // older one.
    const std::string twice = apply_image_bg(apply_image_bg(std::string(PAGE), "old", 1), "new", 1);
    EXPECT_LT(twice.find("href=\"new\""), twice.find("href=\"old\""));
    EXPECT_EQ(apply_image_bg("<canvas/>", "x", 1), "<canvas/>");
}

TEST(Textures, MorphBackgroundAnimatesBothStopsInOppositePhase) {
    // One stop runs first, second, first while the other runs second, first, second. Each list
    // ends on the colour it began with, so the loop repeats without a jump.
    EXPECT_EQ(apply_morph_bg(std::string(PAGE), "#0f172a", "#1e1b4b", 4.0),
              "<html><body><svg width=\"9\"><defs><linearGradient id=\"tw-morph-bg\" x1=\"0%\" y1=\"0%\" x2=\"100%\" "
              "y2=\"100%\"><stop offset=\"0%\"><animate attributeName=\"stop-color\" "
              "values=\"#0f172a;#1e1b4b;#0f172a\" dur=\"4s\" repeatCount=\"indefinite\"/></stop><stop "
              "offset=\"100%\"><animate attributeName=\"stop-color\" values=\"#1e1b4b;#0f172a;#1e1b4b\" dur=\"4s\" "
              "repeatCount=\"indefinite\"/></stop></linearGradient></defs><rect width=\"100%\" height=\"100%\" "
              "fill=\"url(#tw-morph-bg)\" style=\"pointer-events:none\"/><rect/></svg></body></html>");
    // Durations below half a second, and NaN, become 0.5s; infinity becomes the keyword
    // indefinite. The count is two because both stops carry the duration, and the dur= prefix
    // keeps repeatCount out of it.
    const std::tuple<double, const char*> durations[] = {
        {0.2, "dur=\"0.5s\""}, {2.5, "dur=\"2.5s\""}, {std::nan(""), "dur=\"0.5s\""}, {INFINITY, "dur=\"indefinite\""}};
    for (const auto& [value, text] : durations)
        EXPECT_EQ(count(apply_morph_bg(std::string(PAGE), "a", "b", value), text), 2u) << value;
    EXPECT_NE(apply_morph_bg(std::string(PAGE), "<x>", "b", 1).find("values=\"&lt;x&gt;;b;&lt;x&gt;\""),
              std::string::npos);
    // The page as one plain text: only the first svg tag is reached.
    const std::string framed = apply_morph_bg("<svg></svg><iframe srcdoc=\"<svg></svg>\"></iframe>", "a", "b", 1);
    EXPECT_EQ(count(framed, "<linearGradient"), 1u);
    // The frame's srcdoc keeps its raw angle brackets, which shows it was neither decoded nor
    // escaped again.
    EXPECT_NE(framed.find("<iframe srcdoc=\"<svg></svg>\">"), std::string::npos);
    const std::string twice = apply_morph_bg(apply_morph_bg(std::string(PAGE), "old", "o", 1), "new", "n", 1);
    EXPECT_LT(twice.find("values=\"new"), twice.find("values=\"old"));
}

}  // namespace
