/*
 * Pins the markup that the SVG document helpers append to a caller's string: the root element,
 * titles, headings and axis labels. Most checks compare the whole output, so attribute order,
 * spacing and number format belong to the contract, and a change in one of them fails here even if
 * a browser would draw the same picture. Text from callers has to come out escaped wherever it
 * lands. The title placement test is apart from this, as it checks a computed coordinate and
 * writes no markup.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/plot/statistical/common/svg_document.h"

namespace common = tarn::common;

namespace {

// Stops before the closing bracket so that a test can add the data attributes it expects and then
// ">". It fits 900 by 520 pictures alone.
constexpr const char* ROOT =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"group\" width=\"900\" height=\"520\" "
    "viewBox=\"0 0 900 520\"";
// The percentages are of the viewBox where the root has one, so the same text covers a picture of
// a different size.
constexpr const char* BG = "<rect class=\"tw-bg\" width=\"100%\" height=\"100%\"/>";

TEST(SvgDocument, OpenWritesRootAndBackground) {
    std::string out;
    common::svg_open(out, 900, 520);
    EXPECT_EQ(out, std::string(ROOT) + " data-tw-layout=\"none\">" + BG);
}

TEST(SvgDocument, OpenWithZeroSize) {
    std::string out;
    common::svg_open(out, 0, 0);
    // Zero sizes are written as they come, neither raised to a minimum nor left out.
    EXPECT_NE(out.find("width=\"0\" height=\"0\" viewBox=\"0 0 0 0\" data-tw-layout=\"none\">"), std::string::npos);
}

TEST(SvgDocument, ScaledShowsALargerDrawingAtThePicturesSize) {
    std::string out;
    common::svg_open_scaled(out, 300, 200, 1440.5, 960);
    // Width and height carry the picture's size as integers, the viewBox the drawing's size with
    // two decimals (1440.5 becomes 1440.50). The browser then shrinks the drawing to about 0.208
    // of its size.
    EXPECT_EQ(out, "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"group\" width=\"300\" height=\"200\" "
                   "viewBox=\"0 0 1440.50 960.00\" data-tw-layout=\"none\">" +
                       std::string(BG));
}

TEST(SvgDocument, RescalableCarriesPlotRectangle) {
    std::string out;
    common::svg_open_rescalable(out, 900, 520, 56, 42, 684, 426, "plot");
    // Without names the series attribute is left out altogether, not written as an empty list.
    EXPECT_EQ(out, std::string(ROOT) + " data-tw=\"56,42,684,426\" data-tw-layout=\"plot\">" + BG);
}

TEST(SvgDocument, RescalableNamesItsSeriesAsAnEscapedJsonList) {
    // A name may hold what would end the attribute or the JSON string.
    const std::string_view names[] = {"low", "say \"hi\" & <go>", ""};
    std::string out;
    common::svg_open_rescalable(out, 900, 520, 56, 42, 684, 426, "bars v 3", names);
    // The names are escaped twice, in this order: for JSON, where a quote becomes \", then for the
    // attribute, where that quote becomes &quot;. The empty name keeps its slot, so later names
    // would not shift.
    EXPECT_EQ(out, std::string(ROOT) +
                       " data-tw=\"56,42,684,426\" data-tw-layout=\"bars v 3\" data-tw-series=\"[&quot;low&quot;,"
                       "&quot;say \\&quot;hi\\&quot; &amp; &lt;go&gt;&quot;,&quot;&quot;]\">" +
                       BG);
}

TEST(SvgDocument, TitleEmptyWritesOnlyChartTitleChild) {
    std::string out;
    common::svg_title(out, "", 450, 26);
    // The picture still gets a name for tooltips and screen readers, but no visible text.
    EXPECT_EQ(out, "<title>Chart</title>");
}

TEST(SvgDocument, TitleEscapedInBothPlaces) {
    std::string out;
    common::svg_title(out, "A & B", -3, 0);
    EXPECT_EQ(out,
              "<title>A &amp; B</title><text x=\"-3\" y=\"0\" text-anchor=\"middle\" "
              "font-family=\"-apple-system,Arial,sans-serif\" font-size=\"15\" font-weight=\"700\" "
              "fill=\"#1a202c\" class=\"tw-ttl\">A &amp; B</text>");
}

TEST(SvgDocument, HostileTitleCannotOpenAnElement) {
    std::string out;
    common::svg_title(out, "</title><script>x</script>", 1, 2);
    // The needle has no closing bracket, so a script tag with attributes would be caught as well.
    EXPECT_EQ(out.find("<script"), std::string::npos);
    EXPECT_NE(out.find("&lt;/title&gt;&lt;script&gt;"), std::string::npos);
}

TEST(SvgDocument, HeadingIsTheVisibleTitleAlone) {
    std::string out;
    common::svg_heading(out, "", 450, 24);
    EXPECT_EQ(out, "");
    common::svg_heading(out, "A & B", 450, 24);
    EXPECT_EQ(out,
              "<text x=\"450\" y=\"24\" text-anchor=\"middle\" "
              "font-family=\"-apple-system,Arial,sans-serif\" font-size=\"15\" font-weight=\"700\" "
              "fill=\"#1a202c\" class=\"tw-ttl\">A &amp; B</text>");
}

// A title stays where it was asked to stand while it fits the picture, else
// moves in just far enough (8 pixels a letter, 2 to spare each side), and
// stands at the middle of a picture narrower than itself.
TEST(SvgDocument, TitleCentreKeepsTheTitleInside) {
    struct Case {
        const char* title;
        std::int32_t x;
        std::int32_t width;
        std::int32_t centre;
    };
    const Case cases[] = {
        {"Short", 118, 320, 118},                              // 44 wide: fits as asked
        {"Order size mix by day \u2014 Weekday", 118, 320, 126},  // 31 letters: half of 248, plus 2
        {"Order size mix by day \u2014 Weekday", 250, 320, 194},  // the same against the right edge
        {"A title far longer than its little picture", 100, 200, 100},
        {"", 10, 320, 10},
    };
    for (const Case& c : cases) EXPECT_EQ(common::title_centre(c.title, c.x, c.width), c.centre) << c.title << c.x;
}

TEST(SvgDocument, AxisLabelsEmptyWriteNothing) {
    std::string out;
    common::svg_x_label(out, "", 1, 2);
    common::svg_y_label(out, "", 1, 2, 3);
    EXPECT_EQ(out, "");
}

TEST(SvgDocument, XLabel) {
    std::string out;
    common::svg_x_label(out, "<x>", 450, 510);
    EXPECT_EQ(out,
              "<text x=\"450\" y=\"510\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" "
              "font-size=\"10\" fill=\"#6b7280\" class=\"tw-xl\">&lt;x&gt;</text>");
}

// The expected y is one text because it has to appear twice, as the anchor and as the centre of
// rotation; if the two differed, the label would swing away from its place.
struct YLabelCase {
    int top;
    int height;
    const char* y;
};

class YLabelAnchor : public ::testing::TestWithParam<YLabelCase> {};

TEST_P(YLabelAnchor, HalfHeightTruncatesTowardZero) {
    const YLabelCase c = GetParam();
    std::string out;
    common::svg_y_label(out, "v", 14, c.top, c.height);
    const std::string y = c.y;
    EXPECT_EQ(out, "<text x=\"14\" y=\"" + y +
                       "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"10\" "
                       "fill=\"#6b7280\" transform=\"rotate(-90,14," +
                       y + ")\" class=\"tw-yl\">v</text>");
}

// y is top plus half the height, with the half cut toward zero: 42 + 305 / 2 = 42 + 152 = 194, and
// -5 / 2 gives -2, not -3. The last case goes one past the largest int and has to wrap to the
// smallest.
INSTANTIATE_TEST_SUITE_P(Table, YLabelAnchor,
                         ::testing::Values(YLabelCase{42, 305, "194"}, YLabelCase{0, -5, "-2"}, YLabelCase{10, 0, "10"},
                                           YLabelCase{2147483647, 2, "-2147483648"}));

}  // namespace
