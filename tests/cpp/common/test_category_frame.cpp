// The frame of the box-plot and violin pages: value axis, category labels,
// legend and axis titles, and the point generator those pages jitter with.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/statistical/common/category_frame.h"
#include "services/plot/statistical/common/xorshift.h"
#include "support/page_probe.h"

namespace common = tarn::common;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

// The plot of a 900 x 500 box plot with two or more categories.
common::Frame box_frame() {
    // The plot's right edge is 62 + 708 = 770 and its bottom 44 + 402 = 446; the coordinates
    // expected in the tests follow from these. That leaves 900 - 770 = 130 on the right, the
    // margin passed by the legend cases that draw entries.
    common::Frame f;
    f.width = 900;
    f.height = 500;
    f.left = 62;
    f.top = 44;
    f.plot_width = 708;
    f.plot_height = 402;
    return f;
}

TEST(CategoryFrame, ValueAxisAtTheFifthsOfTheRange) {
    common::Frame f = box_frame();
    common::open_axes_y(f, "Spread", true, 0.0, 10.0);
    EXPECT_EQ(tarn_test::data_tw(f.page), "");
    const auto grid = elements(f.page, "line", "class=\"tw-gl\"");
    // Levels stand 402 / 5 = 80.4 apart and the fraction is cut, not rounded: 446 - 80.4 = 365.6
    // gives 365. The bottom level has a label but no grid line, hence five lines against six
    // labels.
    EXPECT_EQ(column(grid, "y1"), (Strings{"365", "285", "204", "124", "44"}));
    EXPECT_EQ(column(grid, "x2"), Strings(5, "770"));
    EXPECT_FALSE(grid[0].has("style"));
    const auto ticks = elements(f.page, "text", "class=\"tw-yt\"");
    EXPECT_EQ(texts(ticks), (Strings{"0.00", "2.00", "4.00", "6.00", "8.00", "10.00"}));
    // A label's baseline is 4 below its level, added before the fraction is cut: 365.6 + 4 = 369.6
    // gives 369.
    EXPECT_EQ(column(ticks, "y"), (Strings{"450", "369", "289", "208", "128", "48"}));
    EXPECT_EQ(column(ticks, "x"), Strings(6, "58"));
    const auto title = elements(f.page, "text", "class=\"tw-ttl\"");
    ASSERT_EQ(title.size(), 1u);
    // The title is centred on the plot, not on the page: 62 + 708 / 2 = 416.
    EXPECT_EQ(title[0]["x"], "416");
    EXPECT_EQ(title[0]["y"], "26");
    // Grid line and tick label of each level one after the other, then the axes.
    EXPECT_LT(f.page.find("y=\"450\""), f.page.find("y1=\"365\""));
    EXPECT_LT(f.page.find("y1=\"365\""), f.page.find("y=\"369\""));
    // SVG paints in document order, so the axis lines come out on top of the grid.
    EXPECT_LT(f.page.find("y=\"48\""), f.page.find("tw-ax-y"));
}

TEST(CategoryFrame, WholeTicksFromAThousandAndHiddenGridWhenOff) {
    common::Frame f = box_frame();
    // With the grid off its lines are still written, only hidden by a style, so the page has the
    // same five elements either way. An empty chart title leaves out the visible heading, while
    // the title element falls back to "Chart".
    common::open_axes_y(f, "", false, 1000.0, 6000.0);
    EXPECT_EQ(texts(elements(f.page, "text", "class=\"tw-yt\"")),
              (Strings{"1000", "2000", "3000", "4000", "5000", "6000"}));
    const auto grid = elements(f.page, "line", "class=\"tw-gl\"");
    EXPECT_EQ(column(grid, "style"), Strings(5, "display:none"));
    EXPECT_NE(f.page.find("<title>Chart</title>"), std::string::npos);
    EXPECT_TRUE(elements(f.page, "text", "class=\"tw-ttl\"").empty());
}

// One name with the text expected from each label function: the box label holds at most 22 bytes
// of the name, the violin label at most 14. The limits count bytes of the raw name, so an entity
// such as &lt; may make the written text longer.
struct LabelCase {
    std::string name;
    std::string box_label;
    std::string violin_label;
};

class CategoryLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(CategoryLabels, CutOnACharacterBoundaryThenEscaped) {
    common::Frame f = box_frame();
    common::draw_cat_label(f, 180, GetParam().name);
    common::draw_cat_label_v(f, 180, GetParam().name);
    // Both functions append to the same page under the same class, so the order of the calls above
    // tells them apart: index 0 is the box label, index 1 the violin label.
    const auto labels = elements(f.page, "text", "class=\"tw-xt\"");
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, GetParam().box_label);
    EXPECT_EQ(labels[1].text, GetParam().violin_label);
    // The baseline is 16 below the plot's bottom edge, 446 + 16.
    EXPECT_EQ(labels[0]["y"], "462");
    EXPECT_EQ(labels[0]["x"], "180");
}

