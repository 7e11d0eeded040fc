// The two-dimensional variants, levels and contour: point sets, the frame,
// the density grid, the cells, the points and the legend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <set>
#include <string>
#include <vector>

#include "kde_page_probe.h"
#include "services/plot/statistical/kde/plane.h"

namespace kde = tarn::kde;
using Code = kde::KdeVariant::Code;
using namespace tarn_test;

namespace {

// Cells are told from legend swatches by their opacity attribute alone: a swatch that gained one
// would be counted here as a cell.
std::vector<Element> cells(const std::string& page) { return elements(page, "rect", "fill-opacity="); }
std::vector<Element> points(const std::string& page) { return elements(page, "circle", "data-idx="); }

// Builds the input in the two shapes the renderer takes: a lone set has its y values in the flat
// y, several have one list each in y_series, in the order of xs. ys needs at least one entry when
// there is one set. The label is cleared so that no caller depends on the one from spec_of.
kde::KdeSpec plane(std::vector<kde::Series> xs, std::vector<std::vector<double>> ys, Code variant) {
    kde::KdeSpec s = spec_of(std::move(xs), variant);
    s.y_label = "";
    if (s.series.size() == 1) {
        s.y = ys[0];
    } else {
        s.y_series = std::move(ys);
    }
    return s;
}

const std::vector<kde::Series> TWO_X{{"Lab", {1, 2, 2, 3}}, {"Field", {4, 5, 5, 7}}};
const std::vector<std::vector<double>> TWO_Y{{1, 1, 2, 2}, {3, 4, 5, 5}};

TEST(KdePlane, PointSets) {
    // Paired per category from two sets on; one set "Series" otherwise.
    EXPECT_EQ(kde::point_sets(plane(TWO_X, TWO_Y, Code::Levels)).size(), 2u);
    // Sets are views of the render input, which must outlive them.
    const kde::KdeSpec input = kde_spec(R"({"x":[1,2,3],"y":[4,5],"categories":["a","b","a"]})");
    // Three categories but two y values give a single set: category a's x values 1 and 3 with y
    // values 4 and 5.
    const auto single = kde::point_sets(input);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].name, "Series");
    EXPECT_EQ(single[0].n, 2u);
    EXPECT_EQ(single[0].x[1], 3.0);  // the first category's x values
    // No y values, or an empty list of categories, leaves nothing to pair, and the result is empty
    // instead of a set with no points.
    EXPECT_TRUE(kde::point_sets(kde_spec(R"({"x":[1,2],"y":[]})")).empty());
    EXPECT_TRUE(kde::point_sets(kde_spec(R"({"x":[1,2],"y":[1,2],"categories":[]})")).empty());
    // A category without y values gives no set; the others stay.
    const kde::KdeSpec three = kde_spec(R"({"x":[1,2,3],"y":[4,5,6],"categories":["a","b","c"]})");
    const auto gappy = kde::point_sets(three);
    EXPECT_EQ(gappy.size(), 3u);
}

