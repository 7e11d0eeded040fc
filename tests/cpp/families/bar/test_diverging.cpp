/*
 * Renders horizontal bars that run left or right from a zero line and checks axis, bars, labels,
 * error whiskers, overlay line and stacked series. Most tests build a BarSpec with single(), call
 * bar::diverging::render and pick elements out of the page through the small helpers. The worked
 * example sets the scale that the whisker and overlay test reuses, so a change to its axis moves
 * the numbers in both. Two modes are covered: one value per row, and several series stacked on
 * each side of zero. Requests through bar::build are tested apart, because value labels are on by
 * default there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "families/bar/bar_page_probe.h"
#include "kit/css_colour.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/bar/build.h"
#include "services/plot/statistical/bar/diverging.h"

namespace bar = tarn::bar;
using tarn_test::bar_spec;
using tarn_test::bars;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;
using Strings = std::vector<std::string>;
using Doubles = std::vector<double>;

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// Switches the value labels on by hand, because calling render directly skips the default that the
// family entry applies.
bar::BarSpec single(Strings labels, Doubles values) {
    bar::BarSpec s = bar_spec(std::move(labels), std::move(values));
    s.show_values = true;
    return s;
}

std::vector<tarn_test::Element> ticks(const std::string& page) { return elements(page, "text", "class=\"tw-xt\""); }
std::vector<tarn_test::Element> value_labels(const std::string& page) {
    return elements(page, "text", "font-size=\"11\" font-weight=\"700\"");
}
// Gives an empty string when the page has no zero line, so that a comparison fails with a readable
// message instead of indexing an empty list.
std::string zero_line_x(const std::string& page) {
    const auto z = elements(page, "line", "class=\"tw-ax-y\"");
    return z.empty() ? "" : z[0]["x1"];
}

TEST(BarDiverging, WorkedExample) {
    bar::BarSpec s = single({"A", "B"}, {3, -2});
    s.title = "Votes";
    const std::string page = bar::diverging::render(s);
    // Left, top, width and height of the plot: the last tick stands at 168 + 704 = 872.
    EXPECT_NE(page.find("data-tw=\"168,42,704,398\""), std::string::npos);
    // The page opens with two background rectangles.
    EXPECT_EQ(elements(page, "rect", "class=\"tw-bg\"").size(), 2u);

    const auto t = ticks(page);
    EXPECT_EQ(column(t, "x"), (Strings{"168", "308", "449", "590", "731", "872"}));
    // The values span 5 units, and a tenth of that, 0.5, is added at both ends: -2.5 to 3.5. One
    // unit is then 704 / 6 = 117.33 pixels, and zero falls at 168 + 2.5 * 117.33 = 461.33, written
    // as 461.
    EXPECT_EQ(texts(t), (Strings{"-2.50", "-1.30", "-0.10", "1.10", "2.30", "3.50"}));
    EXPECT_EQ(column(t, "y"), Strings(6, "456"));
    EXPECT_EQ(zero_line_x(page), "461");

    const auto b = bars(page);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(column(b, "x"), (Strings{"461", "226"}));
    EXPECT_EQ(column(b, "y"), (Strings{"61.90", "260.90"}));
    // Both ends of a bar are cut to whole pixels before the width is taken. For B the end is at
    // 226.67, cut to 226, and 461 - 226 = 235, where the exact length would be 234.67.
    EXPECT_EQ(column(b, "width"), (Strings{"352.00", "235.00"}));
    // A row is 398 / 2 = 199 high and the bar takes 0.8 of it, 159.2, starting 19.9 below the
    // row's top.
    EXPECT_EQ(column(b, "height"), Strings(2, "159.20"));
    // The sign picks the colour: the first is for values from zero up, the second for negative
    // ones.
    EXPECT_EQ(column(b, "fill"), (Strings{"#f43f5e", "#636efa"}));
    EXPECT_EQ(column(b, "data-lbl"), (Strings{"A", "B"}));
    EXPECT_EQ(column(b, "data-v"), (Strings{"3.00", "-2.00"}));

    const auto v = value_labels(page);
    ASSERT_EQ(v.size(), 2u);
    // Both labels stand inside their bars, 6 pixels from the end: 813 - 6 = 807 and 226 + 6 = 232.
    // The anchor changes with the side, so that the text runs back towards zero.
    EXPECT_EQ(column(v, "x"), (Strings{"807", "232"}));
    EXPECT_EQ(column(v, "y"), (Strings{"145.50", "344.50"}));
    EXPECT_EQ(column(v, "text-anchor"), (Strings{"end", "start"}));
    // White reads on neither bar (3.7 : 1 and 4.1 : 1): the one ink rule's
    // dark ink, at 4.5 : 1 at least on each.
    EXPECT_EQ(column(v, "fill"), (Strings{"#161d28", "#0d1218"}));
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_GE(tarn::kit::contrast_ratio(tarn::kit::rgb_of(v[i]["fill"], 0), tarn::kit::rgb_of(b[i]["fill"], 0)),
                  tarn::kit::LEAST_TEXT_CONTRAST);
    }
    EXPECT_EQ(texts(v), (Strings{"3.00", "-2.00"}));

    // Category names end 8 pixels left of the plot edge at 168.
    const auto cats = elements(page, "text", "x=\"160\"");
    EXPECT_EQ(column(cats, "y"), (Strings{"145.50", "344.50"}));
}

struct ScaleCase {
    const char* name;
    Doubles values;
    std::string zero_x;
    Strings tick_texts;  // empty: not checked
};

class DivergingScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DivergingScale, ZeroLineAndTicks) {
    const ScaleCase& c = GetParam();
    const std::string page = bar::diverging::render(single(Strings(c.values.size(), "r"), c.values));
    EXPECT_EQ(zero_line_x(page), c.zero_x);
    if (!c.tick_texts.empty()) {
        EXPECT_EQ(texts(ticks(page)), c.tick_texts);
    }
}

// Zero is always part of the extent: 10 and 20 give 0 to 20, padded by 2 to -2 to 22, with zero at
// 168 + 2 / 24 * 704 = 226.67. When all values are zero the axis runs from -0.5 to 0.5, which puts
// zero in the middle, at 520.
INSTANTIATE_TEST_SUITE_P(
    Cases, DivergingScale,
    ::testing::Values(ScaleCase{"all_zero", {0, 0}, "520", {"-0.50", "-0.30", "-0.10", "0.10", "0.30", "0.50"}},
                      ScaleCase{"all_positive", {10, 20}, "226", {"-2.00", "2.80", "7.60", "12.40", "17.20", "22.00"}},
                      ScaleCase{"all_negative", {-10, -20}, "813", {}},
                      // NaN takes no part in the extent; an infinity makes every position 0.
                      ScaleCase{"nan_ignored", {NOT_A_NUMBER, 10, 20}, "226", {}},
                      ScaleCase{"infinite", {std::numeric_limits<double>::infinity(), 1}, "168", Strings(6, "0.00")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BarDiverging, ZeroAndNaNBars) {
    const std::string zeros = bar::diverging::render(single({"z"}, {0}));
    ASSERT_EQ(bars(zeros).size(), 1u);
    EXPECT_EQ(bars(zeros)[0]["width"], "0.00");
    // Zero counts as positive for the colour.
    EXPECT_EQ(bars(zeros)[0]["fill"], "#f43f5e");
    const auto v = value_labels(zeros);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0]["x"], "526");  // beyond the bar end: 520 + 6, the zero line in the middle of its axis
    EXPECT_EQ(v[0]["text-anchor"], "start");
    EXPECT_EQ(v[0]["fill"], "#111827");

    const auto nan_bar = bars(bar::diverging::render(single({"n", "p"}, {NOT_A_NUMBER, 10})))[0];
    EXPECT_EQ(nan_bar["data-v"], "0.00");
    EXPECT_EQ(nan_bar["x"], "168");  // from the plot's left edge to the zero line
    // NaN is not at or above zero, so the bar takes the negative colour although its value is
    // written as 0.00.
    EXPECT_EQ(nan_bar["fill"], "#636efa");
}

TEST(BarDiverging, LabelInsideFrom33Pixels) {
    // Values 1 and 100 on a 704-pixel plot: the bar of 1 is 5 pixels long.
    const auto v = value_labels(bar::diverging::render(single({"a", "b"}, {1, 100})));
    ASSERT_EQ(v.size(), 2u);
    // This label stands beyond its short bar, on the page's ground, and takes the fixed dark ink.
    // The next one is inside its bar, where the ink is chosen against the bar's colour.
    EXPECT_EQ(v[0]["fill"], "#111827");
    EXPECT_EQ(v[1]["fill"], "#161d28");
    // On a dark bar the label stays white.
    bar::BarSpec dark = single({"a", "b"}, {1, 100});
    dark.color_hex = 0x1e3a8a;
    EXPECT_EQ(value_labels(bar::diverging::render(dark))[1]["fill"], "#ffffff");
}

TEST(BarDiverging, ErrorWhiskersAndOverlay) {
    bar::BarSpec s = single({"A", "B"}, {3, -2});
    s.title = "Votes";
    s.error_low = {1};
    s.error_high = {-0.5, 9};  // amounts count by magnitude; row B has no lower amount
    s.overlay_line = {0, 1};
    s.overlay_line_label = "trend <x>";
    const std::string page = bar::diverging::render(s);

    const auto lines = elements(page, "line", "stroke=\"#111827\"");
    // A row needs both amounts to get a whisker.
    ASSERT_EQ(lines.size(), 3u);  // two caps and the whisker, row A only
    // A's whisker runs from 3 - 1 = 2 to 3 + 0.5 = 3.5. The errors do not widen the axis, which
    // still ends at 3.5, so the upper cap lies on the plot's right edge, 872.
    EXPECT_EQ(lines[0]["x1"], "696");
    // A cap is 0.35 of the bar's height, 55.72, centred on the row's middle at 141.5.
    EXPECT_EQ(lines[0]["y1"], "113.64");
    EXPECT_EQ(lines[0]["y2"], "169.36");
    EXPECT_EQ(lines[1]["x1"], "872");
    EXPECT_EQ(lines[2]["x1"], "696");
    EXPECT_EQ(lines[2]["x2"], "872");
    EXPECT_EQ(lines[2]["y1"], "141.50");

    const auto poly = elements(page, "polyline", "data-overlay=\"1\"");
    ASSERT_EQ(poly.size(), 1u);
    // Overlay points use the scale of the bars and the middle of each row: the value 1 lies at 168
    // + 3.5 * 117.33 = 578.67, cut to 578.
    EXPECT_EQ(poly[0]["points"], "461,141.50 578,340.50");
    EXPECT_EQ(elements(page, "circle", "r=\"3\"").size(), 2u);
    EXPECT_NE(page.find("y=\"133.50\" font-family=\"Arial,sans-serif\" font-size=\"10\" "
                        "fill=\"#111827\">trend &lt;x&gt;</text>"),
              std::string::npos);

    s.overlay_line = {1};  // one point draws nothing, not even its label
    const std::string one = bar::diverging::render(s);
    EXPECT_TRUE(elements(one, "polyline").empty());
    EXPECT_EQ(one.find("trend"), std::string::npos);
}

TEST(BarDiverging, SortKeepsErrorsByRowPosition) {
    bar::BarSpec s = single({"B", "A"}, {-2, 3});
    s.sort_order = "desc";
    // Position 0 holds B here but A once the rows are sorted; the error lists are not reordered
    // with them.
    s.error_low = {1};
    s.error_high = {0.5};
    const std::string page = bar::diverging::render(s);
    EXPECT_EQ(column(bars(page), "data-lbl"), (Strings{"A", "B"}));
    // The whisker belongs to the first drawn row, A.
    const auto lines = elements(page, "line", "stroke=\"#111827\"");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2]["y1"], "119.00");  // row 0's centre without a title
}

TEST(BarDiverging, SeriesModeStacksBySign) {
    bar::BarSpec s;
    s.labels = {"r1", "r2"};
    s.series = {{"Alpha", {1, -2}}, {"Beta", {3, 4}}, {"Gamma", {0, NOT_A_NUMBER}}};
    const std::string page = bar::diverging::render(s);
    // Without a title the plot starts at 12 instead of 42, and the legend on the right narrows it
    // from 704 to 574.
    EXPECT_NE(page.find("data-tw=\"168,12,574,428\""), std::string::npos);
    const auto b = bars(page);
    // Gamma's zero and NaN draw no segment, but their indices stay reserved, so numbers 2 and 5
    // are missing.
    EXPECT_EQ(column(b, "data-idx"), (Strings{"0", "1", "3", "4"}));  // i * 3 + s
    EXPECT_EQ(column(b, "data-series"), (Strings{"0", "1", "0", "1"}));
    // The axis covers the sums of each sign, -2 to 4, padded by 0.6 at both ends. In row r1 Beta
    // starts where Alpha ends, at 455; in r2 Alpha goes left of zero and Beta starts again at the
    // zero line, 375.
    EXPECT_EQ(column(b, "x"), (Strings{"375", "455", "215", "375"}));
    EXPECT_EQ(column(b, "width"), (Strings{"80.00", "239.00", "160.00", "319.00"}));
    EXPECT_EQ(column(b, "fill"), (Strings{"#636efa", "#ef553b", "#636efa", "#ef553b"}));
    EXPECT_FALSE(b[0].has("data-lbl"));
    EXPECT_TRUE(value_labels(page).empty());

    const auto legend = elements(page, "g", "data-legend=\"1\"");
    // Gamma keeps its legend entry although it draws nothing.
    EXPECT_EQ(column(legend, "aria-label"), (Strings{"Alpha", "Beta", "Gamma"}));
    const auto swatches = elements(page, "rect", "width=\"12\" height=\"12\"");
    EXPECT_EQ(column(swatches, "x"), Strings(3, "782"));
    EXPECT_EQ(column(swatches, "y"), (Strings{"12", "34", "56"}));
}

TEST(BarDiverging, SeriesOfUnevenLengths) {
    bar::BarSpec s;
    s.labels = {"a", "b", "c"};
    s.series = {{"long", {1, 1, 1, 1, 1}}, {"short", {2}}, {"none", {}}};
    const auto b = bars(bar::diverging::render(s));
    // The fourth and fifth values of the first series have no label and are dropped, while missing
    // values draw nothing. Row 0 therefore has two segments, and rows 1 and 2 have only the first
    // series, at 1 * 3 and 2 * 3.
    EXPECT_EQ(column(b, "data-idx"), (Strings{"0", "1", "3", "6"}));
}

TEST(BarDiverging, LabelsCutAndEmptyInput) {
    const std::string long_label = "abcdefghijklmnopqrstuvwxyz";
    const std::string page = bar::diverging::render(single({long_label}, {1}));
    EXPECT_EQ(bars(page)[0]["data-lbl"], long_label);
    // The drawn name is cut to 22 characters, while data-lbl above keeps the whole label.
    EXPECT_EQ(texts(elements(page, "text", "x=\"160\"")), (Strings{"abcdefghijklmnopqrstuv"}));

    EXPECT_EQ(bar::diverging::render(single({}, {1})), "");
    EXPECT_EQ(bar::diverging::render(single({"a"}, {})), "");
    bar::BarSpec unlabelled;
    unlabelled.series = {{"S1", {1, 2}}};
    // Series without labels have no rows to stand in, so nothing is rendered.
    EXPECT_EQ(bar::diverging::render(unlabelled), "");
}

TEST(BarDiverging, ExtremeSizesDoNotOverflow) {
    for (const std::int32_t w :
         {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(), 0}) {
        bar::BarSpec s = single({"a", "b"}, {1, -1});
        s.width = w;
        s.height = w;
        // Amounts near the limit of double go through the whisker and overlay positions too, and
        // both bars must still be drawn.
        s.error_low = {1e308, 1};
        s.error_high = {1e308, 1};
        s.overlay_line = {-1e308, 1e308};
        const std::string page = bar::diverging::render(s);
        EXPECT_EQ(bars(page).size(), 2u) << w;
    }
}

TEST(BarDiverging, ValueLabelsDefaultOnThroughTheFamilyEntry) {
    const std::string request = R"({"labels":["a","b"],"values":[1,-1],"variant":")";
    for (const char* word : {"diverging", "signed", "delta", "bidirectional", "fr_delta"}) {
        const std::string page = tarn::html::page_text(&bar::build, request + word + "\"}");
        EXPECT_EQ(elements(page, "line", "class=\"tw-ax-y\"").size(), 1u) << word;
        EXPECT_EQ(value_labels(page).size(), 2u) << word;
    }
    // A show_values in the request wins over the default of this variant.
    const std::string quiet = tarn::html::page_text(&bar::build, request + R"(diverging","show_values":false})");
    EXPECT_TRUE(value_labels(quiet).empty());
}

}  // namespace

// Values from a million on are written short, and a label longer than its
// bar stands beyond the bar's end (inside, it ran over the zero line onto
// the ground, white on white).
TEST(BarDiverging, LongValuesShortAndBeyondBarsTooShortForThem) {
    const auto v = value_labels(bar::diverging::render(single({"a", "b"}, {1e8, 6e6})));
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(texts(v), (Strings{"100.00M", "6.00M"}));
    EXPECT_EQ(v[0]["text-anchor"], "end");  // inside the long bar
    // The bar of 6e6 is some 40 px long: more than the 32 px a label
    // stood inside from, less than "6.00M" needs.
    const auto b = bars(bar::diverging::render(single({"a", "b"}, {1e8, 6e6})));
    EXPECT_GT(std::stod(b[1]["width"]), 33.0);
    EXPECT_EQ(v[1]["text-anchor"], "start");
    EXPECT_EQ(v[1]["fill"], "#111827");
    EXPECT_EQ(texts(value_labels(bar::diverging::render(single({"a"}, {36.5e12})))), (Strings{"36.50T"}));
}

// Small values switch to a form with an exponent and keep two decimals, so 0.004 becomes 4.00e-3.
// An exact zero keeps the plain form.
TEST(BarDiverging, ValuesFarBelowAUnitReadAsThemselves) {
    // Two decimals wrote every one of these "0.00" or "-0.00"; zero stays.
    EXPECT_EQ(texts(value_labels(bar::diverging::render(single({"a", "b", "c", "d"}, {3e-9, -2.5e-8, 0, 0.004})))),
              (Strings{"3.00e-9", "-2.50e-8", "0.00", "4.00e-3"}));
}
