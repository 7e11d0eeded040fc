// Small multiples: the grid, the proportional radii and the shared legend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/statistical/pie/subplots.h"
#include "support/page_probe.h"

namespace pie = tarn::pie;
using tarn_test::elements;

namespace {

// Labels and values stay empty, so tests that set no labels see the generated names.
pie::PieSpec grid(std::vector<std::vector<double>> series) {
    pie::PieSpec s;
    s.variant = pie::PieVariant::Subplots;
    s.series = std::move(series);
    return s;
}

// The outer radius of each pie, read from its first slice's arc.
std::vector<std::string> radii(const std::string& svg) {
    std::vector<std::string> out;
    // Slice indices restart at 0 in each pie, so this filter yields one path per pie, in drawing
    // order.
    for (const auto& p : elements(svg, "path", "data-idx=\"0\"")) {
        const std::string& d = p["d"];
        // Skips the space and the A to stand on the first digit of rx. In a pie without a hole the
        // first arc is on the outer rim, also when a single value splits it into two half arcs.
        const auto a = d.find(" A") + 2;
        out.push_back(d.substr(a, d.find(',', a) - a));
    }
    return out;
}

// Areas, not radii, follow the totals: 25 of 100 gives sqrt(0.25) = 0.5 and 42 pixels. The floor
// of 0.15 gives 0.15 x 84 = 12.60, so a tiny total stays visible.
TEST(PieSubplots, ProportionalRadii) {
    auto s = grid({{100}, {25}});
    s.labels = {"x"};
    s.width = 420;
    s.height = 320;
    // Two cells of 200 x 272: R = 0.42 x min(200, 244.8) = 84.
    EXPECT_EQ(radii(pie::subplots::render(s)), (std::vector<std::string>{"84.00", "84.00"}));
    s.proportional = true;
    EXPECT_EQ(radii(pie::subplots::render(s)), (std::vector<std::string>{"84.00", "42.00"}));
    s.series = {{100}, {1}};  // 0.1 is raised to 0.15
    EXPECT_EQ(radii(pie::subplots::render(s)), (std::vector<std::string>{"84.00", "12.60"}));
    // Negative values are left out of the total used for size. With the signed sum of 25 the first
    // pie would shrink to about 76.68.
    s.series = {{10, -5, 20}, {30}};  // totals 30 and 30, all three values drawn
    s.labels = {"p", "q", "r"};
    EXPECT_EQ(radii(pie::subplots::render(s)), (std::vector<std::string>{"84.00", "84.00"}));
}

struct GridCase {
    std::size_t pies;
    // 0 leaves the number of columns to the layout.
    std::uint64_t cols;
    std::vector<std::string> lefts;  // the sub-title x of each pie
};

class PieGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(PieGrid, Columns) {
    auto s = grid(std::vector<std::vector<double>>(GetParam().pies, std::vector<double>{1, 1}));
    s.labels = {"a", "b"};
    s.subplot_cols = GetParam().cols;
    s.width = 820;  // cell widths of 800 / cols
    s.subplot_titles = std::vector<std::string>(GetParam().pies, "t");
    EXPECT_EQ(tarn_test::column(elements(pie::subplots::render(s), "text", "font-size=\"12\""), "x"),
              GetParam().lefts);
}

// With 0 the grid takes the square root rounded up: 1, 2 and 3 columns for 1, 4 and 5 pies. Three
// columns are 266.67 wide, so the first centre is 10 + 133.33 = 143.33. The largest count makes
// cells of practically no width, and both titles land on the left margin of 10.
INSTANTIATE_TEST_SUITE_P(
    Counts, PieGrid,
    ::testing::Values(GridCase{1, 0, {"410.00"}}, GridCase{4, 0, {"210.00", "610.00", "210.00", "610.00"}},
                      GridCase{5, 0, {"143.33", "410.00", "676.67", "143.33", "410.00"}},
                      GridCase{6, 4, {"110.00", "310.00", "510.00", "710.00", "110.00", "310.00"}},
                      GridCase{2, std::numeric_limits<std::uint64_t>::max(), {"10.00", "10.00"}}));

// Without labels, slices are named by position, starting again in each pie, and the shared legend
// is as long as the longest series, four. The empty sub-title writes no text element.
TEST(PieSubplots, NamesTitlesAndLegend) {
    auto s = grid({{1, 2}, {1, 2, 3, 4}, {5}});
    s.subplot_titles = {"A", "", "C"};
    s.width = 300;
    s.height = 200;
    const std::string svg = pie::subplots::render(s);
    const auto root = elements(svg, "svg").at(0);
    EXPECT_EQ(root["width"] + "x" + root["height"], "420x320");
    EXPECT_EQ(tarn_test::texts(elements(svg, "text", "font-size=\"12\"")), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(tarn_test::column(elements(svg, "path", "data-idx"), "data-lbl"),
              (std::vector<std::string>{"S1", "S2", "S1", "S2", "S3", "S4", "S1"}));
    const auto legend = elements(svg, "g", "data-legend");
    EXPECT_EQ(legend.size(), 4u);
    s.labels = {"Alpha", "Beta"};
    const auto swatches = elements(pie::subplots::render(s), "rect", "rx=\"3\" fill");
    // An entry is as wide as its text needs, 36 pixels plus 6 per character: Alpha takes 66, so
    // Beta starts at 12 + 66 = 78. Given labels also limit the legend to two entries.
    EXPECT_EQ(tarn_test::column(swatches, "x"), (std::vector<std::string>{"12", "78"}));
    // 84 pixels each: four fit in a row of 408, so twenty stand in five rows
    // 18 apart over the foot, none left out.
    s.labels = std::vector<std::string>(20, "Category");
    const auto rows = elements(pie::subplots::render(s), "rect", "rx=\"3\" fill");
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(tarn_test::column(rows, "y"),
              (std::vector<std::string>{"227", "227", "227", "227", "245", "245", "245", "245", "263", "263", "263",
                                        "263", "281", "281", "281", "281", "299", "299", "299", "299"}));
    EXPECT_EQ(tarn_test::column(rows, "x")[3], "264");
}

// Without series the plain values are drawn, and without those the result is empty text. Series
// that exist but hold no values are checked for slices only.
TEST(PieSubplots, WithoutSeriesABasicPie) {
    pie::PieSpec s;
    s.labels = {"a"};
    s.values = {1};
    EXPECT_EQ(elements(pie::subplots::render(s), "path", "data-idx").size(), 1u);
    s.values.clear();
    EXPECT_EQ(pie::subplots::render(s), "");
    EXPECT_TRUE(elements(pie::subplots::render(grid({{}, {}})), "path").empty());
}

}  // namespace
