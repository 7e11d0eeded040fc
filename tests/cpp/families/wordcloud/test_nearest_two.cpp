// The two nearest other points of each point: worked cases, then the grid
// search against the pair-by-pair search on random point sets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "services/plot/statistical/wordcloud/common.h"

namespace nearest = tarn::wordcloud::common;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// Each point's answer as "a,b" (or "a", or "" with fewer), joined by "|".
std::string text(const std::vector<nearest::NearestTwo>& got) {
    std::string out;
    for (std::size_t p = 0; p < got.size(); ++p) {
        if (p) out += '|';
        if (got[p].count >= 1) out += std::to_string(got[p].node[0]);
        if (got[p].count >= 2) out += ',' + std::to_string(got[p].node[1]);
    }
    return out;
}

struct Case {
    const char* name;
    std::vector<double> x, y;
    const char* expected;
};

class NearestTwoCases : public ::testing::TestWithParam<Case> {};

TEST_P(NearestTwoCases, GridAndPlainSearchAgree) {
    const Case& c = GetParam();
    EXPECT_EQ(text(nearest::nearest_two(c.x, c.y)), c.expected) << c.name;
    EXPECT_EQ(text(nearest::nearest_two_plain(c.x, c.y)), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Worked, NearestTwoCases,
    ::testing::Values(Case{"none", {}, {}, ""}, Case{"one point has no neighbour", {5}, {5}, ""},
                      Case{"two points see each other", {0, 3}, {0, 4}, "1|0"},
                      Case{"three on a line at 0, 10 and 30", {0, 10, 30}, {0, 0, 0}, "1,2|0,2|1,0"},
                      // Point 0 has points 1 and 3 at distance 5 and point 2 farther: the
                      // tie keeps the lower number first.
                      Case{"equal distances keep the lower number", {0, 3, 9, -4}, {0, 4, 9, 3}, "1,3|0,3|1,0|0,1"},
                      Case{"points on one spot see each other first", {1, 1, 1, 5}, {1, 1, 1, 5}, "1,2|0,2|0,1|0,1"},
                      Case{"minus zero is zero", {-0.0, 0.0, 2}, {0, -0.0, 0}, "1,2|0,2|0,1"},
                      // NaN distances come after every number, then by number.
                      Case{"a point that is not a number comes last", {NaN, 0, 1, 5}, {0, 0, 0, 0}, "1,2|2,3|1,3|2,1"},
                      // From an infinite point every distance is infinite or NaN: the
                      // infinite ones first (points 0 and 2), the NaN one (the other +inf) last.
                      Case{"infinite coordinates", {0, INF, 1, INF}, {0, 0, 0, 0}, "2,1|0,2|0,1|0,2"}));

// Random point sets in the shapes the pictures make: scattered, on a few
// spots, on one line, two tight clumps far apart, a spiral, with stray
// non-finite points.
TEST(NearestTwoRandom, GridMatchesPlainSearch) {
    std::mt19937_64 rng(20261217);
    for (int round = 0; round < 120; ++round) {
        const std::size_t n = 2 + rng() % 400;
        const int shape = round % 6;
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        std::vector<double> x(n), y(n);
        for (std::size_t i = 0; i < n; ++i) {
            switch (shape) {
                case 0:  // scattered over a picture
                    x[i] = unit(rng) * 900;
                    y[i] = unit(rng) * 500;
                    break;
                case 1:  // a handful of spots
                    x[i] = static_cast<double>(rng() % 4) * 10;
                    y[i] = static_cast<double>(rng() % 3) * 10;
                    break;
                case 2:  // one horizontal line with repeats
                    x[i] = static_cast<double>(rng() % 60);
                    y[i] = 7;
                    break;
                case 3:  // two clumps far apart
                    x[i] = (i % 2 ? 1e6 : 0) + unit(rng) * 1e-3;
                    y[i] = unit(rng) * 1e-3;
                    break;
                case 4: {  // sunflower spiral
                    const double t = std::sqrt(static_cast<double>(i) / static_cast<double>(n - 1));
                    const double angle = static_cast<double>(i) * 2.399963229728653;
                    x[i] = 450 + t * 200 * std::cos(angle);
                    y[i] = 258 + t * 200 * std::sin(angle);
                    break;
                }
                default:  // whole pixels, many exact ties
                    x[i] = static_cast<double>(rng() % 30);
                    y[i] = static_cast<double>(rng() % 30);
                    break;
            }
            if (rng() % 50 == 0) {
                const double odd[] = {NaN, INF, -INF};
                (rng() % 2 ? x[i] : y[i]) = odd[rng() % 3];
            }
        }
        ASSERT_EQ(text(nearest::nearest_two(x, y)), text(nearest::nearest_two_plain(x, y)))
            << "round " << round << " shape " << shape << " n " << n;
    }
}

TEST(NearestTwoRandom, ManyPointsOnOneSpotAnswerByNumber) {
    const std::size_t n = 50000;
    std::vector<double> x(n, 3.5), y(n, -2.0);
    x[7] = 4.0;  // one point beside the heap
    const std::vector<nearest::NearestTwo> got = nearest::nearest_two(x, y);
    EXPECT_EQ(got[0].node[0], 1u);
    EXPECT_EQ(got[0].node[1], 2u);
    EXPECT_EQ(got[1].node[0], 0u);
    EXPECT_EQ(got[1].node[1], 2u);
    EXPECT_EQ(got[7].node[0], 0u);
    EXPECT_EQ(got[7].node[1], 1u);
    EXPECT_EQ(got[n - 1].node[0], 0u);
    EXPECT_EQ(got[n - 1].node[1], 1u);
}

}  // namespace
