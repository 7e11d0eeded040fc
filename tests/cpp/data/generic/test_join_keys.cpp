#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "kit/numfmt.h"
#include "services/data/generic/join_pairs.h"
#include "services/data/generic/number_key.h"

namespace tarn::generic {
namespace {

constexpr double NAN_ = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

std::string table_text(double x) {
    std::string s;
    kit::put_cell_num(s, x);
    return s;
}

std::string frame_text(double x) {
    std::string s;
    kit::put_whole_or_shortest(s, x, "");
    return s;
}

// Both text forms of numbers, the table's cell text and the frame's, against
// the number key: equal keys exactly when equal texts.
TEST(NumberKey, EqualExactlyWhenEitherTextFormIs) {
    const double values[] = {0.0,
                             -0.0,
                             4e-10,
                             -4e-10,
                             1e-9,
                             3.0,
                             3.0000000001,
                             3 + 5e-10,
                             3 - 5e-10,
                             2.9999999999,
                             2.9999999999999996,
                             0.1 + 0.2,
                             0.30000000000000004,
                             0.3,
                             1e-7,
                             9007199254740992.0,
                             9007199254740994.0,
                             9223372036854774784.0,
                             9223372036854775808.0,
                             -9223372036854775808.0,
                             1e20,
                             1e21,
                             123456789.5,
                             -2.5,
                             INF,
                             -INF,
                             NAN_,
                             -NAN_};
    for (double a : values) {
        for (double b : values) {
            const bool same_key = number_key(a) == number_key(b);
            EXPECT_EQ(same_key, table_text(a) == table_text(b)) << table_text(a) << " " << table_text(b);
            EXPECT_EQ(same_key, frame_text(a) == frame_text(b)) << frame_text(a) << " " << frame_text(b);
        }
    }
}

using Pairs = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

Pairs as_pairs(const JoinPairs& p) {
    Pairs out;
    for (std::size_t k = 0; k < p.size(); ++k) out.emplace_back(p.every_left_row ? k : p.left[k], p.right[k]);
    return out;
}

// Every left row in order, each with its equal right rows ascending, or once
// with NO_PAIR when kept without one: the answer of a plain double loop.
Pairs nested_loop(const std::vector<int>& left, const std::vector<int>& right, bool keep) {
    Pairs out;
    for (std::size_t i = 0; i < left.size(); ++i) {
        bool matched = false;
        for (std::size_t j = 0; j < right.size(); ++j) {
            if (left[i] != right[j]) continue;
            out.emplace_back(i, j);
            matched = true;
        }
        if (!matched && keep) out.emplace_back(i, NO_PAIR);
    }
    return out;
}

Pairs joined(const std::vector<int>& left, const std::vector<int>& right, bool keep) {
    const auto hash = [&](Side side, std::size_t row) {
        // A poor hash on purpose: keys 0 and 1 share one, so `same` decides.
        const int k = side == Side::Left ? left[row] : right[row];
        return static_cast<std::uint64_t>(k / 2);
    };
    const auto same = [&](Side sa, std::uint64_t a, Side sb, std::uint64_t b) {
        return (sa == Side::Left ? left[a] : right[a]) == (sb == Side::Left ? left[b] : right[b]);
    };
    const SideCodes codes = code_sides(left.size(), right.size(), hash, same);
    return as_pairs(pair_rows(codes.left, group_rows(codes.right, codes.groups), keep, 16));
}

struct JoinCase {
    const char* what;
    std::vector<int> left;
    std::vector<int> right;
};

class JoinOfKeys : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinOfKeys, PairsComeInLeftOrderWithRightRowsAscending) {
    const JoinCase& c = GetParam();
    for (bool keep : {false, true}) {
        EXPECT_EQ(joined(c.left, c.right, keep), nested_loop(c.left, c.right, keep)) << c.what;
    }
}

std::vector<int> cycle(std::size_t n, int mod, int step) {
    std::vector<int> out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<int>((i * static_cast<std::size_t>(step)) % mod);
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JoinOfKeys,
    ::testing::Values(JoinCase{"no rows", {}, {}}, JoinCase{"no left rows", {}, {1, 2}},
                      JoinCase{"no right rows", {1, 2}, {}},
                      JoinCase{"right indexed, repeats on both sides", {0, 1, 0, 5, 1}, {1, 0, 0, 7}},
                      JoinCase{"left indexed, its keys partly unmatched", {3, 0, 3}, {0, 1, 0, 0, 2, 3, 9}},
                      JoinCase{"one left row, none matching", {4}, {0, 1, 2}},
                      JoinCase{"distinct keys, every left row once", {2, 0, 1, 2}, {0, 1, 2}},
                      JoinCase{"many pieces, right indexed", cycle(70'000, 1'000, 7), cycle(200, 400, 1)},
                      JoinCase{"many pieces, left indexed", cycle(200, 1'000, 3), cycle(40'000, 1'003, 11)}),
    [](const ::testing::TestParamInfo<JoinCase>& info) { return "case" + std::to_string(info.index); });

TEST(JoinOfCodes, EveryLeftRowOnceIsMarkedSoItsColumnsCanBeKept) {
    const std::vector<std::uint32_t> left = {2, 0, 1, 1};
    const std::vector<std::uint32_t> right = {0, 1, 2};
    const JoinPairs p = pair_rows(left, group_rows(right, 3), false, 16);
    EXPECT_TRUE(p.every_left_row);
    EXPECT_TRUE(p.left.empty());
    EXPECT_EQ(std::vector<std::uint64_t>(p.right.begin(), p.right.end()), (std::vector<std::uint64_t>{2, 0, 1, 1}));
    // One unmatched row: kept once in a left join (still one each), dropped
    // in an inner join.
    const std::vector<std::uint32_t> some = {2, NO_GROUP, 1};
    EXPECT_TRUE(pair_rows(some, group_rows(right, 3), true, 16).every_left_row);
    EXPECT_FALSE(pair_rows(some, group_rows(right, 3), false, 16).every_left_row);
}

TEST(JoinOfCodes, ResultTooLargeForTheMachineIsRefusedBeforeWriting) {
    // 2^17 rows of one key on each side: 2^34 pairs.
    const std::vector<std::uint32_t> left(std::size_t{1} << 17, 0);
    const std::vector<std::uint32_t> right(std::size_t{1} << 17, 0);
    EXPECT_THROW(pair_rows(left, group_rows(right, 1), false, std::size_t{1} << 20), std::bad_alloc);
}

}  // namespace
}  // namespace tarn::generic
