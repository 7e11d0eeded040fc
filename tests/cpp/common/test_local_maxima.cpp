#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "services/plot/statistical/common/local_maxima.h"

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

TEST(LocalMaxima, InteriorPositionsAtLeastBothNeighbours) {
    struct Case {
        std::vector<double> values;
        std::vector<std::size_t> peaks;
    };
    const Case cases[] = {
        {{}, {}},
        {{5, 9}, {}},
        {{1, 3, 2}, {1}},
        {{3, 1, 3}, {}},               // the ends never count
        {{1, 2, 3, 4}, {}},            // rising
        {{0, 5, 5, 5, 0}, {1, 2, 3}},  // every position of a flat top
        {{2, 2, 2, 2}, {1, 2}},        // a constant series
        {{0, 4, 1, 6, 2}, {1, 3}},
        {{0, NOT_A_NUMBER, 0}, {}},        // NaN is never a peak
        {{0, 3, NOT_A_NUMBER, 5, 1}, {}},  // nor a value beside one
        {{1, 3, NOT_A_NUMBER}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(tarn::common::local_maxima_indices(c.values), c.peaks);
}

}  // namespace
