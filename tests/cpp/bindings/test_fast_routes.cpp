/*
 * Pins down the lookup tables and the two numeric checks that decide whether a request may take a
 * fast route. The tables are compared whole, so a changed name, threshold or order fails. The
 * lookups are then probed with near misses, and the point-count and label-count rules are checked
 * at their boundaries. The tests share no mutable state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "bindings/fast_routes.h"

namespace {

namespace fr = tarn::fast_routes;

// Flattens a registry to name and threshold pairs, so one vector comparison covers content, order
// and length at once. The renderers are left out, so a mismatch here says nothing about them.
template <class T>
std::vector<std::pair<std::string, std::size_t>> rows(std::span<const T> entries) {
    std::vector<std::pair<std::string, std::size_t>> out;
    for (const T& e : entries) out.emplace_back(std::string(e.name), e.threshold);
    return out;
}

using Rows = std::vector<std::pair<std::string, std::size_t>>;

TEST(FastRoutes, RegistriesHoldTheirRecords) {
    EXPECT_EQ(rows(fr::native_entries()), (Rows{{"build_line", 3000},
                                                {"build_line_chart", 3000},
                                                {"build_area_chart", 3000},
                                                {"build_scatter_chart", 3000},
                                                {"build_bubble", 3000}}));
    EXPECT_EQ(rows(fr::labeled_entries()), (Rows{{"build_bar", 500}, {"build_heatmap", 2000}}));
    EXPECT_EQ(rows(fr::ohlc_entries()), (Rows{{"build_candlestick", 500}}));
    EXPECT_EQ(rows(fr::hierarchy_entries()), (Rows{{"build_icicle", 500}}));
    // The same name may sit in two registries with different thresholds: build_line needs more
    // than 3000 points in the native one, but more than 20 in this one.
    EXPECT_EQ(rows(fr::series_entries()), (Rows{{"build_line", 20}, {"build_line_chart", 20}}));
}

TEST(FastRoutes, NamesMatchByteForByte) {
    ASSERT_NE(fr::find_labeled("build_bar"), nullptr);
    EXPECT_EQ(fr::find_labeled("build_bar")->threshold, 500u);
    EXPECT_EQ(fr::find_labeled("bar"), nullptr);  // aliases are resolved before
    EXPECT_EQ(fr::find_labeled("buildBar"), nullptr);
    // Comparing addresses shows that the lookup returns the registry's own row and not a copy.
    EXPECT_EQ(fr::find_native("build_line_chart"), &fr::native_entries()[1]);
    // A name held by another registry is not found: each lookup searches its own.
    EXPECT_EQ(fr::find_ohlc("build_icicle"), nullptr);
    EXPECT_NE(fr::find_hierarchy("build_icicle"), nullptr);
}

TEST(FastRoutes, OnlyStrictlyMorePointsThanTheThreshold) {
    EXPECT_FALSE(fr::above(3000, 3000));
    EXPECT_TRUE(fr::above(3001, 3000));
    EXPECT_FALSE(fr::above(0, 0));
}

struct CoverCase {
    std::size_t labels, values, cols;
    bool covered;
};

class LabelsCover : public ::testing::TestWithParam<CoverCase> {};

TEST_P(LabelsCover, Check) {
    const CoverCase& c = GetParam();
    EXPECT_EQ(fr::labels_cover(c.labels, c.values, c.cols), c.covered);
}

constexpr std::size_t LARGEST = std::numeric_limits<std::size_t>::max();

// With columns, one label is needed per started row: 2500 values in 50 columns need 50 labels,
// 2501 need 51. With zero columns each value needs its own label, and nothing may be divided by
// that zero. The LARGEST rows catch overflow: multiplying labels by columns would wrap to 1 and
// wrongly report the values as not covered.
INSTANTIATE_TEST_SUITE_P(FastRoutes, LabelsCover,
                         ::testing::Values(CoverCase{501, 501, 0, true}, CoverCase{500, 501, 0, false},
                                           CoverCase{50, 2500, 50, true}, CoverCase{40, 2500, 50, false},
                                           CoverCase{51, 2501, 50, true}, CoverCase{50, 2501, 50, false},
                                           CoverCase{LARGEST, LARGEST, LARGEST, true},
                                           CoverCase{1, LARGEST, LARGEST, true}, CoverCase{0, 0, 0, true}));

}  // namespace
