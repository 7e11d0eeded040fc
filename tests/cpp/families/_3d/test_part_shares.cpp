// The shares of the 3D pie and sunburst: items below zero have none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/statistical/_3d/part_lists.h"

namespace _3d = tarn::_3d;

namespace {

struct Row {
    std::vector<std::string> labels;
    std::vector<double> values;
    std::vector<std::string> kept_labels;
    std::vector<double> kept_values;
    std::size_t dropped;
};

TEST(PartShares, ItemsBelowZeroAreLeftOut) {
    const Row rows[] = {
        // Mixed signs: the rest is shared out, zeros included.
        {{"Rent", "Food", "Travel", "Savings"}, {10, 0, -10, 0}, {"Rent", "Food", "Savings"}, {10, 0, 0}, 1},
        {{"a", "b", "c"}, {-1, 2, -3}, {"b"}, {2}, 2},
        // Nothing at or above zero: nothing to share, the items stay.
        {{"a", "b"}, {-1, -2}, {"a", "b"}, {-1, -2}, 0},
        // Lists of two lengths are cut to the shorter.
        {{"a", "b", "c"}, {1, -1}, {"a"}, {1}, 1},
    };
    for (const Row& r : rows) {
        _3d::Arrays3d items = _3d::part_items(r.labels, r.values);
        for (double& y : items.y) y += 10;  // a sunburst's rings
        EXPECT_EQ(_3d::drop_negative_shares(items, "test"), r.dropped);
        EXPECT_EQ(items.labels, r.kept_labels);
        EXPECT_EQ(items.z, r.kept_values);
        // Positions and colour indices renumbered, each item's ring kept.
        const std::size_t n = r.kept_values.size();
        ASSERT_EQ(items.x.size(), n);
        ASSERT_EQ(items.values.size(), n);
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_EQ(items.values[i], static_cast<double>(i));
            const auto from = std::find(r.labels.begin(), r.labels.end(), r.kept_labels[i]) - r.labels.begin();
            EXPECT_EQ(items.y[i], static_cast<double>(from) + 10);
        }
    }
}

}  // namespace
