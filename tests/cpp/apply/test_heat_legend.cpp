/*
 * Checks the colour strip that apply_colorbar and apply_heatify put on a page: its exact markup,
 * its place, the range on its two labels and that repeated calls leave a single strip. The range
 * comes from the data-v values of the marks, or on a 3D page from the Z array in its script. With
 * neither present the labels read 0.00 and 1.00.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/plot/apply/heat_legend.h"

namespace {

using namespace tarn::apply;

constexpr std::string_view PAGE =
    "<html><body><div class=\"wrap\"><svg><rect data-idx=\"0\" data-v=\"-3\"/><rect data-idx=\"1\" data-v=\"12.5\"/>"
    "</svg></div></body></html>";
// The strip's shadow serves twice: as part of the expected markup, and as the mark by which strips
// are counted. A change to the shadow must be made here too, or the counts drop to zero.
constexpr std::string_view SHADOW = "box-shadow:0 2px 8px rgba(0,0,0,.25),0 0 0 1px rgba(255,255,255,.15)";

// Counts overlapping matches too, since each search resumes one character after the last hit. An
// empty text would match at every position.
std::size_t count(const std::string& s, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

TEST(HeatLegend, ColorbarAtTheRightWithTheValueRange) {
    const std::string out = apply_colorbar(std::string(PAGE), "right");
    // The gradient runs to the top, so the smallest value, -3, is labelled at the bottom and 12.5
    // at the top, both with two decimals.
    const std::string strip =
        "<div style=\"position:absolute;top:50%;right:10px;transform:translateY(-50%);width:14px;height:150px;"
        "background:linear-gradient(to top,#00008f,#00ffff,#00ff00,#ffff00,#ff0000);border-radius:4px;" +
        std::string(SHADOW) +
        ";z-index:50\"><span style=\"position:absolute;right:18px;font-size:10px;color:#94a3b8;"
        "font-family:-apple-system,Arial,sans-serif;bottom:0\">-3.00</span><span style=\"position:absolute;right:18px;"
        "font-size:10px;color:#94a3b8;font-family:-apple-system,Arial,sans-serif;top:0\">12.50</span></div>";
    // The strip goes just before the closing tag of the wrapping div, and the rest of the page
    // must stay byte for byte the same.
    EXPECT_EQ(out, std::string(PAGE).insert(PAGE.find("</div></body>"), strip));
}

// The labels stand on the strip's inner side: left of a strip at the right,
// above a strip at the bottom, right of a strip at the left, below one at the top.
TEST(HeatLegend, LabelsOnTheInnerSideOfEachPosition) {
    struct Case {
        const char* position;
        const char* placement;
        const char* label_side;
        const char* min_end;
        const char* max_end;
    };
    // The label offsets clear the strip's 14px thickness: 18px beside an upright strip leaves a
    // 4px gap, and 16px above or below a lying one leaves 2px. "Bottom" with a capital is not a
    // known position and falls back to the right.
    const Case cases[] = {
        {"right", "top:50%;right:10px;transform:translateY(-50%);width:14px;height:150px;", "right:18px", "bottom:0",
         "top:0"},
        {"left", "top:50%;left:10px;transform:translateY(-50%);width:14px;height:150px;", "left:18px", "bottom:0",
         "top:0"},
        {"top", "top:10px;left:50%;transform:translateX(-50%);width:150px;height:14px;", "top:16px", "left:0",
         "right:0"},
        {"bottom", "bottom:10px;left:50%;transform:translateX(-50%);width:150px;height:14px;", "bottom:16px", "left:0",
         "right:0"},
        {"Bottom", "top:50%;right:10px;transform:translateY(-50%);width:14px;height:150px;", "right:18px", "bottom:0",
         "top:0"},
    };
    const std::string look = ";font-size:10px;color:#94a3b8;font-family:-apple-system,Arial,sans-serif;";
    for (const Case& c : cases) {
        const std::string out = apply_colorbar(std::string(PAGE), c.position);
        const std::string labels = "<span style=\"position:absolute;" + std::string(c.label_side) + look + c.min_end +
                                   "\">-3.00</span><span style=\"position:absolute;" + c.label_side + look +
                                   c.max_end + "\">12.50</span></div>";
        EXPECT_NE(out.find(std::string("<div style=\"position:absolute;") + c.placement), std::string::npos)
            << c.position;
        // Searching from the shadow through the closing tag proves that the labels are the strip's
        // only content, smallest value first.
        EXPECT_NE(out.find(std::string(SHADOW) + ";z-index:50\">" + labels), std::string::npos) << c.position;
    }
}

TEST(HeatLegend, PositionsAndFallbacks) {
    struct Case {
        const char* position;
        const char* placement;
    };
    const Case cases[] = {
        {"left", "top:50%;left:10px;"}, {"top", "top:10px;left:50%;"}, {"bottom", "bottom:10px;left:50%;"},
        {"Top", "top:50%;right:10px;"}, {"", "top:50%;right:10px;"},
    };
    for (const Case& c : cases)
        EXPECT_NE(apply_colorbar(std::string(PAGE), c.position).find(c.placement), std::string::npos);
    // No mark carries a value here, so the range falls back to 0..1. A lying strip also turns its
    // gradient to run rightwards.
    const std::string none = apply_colorbar("<body><div></div></body>", "top");
    EXPECT_NE(none.find(">0.00</span>"), std::string::npos);
    EXPECT_NE(none.find(">1.00</span>"), std::string::npos);
    EXPECT_NE(none.find("width:150px;height:14px;background:linear-gradient(to right,"), std::string::npos);
    // With no div to hold the strip, the page comes back unchanged.
    EXPECT_EQ(apply_colorbar("<body>no div</body>", "right"), "<body>no div</body>");
}

TEST(HeatLegend, OneStripPerPage) {
    const std::string twice = apply_colorbar(apply_colorbar(std::string(PAGE), "right"), "left");
    EXPECT_EQ(count(twice, SHADOW), 1u);
    // The strip is shared between the two edits, but the script is not: each apply_heatify call
    // adds its own, hence two SCALES.
    const std::string heat = apply_heatify(apply_heatify(twice, "right"), "right");
    EXPECT_EQ(count(heat, SHADOW), 1u);
    EXPECT_EQ(count(heat, "var SCALES="), 2u);
    const std::string fresh = apply_heatify(std::string(PAGE), "right");
    EXPECT_NE(fresh.find("#6366f1,#06b6d4,#22c55e,#fbbf24,#ef4444"), std::string::npos);
}

TEST(HeatLegend, ThreeDimensionalPage) {
    // The Z list mixes a blank and a name among its numbers. The blank does no harm and x is
    // passed over, which leaves a range of -3 to 5.
    const std::string page =
        "<div id=\"s1\" class=\"c3w\"><button>r</button></div><script>var X=[0],Z=[1, 5,-3,x];"
        "</script></body>";
    const std::string out = apply_colorbar(page, "right");
    EXPECT_EQ(out.find("<button>r</button><div style="), page.find("<button>"));
    EXPECT_NE(out.find(">-3.00</span><span"), std::string::npos);
    // The first closing div ends the strip and the second ends the 3D container, so the strip sits
    // inside it, after the button.
    EXPECT_NE(out.find(">5.00</span></div></div>"), std::string::npos);
}

}  // namespace
