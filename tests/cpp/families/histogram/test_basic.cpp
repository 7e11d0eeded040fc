// The basic renderer: frame, bars, count labels, ordering by count and the
// edge labels under the plot.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "families/histogram/hist_page_probe.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/histogram/basic.h"

namespace basic = tarn::histogram::basic;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::hist_spec;
using tarn_test::marks;
using tarn_test::texts;
using tarn_test::x_ticks;
using Strings = std::vector<std::string>;

namespace {

// Draws specs with the basic renderer and reads the markup back as elements, comparing attribute
// text rather than pixels. The tests fill a spec, get a fresh page string from render() and pick
// out bars, edge labels or count labels with the shared probe helpers. Most expected numbers
// follow from one frame: at the default 860 by 380 the plot spans x 52 to 840 and y 36 to 334, so
// 788 by 298 pixels, and fractional pixels are cut off, not rounded.
std::string render(const tarn::histogram::HistogramSpec& spec) {
    std::string page;
    basic::render(page, spec);
    return page;
}

// n values spread so that `bins` bins hold counts rising from 1 to bins.
std::vector<double> rising(std::size_t bins) {
    std::vector<double> v;
    for (std::size_t b = 0; b < bins; ++b) {
        // Values sit at bin centres, so rounding at an edge cannot move one into a neighbouring
        // bin.
        for (std::size_t k = 0; k <= b; ++k) v.push_back(static_cast<double>(b) + 0.5);
    }
    // The two extremes fix the extent at 0 to bins, which makes each bin exactly one unit wide.
    // They are counted as well, 0 in the first bin and the top value in the last.
    v.push_back(0);
    v.push_back(static_cast<double>(bins));
    return v;
}

TEST(HistBasic, NoValuesNoPageAndNoId) {
    // The counter is shared by the whole process, so the test compares it with its own earlier
    // reading instead of a fixed number. An empty input has to return before an id is taken.
    const std::uint64_t before = tarn::hover::CHART_ID.load();
    EXPECT_EQ(render(hist_spec({})), "");
    EXPECT_EQ(tarn::hover::CHART_ID.load(), before);
}

TEST(HistBasic, DefaultFrameAndBars) {
    const std::string page = render(hist_spec({1, 2, 3, 4}));
    EXPECT_NE(page.find("width=\"860\" height=\"380\""), std::string::npos);
    const auto y_axis = elements(page, "line", "class=\"tw-ax-y\"");
    ASSERT_EQ(y_axis.size(), 1u);
    EXPECT_EQ(y_axis[0]["x1"], "52");
    EXPECT_EQ(y_axis[0]["y1"], "36");
    EXPECT_EQ(y_axis[0]["y2"], "334");
    EXPECT_EQ(elements(page, "line", "class=\"tw-ax-x\"")[0]["x2"], "840");
    const auto bars = marks(page);
    ASSERT_EQ(bars.size(), 5u);
    // Four values get five bins of width 0.6 from 1 to 4. The value 3 lands at 2 / 0.6 = 3.33, bin
    // 3, so bin 2 stays empty but still gets a mark, with height 0 on the baseline.
    EXPECT_EQ(column(bars, "data-kv-Count"), (Strings{"1", "1", "0", "1", "1"}));
    EXPECT_EQ(column(bars, "height"), (Strings{"298", "298", "0", "298", "298"}));
    EXPECT_EQ(column(bars, "x"), (Strings{"52", "209", "367", "524", "682"}));  // slot 157.6
    // The slot of 157.6 less the default gap of 2 is 155.6, cut to 155.
    EXPECT_EQ(bars[0]["width"], "155");
    EXPECT_EQ(bars[0]["data-lbl"], "1.00&#8211;1.60");
    EXPECT_EQ(bars[0]["data-kv-Min"], "1.00");
    EXPECT_EQ(bars[0]["data-kv-Max"], "1.60");
    EXPECT_EQ(bars[0]["fill"], "#636efa");
    EXPECT_EQ(bars[0]["fill-opacity"], "0.80");
    EXPECT_EQ(bars[2]["y"], "334");
    // One whole mark is compared as text, which also pins the order of the attributes; the reads
    // by name above would not notice a change there.
    EXPECT_NE(page.find("<rect data-idx=\"0\" data-series=\"0\" data-lbl=\"1.00&#8211;1.60\" data-kv-Count=\"1\" "
                        "data-kv-Min=\"1.00\" data-kv-Max=\"1.60\" x=\"52\" y=\"36\" width=\"155\" height=\"298\" "
                        "fill=\"#636efa\" fill-opacity=\"0.80\" rx=\"2\" stroke=\"#fff\" stroke-width=\"0.4\"/>"),
              std::string::npos);
}

TEST(HistBasic, DescendingOrderKeepsEachBarsOwnEdges) {
    // Counts 1, 3, 2, 3 in four bins of width 1 from 0.
    tarn::histogram::HistogramSpec s = hist_spec({0, 1.5, 1.5, 1.5, 2.5, 2.5, 3.5, 3.5, 4});
    s.bins = 4;
    s.sort_order = "desc";
    const std::string page = render(s);
    const auto bars = marks(page);
    EXPECT_EQ(column(bars, "data-kv-Count"), (Strings{"3", "3", "2", "1"}));
    EXPECT_EQ(column(bars, "data-kv-Min"), (Strings{"1.00", "3.00", "2.00", "0.00"}));  // equal counts in bin order
    EXPECT_EQ(column(bars, "data-idx"), (Strings{"0", "1", "2", "3"}));
    // The labels follow the sorted bars, each showing its own bar's lower edge. The closing label
    // stays the top of the extent, 4.00, although the last bar here covers 0.00 to 1.00.
    EXPECT_EQ(texts(x_ticks(page)), (Strings{"1.00", "3.00", "2.00", "0.00", "4.00"}));

    s.sort_order = "asc";
    EXPECT_EQ(column(marks(render(s)), "data-kv-Count"), (Strings{"1", "2", "3", "3"}));
    // Only the exact lower-case words sort. Any other text, including upper-case forms, leaves the
    // bars in bin order.
    for (const char* kept : {"ASC", "DESC", "none", "", "by_count"}) {
        s.sort_order = kept;
        EXPECT_EQ(column(marks(render(s)), "data-kv-Count"), (Strings{"1", "3", "2", "3"})) << kept;
    }
}

TEST(HistBasic, CountLabelsFromFifteenPixels) {
    // Counts 20 and 1: at plot height 298 the second bar is 14 px high.
    tarn::histogram::HistogramSpec s;
    s.show_counts = true;
    s.bins = 2;
    for (int i = 0; i < 20; ++i) s.values.push_back(0);
    s.values.push_back(1);  // second bin: 1 of 20 -> T(298 / 20) = 14
    std::string page = render(s);
    EXPECT_EQ(column(marks(page), "height"), (Strings{"298", "14"}));
    EXPECT_EQ(texts(elements(page, "text", "class=\"tw-val\"")), Strings{"20"});
    // Two more pixels of plot height are enough: 300 / 20 is exactly 15, the smallest bar height
    // that gets a label, where 298 / 20 = 14.9 was cut to 14.
    s.height = 382;  // plot height 300: the second bar is 15 px
    page = render(s);
    const auto labels = elements(page, "text", "class=\"tw-val\"");
    EXPECT_EQ(texts(labels), (Strings{"20", "1"}));
    // White reads under 3 : 1 on the default indigo at its fill opacity: the
    // fill rule's dark ink instead.
    EXPECT_EQ(labels[1]["fill"], "#1f2937");
    // Plot top 36 plus height 300 less the bar's 15 gives the bar's top, 321; the text baseline
    // lies 11 below it.
    EXPECT_EQ(labels[1]["y"], std::to_string(36 + 300 - 15 + 11));
    EXPECT_EQ(labels[0]["x"], "248");  // slot 394, bar 392, half 196
}

TEST(HistBasic, GapBelowZeroCountsAsZeroAndBarsStayOnePixel) {
    tarn::histogram::HistogramSpec s = hist_spec({1, 2, 3, 4});
    s.gap = -5;
    // With the gap taken as 0 the bar fills its slot, 157.6 cut to 157. A gap wider than the slot
    // would give a negative width, so the bar stops at 1.
    EXPECT_EQ(marks(render(s))[0]["width"], "157");
    s.gap = 1000;
    EXPECT_EQ(marks(render(s))[0]["width"], "1");
}

TEST(HistBasic, EdgeLabelSteps) {
    struct Case {
        std::size_t bins;
        std::size_t labels;
        std::string last_x;
    };
    // Seven bins label all 8 edges, the larger cases every second one. With 10 bins, edges 0, 2 to
    // 10 give 6 labels, ending at 840. With 9 bins the last labelled edge is 8, at 52 + 8 * 788 /
    // 9 = 752.4, so the right end has no label.
    for (const Case& c : {Case{16, 9, "840"}, Case{10, 6, "840"}, Case{7, 8, "840"}, Case{9, 5, "752"}}) {
        tarn::histogram::HistogramSpec s = hist_spec(rising(c.bins));
        s.bins = c.bins;
        const auto ticks = x_ticks(render(s));
        ASSERT_EQ(ticks.size(), c.labels) << c.bins;
        EXPECT_EQ(ticks.back()["x"], c.last_x) << c.bins;
        EXPECT_EQ(ticks[0]["y"], "348");
    }
}

TEST(HistBasic, NoFiniteExtentDrawsAnEmptyFrame) {
    // One infinity leaves no bins, yet the page is still drawn, unlike the empty string returned
    // for no values at all.
    const std::string page = render(hist_spec({1, std::numeric_limits<double>::infinity()}));
    ASSERT_FALSE(page.empty());
    EXPECT_TRUE(marks(page).empty());
    const auto ticks = x_ticks(page);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0].text, "0.00");
    EXPECT_EQ(ticks[0]["x"], "52");
    // A count scale of one: its levels read apart, not 0, 0, 0, 1, 1, 1.
    EXPECT_EQ(texts(elements(page, "text", "class=\"tw-yt\"")), (Strings{"0.00", "0.20", "0.40", "0.60", "0.80", "1.00"}));
}

TEST(HistBasic, ExtremeSizesAreClamped) {
    // Zero, negative and both int32 limits must still leave a drawable frame. Three values get
    // five bins, and the bar count must not depend on the size.
    for (const std::int32_t size : {0, -5, std::numeric_limits<std::int32_t>::max(),
                                    std::numeric_limits<std::int32_t>::min()}) {
        tarn::histogram::HistogramSpec s = hist_spec({1, 2, 3});
        s.width = size;
        s.height = size;
        const std::string page = render(s);
        EXPECT_EQ(marks(page).size(), 5u) << size;
    }
}

}  // namespace
