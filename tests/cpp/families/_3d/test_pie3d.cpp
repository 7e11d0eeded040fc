// The 3D pie's shares: items below zero have none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/statistical/_3d/pie3d.h"

namespace _3d = tarn::_3d;
namespace chart_input = tarn::chart_input;

namespace {

struct Row {
    std::vector<std::string> labels;
    std::vector<double> values;
    std::vector<std::string> kept_labels;
    std::vector<double> kept_values;
    std::size_t dropped;
};

TEST(Pie3dShares, ItemsBelowZeroAreLeftOut) {
    const Row rows[] = {
        // Mixed signs: the pie shares out the rest, zeros and NaN included.
        {{"Rent", "Food", "Travel", "Savings"}, {10, 0, -10, 0}, {"Rent", "Food", "Savings"}, {10, 0, 0}, 1},
        {{"a", "b", "c"}, {-1, 2, -3}, {"b"}, {2}, 2},
        // Nothing at or above zero: nothing to share, the items stay.
        {{"a", "b"}, {-1, -2}, {"a", "b"}, {-1, -2}, 0},
        // Lists of two lengths are cut to the shorter.
        {{"a", "b", "c"}, {1, -1}, {"a"}, {1}, 1},
    };
    for (const Row& r : rows) {
        chart_input::ChartArgs args;
        args.labels = r.labels;
        args.values = r.values;
        EXPECT_EQ(_3d::drop_negative_shares(args), r.dropped);
        EXPECT_EQ(*args.labels, r.kept_labels);
        EXPECT_EQ(*args.values, r.kept_values);
    }
}

}  // namespace
