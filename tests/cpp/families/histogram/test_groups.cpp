// The stacked and overlay renderers: groups, series, legends.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "families/histogram/hist_page_probe.h"
#include "services/plot/statistical/histogram/overlay.h"
#include "services/plot/statistical/histogram/stacked.h"

namespace hist = tarn::histogram;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::hist_spec;
using tarn_test::marks;
using tarn_test::swatches;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

// This and overlay share one signature, so GroupPages can run both through the same loop.
std::string stacked(const hist::HistogramSpec& spec) {
    std::string page;
    hist::stacked::render(page, spec);
    return page;
}

std::string overlay(const hist::HistogramSpec& spec) {
    std::string page;
    hist::overlay::render(page, spec);
    return page;
}

// Groups pair with values by index. The list may be shorter than the values; two tests below rely
// on that to get values without a group name.
hist::HistogramSpec grouped(std::vector<double> values, std::vector<std::string> groups) {
    hist::HistogramSpec s = hist_spec(std::move(values));
    s.groups = std::move(groups);
    return s;
}

TEST(HistStacked, TwoGroupsInFiveBins) {
    const std::string page = stacked(grouped({1, 2, 3, 4, 5, 6}, {"A", "A", "B", "B", "A", "B"}));
    const auto segments = marks(page);
    // Five bins of width 1 from 1 to 6: the last one takes both 5 and 6. The index is that of the
    // bin, so its two segments share index 4 and differ in their series.
    EXPECT_EQ(column(segments, "data-idx"), (Strings{"0", "1", "2", "3", "4", "4"}));
    EXPECT_EQ(column(segments, "data-series"), (Strings{"0", "0", "1", "1", "0", "1"}));
    EXPECT_EQ(column(segments, "data-lbl"), (Strings{"A", "A", "B", "B", "A", "B"}));
    // The plot is 730 - 52 = 678 px wide, a slot 135.6 px; a gap of 2 px leaves 133.6, cut to 133.
    EXPECT_EQ(column(segments, "width"), Strings(6, "133"));
    // The tallest stack holds 2 values, so one value is 298 / 2 = 149 px. A sits on the axis with
    // its top at 334 - 149 = 185, and B sits on A with its top at 36.
    EXPECT_EQ(segments[4]["height"], "149");
    EXPECT_EQ(segments[4]["y"], "185");
    EXPECT_EQ(segments[5]["y"], "36");
    EXPECT_EQ(segments[2]["y"], "185");  // only B in its bin: on the axis
    // Two slots of 135.6 px are 271.2, cut to 271.
    EXPECT_EQ(segments[2]["x"], std::to_string(52 + 271));
    EXPECT_EQ(segments[4]["data-kv-Range"], "5.00&#8211;6.00");
    EXPECT_EQ(column(segments, "fill"), (Strings{"#636efa", "#636efa", "#ef553b", "#ef553b", "#636efa", "#ef553b"}));
    EXPECT_EQ(elements(page, "line", "class=\"tw-ax-x\"")[0]["x2"], "730");
    const auto legend = swatches(page);
    EXPECT_EQ(column(legend, "x"), (Strings{"740", "740"}));
    EXPECT_EQ(column(legend, "y"), (Strings{"40", "60"}));
    EXPECT_EQ(texts(elements(page, "text", "class=\"tw-yt\"")), (Strings{"0.00", "0.40", "0.80", "1.20", "1.60", "2.00"}));
}

TEST(HistStacked, NamesAreEscapedAndColoursCycle) {
    hist::HistogramSpec s = grouped({1, 2, 3}, {"<b>", "R&D", "c"});
    // With two colours for three groups, the third group starts the palette again.
    s.palette = {0x111111, 0x222222};
    const std::string page = stacked(s);
    EXPECT_EQ(column(marks(page), "data-lbl"), (Strings{"&lt;b&gt;", "R&amp;D", "c"}));
    EXPECT_EQ(column(swatches(page), "fill"), (Strings{"#111111", "#222222", "#111111"}));
    // The raw name must not turn up anywhere in the page, in the legend or tooltips or elsewhere.
    EXPECT_EQ(page.find("<b>"), std::string::npos);

    std::vector<double> v;
    std::vector<std::string> g;
    for (int i = 0; i < 12; ++i) {
        v.push_back(i);
        g.push_back("g" + std::to_string(i));
    }
    // The twelfth group, index 11, gets the second built-in colour, which fits a palette of ten:
    // 11 mod 10 = 1.
    EXPECT_EQ(column(swatches(stacked(grouped(v, g))), "fill").back(), "#ef553b");
}

