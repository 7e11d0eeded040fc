// The variants with marks of their own over the frame: histogram,
// cumulative, stack and fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "kde_page_probe.h"

namespace kde = tarn::kde;
using Code = kde::KdeVariant::Code;
using namespace tarn_test;

namespace {

const std::vector<double> SAMPLE{1, 2, 2, 3, 3, 3, 4, 4, 5};

std::vector<Element> bars(const std::string& page) { return elements(page, "rect", "rx=\"1\""); }

using Bins = std::pair<std::int64_t, std::size_t>;

class KdeHistogramBins : public ::testing::TestWithParam<Bins> {};

TEST_P(KdeHistogramBins, Count) {
    kde::KdeSpec s = spec_of({{"a", SAMPLE}}, Code::Histogram);
    s.bins = GetParam().first;
    EXPECT_EQ(bars(kde::render_kde_html(s)).size(), GetParam().second);
}

// Below 11 the count is 10; above 10,000 (as a joint plot may forward) it stays 10,000.
INSTANTIATE_TEST_SUITE_P(Table, KdeHistogramBins,
                         ::testing::Values(Bins{0, 10}, Bins{5, 10}, Bins{10, 10}, Bins{11, 11}, Bins{-3, 10},
                                           Bins{-2147483648LL, 10}, Bins{10'000, 10'000},
                                           Bins{2147483647, 10'000}));

TEST(KdeHistogram, BarGeometryAndOpacity) {
    const std::vector<Element> one = bars(kde::render_kde_html(spec_of({{"a", SAMPLE}}, Code::Histogram)));
    EXPECT_EQ(column(one, "x"), (std::vector<std::string>{"56.00", "138.40", "220.80", "303.20", "385.60", "468.00",
                                                          "550.40", "632.80", "715.20", "797.60"}));
    for (const Element& bar : one) {
        EXPECT_EQ(bar["width"], "77.46");
        EXPECT_EQ(bar["fill-opacity"], "0.45");
    }
    const std::string two = kde::render_kde_html(spec_of({{"a", SAMPLE}, {"b", {2, 3}}}, Code::Histogram));
    for (const Element& bar : bars(two)) {
        EXPECT_EQ(bar["width"], "66.18");
        EXPECT_EQ(bar["fill-opacity"], "0.32");
    }
    // Both bar groups come before both curves, and a legend follows.
    EXPECT_LT(two.rfind("</g><polyline"), two.find("<polyline"));
    EXPECT_EQ(count(two, "<polyline"), 2u);
    EXPECT_EQ(legend_items(two).size(), 2u);
}

TEST(KdeHistogram, DensityScaledBars) {
    // lo 0.76, span 2.48, bin width 0.248: the values fall in bins 0, 4 and 9
    // (2 lands just below the border of bins 4 and 5), each bar 1 / (3 x 0.248)
    // high in density units, which is the y axis' top.
    const std::string page = kde::render_kde_html(spec_of({{"a", {1, 2, 3}}}, Code::Histogram));
    std::vector<std::string> heights = column(bars(page), "height");
    EXPECT_EQ(heights, (std::vector<std::string>{"326.00", "0.00", "0.00", "0.00", "326.00", "0.00", "0.00", "0.00",
                                                 "0.00", "326.00"}));
    EXPECT_EQ(texts(y_ticks(page)).back(), "1.34");
    // A NaN is not counted but stays in the whole: the bars shrink by a quarter.
    const std::string gappy = kde::render_kde_html(spec_of({{"a", {1, 2, 3, std::nan("")}}}, Code::Histogram));
    EXPECT_EQ(bars(gappy)[0]["height"], "326.00");  // still the top: the curve is lower
    EXPECT_EQ(texts(y_ticks(gappy)).back(), "1.01");
    // A series of only non-finite values beside others: empty bars on the axis.
    const std::string empty = kde::render_kde_html(spec_of({{"a", {1, 2}}, {"b", {std::nan("")}}}, Code::Histogram));
    const std::vector<Element> all = bars(empty);
    for (std::size_t j = 10; j < 20; ++j) {
        EXPECT_EQ(all[j]["height"], "0.00");
        EXPECT_EQ(all[j]["y"], "368.00");
    }
}

TEST(KdeCumulative, RisesFromZeroToOneWithTheMedianDot) {
    kde::KdeSpec s = spec_of({{"a", SAMPLE}, {"b", {10, 11, 30}}}, Code::Cumulative);
    const std::string page = kde::render_kde_html(s);
    EXPECT_EQ(texts(y_ticks(page)), (std::vector<std::string>{"0.00", "0.20", "0.40", "0.60", "0.80", "1.00"}));
    for (const Element& line : elements(page, "polyline")) {
        const auto points = point_list(line["points"]);
        ASSERT_EQ(points.size(), 80u);
        EXPECT_EQ(points.front(), (std::pair<double, double>{56.0, 368.0}));
        // Each series is scaled to its own unit area first: both end at the top.
        EXPECT_EQ(points.back().first, 760.0);
        EXPECT_NEAR(points.back().second, 42.0, 0.01);
        EXPECT_EQ(line["stroke-width"], "2.4");
    }
    for (const Element& dot : elements(page, "circle")) EXPECT_EQ(dot["cy"], "205.00");

    // The dot stands where the curve first reaches one half, or at grid
    // position n / 2 when it never does (a bandwidth far below the spacing).
    s.series = {{"a", {1, 2}}};
    s.bandwidth = 1e-9;
    const std::string flat = kde::render_kde_html(s);
    const auto points = point_list(elements(flat, "polyline")[0]["points"]);
    EXPECT_EQ(std::stod(elements(flat, "circle")[0]["cx"]), points[40].first);
    for (const auto& [x, y] : points) EXPECT_EQ(y, 368.0);
}

TEST(KdeCumulative, GridFloorAndTitle) {
    kde::KdeSpec s = spec_of({{"a", SAMPLE}}, Code::Cumulative);
    for (auto [given, drawn] : std::vector<std::pair<std::size_t, std::size_t>>{{200, 200}, {10, 80}, {80, 80}}) {
        s.grid_points = given;
        EXPECT_EQ(point_list(elements(kde::render_kde_html(s), "polyline")[0]["points"]).size(), drawn);
    }
    s.y_label = "";
    EXPECT_EQ(elements(kde::render_kde_html(s), "text", "class=\"tw-yl\"")[0].text, "Cumulative density (CDF)");
}

// The points of a layer path: its lower left corner, the upper edge left to
// right, the lower edge right to left.
std::vector<std::pair<double, double>> path_points(const std::string& d) {
    std::string plain = d.substr(1, d.size() - 3);  // without "M" and " Z"
    std::string spaced;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (plain.compare(i, 2, " L") == 0) {
            spaced += ' ';
            ++i;
        } else {
            spaced += plain[i];
        }
    }
    return point_list(spaced);
}

TEST(KdeLayers, StackAddsDensitiesUpToTheTopOfThePlot) {
    const std::string page = kde::render_kde_html(spec_of({{"a", SAMPLE}}, Code::Stack));
    const std::vector<Element> paths = elements(page, "path", "fill-opacity=\"0.82\"");
    ASSERT_EQ(paths.size(), 1u);
    const auto points = path_points(paths[0]["d"]);
    ASSERT_EQ(points.size(), 1u + 80u + 80u);
    EXPECT_EQ(points.front(), (std::pair<double, double>{56.0, 368.0}));
    EXPECT_EQ(points.back(), points.front());
    double top = 1e9;
    for (const auto& p : points) top = std::min(top, p.second);
    EXPECT_EQ(top, 42.0);
    EXPECT_EQ(elements(page, "text", "class=\"tw-yl\"")[0].text, "Density");
}

TEST(KdeLayers, FillSharesReachTheTop) {
    kde::KdeSpec s = spec_of({{"a", SAMPLE}, {"b", {2, 3, 3, 6}}}, Code::Fill);
    s.fill_opacity = 255;  // not read here
    s.y_label = "";
    const std::string page = kde::render_kde_html(s);
    EXPECT_EQ(texts(y_ticks(page)), (std::vector<std::string>{"0.00", "20.00", "40.00", "60.00", "80.00", "100.00"}));
    EXPECT_EQ(elements(page, "text", "class=\"tw-yl\"")[0].text, "Share (%)");
    const std::vector<Element> paths = elements(page, "path", "fill-opacity=\"0.82\"");
    ASSERT_EQ(paths.size(), 2u);
    const auto lower = path_points(paths[0]["d"]);
    const auto upper = path_points(paths[1]["d"]);
    for (std::size_t i = 1; i <= 80; ++i) {
        EXPECT_EQ(upper[i].second, 42.0) << i;
        // The second layer sits on the first: its lower edge is the first's upper edge.
        EXPECT_EQ(upper[161 - i].second, lower[i].second) << i;
    }
}

TEST(KdeLayers, TicksOfAStackOfPeakOneHalf) {
    // One value with the bandwidth 2 / sqrt(2 pi): a peak density of one half.
    kde::KdeSpec s = spec_of({{"a", {0}}}, Code::Stack);
    s.bandwidth = 2 * 0.3989422804014327;
    EXPECT_EQ(texts(y_ticks(kde::render_kde_html(s))),
              (std::vector<std::string>{"0.00", "0.10", "0.20", "0.30", "0.40", "0.50"}));
}

TEST(KdeLayers, SortOrderSetsLayersColoursAndLegend) {
    kde::KdeSpec s = spec_of({{"low", {1, 2}}, {"high", {8, 9}}}, Code::Stack);
    s.sort_order = "desc";
    const std::string page = kde::render_kde_html(s);
    EXPECT_EQ(column(legend_items(page), "aria-label"), (std::vector<std::string>{"high", "low"}));
    EXPECT_EQ(column(elements(page, "path", "fill-opacity=\"0.82\""), "fill"),
              (std::vector<std::string>{"#636efa", "#ef553b"}));
}

}  // namespace
