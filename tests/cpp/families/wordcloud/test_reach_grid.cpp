// The squares that meet a box, found through the grid, against the scan over
// every square that the rule names: worked cases, then hostile square sets
// (odd reaches, one point, squares over many cells) under many boxes.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "services/plot/statistical/wordcloud/box_grid.h"

namespace grid = tarn::wordcloud::common;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

struct Squares {
    std::vector<double> x, y, reach;
    void add(double px, double py, double r) {
        x.push_back(px);
        y.push_back(py);
        reach.push_back(r);
    }
};

struct Box {
    double x0, x1, y0, y1;
};

std::vector<std::uint32_t> scanned(const Squares& s, const Box& b) {
    std::vector<std::uint32_t> out;
    for (std::uint32_t k = 0; k < s.x.size(); ++k)
        if (s.x[k] + s.reach[k] >= b.x0 && s.x[k] - s.reach[k] <= b.x1 && s.y[k] + s.reach[k] >= b.y0 &&
            s.y[k] - s.reach[k] <= b.y1)
            out.push_back(k);
    return out;
}

std::vector<std::uint32_t> found(const grid::ReachGrid& g, const Box& b, std::size_t most = SIZE_MAX) {
    std::vector<std::uint32_t> out{99};  // cleared by the query
    g.meeting(b.x0, b.x1, b.y0, b.y1, out, most);
    return out;
}

// The last `most` of the scan's answer.
std::vector<std::uint32_t> last(std::vector<std::uint32_t> all, std::size_t most) {
    if (all.size() > most) all.erase(all.begin(), all.end() - static_cast<std::ptrdiff_t>(most));
    return all;
}

// Many squares of a picture (so that the grid is used), with one odd square
// set in at `at`.
Squares field(std::size_t n, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> px(0, 900), py(0, 500), pr(0, 30);
    Squares s;
    for (std::size_t k = 0; k < n; ++k) s.add(px(rng), py(rng), pr(rng));
    return s;
}

}  // namespace

TEST(ReachGrid, WorkedBoxes) {
    Squares s = field(40, 1);
    s.x[3] = 100, s.y[3] = 100, s.reach[3] = 10;  // [90, 110] x [90, 110]
    const grid::ReachGrid g(s.x, s.y, s.reach);
    // Edges that touch count (the test is closed); a box past the edge does not.
    for (const Box& b : {Box{110, 130, 50, 90}, Box{50, 90, 110, 200}, Box{95, 96, 95, 96}})
        EXPECT_EQ(found(g, b), scanned(s, b));
    EXPECT_NE(found(g, Box{110, 130, 50, 90}), std::vector<std::uint32_t>{});
    const std::vector<std::uint32_t> past = found(g, Box{110.001, 130, 110.001, 200});
    EXPECT_EQ(std::count(past.begin(), past.end(), 3u), 0);
    // A box with a NaN edge meets nothing.
    EXPECT_EQ(found(g, Box{NaN, 900, 0, 500}), std::vector<std::uint32_t>{});
}

struct OddCase {
    const char* what;
    std::size_t n;
    double x, y, reach;  // the odd square, set at index 5
};

class ReachGridHostile : public ::testing::TestWithParam<OddCase> {};

TEST_P(ReachGridHostile, AnswersAsTheScan) {
    const OddCase& c = GetParam();
    Squares s = field(c.n, 7);
    if (c.n > 5) s.x[5] = c.x, s.y[5] = c.y, s.reach[5] = c.reach;
    const grid::ReachGrid g(s.x, s.y, s.reach);
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> at(-100, 1000), size(-40, 300);
    std::vector<Box> boxes = {{-INF, INF, -INF, INF}, {0, 900, 250, 250}, {400, 300, 300, 200},
                              {INF, INF, 0, 500},     {-1e300, 1e300, 0, 1}, {450, 450, 250, 250}};
    for (int i = 0; i < 400; ++i) {
        const double x0 = at(rng), y0 = at(rng);
        boxes.push_back({x0, x0 + size(rng), y0, y0 + size(rng) / 8});
    }
    for (const Box& b : boxes) {
        ASSERT_EQ(found(g, b), scanned(s, b)) << c.what << " box " << b.x0 << ',' << b.x1 << ',' << b.y0 << ','
                                             << b.y1;
        // Of many, the last few: the squares drawn over the others.
        for (std::size_t most : {0, 1, 3, 17})
            ASSERT_EQ(found(g, b, most), last(scanned(s, b), most)) << c.what << " most " << most;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Squares, ReachGridHostile,
    ::testing::Values(OddCase{"one square", 1, 0, 0, 0}, OddCase{"fewer than pay for cells", 31, 0, 0, 0},
                      OddCase{"just enough", 32, 450, 250, 12}, OddCase{"plain", 200, 450, 250, 12},
                      OddCase{"negative reach, wide boxes only", 200, 450, 250, -60},
                      OddCase{"NaN reach", 200, 450, 250, NaN}, OddCase{"NaN centre", 200, NaN, 250, 5},
                      OddCase{"infinite reach", 200, 450, 250, INF},
                      OddCase{"infinitely negative reach", 200, 450, 250, -INF},
                      OddCase{"centre at infinity", 200, INF, 250, 5},
                      OddCase{"over many cells", 200, 450, 250, 2000},
                      OddCase{"far outside the rest", 200, 1e12, -1e12, 3}));

TEST(ReachGrid, AllOnOnePoint) {
    Squares s;
    for (int k = 0; k < 100; ++k) s.add(5, 5, k % 3 == 0 ? 0.0 : 2.0);
    const grid::ReachGrid g(s.x, s.y, s.reach);
    for (const Box& b : {Box{5, 5, 5, 5}, Box{6, 9, 0, 10}, Box{7.5, 9, 0, 10}, Box{-INF, 4, 5, 5}})
        EXPECT_EQ(found(g, b), scanned(s, b));
    EXPECT_EQ(found(g, Box{6, 9, 0, 10}).size(), 66u);
}