TEST(HistStacked, ValuesPastTheGroupsFormAnUnnamedGroup) {
    const std::string page = stacked(grouped({1, 2, 3, 4, 5}, {"x", "y"}));
    // Values 3, 4 and 5 have no group name. They form series 2, after x and y, with an empty label
    // and no legend entry.
    EXPECT_EQ(swatches(page).size(), 2u);
    EXPECT_EQ(marks(page).back()["data-series"], "2");
    EXPECT_EQ(marks(page).back()["data-lbl"], "");
    // No groups at all: one colour, no legend.
    const std::string single = stacked(hist_spec({1, 2, 3}));
    EXPECT_TRUE(swatches(single).empty());
    EXPECT_EQ(column(marks(single), "fill"), Strings(3, "#636efa"));
}

TEST(HistStacked, ManyDistinctGroupsStayBounded) {
    std::vector<double> v;
    std::vector<std::string> g;
    // Each value is a group of its own, so there are as many segments as values. Writing a segment
    // for each pair of group and bin would multiply the page, and the two limits below would catch
    // it.
    for (int i = 0; i < 300'000; ++i) {
        v.push_back(i % 1000);
        g.push_back(std::to_string(i));
    }
    const std::string page = stacked(grouped(v, g));
    EXPECT_EQ(marks(page).size(), 300'000u);
    EXPECT_LT(page.size(), std::size_t{300'000} * 600);
}

TEST(HistOverlay, ValuesAndASecondSeries) {
    hist::HistogramSpec s = hist_spec({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    s.bins = 10;
    // The bins come from the first series alone, from 1 to 10 with a width of 0.9, so 1000 does
    // not stretch them. 1.5 falls in bin 0 and 4.5 in bin 3, since 3.5 / 0.9 = 3.9.
    s.overlay = std::vector<double>{1.5, 4.5, 1000};  // far above: the last bin
    const std::string page = overlay(s);
    const auto bars = marks(page);
    Strings series(10, "0");
    // Three bars, not ten: empty bins of the second series are not drawn.
    series.insert(series.end(), 3, "1");
    EXPECT_EQ(column(bars, "data-series"), series);
    // The index is series * 10 + bin, so it stays unique across the series, unlike the index of
    // stacked segments.
    EXPECT_EQ(bars[10]["data-idx"], "10");
    EXPECT_EQ(bars[11]["data-idx"], "13");  // series 1, bin 3
    EXPECT_EQ(bars[12]["data-idx"], "19");
    EXPECT_EQ(bars[10]["fill"], "#f43f5e");
    EXPECT_EQ(bars[0]["fill-opacity"], "0.55");
    EXPECT_EQ(bars[0]["stroke-opacity"], "0.9");
    EXPECT_EQ(column(elements(page, "g", "data-legend="), "aria-label"), (Strings{"A", "B"}));
    EXPECT_EQ(column(swatches(page), "x"), (Strings{"730", "730"}));
    EXPECT_EQ(column(swatches(page), "y"), (Strings{"46", "68"}));
    EXPECT_EQ(elements(page, "line", "class=\"tw-ax-y\"")[0]["y1"], "40");
    // The legend takes 120 px of the width: 664 here against 784 in the chart without one.
    EXPECT_EQ(elements(page, "line", "class=\"tw-ax-x\"")[0]["x2"], std::to_string(56 + 664));
    EXPECT_EQ(elements(page, "line", "class=\"tw-ax-y\"")[0]["y2"], std::to_string(40 + 290));
}

TEST(HistOverlay, OneSeriesWithoutNamesHasNoLegend) {
    const std::string page = overlay(hist_spec({1, 2, 2, 3}));
    EXPECT_TRUE(swatches(page).empty());
    EXPECT_EQ(elements(page, "line", "class=\"tw-ax-x\"")[0]["x2"], std::to_string(56 + 784));
    EXPECT_EQ(marks(page)[0]["data-lbl"], "");
}

TEST(HistOverlay, GroupsBecomeSeries) {
    const std::string page = overlay(grouped({1, 2, 3, 4}, {"x", "y", "x", "z"}));
    // Series are numbered in order of first appearance; the second x joins the first.
    EXPECT_EQ(column(elements(page, "g", "data-legend="), "aria-label"), (Strings{"x", "y", "z"}));
    EXPECT_EQ(column(swatches(page), "fill"), (Strings{"#636efa", "#ef553b", "#00cc96"}));
    EXPECT_EQ(marks(page)[0]["fill-opacity"], "0.45");

    const std::string five = overlay(grouped({1, 2, 3, 4, 5}, {"x", "y", "z"}));
    // Values 4 and 5 have no name: they become series 3, drawn last and left out of the legend.
    EXPECT_EQ(swatches(five).size(), 3u);
    EXPECT_EQ(marks(five).back()["data-series"], "3");
}

TEST(GroupPages, NothingToDrawGivesNoPage) {
    for (auto render : {stacked, overlay}) {
        EXPECT_EQ(render(hist_spec({})), "");
        EXPECT_EQ(render(hist_spec({std::numeric_limits<double>::quiet_NaN()})), "");
    }
}

}  // namespace
