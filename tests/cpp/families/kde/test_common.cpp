// The density estimate and the series order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "services/plot/statistical/kde/common.h"

namespace kde = tarn::kde;

namespace {

constexpr double INV_SQRT_2PI = 0.3989422804014327;

TEST(KdeCurve, BandwidthAndWeights) {
    const std::vector<double> at_five{5.0, 6.0};
    // One value, no bandwidth: the standard normal density about it.
    EXPECT_DOUBLE_EQ(kde::common::build_curve(std::vector<double>{5}, at_five, 0)[0], INV_SQRT_2PI);
    EXPECT_DOUBLE_EQ(kde::common::build_curve(std::vector<double>{5}, at_five, 0)[1], INV_SQRT_2PI * std::exp(-0.5));
    // Zero and negative bandwidths ask for the automatic one; 0.5 is used as given.
    const std::vector<double> two{5, 7};
    const double automatic = 1.06 * std::sqrt(2.0) * std::pow(2.0, -0.2);
    for (double b : {0.0, -3.0}) {
        EXPECT_DOUBLE_EQ(kde::common::build_curve(two, at_five, b)[0],
                         (1 / (2 * automatic)) * INV_SQRT_2PI * (1 + std::exp(-0.5 * 4 / (automatic * automatic))));
    }
    EXPECT_DOUBLE_EQ(kde::common::build_curve(two, at_five, 0.5)[1], (1 / (2 * 0.5)) * INV_SQRT_2PI * 2 * std::exp(-2.0));
    // Equal values: the rule gives 0, raised to 1e-12.
    EXPECT_DOUBLE_EQ(kde::common::build_curve(std::vector<double>{5, 5, 5}, at_five, 0)[0], INV_SQRT_2PI / 1e-12);
    // An empty series: zeros.
    EXPECT_EQ(kde::common::build_curve({}, at_five, 0), std::vector<double>(2, 0.0));
}

TEST(KdeCurve, LongSeriesAreThinnedAtUnitWeight) {
    // 100 values: the bandwidth comes from all of them, the sum from the 50
    // at even positions, each weighing 1/50.
    std::vector<double> values;
    for (int i = 0; i < 100; ++i) values.push_back(i);
    double mean = 49.5;
    double squares = 0;
    for (double v : values) squares += (v - mean) * (v - mean);
    const double h = 1.06 * std::sqrt(squares / 99) * std::pow(100.0, -0.2);
    const std::vector<double> grid{40.0};
    double expected = 0;
    for (int v = 0; v < 100; v += 2) {
        const double u = (40.0 - v) / h;
        if (u * u < 16) expected += std::exp(-0.5 * u * u) * ((1 / (50 * h)) * INV_SQRT_2PI);
    }
    EXPECT_DOUBLE_EQ(kde::common::build_curve(values, grid, 0)[0], expected);

    // A thinned series stays on the density scale: about unit area, whatever its length.
    for (std::size_t n : {99u, 100u, 150u, 10'000u}) {
        std::vector<double> uniform;
        for (std::size_t i = 0; i < n; ++i) uniform.push_back(static_cast<double>(i) / static_cast<double>(n));
        std::vector<double> xs;
        for (int k = 0; k <= 400; ++k) xs.push_back(-1.0 + k * 0.0075);
        const std::vector<double> curve = kde::common::build_curve(uniform, xs, 0);
        double area = 0;
        for (std::size_t k = 1; k < xs.size(); ++k) area += (curve[k - 1] + curve[k]) * 0.5 * (xs[k] - xs[k - 1]);
        EXPECT_NEAR(area, 1.0, 1e-3) << n;
    }
}

struct OrderCase {
    std::string keyword;
    std::vector<kde::Series> given;
    std::vector<std::string> names;
};

class KdeOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(KdeOrder, ByKeyword) {
    kde::KdeSpec spec;
    spec.sort_order = GetParam().keyword;
    spec.series = GetParam().given;
    std::vector<std::string> names;
    for (const kde::Series& s : kde::common::ordered_series(spec)) names.push_back(s.name);
    EXPECT_EQ(names, GetParam().names);
}

const std::vector<kde::Series> MEANS{{"two", {1, 3}}, {"five", {5}}, {"also five", {4, 6}}};
const std::vector<kde::Series> CASED{{"B", {1}}, {"a", {2}}, {"A", {3}}};

INSTANTIATE_TEST_SUITE_P(
    Table, KdeOrder,
    ::testing::Values(OrderCase{"none", MEANS, {"two", "five", "also five"}},
                      OrderCase{"", MEANS, {"two", "five", "also five"}},
                      // Ties keep their given order.
                      OrderCase{"desc", MEANS, {"five", "also five", "two"}},
                      OrderCase{"asc", MEANS, {"two", "five", "also five"}},
                      OrderCase{"alpha", CASED, {"A", "B", "a"}},  // byte order
                      OrderCase{"alpha_desc", CASED, {"a", "B", "A"}},
                      OrderCase{"ASC", CASED, {"B", "a", "A"}},
                      OrderCase{"random", CASED, {"B", "a", "A"}},
                      // A series without values counts as mean 0.
                      OrderCase{"asc", {{"one", {1}}, {"empty", {}}, {"minus", {-1}}}, {"minus", "empty", "one"}},
                      OrderCase{"desc", {{"only", {1}}}, {"only"}}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::to_string(info.index); });

TEST(KdeOrder, CopiesValuesWithTheirNames) {
    kde::KdeSpec spec;
    spec.sort_order = "desc";
    spec.series = {{"low", {1, 2}}, {"high", {9, 8}}};
    const std::vector<kde::Series> ordered = kde::common::ordered_series(spec);
    EXPECT_EQ(ordered[0].values, (std::vector<double>{9, 8}));
    EXPECT_EQ(ordered[1].values, (std::vector<double>{1, 2}));
}

}  // namespace
