// The stepped line: the four step shapes on the worked example, the frame's
// numbers, markers and the unclassed x labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "families/line/line_probe.h"

using tarn_test::column;
using tarn_test::elements;
using tarn_test::line_page;
using tarn_test::MONTHS;
using tarn_test::SALES;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

// Builds a request from the shared months and sales. The extra text must be empty or start with a
// comma, because it follows the values directly.
std::string stepped(const std::string& extra) {
    return line_page(R"({"variant":"stepped","labels":)" + std::string(MONTHS) + R"(,"values":)" + std::string(SALES) +
                     extra + "}");
}

// With hv the line runs to the next x at the old height and then jumps; vh jumps first. The shape
// hvh jumps halfway between two points, at (56 + 224.8) / 2 = 140, and vhv runs level at the
// middle of two heights, so between 262 and 166 at 214. The word is read without regard to case,
// and leaving it out means hv.
TEST(LineStepped, Shapes) {
    struct Case {
        std::string extra;
        std::string points;
    };
    const Case cases[] = {
        {"", "56,262 224,262 224,166 393,166 393,221 562,221 562,124 731,124 731,42 900,42 900,97"},
        {R"(,"step_shape":"HV")",
         "56,262 224,262 224,166 393,166 393,221 562,221 562,124 731,124 731,42 900,42 900,97"},
        {R"(,"step_shape":"vh")", "56,262 56,166 224,166 224,221 393,221 393,124 562,124 562,42 731,42 731,97 900,97"},
        {R"(,"step_shape":"hvh")",
         "56,262 140,262 140,166 224,166 308,166 308,221 393,221 477,221 477,124 562,124 646,124 646,42 731,42 815,42 "
         "815,97 900,97"},
        {R"(,"step_shape":"vhv")",
         "56,262 56,214 224,214 224,166 224,193 393,193 393,221 393,172 562,172 562,124 562,83 731,83 731,42 731,69 "
         "900,69 900,97"},
    };
    // The variant word vhv only selects the variant: the steps stay hv.
    const std::string vhv =
        line_page(R"({"variant":"vhv","labels":)" + std::string(MONTHS) + R"(,"values":)" + std::string(SALES) + "}");
    EXPECT_EQ(elements(vhv, "polyline", "data-idx")[0]["points"], cases[0].points);
    for (const Case& c : cases) {
        const auto lines = elements(stepped(c.extra), "polyline", "data-idx");
        ASSERT_EQ(lines.size(), 1u) << c.extra;
        EXPECT_EQ(lines[0]["points"], c.points) << c.extra;
        // Mitred joins keep the corners of the steps square.
        EXPECT_EQ(lines[0]["stroke-linejoin"], "miter");
    }
}

// The top value 28 is split into six steps of 4.67. Each tick text sits 4 below its level, so the
// one for 0.00 is at 428 + 4 = 432.
TEST(LineStepped, Frame) {
    const std::string page = stepped("");
    EXPECT_EQ(tarn_test::data_tw(page), "56,42,844,386");
    const auto ticks = elements(page, "text", "class=\"tw-yt\"");
    EXPECT_EQ(texts(ticks), (Strings{"0.00", "4.67", "9.33", "14.00", "18.67", "23.33", "28.00"}));
    EXPECT_EQ(column(ticks, "y"), (Strings{"432", "367", "303", "239", "174", "110", "46"}));
    // The x labels of this variant have no class to select by, so they are found by their font
    // size and colour. The closing bracket in the pattern makes these the last attributes of the
    // tag.
    const auto xs = elements(page, "text", "font-size=\"9\" fill=\"#6b7280\">");
    EXPECT_EQ(texts(xs), (Strings{"Jan", "Feb", "Mar", "Apr", "May", "Jun"}));
    EXPECT_EQ(column(xs, "y"), Strings(6, "442"));
    for (const auto& x : xs) EXPECT_FALSE(x.has("class"));
    EXPECT_EQ(elements(page, "polyline", "data-idx")[0]["stroke-width"], "2.00");
}

// The marker size is used directly as the radius. A highest value of 0.5 still gives an axis up to
// 1. The last two requests have one point each, limited once by the labels and once by the values,
// and draw nothing.
TEST(LineStepped, MarkersRangeAndEmpty) {
    const auto circles = elements(stepped(R"(,"show_points":true,"marker_size":6)"), "circle");
    ASSERT_EQ(circles.size(), 6u);
    EXPECT_EQ(circles[0]["r"], "6");
    EXPECT_EQ(circles[0]["stroke"], "#fff");

    const std::string small = line_page(R"({"variant":"stepped","labels":["a","b"],"values":[0.2,0.5]})");
    EXPECT_EQ(texts(elements(small, "text", "class=\"tw-yt\"")).back(), "1.00");
    EXPECT_EQ(line_page(R"({"variant":"stepped","labels":["a"],"values":[1,2]})"), "");
    EXPECT_EQ(line_page(R"({"variant":"step","labels":["a","b"],"values":[1]})"), "");
}

// The span of the values overflows to infinity while width and height are the two ends of the
// 32-bit range. Coordinates are left open; the test asks only for a single data line.
TEST(LineStepped, HugeValuesAndSizesStayDefined) {
    const std::string page = line_page(
        R"({"variant":"stepped","labels":["a","b","c"],"values":[1e308,-1e308,5],"width":2147483647,"height":-2147483648,)"
        R"("step_shape":"hvh"})");
    EXPECT_EQ(elements(page, "polyline", "data-idx").size(), 1u);
}

}  // namespace
