// The nearest two nodes of a net: the grid search against every pair, ties,
// shared points and NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "services/plot/statistical/wordcloud/common.h"

namespace common = tarn::wordcloud::common;

namespace {

void expect_same(const std::vector<common::NearestTwo>& a, const std::vector<common::NearestTwo>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t p = 0; p < a.size(); ++p) {
        ASSERT_EQ(a[p].count, b[p].count) << p;
        for (std::uint32_t i = 0; i < a[p].count; ++i) {
            EXPECT_EQ(a[p].node[i], b[p].node[i]) << p;
            EXPECT_TRUE(a[p].d2[i] == b[p].d2[i] || (std::isnan(a[p].d2[i]) && std::isnan(b[p].d2[i]))) << p;
        }
    }
}

TEST(WordCloudNearest, WorkedExamples) {
    // Three nodes on a line at x 0, 10 and 30.
    const std::vector<double> x = {0, 10, 30};
    const std::vector<double> y = {0, 0, 0};
    const auto near = common::nearest_two(x, y);
    ASSERT_EQ(near.size(), 3u);
    EXPECT_EQ((std::vector<std::uint32_t>{near[0].node[0], near[0].node[1]}), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ((std::vector<std::uint32_t>{near[1].node[0], near[1].node[1]}), (std::vector<std::uint32_t>{0, 2}));
    EXPECT_EQ((std::vector<std::uint32_t>{near[2].node[0], near[2].node[1]}), (std::vector<std::uint32_t>{1, 0}));
    EXPECT_EQ(near[2].d2[0], 400);

    // Node 0 with two candidates at the same distance: the lower number first.
    const auto tie = common::nearest_two(std::vector<double>{0, 5, 0, -5}, std::vector<double>{0, 0, 5, 0});
    EXPECT_EQ(tie[0].node[0], 1u);
    EXPECT_EQ(tie[0].node[1], 2u);

    // One node: none; two: each other.
    EXPECT_EQ(common::nearest_two(std::vector<double>{1}, std::vector<double>{1})[0].count, 0u);
    const auto pair = common::nearest_two(std::vector<double>{1, 2}, std::vector<double>{1, 2});
    EXPECT_EQ(pair[0].count, 1u);
    EXPECT_EQ(pair[1].node[0], 0u);
}

TEST(WordCloudNearest, GridSearchGivesThePairScan) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> unit(0, 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (int round = 0; round < 30; ++round) {
        const int n = 1 + static_cast<int>(unit(rng) * 300);
        std::vector<double> x(n);
        std::vector<double> y(n);
        for (int i = 0; i < n; ++i) {
            // Some rounds on a coarse lattice, so points share spots and
            // distances tie.
            x[i] = round % 3 == 0 ? std::floor(unit(rng) * 4) : unit(rng) * 900;
            y[i] = round % 3 == 0 ? std::floor(unit(rng) * 3) : unit(rng) * 500;
        }
        if (round % 5 == 4 && n > 3) {
            x[1] = nan;
            y[2] = inf;
            x[3] = -inf;
        }
        expect_same(common::nearest_two(x, y), common::nearest_two_plain(x, y));
    }
}

TEST(WordCloudNearest, AllOnOnePoint) {
    // 50,000 nodes on one spot: the two lowest other numbers, at distance 0.
    const std::vector<double> x(50000, 7);
    const std::vector<double> y(50000, -3);
    const auto near = common::nearest_two(x, y);
    EXPECT_EQ(near[0].node[0], 1u);
    EXPECT_EQ(near[0].node[1], 2u);
    EXPECT_EQ(near[49999].node[0], 0u);
    EXPECT_EQ(near[49999].node[1], 1u);
    EXPECT_EQ(near[7].d2[1], 0);
}

}  // namespace
