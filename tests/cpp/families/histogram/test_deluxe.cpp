// The deluxe renderer: gradients, glow, highlights and labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "families/histogram/hist_page_probe.h"
#include "services/plot/statistical/histogram/deluxe.h"

namespace hist = tarn::histogram;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::hist_spec;
using tarn_test::marks;
using tarn_test::texts;
using tarn_test::x_ticks;
using Strings = std::vector<std::string>;

namespace {

std::string render(const hist::HistogramSpec& spec) {
    std::string page;
    hist::deluxe::render(page, spec);
    return page;
}

// Puts one value on each edge 0, 1, ... bins, so the bins are 1 wide. The last bin also takes the
// maximum and holds two values, the others one.
hist::HistogramSpec spread(std::size_t bins) {
    std::vector<double> v;
    for (std::size_t i = 0; i <= bins; ++i) v.push_back(static_cast<double>(i));
    hist::HistogramSpec s = hist_spec(v);
    s.bins = bins;
    return s;
}

TEST(HistDeluxe, GradientPairsRunAcrossTheBins) {
    const std::string page = render(spread(10));
    const auto bottoms = elements(page, "stop", "offset=\"0\"");
    // The expected colours fit pair 5 * i / (bins - 1), cut to a whole number, out of six pairs.
    // With ten bins, bin 3 gives 15 / 9 = pair 1 and bin 8 gives 40 / 9 = pair 4, so only the last
    // bin reaches pair 5.
    EXPECT_EQ(column(bottoms, "stop-color"), (Strings{"#06b6d4", "#06b6d4", "#636efa", "#636efa", "#8b5cf6",
                                                      "#8b5cf6", "#f43f5e", "#f43f5e", "#f59e0b", "#10b981"}));
    EXPECT_EQ(elements(page, "filter", "id=\"dlxhf\"").size(), 1u);
    const auto bars = marks(page);
    // Each bar has a gradient of its own, numbered by its bin, while the glow filter is defined
    // once and shared by id.
    EXPECT_EQ(bars[3]["fill"], "url(#dlxhg3)");
    EXPECT_EQ(bars[3]["filter"], "url(#dlxhf)");
    EXPECT_EQ(bars[0]["x"], "52");
    EXPECT_TRUE(elements(page, "line", "class=\"tw-ax-x\"").empty());

    hist::HistogramSpec one = hist_spec({1, 2});
    one.bins = 1;  // two bins: pairs 0 and 5
    EXPECT_EQ(column(elements(render(one), "stop", "offset=\"0\""), "stop-color"), (Strings{"#06b6d4", "#10b981"}));
}

TEST(HistDeluxe, CountLabelsFromSeventeenPixels) {
    // Counts 17 and 1 at plot height 298: the short bar is 17 px high.
    hist::HistogramSpec s;
    s.bins = 2;
    s.show_counts = true;
    s.values.assign(17, 0.0);
    s.values.push_back(1);
    std::string page = render(s);
    // 298 / 17 = 17.5 is cut to 17, the smallest height that still gets a label.
    EXPECT_EQ(column(marks(page), "height"), (Strings{"298", "17"}));
    const auto labels = elements(page, "text", "class=\"tw-val\"");
    ASSERT_EQ(texts(labels), (Strings{"17", "1"}));
    // The label's baseline lies 12 px below the top of its bar, inside the bar.
    EXPECT_EQ(labels[1]["y"], std::to_string(334 - 17 + 12));
    // 298 / 18 = 16.6 is cut to 16.
    s.values.push_back(0);  // counts 18 and 1: 16 px, no label
    EXPECT_EQ(texts(elements(render(s), "text", "class=\"tw-val\"")), Strings{"18"});
}

TEST(HistDeluxe, EdgeLabelsAndEqualValues) {
    // Eight bins have nine edges and each is labelled. Nine bins have ten edges, and the five
    // labels are what every second edge gives.
    EXPECT_EQ(x_ticks(render(spread(8))).size(), 9u);
    EXPECT_EQ(x_ticks(render(spread(9))).size(), 5u);
    EXPECT_EQ(x_ticks(render(spread(9)))[0]["fill"], "#64748b");

    const std::string page = render(hist_spec({3, 3, 3, 3, 3}));
    const auto bars = marks(page);
    ASSERT_EQ(bars.size(), 5u);
    // Equal values are binned over the unit about them: they fill the
    // middle bin, and the edges read in two decimals, in the tooltips too.
    EXPECT_EQ(column(bars, "height"), (Strings{"1", "1", "298", "1", "1"}));
    EXPECT_EQ(column(bars, "data-kv-Min"), (Strings{"2.50", "2.70", "2.90", "3.10", "3.30"}));
    EXPECT_EQ(texts(x_ticks(page)), (Strings{"2.50", "2.70", "2.90", "3.10", "3.30", "3.50"}));
    // The white strip is drawn on the four empty bars as well as on the full one.
    EXPECT_EQ(elements(page, "rect", "height=\"3\" fill=\"#ffffff\"").size(), 5u);
}

}  // namespace