INSTANTIATE_TEST_SUITE_P(
    Names, CategoryLabels,
    ::testing::Values(LabelCase{"abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuv", "abcdefghijklmn"},
                      // "é" takes bytes 22 and 23 (and 14, 15 in the second name).
                      LabelCase{"abcdefghijklmnopqrstu\xc3\xa9z", "abcdefghijklmnopqrstu", "abcdefghijklmn"},
                      LabelCase{"abcdefghijklm\xc3\xa9z", "abcdefghijklm\xc3\xa9z", "abcdefghijklm"},
                      LabelCase{"A<B & C", "A&lt;B &amp; C", "A&lt;B &amp; C"}, LabelCase{"", "", ""}));

// The margin is an argument of its own and is not taken from the Frame, so a case can narrow it
// without moving the plot. Empty fills and rows mean that no legend is drawn.
struct LegendCase {
    Strings names;
    std::int32_t right_margin;
    Strings fills;  // of the entries drawn
    Strings rows;
};

class CategoryLegend : public ::testing::TestWithParam<LegendCase> {};

TEST_P(CategoryLegend, OneColumnInTheRightMargin) {
    common::Frame f = box_frame();
    const std::vector<std::uint32_t> palette = {0x111111, 0x222222};
    common::finish_frame(f, GetParam().names, palette, "x", "y", GetParam().right_margin);
    const auto swatches = elements(f.page, "rect", "rx=\"2\"");
    EXPECT_EQ(column(swatches, "fill"), GetParam().fills);
    EXPECT_EQ(column(swatches, "y"), GetParam().rows);
    // Swatches start 12 inside the margin: 900 - 130 + 12 = 782. Where no legend is expected this
    // loop has nothing to check, and the two column comparisons above do the work.
    for (const auto& s : swatches) EXPECT_EQ(s["x"], std::to_string(900 - GetParam().right_margin + 12));
    // The axis titles are written with or without a legend.
    EXPECT_EQ(elements(f.page, "text", "class=\"tw-xl\"").size(), 1u);
    EXPECT_EQ(elements(f.page, "text", "class=\"tw-yl\"").size(), 1u);
}

// A single name gets no legend, nor do two names in a margin of 20. Rows are 22 apart from the
// plot's top at 44. Colours repeat by the name's index, so the third name takes the first of the
// two colours; a skipped empty name still uses up its index, which keeps "c" at row 88 with
// #111111.
INSTANTIATE_TEST_SUITE_P(
    Legends, CategoryLegend,
    ::testing::Values(LegendCase{{"a"}, 130, {}, {}}, LegendCase{{"a", "b"}, 20, {}, {}},
                      LegendCase{{"a", "b", "c"}, 130, {"#111111", "#222222", "#111111"}, {"44", "66", "88"}},
                      // An empty name has no entry; its row stays empty.
                      LegendCase{{"a", "", "c"}, 130, {"#111111", "#111111"}, {"44", "88"}}));

TEST(CategoryLegend, ViolinNamesAsViewsGiveTheSameEntries) {
    common::Frame boxes = box_frame();
    common::Frame violins = box_frame();
    const Strings names = {"north", "south"};
    const std::vector<std::string_view> views = {"north", "south"};
    // An empty palette makes finish_frame use colours of its own, one of which is looked for
    // below.
    common::finish_frame(boxes, names, {}, "", "", 130);
    common::finish_frame(violins, views, {}, "", "", 130);
    EXPECT_EQ(boxes.page, violins.page);
    EXPECT_NE(boxes.page.find("fill=\"#ef553b\""), std::string::npos);
}

TEST(PointGenerator, FirstDrawsOfTheChartSeeds) {
    struct Case {
        std::uint64_t seed;
        std::vector<double> draws;
    };
    const Case cases[] = {
        {0xdeadbeefcafebabe, {0.1557, 0.6351}},
        {0x9e3779b97f4a7c15, {0.85979, 0.39431, 0.48059}},
        {0xd1b54a32d192ed03, {0.57916, 0.32295, 0.98783}},
    };
    for (const Case& c : cases) {
        // Each case starts a fresh generator, and each draw moves its state on, so the values must
        // be compared in order. The tolerance is half a unit of the fourth decimal, the coarsest
        // precision in the table.
        common::Xorshift64 g{c.seed};
        for (double want : c.draws) EXPECT_NEAR(g.next(), want, 5e-5) << std::hex << c.seed;
    }
}

}  // namespace
