/*
 * Checks the edits that clip a chart picture to a circle or polygon and the one that stamps a text
 * across it. Each edit takes a whole page as a string and returns the edited page, so the cases
 * compare complete markup or search for a fragment of it. The edits also run on each other's
 * output, which fixes where each one writes its attribute and what it does when a clip is already
 * present. Pages that lack a usable svg tag must come back unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "services/plot/apply/masks.h"

namespace {

using namespace tarn::apply;

// The width attribute and the rect show on which side of existing attributes and children an edit
// writes.
constexpr std::string_view PAGE = "<html><body><svg width=\"9\"><rect/></svg></body></html>";

TEST(Masks, CircleClampsAndClipsOnce) {
    struct Case {
        std::optional<double> cx, cy, r;
        const char* circle;
    };
    // Unset values fall back to 50, 50 and 48 percent. Set ones are fractions held to 0..1 and
    // printed with one decimal, so 1.7 gives 100.0%, -0.2 gives 0.0% and 0.3333 gives 33.3%. NaN
    // is not caught by the clamp and is printed as it is.
    const Case cases[] = {
        {{}, {}, {}, "cx=\"50.0%\" cy=\"50.0%\" r=\"48.0%\""},
        {1.7, -0.2, 2, "cx=\"100.0%\" cy=\"0.0%\" r=\"100.0%\""},
        {std::nan(""), 0.125, 0.3333, "cx=\"NaN%\" cy=\"12.5%\" r=\"33.3%\""},
    };
    // Comparing the whole page pins both places written: the attribute goes after the existing
    // ones, and the defs become the first child of the svg.
    for (const Case& c : cases)
        EXPECT_EQ(apply_mask_circle(std::string(PAGE), c.cx, c.cy, c.r),
                  "<html><body><svg width=\"9\" clip-path=\"url(#tw-cm)\"><defs><clipPath id=\"tw-cm\"><circle " +
                      std::string(c.circle) + "/></clipPath></defs><rect/></svg></body></html>");
    // The second search starts one character past the first hit, so npos means the repeated edit
    // added no second attribute.
    const std::string twice = apply_mask_circle(apply_mask_circle(std::string(PAGE), {}, {}, {}), {}, {}, {});
    EXPECT_EQ(twice.find("clip-path=", twice.find("clip-path=") + 1), std::string::npos);
    EXPECT_EQ(apply_mask_circle("<canvas></canvas>", {}, {}, {}), "<canvas></canvas>");
    // A start tag that is never closed counts as no picture, just like a page without an svg.
    EXPECT_EQ(apply_mask_circle("<svg", {}, {}, {}), "<svg");
}

TEST(Masks, PolygonPoints) {
    // Vertices lie at radius 0.48 around (0.5, 0.5), beginning at the rotation angle and stepping
    // by 360/sides degrees. For six sides the second vertex is at 60 degrees: 0.5 + 0.48 * 0.5 =
    // 0.7400 and 0.5 + 0.48 * 0.8660 = 0.9157. Since y grows downwards, -90 puts the first vertex
    // at the top. Counts of 0 and 2 are raised to 3 and give the triangle's points.
    const std::tuple<std::uint64_t, double, const char*> cases[] = {
        {6, 0, "0.9800,0.5000 0.7400,0.9157 0.2600,0.9157 0.0200,0.5000 0.2600,0.0843 0.7400,0.0843"},
        {3, -90, "0.5000,0.0200 0.9157,0.7400 0.0843,0.7400"},
        {0, -90, "0.5000,0.0200 0.9157,0.7400 0.0843,0.7400"},
        {2, -90, "0.5000,0.0200 0.9157,0.7400 0.0843,0.7400"},
        {4, 0, "0.9800,0.5000 0.5000,0.9800 0.0200,0.5000 0.5000,0.0200"},
    };
    for (const auto& [sides, rotation, points] : cases) EXPECT_EQ(poly_points(sides, rotation), points) << sides;
    // A huge count is held to the bound: one pair per vertex.
    const std::string many = poly_points(~std::uint64_t{0}, 0);
    // Each pair holds exactly one comma and pairs are parted by spaces, so the number of commas is
    // the number of vertices.
    EXPECT_EQ(static_cast<std::uint64_t>(std::count(many.begin(), many.end(), ',')), MAX_POLY_SIDES);
}

// The order of attributes matters because an HTML parser keeps the first of two attributes with
// the same name. A polygon written at the front of the tag therefore wins over a circle that is
// already there.
TEST(Masks, PolygonClipComesFirstInTheTagAndCircleDefersToIt) {
    const std::string poly = apply_mask_poly(std::string(PAGE), 4, 0);
    EXPECT_EQ(poly.substr(0, poly.find("<rect/>")),
              "<html><body><svg clip-path=\"url(#tw-poly)\" width=\"9\"><defs><clipPath id=\"tw-poly\" "
              "clipPathUnits=\"objectBoundingBox\"><polygon points=\"" +
                  poly_points(4, 0) + "\"/></clipPath></defs>");
    // The circle edit still inserts its clipPath definition but leaves the tag alone when it
    // already carries a clip-path.
    const std::string both = apply_mask_circle(poly, {}, {}, {});
    EXPECT_NE(both.find("<svg clip-path=\"url(#tw-poly)\" width=\"9\"><defs><clipPath id=\"tw-cm\">"),
              std::string::npos);
    // In the opposite order both attributes stay in the tag, with the polygon's first.
    const std::string after = apply_mask_poly(apply_mask_circle(std::string(PAGE), {}, {}, {}), 6, 0);
    EXPECT_NE(after.find("<svg clip-path=\"url(#tw-poly)\" width=\"9\" clip-path=\"url(#tw-cm)\">"), std::string::npos);
    EXPECT_EQ(apply_mask_poly("no picture", 6, 0), "no picture");
}

TEST(Masks, StampWritesOneTextBeforeTheClosingTag) {
    // The text is element content, so angle brackets and the ampersand are escaped while quotes
    // stay as they are.
    const std::string out = apply_stamp(std::string(PAGE), {"<b> & \"q\"", 50, 50, 72, "#ffffff", 0.08});
    EXPECT_EQ(out,
              "<html><body><svg width=\"9\"><rect/><text x=\"50.0%\" y=\"50.0%\" text-anchor=\"middle\" "
              "dominant-baseline=\"middle\" font-size=\"72\" font-weight=\"900\" fill=\"#ffffff\" opacity=\"0.080\" "
              "pointer-events=\"none\" style=\"user-select:none;letter-spacing:0.08em;\">&lt;b&gt; &amp; \"q\"</text>"
              "</svg></body></html>");
    // Opacity is held to 0..1 and printed with three decimals, whereas the position is not
    // clamped: 130 stays 130.0%.
    const std::tuple<double, const char*> opacities[] = {{1.5, "1.000"}, {-1, "0.000"}, {0.5, "0.500"}};
    for (const auto& [value, text] : opacities)
        EXPECT_NE(
            apply_stamp(std::string(PAGE), {"t", 130, 0, 0, "", value})
                .find("x=\"130.0%\" y=\"0.0%\" text-anchor=\"middle\" dominant-baseline=\"middle\" font-size=\"0\" "
                      "font-weight=\"900\" fill=\"\" opacity=\"" +
                      std::string(text) + "\""),
            std::string::npos);
    // The colour is an attribute value: a quote cannot end it.
    EXPECT_NE(
        apply_stamp(std::string(PAGE), {"t", 0, 0, 0, "red\" onload=\"x", 1}).find("fill=\"red&quot; onload=&quot;x\""),
        std::string::npos);
    // Each stamp goes directly before the closing tag, so a later one follows, and is painted
    // over, an earlier one.
    const std::string twice =
        apply_stamp(apply_stamp(std::string(PAGE), {"old", 0, 0, 0, "", 0}), {"new", 0, 0, 0, "", 0});
    EXPECT_LT(twice.find(">old<"), twice.find(">new<"));
    EXPECT_EQ(apply_stamp("<svg>", {"t", 0, 0, 0, "", 0}), "<svg>");
}

// The stamp is written in the face of the picture's own texts.
TEST(Masks, StampTakesThePicturesFontFamily) {
    // The family holds escaped quotes, which must be copied in that form to stay valid inside the
    // new attribute.
    const std::string page = "<html><body><svg width=\"9\"><text font-family=\"Arial,&quot;Noto&quot;\">a</text></svg>"
                             "</body></html>";
    EXPECT_NE(apply_stamp(page, {"t", 0, 0, 0, "#000", 1}).find("fill=\"#000\" font-family=\"Arial,&quot;Noto&quot;\" "),
              std::string::npos);
    // Without a text that names a family, the stamp must leave the attribute out altogether.
    EXPECT_EQ(apply_stamp(std::string(PAGE), {"t", 0, 0, 0, "", 0}).find("font-family"), std::string::npos);
}

}  // namespace
