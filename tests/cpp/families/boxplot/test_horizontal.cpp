// The horizontal box plot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "families/boxplot/box_page_probe.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/boxplot/horizontal.h"

namespace horizontal = tarn::boxplot::horizontal;
using tarn_test::box_groups;
using tarn_test::box_spec;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

std::vector<tarn_test::Element> boxes(const std::string& page) { return elements(page, "rect", "data-idx="); }
// Category names have no class of their own, so they are picked out by this exact run of
// attributes. A change in their order or font size would make the list empty.
std::vector<tarn_test::Element> labels(const std::string& page) {
    return elements(page, "text", "text-anchor=\"end\" font-family=\"Arial,sans-serif\" font-size=\"10\"");
}

// Either half of the input missing is enough to stop before a page id is taken.
TEST(BoxHorizontal, EmptyInputGivesNoPage) {
    const std::uint64_t before = tarn::hover::CHART_ID.load();
    EXPECT_EQ(horizontal::render(box_spec({}, {1})), "");
    EXPECT_EQ(horizontal::render(box_spec({"a"}, {})), "");
    EXPECT_EQ(tarn::hover::CHART_ID.load(), before);
}

// The plot runs from column 110 to 770, so six ticks are 132 apart; the first one stands on the
// axis and gets no grid line. Each category has a band of 402 / 3 = 134 rows, and the box
// half-height is 0.28 * 134 = 37.52, cut to 37. The label baseline lies 4 rows below the centre.
TEST(BoxHorizontal, ThreeCategoriesAtTheDefaultSize) {
    const std::string page = horizontal::render(box_groups({"A", "B", "C"}, {{1, 2, 3}, {2, 3, 4}, {3, 4, 5}}));
    const auto ticks = elements(page, "text", "class=\"tw-xt\"");
    EXPECT_EQ(column(ticks, "x"), (Strings{"110", "242", "374", "506", "638", "770"}));
    EXPECT_EQ(column(ticks, "y"), Strings(6, "460"));
    EXPECT_EQ(column(elements(page, "line", "class=\"tw-gl\""), "x1"), (Strings{"242", "374", "506", "638", "770"}));
    const auto b = boxes(page);
    EXPECT_EQ(column(b, "y"), (Strings{"74", "208", "342"}));  // centres 111, 245, 379; half-height 37
    EXPECT_EQ(column(b, "height"), Strings(3, "74"));
    EXPECT_EQ(column(b, "data-idx"), (Strings{"0", "1", "2"}));
    EXPECT_FALSE(b[0].has("data-kv-Min"));
    EXPECT_FALSE(b[0].has("data-kv-Mean"));
    EXPECT_EQ(b[0]["data-kv-N"], "3");
    EXPECT_EQ(column(labels(page), "x"), Strings(3, "102"));
    EXPECT_EQ(column(labels(page), "y"), (Strings{"115", "249", "383"}));
    const auto caps = elements(page, "line", "stroke-width=\"1.4\"");
    // Whiskers and caps share this stroke width, so there are four lines for each category. Index
    // 2 is the first cap, since both whiskers are written before the caps.
    ASSERT_EQ(caps.size(), 12u);
    EXPECT_EQ(caps[2]["y1"], "93");  // caps 18 either side of the centre line
    EXPECT_EQ(caps[2]["y2"], "129");
    const auto legend = tarn_test::swatches(page);
    EXPECT_EQ(column(legend, "x"), Strings(3, "782"));
    EXPECT_EQ(column(legend, "y"), (Strings{"44", "66", "88"}));
}

// The value 100 must appear as the single circle and must not stretch the whisker. The order of
// the elements matters because SVG paints later ones on top: median over box, circles over both,
// the text last.
TEST(BoxHorizontal, ElementsOfOneCategoryInOrder) {
    const std::string page = horizontal::render(box_spec({"A", "A", "A", "A", "A"}, {1, 2, 3, 4, 100}));
    const std::size_t group = page.find("<g data-series=\"0\">");
    ASSERT_NE(group, std::string::npos);
    // Cutting out the group keeps the axis and grid lines of the page out of the count of five.
    const std::string g = page.substr(group, page.find("</g>", group) - group);
    const auto lines = elements(g, "line");
    ASSERT_EQ(lines.size(), 5u);
    // Lower whisker, upper whisker (ending at 4, not at 100), lower cap, upper cap.
    EXPECT_EQ(lines[0]["x2"], boxes(g)[0]["x"]);
    EXPECT_EQ(lines[1]["x2"], lines[3]["x1"]);
    // Each cap is tied to its whisker by comparing columns instead of fixed numbers, so this holds
    // for whatever range the axis takes.
    EXPECT_EQ(lines[0]["x1"], lines[2]["x1"]);
    const auto circles = elements(g, "circle");
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0]["r"], "3");
    EXPECT_LT(g.find("<rect"), g.find("stroke-width=\"2.4\""));
    EXPECT_LT(g.find("stroke-width=\"2.4\""), g.find("<circle"));
    EXPECT_LT(g.find("<circle"), g.find("<text"));
}

