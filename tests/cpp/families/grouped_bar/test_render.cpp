/*
 * Renders small grouped and stacked bar charts to page text and checks the geometry, captions,
 * colours and attributes read back out of it. Each rendering test builds a Chart, changes its spec
 * where needed, calls page() and picks the drawn elements out of the markup by tag and attribute
 * text, so expected coordinates are exact strings. Vertical charts at the spec's own size have
 * their plot at 56,42, 884 pixels wide and 386 high, and the expected numbers follow from that
 * box. Value tables drive the suites that probe a single rule at its edges. The last two suites
 * call the series builder and the cell bound directly, without a page.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/grouped_bar/common.h"
#include "services/plot/statistical/grouped_bar/render_grouped_bar_html.h"
#include "support/page_probe.h"

namespace gb = tarn::grouped_bar;
using tarn_test::column;
using tarn_test::data_tw;
using tarn_test::elements;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

// The lists a render input borrows, and the input over them.
struct Chart {
    Strings labels;
    std::vector<gb::NamedSeries> series;
    std::vector<tarn::hover::HoverSlot> hover;
    // Borrows labels and series and holds the address of hover, so a Chart is used where it was
    // built: a default copy would carry a spec.hover that still points at the source's list.
    gb::GroupedBarSpec spec;

    // The lists are moved into the members first, and the body then binds the spec to those
    // members. Binding it to the parameters would leave it on moved-from lists that end with the
    // constructor.
    Chart(Strings l, std::vector<gb::NamedSeries> s) : labels(std::move(l)), series(std::move(s)) {
        spec.labels = labels;
        spec.series = series;
        // A pointer to the vector itself, so slots pushed after construction are seen by the next
        // page() call.
        spec.hover = &hover;
    }
    std::string page() const { return gb::render_grouped_bar_html(spec); }
};

// The data-idx attribute tells the bars from the page's other rects, such as the legend swatches.
std::vector<tarn_test::Element> bars(const std::string& page) { return elements(page, "rect", "data-idx="); }
std::vector<tarn_test::Element> value_labels(const std::string& page) {
    return elements(page, "text", "class=\"tw-val\"");
}
// The class names the axis by its side of the plot, not by its content: tw-yt holds the value
// ticks of a vertical chart but the category names of a horizontal one, and tw-xt the reverse.
std::vector<tarn_test::Element> captions(const std::string& page, const char* css_class) {
    return elements(page, "text", std::string("class=\"") + css_class + "\"");
}

TEST(GroupedBarRender, OneGroupedBar) {
    Chart c({"A"}, {{"S", {5}}});
    const std::string page = c.page();
    EXPECT_EQ(data_tw(page), "56,42,884,386");
    const auto b = bars(page);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0]["data-idx"], "0");
    EXPECT_EQ(b[0]["data-series"], "0");
    EXPECT_EQ(b[0]["data-v"], "5.00");
    EXPECT_EQ(b[0]["data-lbl"], "S &#8212; A");
    // The bar is centred in the category's band, here the whole plot: 281.91 + 432.18 / 2 =
    // 498.00, which is 56 + 884 / 2.
    EXPECT_EQ(b[0]["x"], "281.91");
    EXPECT_EQ(b[0]["y"], "42.00");
    EXPECT_EQ(b[0]["width"], "432.18");
    EXPECT_EQ(b[0]["height"], "386.00");
    EXPECT_EQ(b[0]["fill"], "#636efa");
    EXPECT_EQ(b[0]["fill-opacity"], "0.88");
    // Six equal steps give seven ticks. Each caption stands 4 pixels below its tick and is
    // truncated to a whole pixel: the second lies at 428 - 386 / 6 + 4 = 367.67 and is written as
    // 367.
    EXPECT_EQ(texts(captions(page, "tw-yt")), (Strings{"0.00", "0.83", "1.67", "2.50", "3.33", "4.17", "5.00"}));
    EXPECT_EQ(column(captions(page, "tw-yt"), "y"), (Strings{"432", "367", "303", "239", "174", "110", "46"}));
    // One line fewer than captions, because the tick at zero gets no grid line.
    EXPECT_EQ(elements(page, "line", "class=\"tw-gl\"").size(), 6u);
    const auto caption = captions(page, "tw-xt");
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_EQ(caption[0]["x"], "498.00");
    EXPECT_EQ(caption[0]["y"], "444");
}

TEST(GroupedBarRender, OneStackedBar) {
    Chart c({"A"}, {{"S", {5}}});
    c.spec.stacked = true;
    c.spec.show_values = true;
    const std::string page = c.page();
    const auto b = bars(page);
    ASSERT_EQ(b.size(), 1u);
    // A stacked bar is wider than a lone grouped one, 0.62 of the band (884 * 0.62 = 548.08), and
    // shares its centre: 223.96 + 274.04 = 498.00.
    EXPECT_EQ(b[0]["x"], "223.96");
    EXPECT_EQ(b[0]["width"], "548.08");
    EXPECT_EQ(b[0]["y"], "42.00");
    EXPECT_EQ(b[0]["stroke-width"], "0.5");
    EXPECT_FALSE(b[0].has("fill-opacity"));
    EXPECT_TRUE(value_labels(page).empty());  // stacked bars carry no value labels
}

// The second series sets the top of the axis to 386 over a 386-pixel plot, so one unit is one
// pixel. Its own bar is tall enough for a label in each row, which is why the count never falls
// below 1.
struct LabelCase {
    double value;        // against a second series of 386, the bar is `value` pixels long
    std::size_t labels;  // value labels on the page
};

class GroupedBarValueLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(GroupedBarValueLabels, WholePixelsFromSixteen) {
    Chart c({"A"}, {{"a", {GetParam().value}}, {"b", {386}}});
    c.spec.show_values = true;
    EXPECT_EQ(value_labels(c.page()).size(), GetParam().labels);
}

// The limit is inclusive and nothing is rounded up to it: 15.9 pixels gets no label, 16.0 does,
// and a bar of no height gets none.
INSTANTIATE_TEST_SUITE_P(Table, GroupedBarValueLabels,
                         ::testing::Values(LabelCase{15.9, 1}, LabelCase{16.0, 2}, LabelCase{0, 1}));

TEST(GroupedBarRender, ValueLabelSitsOverItsBar) {
    Chart c({"A"}, {{"a", {100}}});
    c.spec.show_values = true;
    const auto labels = value_labels(c.page());
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]["x"], "498.00");
    // The bar reaches the plot's top at 42, and the label's baseline stands 2 pixels above the
    // bar.
    EXPECT_EQ(labels[0]["y"], "40.00");
    EXPECT_EQ(labels[0].text, "100.00");
}

TEST(GroupedBarRender, ZerosAndMissingValues) {
    // Width 220 leaves a 4-pixel plot: the ten grouped bars keep a width of 1.
    std::vector<gb::NamedSeries> series(10, {"z", {0}});
    series[1].second = {};  // missing: drawn as 0
    Chart c({"A"}, std::move(series));
    c.spec.width = 220;
    const std::string page = c.page();
    const auto b = bars(page);
    ASSERT_EQ(b.size(), 10u);
    EXPECT_EQ(column(b, "height"), Strings(10, "0.00"));
    // Ten bars sharing 4 pixels would each get less than half a pixel, so the least width of 1
    // decides.
    EXPECT_EQ(column(b, "width"), Strings(10, "1.00"));
    EXPECT_EQ(column(b, "data-v"), Strings(10, "0.00"));
    // With nothing but zeros the axis still needs a span, so its top falls back to 1 and heights
    // are not divided by zero.
    EXPECT_EQ(texts(captions(page, "tw-yt")).back(), "1.00");  // vmax 1
}

TEST(GroupedBarRender, NegativeValuesHangBelowZeroAndNaNIsZero) {
    // -4 to 3 in six steps: 0 on the fourth tick from the top (-4 to 4), the
    // -4 hanging half the 386-pixel plot from the zero line at 42 + 193.
    Chart c({"A", "B"}, {{"s", {-4, NaN}}, {"t", {2, 3}}});
    const std::string page = c.page();
    const auto b = bars(page);
    ASSERT_EQ(b.size(), 4u);
    // Bars come category by category, and series by series within each: A's -4 and 2, then B's NaN
    // and 3. The NaN is written and drawn as 0.
    EXPECT_EQ(column(b, "data-v"), (Strings{"-4.00", "2.00", "0.00", "3.00"}));
    EXPECT_EQ(b[0]["height"], "193.00");
    EXPECT_EQ(b[0]["y"], "235.00");
    // The 2 covers 2 / 8 of 386 pixels, 96.5, and stands on the zero line: 235 - 96.5 = 138.5.
    EXPECT_EQ(b[1]["y"], "138.50");
    EXPECT_EQ(texts(captions(page, "tw-yt")).front(), "-4.00");
    EXPECT_EQ(texts(captions(page, "tw-yt")).back(), "4.00");
}

TEST(GroupedBarRender, StackedNegativePartsHangFromZero) {
    // 5 above zero and -3 - 1.5 below, in six steps: -5 to 5, the zero line
    // at the plot's middle, 42 + 193. The 5 stands on it; the -3 hangs from
    // it, 3 / 10 of the 386-pixel plot long, and the -1.5 under the -3.
    Chart c({"A"}, {{"s", {5}}, {"t", {-3}}, {"u", {-1.5}}});
    c.spec.stacked = true;
    const std::string page = c.page();
    const auto b = bars(page);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(column(b, "height"), (Strings{"193.00", "115.80", "57.90"}));
    // Positive and negative parts pile up separately from the zero line. The third bar starts
    // where the second ends, 235 + 115.8 = 350.8, whatever the 5 above it takes.
    EXPECT_EQ(column(b, "y"), (Strings{"42.00", "235.00", "350.80"}));
    EXPECT_EQ(texts(captions(page, "tw-yt")).front(), "-5.00");
    EXPECT_EQ(texts(captions(page, "tw-yt")).back(), "5.00");
}

TEST(GroupedBarRender, StackedBarsPileUp) {
    Chart c({"A", "B"}, {{"s", {1, 4}}, {"t", {3, 4}}});
    c.spec.stacked = true;
    const auto b = bars(c.page());
    ASSERT_EQ(b.size(), 4u);
    // vmax 8: B's two halves fill the plot, A's bars a half of it.
    EXPECT_EQ(column(b, "height"), (Strings{"48.25", "144.75", "193.00", "193.00"}));
    // One unit is 386 / 8 = 48.25 pixels. A's first bar rises from the floor at 428 to 379.75, and
    // the second goes on from there: 379.75 - 144.75 = 235.
    EXPECT_EQ(column(b, "y"), (Strings{"379.75", "235.00", "235.00", "42.00"}));
}

struct SortCase {
    const char* keyword;
    Strings drawn;  // captions in drawing order
};

class GroupedBarOrder : public ::testing::TestWithParam<SortCase> {};

TEST_P(GroupedBarOrder, ByTotalsOrLabels) {
    // Totals 3, 9, 5 and NaN (a NaN in the last category's values).
    Chart c({"b", "c", "a", "d"}, {{"s", {1, 4, 2, NaN}}, {"t", {2, 5, 3, 1}}});
    // The NaN total goes last in both directions. Were it summed as the 0 it is drawn as, "d"
    // would total 1 and lead the ascending order.
    c.spec.sort_order = GetParam().keyword;
    const std::string page = c.page();
    EXPECT_EQ(texts(captions(page, "tw-xt")), GetParam().drawn);
    // data-idx numbers the bars in drawing order.
    EXPECT_EQ(column(bars(page), "data-idx"), (Strings{"0", "1", "2", "3", "4", "5", "6", "7"}));
}

// Keywords are matched with their case: "ASC" is no keyword, and like "none" it keeps the order
// given.
INSTANTIATE_TEST_SUITE_P(
    Table, GroupedBarOrder,
    ::testing::Values(SortCase{"desc", {"c", "a", "b", "d"}}, SortCase{"asc", {"b", "a", "c", "d"}},
                      SortCase{"alpha", {"a", "b", "c", "d"}}, SortCase{"alpha_desc", {"d", "c", "b", "a"}},
                      SortCase{"none", {"b", "c", "a", "d"}}, SortCase{"ASC", {"b", "c", "a", "d"}}));

TEST(GroupedBarRender, SortedValuesFollowTheirCategory) {
    Chart c({"x", "y"}, {{"s", {1, 9}}});
    c.spec.sort_order = "desc";
    const auto b = bars(c.page());
    ASSERT_EQ(b.size(), 2u);
    // Sorting has to move labels and values together: y comes first and brings its 9 along.
    EXPECT_EQ(b[0]["data-lbl"], "s &#8212; y");
    EXPECT_EQ(b[0]["data-v"], "9.00");
}

struct CutCase {
    std::string label;
    std::string caption;
    std::string data_lbl;  // as written in the attribute: whole, escaped
};

// The caption under the axis is cut to 16 bytes, while data-lbl keeps the whole label for the
// hover card. Both are escaped.
class GroupedBarCaptionCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(GroupedBarCaptionCut, SixteenBytesOnACharacterBoundary) {
    Chart c({GetParam().label}, {{"s", {1}}});
    const std::string page = c.page();
    EXPECT_EQ(texts(captions(page, "tw-xt")), Strings{GetParam().caption});
    EXPECT_EQ(bars(page)[0]["data-lbl"], "s &#8212; " + GetParam().data_lbl);
}

// In the second row the two-byte letter takes bytes 16 and 17, so it is dropped whole and 15 bytes
// remain. In the third it takes bytes 15 and 16 and just fits.
INSTANTIATE_TEST_SUITE_P(
    Table, GroupedBarCaptionCut,
    ::testing::Values(CutCase{"abcdefghijklmnopqrst", "abcdefghijklmnop", "abcdefghijklmnopqrst"},
                      // The accented letter would end at byte 17.
                      CutCase{"abcdefghijklmno\xc3\xa9z", "abcdefghijklmno", "abcdefghijklmno\xc3\xa9z"},
                      CutCase{"abcdefghijklmn\xc3\xa9z", "abcdefghijklmn\xc3\xa9", "abcdefghijklmn\xc3\xa9z"},
                      CutCase{"<b>", "&lt;b&gt;", "&lt;b&gt;"}));

struct LegendCase {
    const char* position;
    bool drawn;
};

class GroupedBarLegend : public ::testing::TestWithParam<LegendCase> {};

TEST_P(GroupedBarLegend, AnyWordButNoneGoesRightOfThePlot) {
    Chart c({"A"}, {{"first series name", {1}}, {"b", {2}}});
    c.spec.legend_position = GetParam().position;
    const std::string page = c.page();
    const auto items = elements(page, "g", "data-legend=\"1\"");
    if (!GetParam().drawn) {
        EXPECT_TRUE(items.empty());
        return;
    }
    ASSERT_EQ(items.size(), 2u);
    const auto swatches = elements(page, "rect", "rx=\"2\"");
    // Swatches start 12 pixels right of the plot, 56 + 884 + 12 = 952. The first is 8 pixels below
    // the plot's top, and rows are 22 pixels apart.
    EXPECT_EQ(column(swatches, "x"), (Strings{"952", "952"}));
    EXPECT_EQ(column(swatches, "y"), (Strings{"50", "72"}));
    EXPECT_EQ(column(swatches, "fill"), (Strings{"#636efa", "#ef553b"}));
    EXPECT_EQ(texts(elements(page, "text", "fill=\"#374151\""))[0], "first series name");  // 17 bytes, under 20
}

// Only the exact word "none" and the empty string leave the legend out. "None" is a word like any
// other, and "top" or "left" does not change the place.
INSTANTIATE_TEST_SUITE_P(Table, GroupedBarLegend,
                         ::testing::Values(LegendCase{"none", false}, LegendCase{"", false}, LegendCase{"top", true},
                                           LegendCase{"left", true}, LegendCase{"None", true}));

TEST(GroupedBarRender, LegendNamesAreCutToTwentyBytes) {
    // The accented letter would end at byte 21; the second name is 20 bytes.
    Chart c({"A"}, {{"abcdefghijklmnopqrs\xc3\xa9z", {1}}, {"abcdefghijklmnopqrst", {2}}});
    c.spec.legend_position = "right";
    const auto names = texts(elements(c.page(), "text", "fill=\"#374151\""));
    EXPECT_EQ(names, (Strings{"abcdefghijklmnopqrs", "abcdefghijklmnopqrst"}));
}

TEST(GroupedBarRender, HorizontalStacked) {
    Chart c({"A", "B"}, {{"s", {2, 1}}, {"t", {2, 3}}});
    c.spec.stacked = true;
    c.spec.orientation = 'h';
    const std::string page = c.page();
    EXPECT_EQ(data_tw(page), "38,120,902,322");
    const auto b = bars(page);
    ASSERT_EQ(b.size(), 4u);
    // vmax 4: each category's bars continue each other from the left edge.
    EXPECT_EQ(column(b, "x"), (Strings{"38.00", "489.00", "38.00", "263.50"}));
    // Lengths are shares of the 902-pixel plot width: B's 1 of 4 is 225.5, so its second bar
    // starts at 38 + 225.5 = 263.5.
    EXPECT_EQ(column(b, "width"), (Strings{"451.00", "451.00", "225.50", "676.50"}));
    // Each category has half the height, 161 pixels, and its bar takes 0.62 of that, 99.82,
    // centred: 120 + (161 - 99.82) / 2 = 150.59.
    EXPECT_EQ(column(b, "y"), (Strings{"150.59", "150.59", "311.59", "311.59"}));
    EXPECT_EQ(column(b, "height"), Strings(4, "99.82"));
    const auto rows = captions(page, "tw-yt");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(column(rows, "x"), (Strings{"32", "32"}));
    EXPECT_EQ(column(rows, "y"), (Strings{"204.50", "365.50"}));
    EXPECT_EQ(rows[0]["text-anchor"], "end");
    EXPECT_EQ(texts(captions(page, "tw-xt")), (Strings{"0.00", "0.67", "1.33", "2.00", "2.67", "3.33", "4.00"}));
    // The plot's left edge at 38 is the zero tick and has no line. The others are truncated: 38 +
    // 902 / 6 = 188.33 gives 188.
    EXPECT_EQ(column(elements(page, "line", "class=\"tw-gl\""), "x1"),
              (Strings{"188", "338", "489", "639", "789", "940"}));
}

TEST(GroupedBarRender, HorizontalGroupedValueLabels) {
    Chart c({"A"}, {{"s", {2}}, {"t", {4}}});
    c.spec.orientation = 'h';
    c.spec.show_values = true;
    const std::string page = c.page();
    const auto b = bars(page);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(column(b, "x"), (Strings{"38.00", "38.00"}));
    EXPECT_EQ(column(b, "width"), (Strings{"451.00", "902.00"}));
    // Grouped bars lie under each other, and the second starts at the band's middle, 120 + 322 / 2
    // = 281.
    EXPECT_EQ(column(b, "y"), (Strings{"179.80", "281.00"}));
    const auto labels = value_labels(page);
    ASSERT_EQ(labels.size(), 2u);
    // Labels begin 3 pixels after the bar's end: 38 + 451 + 3 = 492.
    EXPECT_EQ(column(labels, "x"), (Strings{"492.00", "943.00"}));
    EXPECT_EQ(labels[0]["text-anchor"], "start");
}

TEST(GroupedBarRender, NothingToDrawTakesNoPageId) {
    // The counter is shared by the whole test program, so the test compares it with its value
    // before the calls and not with a fixed number.
    const std::uint64_t before = tarn::hover::CHART_ID.load();
    EXPECT_EQ(Chart({}, {{"s", {1}}}).page(), "");
    EXPECT_EQ(Chart({"A"}, {}).page(), "");
    Chart horizontal({}, {{"s", {1}}});
    horizontal.spec.orientation = 'h';
    EXPECT_EQ(horizontal.page(), "");
    EXPECT_EQ(tarn::hover::CHART_ID.load(), before);
}

TEST(GroupedBarRender, HoverSlotsReachThePage) {
    Chart c({"A"}, {{"s", {1}}});
    c.hover.push_back({.title = "first bar"});
    EXPECT_NE(c.page().find("\"title\":\"first bar\""), std::string::npos);
}

struct SizeCase {
    std::int32_t width;
    std::int32_t height;
    const char* data_tw;
};

class GroupedBarPictureSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(GroupedBarPictureSize, UsedAsGiven) {
    for (const char orientation : {'v', 'h'}) {
        // 1e308 is close to the largest double, so the scaling also has to cope with a huge value
        // beside small ones.
        Chart c({"A", "B"}, {{"s", {1, 2}}, {"t", {3, 1e308}}});
        c.spec.width = GetParam().width;
        c.spec.height = GetParam().height;
        c.spec.orientation = orientation;
        c.spec.show_values = true;
        c.spec.legend_position = "right";
        const std::string page = c.page();
        EXPECT_EQ(bars(page).size(), 4u);
        // The horizontal layout has margins of its own, so the table's box holds only for the
        // vertical one.
        if (orientation == 'v') EXPECT_EQ(data_tw(page), GetParam().data_tw);
    }
}

// The plot is the picture less 216 across and 94 down, even when that is negative: -5 - 216 =
// -221. At the smallest 32-bit size the subtraction stops at the limit and does not wrap round.
INSTANTIATE_TEST_SUITE_P(Table, GroupedBarPictureSize,
                         ::testing::Values(SizeCase{0, 0, "56,42,-216,-94"}, SizeCase{-5, -7, "56,42,-221,-101"},
                                           SizeCase{2147483647, 2147483647, "56,42,2147483431,2147483553"},
                                           SizeCase{-2147483647 - 1, -2147483647 - 1,
                                                    "56,42,-2147483648,-2147483648"}));

TEST(GroupedBarSeries, BuilderRunsOfValues) {
    const Strings none;
    // Without names the values decide the number of series: five values over three labels make two
    // runs, the second filled up with 0.
    const auto cut = gb::series_from_values(none, std::vector<double>{1, 2, 3, 4, 5}, 3);
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0].second, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(cut[1].second, (std::vector<double>{4, 5, 0}));
    EXPECT_EQ(cut[1].first, "");
    // Names, when given, fix the number of series: one name keeps the first run and drops the 4
    // and the 5, while three names over two values make a third series of zeros.
    EXPECT_EQ(gb::series_from_values(Strings{"X"}, std::vector<double>{1, 2, 3, 4, 5}, 3).size(), 1u);
    const auto padded = gb::series_from_values(Strings{"X", "Y", "Z"}, std::vector<double>{1, 2}, 3);
    ASSERT_EQ(padded.size(), 3u);
    EXPECT_EQ(padded[2].second, (std::vector<double>{0, 0, 0}));
    EXPECT_TRUE(gb::series_from_values(none, std::vector<double>{1, 2}, 0).empty());
    EXPECT_TRUE(gb::series_from_values(none, std::vector<double>{}, 3).empty());
}

struct FitCase {
    std::size_t series;
    std::size_t labels;
    std::size_t fit;
};

class GroupedBarCellBound : public ::testing::TestWithParam<FitCase> {};

// The bound is found without trusting the product of the two counts: SIZE_MAX * SIZE_MAX wraps
// round to 1, which would look as if it fitted. No labels means no cells, so all 7 series stay.
TEST_P(GroupedBarCellBound, AsManySeriesAsFit) {
    EXPECT_EQ(tarn::bar::series_that_fit(GetParam().series, GetParam().labels), GetParam().fit);
}

// 2^24 cells: 1,000 series over 100,000 labels keep their first 167.
INSTANTIATE_TEST_SUITE_P(Table, GroupedBarCellBound,
                         ::testing::Values(FitCase{1000, 100000, 167}, FitCase{5, 1000, 5}, FitCase{7, 0, 7},
                                           FitCase{1u << 24, 1, 1u << 24}, FitCase{(1u << 24) + 1, 1, 1u << 24},
                                           FitCase{SIZE_MAX, SIZE_MAX, 0}));

}  // namespace