TEST(KdePlane, LevelsGeometryWithTwoSets) {
    const std::string page = kde::render_kde_html(plane(TWO_X, TWO_Y, Code::Levels));
    const std::vector<Element> c = cells(page);
    ASSERT_FALSE(c.empty());
    // Levels uses 50 by 50 cells, and each is drawn 0.6 larger than its share so that neighbours
    // overlap: 824 / 50 + 0.6 = 17.08 and 340 / 50 + 0.6 = 7.40.
    EXPECT_EQ(c[0]["width"], "17.08");
    EXPECT_EQ(c[0]["height"], "7.40");
    // Rows from the bottom: the lowest cell row stands at y 353.20.
    std::set<double> rows;
    // SVG y grows downward, so the largest value is the bottom row: 360 - 6.8 = 353.2, without the
    // 0.6 overlap. Comparing doubles exactly works because the text and the literal parse to the
    // same number.
    for (const Element& e : c) rows.insert(std::stod(e["y"]));
    EXPECT_EQ(*rows.rbegin(), 353.2);
    EXPECT_EQ(column(y_ticks(page), "y"), (std::vector<std::string>{"364", "296", "228", "160", "91", "24"}));
    // Six labels here against seven in the one-dimensional frame: steps of 824 / 5 = 164.8, cut to
    // whole pixels, so 220.8 is written 220.
    EXPECT_EQ(column(x_ticks(page), "x"), (std::vector<std::string>{"56", "220", "385", "550", "715", "880"}));
    EXPECT_EQ(column(x_ticks(page), "y")[0], "374");
    const std::vector<Element> swatches = elements(page, "rect", "width=\"9\"");
    // Each set gets an equal slot of the legend row, 824 / 2 = 412 wide, and its name starts 13
    // pixels after the swatch.
    EXPECT_EQ(column(swatches, "x"), (std::vector<std::string>{"56", "468"}));
    EXPECT_EQ(column(swatches, "y"), (std::vector<std::string>{"386", "386"}));
    const std::vector<Element> names = elements(page, "text", "fill=\"#475569\"");
    EXPECT_EQ(column(names, "x"), (std::vector<std::string>{"69", "481"}));
    EXPECT_EQ(texts(names), (std::vector<std::string>{"Lab", "Field"}));
    // One running index over the points of all sets.
    EXPECT_EQ(column(points(page), "data-idx"), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7"}));
    // Cells must stay without an index, or they would mix with the points' running numbers.
    for (const Element& e : c) EXPECT_FALSE(e.has("data-idx"));
}

TEST(KdePlane, OneSetUsesTheLegendRoom) {
    // Without a legend row the plot's bottom moves from 360 to 376. Levels then has rows of 356 /
    // 50 = 7.12, the lowest at 368.88; Contour, with 42 rows, has 356 / 42 = 8.48 and the lowest
    // at 367.52. The 0.6 overlap is in the heights but not in the positions.
    for (auto [variant, height, bottom] : std::vector<std::tuple<Code, std::string, std::string>>{
             {Code::Levels, "7.72", "368.88"}, {Code::Contour, "9.08", "367.52"}}) {
        const std::string page = kde::render_kde_html(plane({TWO_X[0]}, {TWO_Y[0]}, variant));
        std::set<double> rows;
        for (const Element& e : cells(page)) rows.insert(std::stod(e["y"]));
        EXPECT_EQ(cells(page)[0]["height"], height);
        EXPECT_EQ(*rows.rbegin(), std::stod(bottom));
        EXPECT_TRUE(elements(page, "rect", "width=\"9\"").empty());
    }
    EXPECT_EQ(column(y_ticks(kde::render_kde_html(plane({TWO_X[0]}, {TWO_Y[0]}, Code::Levels))), "y"),
              (std::vector<std::string>{"380", "308", "237", "166", "95", "24"}));
}

TEST(KdePlane, ContourGeometry) {
    const std::string page = kde::render_kde_html(plane(TWO_X, TWO_Y, Code::Contour));
    const std::vector<Element> c = cells(page);
    // Contour's grid is 42 by 42: 824 / 42 + 0.6 = 20.22 and 340 / 42 + 0.6 = 8.70.
    EXPECT_EQ(c[0]["width"], "20.22");
    EXPECT_EQ(c[0]["height"], "8.70");
    std::set<double> rows;
    for (const Element& e : c) {
        rows.insert(std::stod(e["y"]));
        EXPECT_FALSE(e.has("stroke"));
        // Several sets: shades from t = 0.12 (opacity 0.14) to 1 (0.45).
        EXPECT_GE(std::stod(e["fill-opacity"]), 0.14);
        EXPECT_LE(std::stod(e["fill-opacity"]), 0.45);
    }
    EXPECT_EQ(*rows.rbegin(), 351.9);
    EXPECT_EQ(points(page)[0]["fill-opacity"], "0.55");
}

// Points spread over 1e12 have plane densities near 1e-25: they shade the
// same cells as the points they scale, not none.
TEST(KdePlane, ContoursAtAnyScale) {
    // Scaling both axes scales the bandwidths with them, so distances counted in bandwidths stay
    // the same and the same cells should pass a threshold taken relative to the peak. The count
    // must be above zero first, or two empty pages would agree.
    const std::size_t want = cells(kde::render_kde_html(plane(TWO_X, TWO_Y, Code::Contour))).size();
    ASSERT_GT(want, 0u);
    for (double scale : {1e-9, 1e12}) {
        std::vector<kde::Series> xs = TWO_X;
        std::vector<std::vector<double>> ys = TWO_Y;
        for (kde::Series& s : xs)
            for (double& v : s.values) v *= scale;
        for (std::vector<double>& y : ys)
            for (double& v : y) v *= scale;
        EXPECT_EQ(cells(kde::render_kde_html(plane(xs, ys, Code::Contour))).size(), want) << scale;
    }
}

TEST(KdePlane, ASinglePointDrawsItsBlobInThePlotsMiddle) {
    // One point: axes of equal values about it, a unit each way, which its
    // blob (of a bandwidth of one) fills, at full strength about the point.
    for (auto [variant, count, opacity] : std::vector<std::tuple<Code, std::size_t, std::string>>{
             {Code::Levels, 2500, "0.95"}, {Code::Contour, 1764, "0.90"}}) {
        // The axes run one bandwidth each way, so even a corner has exp(-1), about 0.37 of the
        // peak, and no cell drops out: 50 * 50 = 2500 for Levels and 42 * 42 = 1764 for Contour.
        const std::string page = kde::render_kde_html(plane({{"p", {3}}}, {{4}}, variant));
        const std::vector<Element> c = cells(page);
        ASSERT_EQ(c.size(), count);
        std::size_t full = 0;
        for (const Element& e : c) {
            // Full strength means the unblended set colour together with the variant's highest
            // opacity, so both are checked.
            if (e["fill"] == "#636efa" && e["fill-opacity"] == opacity) ++full;
        }
        EXPECT_GT(full, 0u);
        const Element dot = points(page)[0];
        EXPECT_EQ(dot["cx"], "468.00");
        EXPECT_EQ(dot["cy"], "198.00");
    }
}

TEST(KdePlane, AnAxisWithoutSpreadDrawsNoCells) {
    // Three equal x values have a bandwidth of zero, for which density_grid returns zeros, hence
    // no cells. A single point differs: axis_bandwidth gives it 1, and its blob is drawn.
    const std::string page = kde::render_kde_html(plane({{"p", {2, 2, 2}}}, {{1, 5, 9}}, Code::Levels));
    EXPECT_TRUE(cells(page).empty());
    for (const Element& dot : points(page)) EXPECT_EQ(dot["cx"], "468.00");
    // Also for numbers so large that the plain pad is lost.
    const std::string large = kde::render_kde_html(plane({{"p", {1e7, 1e7}}}, {{1, 5}}, Code::Contour));
    for (const Element& dot : points(large)) EXPECT_EQ(dot["cx"], "468.00");
}

TEST(KdePlane, SetColoursCycleThroughSix) {
    std::vector<kde::Series> sets;
    std::vector<std::vector<double>> ys;
    for (int i = 0; i < 7; ++i) {
        sets.push_back({"set " + std::to_string(i), {1.0 + i, 2.0 + i, 2.5 + i}});
        ys.push_back({1.0, 2.0, 1.5});
    }
    // Seven sets for six colours: the last one takes the first colour again.
    EXPECT_EQ(column(elements(kde::render_kde_html(plane(sets, ys, Code::Levels)), "rect", "width=\"9\""), "fill"),
              (std::vector<std::string>{"#636efa", "#ef553b", "#00cc96", "#ab63fa", "#ffa15a", "#19d3f3", "#636efa"}));
}

TEST(KdePlane, FiveBandsOutlinedWhereTheyChange) {
    const std::string page = kde::render_kde_html(plane({TWO_X[0]}, {TWO_Y[0]}, Code::Levels));
    // White blended toward the set colour in fifths; one opacity per band.
    const std::vector<std::pair<std::string, std::string>> bands{
        {"#dfe2fe", "0.43"}, {"#c0c5fd", "0.56"}, {"#a1a8fc", "0.69"}, {"#828bfb", "0.82"}, {"#636efa", "0.95"}};
    std::set<std::string> seen;
    std::size_t outlined = 0;
    for (const Element& e : cells(page)) {
        // Looking the fill up in the table makes an unknown shade fail and ties each shade to its
        // opacity, which rises by 0.13 a band from 0.43. Channels are cut to whole numbers: red
        // goes from 255 to 99, so a fifth of the way is 223.8, written df.
        const auto band = std::find_if(bands.begin(), bands.end(), [&](const auto& b) { return b.first == e["fill"]; });
        ASSERT_NE(band, bands.end()) << e["fill"];
        EXPECT_EQ(e["fill-opacity"], band->second);
        seen.insert(e["fill"]);
        if (e.has("stroke")) {
            ++outlined;
            EXPECT_EQ(e["stroke"], "#636efa");
            EXPECT_EQ(e["stroke-opacity"], "0.9");
        }
    }
    // Without this count the loop would also pass on a page that drew just one or two of the
    // bands.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_GT(outlined, 0u);
}

TEST(KdePlane, TwelveSetsOverrunTheLegendRow) {
    std::vector<kde::Series> sets;
    std::vector<std::vector<double>> ys;
    for (int i = 0; i < 12; ++i) {
        sets.push_back({std::to_string(i), {1.0 + i}});
        ys.push_back({1.0});
    }
    const std::string page = kde::render_kde_html(plane(sets, ys, Code::Levels));
    // A slot is at least 70 wide: 824 / 12 would be 68.7, so the row takes 12 * 70 = 840. Centred
    // on the plot's middle at 468 it starts at 468 - 420 = 48, and the last swatch stands at 48 +
    // 11 * 70 = 818.
    const std::vector<std::string> xs = column(elements(page, "rect", "width=\"9\""), "x");
    EXPECT_EQ(xs.front(), "48");
    EXPECT_EQ(xs.back(), "818");
}

TEST(KdePlane, DensityGridMatchesTheDirectSumBitForBit) {
    // Enough points for the rows to be summed on the worker pool.
    std::vector<double> x;
    std::vector<double> y;
    for (int i = 0; i < 3000; ++i) {
        x.push_back(std::sin(i * 0.7) * 3 + (i % 11) * 0.1);
        y.push_back(std::cos(i * 1.3) * 2 + (i % 5) * 0.3);
    }
    // The set refers to x and y instead of owning them, so both vectors must stay alive and
    // unchanged while it is used.
    const kde::PointSet set{"s", x, y, x.size()};
    const kde::GridBox box{-4, 9, -3, 7};
    const double hx = kde::axis_bandwidth(x);
    const double hy = kde::axis_bandwidth(y);
    const std::vector<double> grid = kde::density_grid(set, box, 42, hx, hy);
    // The grouping of this product matters: the results are compared exactly, and another order of
    // multiplication may round differently.
    const double w = 0.15915494309189535 / (3000 * (hx * hy));
    for (std::size_t v : {0u, 17u, 41u}) {
        for (std::size_t u : {0u, 20u, 41u}) {
            // 42 grid points have 41 gaps, so index 41 lands on the far edge of the box.
            const double gx = u * box.x_span / 41 + box.x0;
            const double gy = v * box.y_span / 41 + box.y0;
            double sum = 0;
            for (std::size_t k = 0; k < x.size(); ++k) {
                const double d2 = ((gx - x[k]) / hx) * ((gx - x[k]) / hx) + ((gy - y[k]) / hy) * ((gy - y[k]) / hy);
                // Points whose squared distance, in bandwidths, is 30 or more are skipped, about
                // 5.5 bandwidths out. Their terms are tiny but not zero, so the cutoff must be the
                // same in both sums, as must the order of the points and the weighting of each
                // term.
                if (d2 < 30) sum += std::exp(-0.5 * d2) * w;
            }
            // The grid is stored row by row from y0 up, with u running along x. Exact equality
            // also requires that splitting the rows over workers leaves the order of additions
            // within a cell alone.
            EXPECT_EQ(grid[v * 42 + u], sum) << u << "," << v;
        }
    }
    // A zero bandwidth in one direction is enough for a grid of zeros; dividing by it would give
    // infinities or NaN.
    EXPECT_EQ(kde::density_grid(set, box, 42, 0, hy), std::vector<double>(42 * 42, 0.0));
}

TEST(KdePlane, AxisBandwidth) {
    // One value has no spread to measure and gets a bandwidth of 1; several equal values have a
    // measured spread of zero and keep it.
    EXPECT_EQ(kde::axis_bandwidth(std::vector<double>{3}), 1.0);
    EXPECT_EQ(kde::axis_bandwidth(std::vector<double>{3, 3, 3}), 0.0);  // no floor
    // The spread divides by n - 1: for 1 and 3 the squares sum to 2, over 1, so the deviation is
    // the root of 2. Times 1.06 and 2 to the power -0.2 that is about 1.305.
    EXPECT_DOUBLE_EQ(kde::axis_bandwidth(std::vector<double>{1, 3}), 1.06 * std::sqrt(2.0) * std::pow(2.0, -0.2));
}

}  // namespace