// Without a legend the plot widens to 770, and the band is the full 402 rows: 0.28 * 402 = 112.56,
// cut to 112, gives a height of 224. The axis runs from 0.2 - 0.06 to 0.4 + 0.06, so the median
// 0.3 falls in the middle, give or take a pixel lost to cutting.
TEST(BoxHorizontal, OneCategoryFillsThePlot) {
    const std::string page = horizontal::render(box_spec({"A", "A", "A"}, {0.2, 0.3, 0.4}));
    EXPECT_TRUE(tarn_test::swatches(page).empty());
    EXPECT_EQ(boxes(page)[0]["height"], "224");
    EXPECT_EQ(texts(elements(page, "text", "class=\"tw-xt\"")),
              (Strings{"0.14", "0.20", "0.27", "0.33", "0.40", "0.46"}));
    const int median = std::stoi(elements(page, "line", "stroke-width=\"2.4\"")[0]["x1"]);
    EXPECT_LE(std::abs(median - (110 + 770 / 2)), 1);
}

// With one value the quartiles and both whisker ends coincide. The box is held to 2 pixels so that
// it can still be seen, while the whiskers are written with no length.
TEST(BoxHorizontal, OneValueIsATwoPixelBox) {
    const std::string page = horizontal::render(box_spec({"A", "B"}, {5, 7}));
    EXPECT_EQ(column(boxes(page), "width"), Strings(2, "2"));
    EXPECT_TRUE(elements(page, "circle").empty());
    const auto whiskers = elements(page, "line", "stroke-width=\"1.4\"");
    EXPECT_EQ(whiskers[0]["x1"], whiskers[0]["x2"]);
    EXPECT_EQ(whiskers[1]["x1"], whiskers[1]["x2"]);
}

TEST(BoxHorizontal, NamesCutInTheLabelWholeInTheHoverText) {
    const std::string twenty = "abcdefghijklmnopqrst";
    // The two bytes of "é" are numbers 18 and 19 of this name, right across the cut at 18 bytes.
    // The "m" that follows also ends the hex escape; a letter from a to f there would be read as
    // part of it.
    const std::string split = "abcdefghijklmnopq\xc3\xa9more";
    const std::string page = horizontal::render(box_spec({twenty, split, "a<b&\"c"}, {1, 2, 3}));
    // The label stops at 17 bytes for the second name, because keeping 18 would leave half a
    // character and invalid UTF-8. Legend names have a shorter limit of 14.
    EXPECT_EQ(texts(labels(page)), (Strings{"abcdefghijklmnopqr", "abcdefghijklmnopq", "a&lt;b&amp;&quot;c"}));
    EXPECT_EQ(column(boxes(page), "data-lbl"), (Strings{twenty, split, "a&lt;b&amp;&quot;c"}));
    EXPECT_EQ(texts(elements(page, "text", "fill=\"#374151\"")).front(), "abcdefghijklmn");
}

// Values out of range are passed on, not corrected. A height of 60 leaves 60 - 98 = -38 rows for
// two bands of -19. Descending order puts B with its larger values first, and the single palette
// colour serves both categories.
TEST(BoxHorizontal, OptionsWrittenAsGivenAndSizesNotClamped) {
    auto spec = box_groups({"A", "B"}, {{1, 2}, {3, 4}});
    spec.fill_opacity_real = -0.5;
    spec.height = 60;  // plot height -38: negative bands and boxes
    spec.sort_order = "desc";
    spec.palette = {0x123456};
    const std::string page = horizontal::render(spec);
    const auto b = boxes(page);
    EXPECT_EQ(column(b, "fill-opacity"), Strings(2, "-0.50"));
    EXPECT_EQ(column(b, "data-lbl"), (Strings{"B", "A"}));
    EXPECT_EQ(column(b, "fill"), Strings(2, "#123456"));
    EXPECT_EQ(b[0]["height"], "-10");  // half-height trunc(0.28 * -19) = -5
}

}  // namespace
