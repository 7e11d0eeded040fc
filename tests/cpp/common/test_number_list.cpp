// Number lists of page scripts: the two-decimal and 32-bit integer forms,
// comma-separated, the same text whether the list is written at once or in
// parts on the worker pool.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/statistical/common/number_list.h"

namespace common = tarn::common;

namespace {

struct F2Case {
    std::vector<double> values;
    std::string text;
};

class F2List : public ::testing::TestWithParam<F2Case> {};

TEST_P(F2List, WritesEachValueOnce) {
    std::string out = "X=[";
    common::put_f2_list(out, GetParam().values);
    EXPECT_EQ(out, "X=[" + GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, F2List,
                         ::testing::Values(F2Case{{}, ""}, F2Case{{0.125}, "0.13"},
                                           F2Case{{1, -2.5, 0.004, -0.001}, "1.00,-2.50,0.00,-0.00"}));

class CoordinateList : public ::testing::TestWithParam<F2Case> {};

TEST_P(CoordinateList, KeepsTheShapeOfTheList) {
    std::string out;
    common::put_coordinate_list(out, GetParam().values);
    EXPECT_EQ(out, GetParam().text);
}

// Lists the two-decimal form holds stay in it; lists it would flatten to
// one value or saturate keep their differences.
INSTANTIATE_TEST_SUITE_P(
    Table, CoordinateList,
    ::testing::Values(F2Case{{}, ""}, F2Case{{1, 2.5, -3}, "1.00,2.50,-3.00"},
                      // Ten steps of the form: still two decimals.
                      F2Case{{0.17, 0.04, 0.07}, "0.17,0.04,0.07"}, F2Case{{0, 0}, "0.00,0.00"},
                      // NaN and infinity as the two-decimal form writes them, whatever the list.
                      F2Case{{1, NAN}, "1.00,0.00"},
                      F2Case{{1e-9, 2.5e-9, -1e-9, NAN}, "0.000000001000,0.000000002500,-0.000000001000,0.00"},
                      // An infinity does not stand for the list's range.
                      F2Case{{1e-9, INFINITY, 3e-9}, "0.000000001000,184467440737095516.15,0.000000003000"},
                      F2Case{{-INFINITY, NAN}, "-184467440737095516.15,0.00"},
                      // Equal values: decimals for their magnitude.
                      F2Case{{4e-9, 4e-9}, "0.000000004000,0.000000004000"},
                      // A small span far from zero.
                      F2Case{{1000.01, 1000.02}, "1000.010000,1000.020000"},
                      F2Case{{2e18, -1e18, 0.5}, "2000000000000000000,-1000000000000000000,0"},
                      F2Case{{1e12, -1e12}, "1000000000000.00,-1000000000000.00"}));

TEST(I32List, NarrowsEachValueTo32Bits) {
    std::string out;
    common::put_i32_list(out, std::vector<std::int64_t>{0, 7, -3, 2147483648LL, 4294967297LL});
    EXPECT_EQ(out, "0,7,-3,-2147483648,1");
}

// Long enough to be written in several parts: every value in its place, one
// comma between neighbours, none at the seams doubled or lost.
TEST(NumberLists, LongListsReadBackInOrder) {
    const std::size_t n = 70001;
    std::vector<double> reals(n);
    std::vector<std::int64_t> whole(n);
    for (std::size_t i = 0; i < n; ++i) {
        reals[i] = static_cast<double>(i) / 4;
        whole[i] = static_cast<std::int64_t>(i);
    }
    std::string f2, ints;
    common::put_f2_list(f2, reals);
    common::put_i32_list(ints, whole);
    std::size_t at_f2 = 0, at_int = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t end_f2 = std::min(f2.find(',', at_f2), f2.size());
        const std::size_t end_int = std::min(ints.find(',', at_int), ints.size());
        ASSERT_EQ(std::stod(f2.substr(at_f2, end_f2 - at_f2)), reals[i]) << i;
        ASSERT_EQ(ints.substr(at_int, end_int - at_int), std::to_string(i)) << i;
        at_f2 = end_f2 + 1;
        at_int = end_int + 1;
    }
    EXPECT_EQ(at_f2, f2.size() + 1);
    EXPECT_EQ(at_int, ints.size() + 1);
}

}  // namespace
