// The one-dimensional density frame: plot rectangle, levels and their two
// orders of computation, legend, the empty page, and sizes and ranges at
// their limits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kde_page_probe.h"
#include "services/plot/html/page_shell.h"

namespace kde = tarn::kde;
using Code = kde::KdeVariant::Code;
using namespace tarn_test;

namespace {

// Nine and three finite values, so the groups differ in size. The two names bring out the legend;
// tests that need a plot without one pass TWO[0] alone.
const std::vector<kde::Series> TWO{{"Large group", {1, 2, 2, 3, 3, 3, 4, 4, 5}}, {"Small group", {2, 4, 6}}};

std::vector<std::string> xs_of(const std::vector<Element>& es) { return column(es, "x"); }
std::vector<std::string> ys_of(const std::vector<Element>& es) { return column(es, "y"); }

// Every variant of the frame draws the same furniture; the rug variant's plot
// is 18 pixels shorter.
class KdeFrame : public ::testing::TestWithParam<Code> {};

TEST_P(KdeFrame, TwoSeriesAtTheDefaultSize) {
    const std::string page = kde::render_kde_html(spec_of(TWO, GetParam()));
    const bool rug = GetParam() == Code::Rug;
    EXPECT_EQ(data_tw(page), "");  // no plot rectangle on the root
    const std::vector<Element> y = y_ticks(page);
    // Labels sit 4 pixels below their level and coordinates are cut, not rounded. The plot spans y
    // 42 to 368, so the steps are 326 / 5 = 65.2: one step up from 372 is 306.8, written 306. The
    // rug's plot ends at 350, with steps of 308 / 5 = 61.6, and 292.4 becomes 292.
    EXPECT_EQ(ys_of(y), rug ? (std::vector<std::string>{"354", "292", "230", "169", "107", "46"})
                            : (std::vector<std::string>{"372", "306", "241", "176", "111", "46"}));
    EXPECT_EQ(column(y, "x"), std::vector<std::string>(6, "52"));
    const std::vector<Element> x = x_ticks(page);
    // With a legend the plot ends at x 760, which gives steps of 704 / 6 = 117.33: the third
    // label, at 290.67, is written 290. The y checked next is the plot's bottom plus 14 in both
    // layouts.
    EXPECT_EQ(xs_of(x), (std::vector<std::string>{"56", "173", "290", "408", "525", "642", "760"}));
    EXPECT_EQ(ys_of(x), std::vector<std::string>(7, rug ? "364" : "382"));
    // Swatches are picked out by their 12 by 12 size, since histogram bars are rects too. They
    // start 12 pixels right of the plot and step 22 down from its top at 42.
    const std::vector<Element> legend = elements(page, "rect", "width=\"12\" height=\"12\"");
    EXPECT_EQ(xs_of(legend), (std::vector<std::string>{"772", "772"}));
    EXPECT_EQ(ys_of(legend), (std::vector<std::string>{"42", "64"}));
    EXPECT_EQ(column(legend_items(page), "aria-label"), (std::vector<std::string>{"Large group", "Small group"}));
    EXPECT_EQ(column(series_groups(page), "data-series"), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(elements(page, "text", "class=\"tw-yl\"").size(), 1u);
}

// Dropping the legend gives its 120 pixels back to the plot, whose right end moves from 760 to
// 880.
TEST_P(KdeFrame, OneSeriesHasNoLegendAndTheWholeWidth) {
    const std::string page = kde::render_kde_html(spec_of({TWO[0]}, GetParam()));
    EXPECT_TRUE(legend_items(page).empty());
    EXPECT_EQ(xs_of(x_ticks(page)).back(), "880");
    EXPECT_EQ(column(series_groups(page), "data-idx"), std::vector<std::string>{"0"});
}

TEST_P(KdeFrame, GridLinesHiddenUnlessAskedAndVerticalOnesAlways) {
    kde::KdeSpec s = spec_of(TWO, GetParam());
    for (bool on : {false, true}) {
        s.gridlines = on;
        const std::string page = kde::render_kde_html(s);
        // Hidden lines are still written, with a style attribute that visible ones lack, so the
        // count stays 11 with the switch on or off. Five are horizontal and six vertical, one
        // fewer than the labels on each axis.
        const std::vector<Element> lines = elements(page, "line", "class=\"tw-gl\"");
        ASSERT_EQ(lines.size(), 11u);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const bool horizontal = lines[i]["y1"] == lines[i]["y2"];
            EXPECT_EQ(lines[i].has("style"), !(on && horizontal)) << i;
        }
    }
}

TEST_P(KdeFrame, NothingFiniteIsAnEmptyPage) {
    for (const std::vector<kde::Series>& series :
         {std::vector<kde::Series>{}, std::vector<kde::Series>{{"nan", {std::nan(""), std::nan("")}}}}) {
        // CHART_ID is a shared counter that earlier renders have moved, so it is compared with its
        // value just before this render and not with a fixed number. An empty page must not use up
        // an id.
        const std::uint64_t before = tarn::hover::CHART_ID.load();
        EXPECT_EQ(kde::render_kde_html(spec_of(series, GetParam())), "");
        EXPECT_EQ(tarn::hover::CHART_ID.load(), before);
    }
}

// Levels and Contour are left out: their plane frame has other margins and six x labels, checked
// in test_plane.cpp.
INSTANTIATE_TEST_SUITE_P(Variants, KdeFrame,
                         ::testing::Values(Code::Basic, Code::Outline, Code::Stepped, Code::Rug, Code::Histogram,
                                           Code::Normalized, Code::Cumulative, Code::Stack, Code::Fill));

// Plain tests can share the fixture's name because googletest registers the parameterised ones as
// Variants/KdeFrame.
TEST(KdeFrame, TheTwoOrdersOfTheLevelValues) {
    // lo + span * 3 / 6 and lo + (3 / 6) * span fall either side of 7.015.
    const std::vector<kde::Series> data{{"Series", {2.29, 11.74}}};
    // The range is padded by 0.12 of the spread at each end: 2.29 to 11.74 becomes 1.156 to
    // 12.874, with its middle at 7.015. In binary 3 / 6 is exactly one half while span * 3 may
    // round, so the order decides which way the second decimal falls. Merging the two formulas
    // would change the labels of one group.
    for (Code scale_first : {Code::Outline, Code::Histogram, Code::Cumulative, Code::Stack, Code::Fill}) {
        EXPECT_EQ(texts(x_ticks(kde::render_kde_html(spec_of(data, scale_first))))[3], "7.01");
    }
    for (Code fraction_first : {Code::Basic, Code::Stepped, Code::Normalized, Code::Rug}) {
        EXPECT_EQ(texts(x_ticks(kde::render_kde_html(spec_of(data, fraction_first))))[3], "7.02");
    }
    // The pad on plain numbers: 0.12 * 2 = 0.24 gives 0.76 to 3.24, in steps of 2.48 / 6 = 0.4133.
    EXPECT_EQ(texts(x_ticks(kde::render_kde_html(spec_of({{"Series", {1, 2, 3}}}, Code::Outline)))),
              (std::vector<std::string>{"0.76", "1.17", "1.59", "2.00", "2.41", "2.83", "3.24"}));
}

// A plot too narrow for seven labels side by side writes every second, every
// third or only the two ends, at their levels; the levels' grid lines stay.
struct NarrowCase {
    std::int32_t width;
    // Step between written levels: 1 keeps all seven, 2 keeps four, 3 keeps three and 6 just the
    // two ends.
    std::size_t every;
};

class KdeNarrowFrame : public ::testing::TestWithParam<NarrowCase> {};

TEST_P(KdeNarrowFrame, LabelsThinToFitThePlot) {
    const NarrowCase& c = GetParam();
    kde::KdeSpec s = spec_of(TWO, Code::Fill);
    s.width = c.width;
    const std::string page = kde::render_kde_html(s);
    // The left edge has no vertical grid line, so its level is put in by hand before the six that
    // have one. Those lines are in the page even while hidden, which lets the test take the
    // expected positions from the page at each width.
    std::vector<std::string> levels{"56"};
    for (const Element& line : elements(page, "line", "class=\"tw-gl\""))
        if (line["x1"] == line["x2"]) levels.push_back(line["x1"]);
    ASSERT_EQ(levels.size(), 7u);
    std::vector<std::string> kept;
    for (std::size_t k = 0; k < levels.size(); k += c.every) kept.push_back(levels[k]);
    EXPECT_EQ(xs_of(x_ticks(page)), kept) << c.width;
}

INSTANTIATE_TEST_SUITE_P(Widths, KdeNarrowFrame,
                         ::testing::Values(NarrowCase{900, 1}, NarrowCase{420, 1}, NarrowCase{320, 2},
                                           NarrowCase{260, 3}, NarrowCase{240, 6}, NarrowCase{100, 6}));

TEST(KdeFrame, OneValueOfAnyMagnitudeKeepsARange) {
    // Values that all equal one large number still spread the curve's points
    // over the plot width instead of piling them at 0.00.
    for (double v : {5.0, 4096.0, -1e9, 1e300}) {
        // A fixed pad would not do: 1e300 + 1 is still 1e300 in a double, which would leave a
        // range of zero to divide by.
        const std::string page = kde::render_kde_html(spec_of({{"Series", {v, v, v}}}, Code::Outline));
        const auto points = point_list(elements(page, "polyline")[0]["points"]);
        ASSERT_EQ(points.size(), 80u);
        EXPECT_EQ(points.front().first, 56.0) << v;
        EXPECT_EQ(points.back().first, 880.0) << v;
    }
}

// The extremes are the smallest and largest 32-bit integers, where taking a margin off in 32 bits
// could overflow. Just a finished page is asked for, not a sensible layout.
TEST(KdeFrame, AbsurdSizesDrawWithoutFailing) {
    for (auto [w, h] : std::vector<std::pair<std::int32_t, std::int32_t>>{
             {0, 0}, {-2147483647 - 1, 2147483647}, {2147483647, -2147483647 - 1}, {100, 50}}) {
        for (Code v : {Code::Basic, Code::Rug, Code::Histogram, Code::Levels}) {
            kde::KdeSpec s = spec_of(TWO, v);
            s.width = w;
            s.height = h;
            // Levels pairs x with y, and point_sets gives no set when y is empty.
            s.y = {1, 2, 3};
            EXPECT_NE(kde::render_kde_html(s).find("</svg>"), std::string::npos) << w << "x" << h;
        }
    }
}

TEST(KdeFrame, HoverSlotsGoToTheSeriesGroupsAsGiven) {
    // hover_json is a string that itself holds JSON, hence the escaped quotes. The match ends at a
    // comma because more fields follow the title in the slot.
    const std::string page = kde_page(
        R"({"values":[1,2,3,4],"categories":["a","b","a","b"],"hover_json":"[{\"title\":\"first\"}]"})");
    EXPECT_NE(page.find(R"(var data=[{"title":"first",)"), std::string::npos);
    EXPECT_NE(kde_page(R"({"values":[1,2]})").find("var data=[];"), std::string::npos);
}

TEST(KdeFrame, NamesAreEscapedAndCutOnACharacterBoundary) {
    const std::string page =
        kde_page(R"({"values":[1,2,3],"categories":["<b>&x","é€ø€é€ø€é€","c"],"title":"<script>"})");
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    // The page has a script of its own, so a search for the bare tag would prove nothing. The
    // title's tag is sought right before a closing tag, where it would stand if unescaped.
    EXPECT_EQ(page.find("<script></"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;"), std::string::npos);
    // The characters take 2, 3, 2, 3, 2 and 3 bytes: five end at byte 12 and the sixth would end
    // at 15.
    const std::vector<Element> labels = elements(page, "text", "font-size=\"10\" fill=\"#374151\"");
    // The 14-byte cut falls inside the sixth character: five are kept.
    EXPECT_EQ(labels[1].text, "é€ø€é");
}

}  // namespace
