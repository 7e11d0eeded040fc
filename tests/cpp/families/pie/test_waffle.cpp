// The waffle: the largest-remainder share of the 100 cells, and the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "services/plot/statistical/pie/waffle.h"
#include "support/page_probe.h"

namespace pie = tarn::pie;
using tarn_test::elements;

namespace {

std::vector<std::size_t> counts_of(const std::vector<double>& values) {
    double total = 0;
    for (double v : values) total += v;
    const auto cells = pie::waffle::assign_cells(values, total);
    std::vector<std::size_t> counts(values.size());
    for (auto c : cells) ++counts.at(c);
    return counts;
}

struct CellCase {
    std::vector<double> values;
    std::vector<std::size_t> counts;
};

class WaffleCells : public ::testing::TestWithParam<CellCase> {};

TEST_P(WaffleCells, LargestRemainder) { EXPECT_EQ(counts_of(GetParam().values), GetParam().counts); }

INSTANTIATE_TEST_SUITE_P(Values, WaffleCells,
                         ::testing::Values(CellCase{{1, 1, 1}, {34, 33, 33}}, CellCase{{50, 50}, {50, 50}},
                                           CellCase{{60, 60, -20}, {60, 40, 0}}, CellCase{{7}, {100}},
                                           CellCase{{1, 2, 3, 4}, {10, 20, 30, 40}},
                                           CellCase{{0.4, 0.4, 99.2}, {1, 0, 99}},
                                           // Nearly cancelling values: shares far beyond 2^64 saturate.
                                           CellCase{{1e300, -1e300, 1e-300}, {100, 0, 0}},
                                           // An infinite total: every share 0, one extra cell each,
                                           // the last category fills the grid.
                                           CellCase{{std::numeric_limits<double>::max(),
                                                     std::numeric_limits<double>::max(), 1},
                                                    {1, 1, 98}}));

TEST(WaffleCells, ManyCategoriesTakeOneCellEach) {
    const auto counts = counts_of(std::vector<double>(150, 1.0));
    for (std::size_t i = 0; i < 150; ++i) EXPECT_EQ(counts[i], i < 100 ? 1u : 0u) << i;
}

TEST(Waffle, Picture) {
    pie::PieSpec s;
    s.labels = {"Fifty", "Also fifty"};
    s.values = {50, 50};
    s.title = "W";
    const std::string svg = pie::waffle::render(s);
    const auto cells = elements(svg, "rect", "data-idx");
    ASSERT_EQ(cells.size(), 100u);
    // top 40; pitch = min((720 - 214) / 10, (440 - 56) / 10) = 38.4.
    EXPECT_EQ(cells[0]["x"] + "," + cells[0]["y"], "16.00,40.00");
    EXPECT_EQ(cells[11]["x"] + "," + cells[11]["y"], "54.40,78.40");
    EXPECT_EQ(cells[0]["width"], "33.79");
    EXPECT_EQ(cells[49]["data-idx"], "0");
    EXPECT_EQ(cells[50]["data-idx"], "1");
    EXPECT_EQ(cells[50]["data-kv-pct"], "50.00%");
    const auto legend = elements(svg, "text", "fill=\"#1f2937\"");
    ASSERT_EQ(legend.size(), 2u);
    EXPECT_EQ(legend[0]["x"] + "," + legend[0]["y"], "442.00,54.00");
    EXPECT_EQ(legend[1].text, "Also fifty (50.00%)");
}

TEST(Waffle, LegendOfNegativesAndLongLabels) {
    pie::PieSpec s;
    s.labels = {"a", std::string(15, 'b') + "\xc3\xa9", "c"};
    s.values = {60, 60, -20};
    s.palette = {0x010203};
    const std::string svg = pie::waffle::render(s);
    EXPECT_EQ(tarn_test::texts(elements(svg, "text", "fill=\"#1f2937\"")),
              (std::vector<std::string>{"a (60.00%)", std::string(15, 'b') + " (60.00%)", "c (-20.00%)"}));
    EXPECT_EQ(elements(svg, "rect", "data-idx").at(99)["data-lbl"], std::string(15, 'b') + "\xc3\xa9");
    EXPECT_EQ(elements(svg, "rect", "data-idx").at(0)["fill"], "#010203");
    s.values = {5, -5, 1};
    s.labels = {"a", "b"};  // 5 - 5: total 0
    EXPECT_EQ(pie::waffle::render(s), "");
}

// More entries than a column beside the grid holds: every entry stands in
// the picture between the grid and the right edge, closer together or in
// columns, and a legend whose column fits keeps it as it was.
TEST(Waffle, LegendOfManyStandsInColumnsInsideThePicture) {
    for (const std::size_t n : {19u, 40u, 200u}) {
        pie::PieSpec s;
        for (std::size_t i = 0; i < n; ++i) {
            s.labels.push_back("Category number " + std::to_string(i));
            s.values.push_back(1.0 + static_cast<double>(i % 7));
        }
        s.title = "W";
        const std::string svg = pie::waffle::render(s);
        const auto swatches = elements(svg, "rect", "width=\"13\"");
        ASSERT_EQ(swatches.size(), n) << n;
        double first_x = 1e9, last_x = 0;
        for (const auto& r : swatches) {
            const double x = std::stod(r["x"]), y = std::stod(r["y"]);
            EXPECT_GE(x, 16 + 10 * 38.4) << n;  // right of the grid
            EXPECT_LE(x + 13, 720) << n;
            EXPECT_GE(y, 40) << n;
            EXPECT_LE(y + 13, 440) << n;
            first_x = std::min(first_x, x);
            last_x = std::max(last_x, x);
        }
        // Nineteen stand closer in one column; more, in further columns.
        if (n > 19) EXPECT_LT(first_x, last_x) << n;
    }
    // Eighteen entries hold in one column of the usual pitch, the last
    // ending 10 px above the foot.
    pie::PieSpec s;
    for (std::size_t i = 0; i < 18; ++i) {
        s.labels.push_back("C" + std::to_string(i));
        s.values.push_back(1);
    }
    s.title = "W";
    const auto legend = elements(pie::waffle::render(s), "text", "fill=\"#1f2937\"");
    ASSERT_EQ(legend.size(), 18u);
    EXPECT_EQ(legend[17]["y"], "428.00");
}

}  // namespace
