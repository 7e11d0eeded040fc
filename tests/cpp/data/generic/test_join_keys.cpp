/*
 * Checks joins by key against slower or independent answers. Numbers are first tested for having
 * equal keys exactly when their texts are equal. Integer keys then run through the whole path,
 * from codes per row to grouped right rows to pairs, and the pairs must equal those of a double
 * loop. For sorted keys, the merging pass must give the same codes as the hash index, and its
 * probe must report each row once with those codes. The last tests feed hand-made codes straight
 * to the pairing step, to pin down its shortcut for the left rows and its refusal of oversized
 * results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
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
    // The values crowd the places where a key and a text could part: both zeros and numbers within
    // 1e-9 of 0 and of 3, neighbouring doubles at 2^53, both sides of 2^63, and NaN of either
    // sign. 0.1 + 0.2 is the same double as 0.30000000000000004 but not as 0.3.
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
        // Each value also meets itself. That matters for NaN: its text equals itself, so its key
        // must too, although NaN == NaN is false.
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
    // When `every_left_row` is set the left list is empty and pair k belongs to left row k, so
    // `p.left` must not be read then.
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
        // Runs after the whole right side was scanned, so an unmatched row keeps its place among
        // the left rows. Without `keep` it leaves no trace.
        if (!matched && keep) out.emplace_back(i, NO_PAIR);
    }
    return out;
}

// Runs the whole join. Both sides are coded together, so equal keys share a code across sides; the
// right codes are grouped, and the left codes look up their groups.
Pairs joined(const std::vector<int>& left, const std::vector<int>& right, bool keep) {
    const auto hash = [&](Side side, std::size_t row) {
        // A poor hash on purpose: keys 0 and 1 share one, so `same` decides.
        const int k = side == Side::Left ? left[row] : right[row];
        // Equal keys must still get equal hashes, or matches would be lost. Here 4 and 5 both give
        // 2, while 5 and 7 give 2 and 3.
        return static_cast<std::uint64_t>(k / 2);
    };
    // Each row comes with its own side, so two rows can be compared within one side as well as
    // across the two.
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
    // Without `keep` this is an inner join, with it a left join.
    for (bool keep : {false, true}) {
        EXPECT_EQ(joined(c.left, c.right, keep), nested_loop(c.left, c.right, keep)) << c.what;
    }
}

// Keys that repeat with period `mod` at most, without being sorted. `mod` must be positive. For
// example, cycle(70'000, 1'000, 7) holds each key from 0 to 999 exactly 70 times, and cycle(200,
// 400, 1) holds 0 to 199 once each, so that inner join has 200 * 70 = 14'000 pairs.
std::vector<int> cycle(std::size_t n, int mod, int step) {
    std::vector<int> out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<int>((i * static_cast<std::size_t>(step)) % mod);
    return out;
}

// Cases are named by index because test names may not hold the spaces and commas found in `what`,
// which appears in failure messages instead.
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

// Keys in one order on both sides: the merging pass gives the very codes of
// the index, and keys in no common order are left to the index.
template <class Key>
struct SortedCase {
    const char* what;
    std::vector<Key> left;
    std::vector<Key> right;
    // The expected answer: whether the merge should accept these keys, not a hint passed to it.
    bool in_order;
};

// The two steps of the merge with a caller's receiver: every probing row is
// told once, in order within its piece, with the code the merge notes and
// whether its key differs from the row before it in the piece; each piece is
// done once, after its rows.
template <class Key, class KeyOf>
void expect_probe_tells_each_row(const SortedCase<Key>& c, KeyOf key, const SideCodes& merged) {
    // Called only once the merge has accepted the same keys, so an index must exist here as well.
    const std::optional<SortedIndex> index = sorted_index(c.left.size(), c.right.size(), key);
    ASSERT_TRUE(index.has_value()) << c.what;
    // The side that was not indexed is the one that probes.
    const Side probing = index->codes.indexed == Side::Right ? Side::Left : Side::Right;
    const std::size_t n = probing == Side::Left ? c.left.size() : c.right.size();
    std::vector<int> told(n, 0);
    std::vector<std::uint32_t> codes(n, 7);
    // Starts at 2, which is neither answer, so a row never told shows up. Bytes are used since
    // pieces may run on several threads, and neighbouring bits of a std::vector<bool> would share
    // storage.
    std::vector<std::uint8_t> fresh(n, 2);
    std::vector<std::pair<std::size_t, std::size_t>> pieces;
    // Guards only the list of pieces, which grows. Rows need no lock, as each writes its own
    // elements of vectors already at full size.
    std::mutex lock;
    struct Receiver {
        std::size_t lo, hi, next;
        std::vector<int>& told;
        std::vector<std::uint32_t>& codes;
        std::vector<std::uint8_t>& fresh;
        std::vector<std::pair<std::size_t, std::size_t>>& pieces;
        std::mutex& lock;
        void row(std::size_t j, std::uint32_t code, bool new_key) {
            // `next` starts at `lo`, so a skipped, repeated or swapped row fails here, and `next
            // == hi` in `done` catches rows missing at the end.
            EXPECT_EQ(j, next++);
            ++told[j];
            codes[j] = code;
            fresh[j] = new_key ? 1 : 0;
        }
        void done() {
            EXPECT_EQ(next, hi);
            const std::lock_guard<std::mutex> hold(lock);
            pieces.emplace_back(lo, hi);
        }
    };
    // The first callback never claims that two rows hold one cell, so no row can be passed over on
    // that ground.
    const bool in_order = sorted_probe(*index, n, key, [](Side, std::size_t, std::size_t) { return false; },
                                       [&](std::size_t lo, std::size_t hi) {
                                           return Receiver{lo, hi, lo, told, codes, fresh, pieces, lock};
                                       });
    ASSERT_TRUE(in_order) << c.what;
    EXPECT_EQ(told, std::vector<int>(n, 1)) << c.what;
    const CodeList& want = probing == Side::Left ? merged.left : merged.right;
    EXPECT_EQ(codes, std::vector<std::uint32_t>(want.begin(), want.end())) << c.what;
    // Pieces may finish in any order. Once sorted, each must begin where the one before ended, as
    // (0, 4) then (4, 9), which rules out gaps and overlaps.
    std::sort(pieces.begin(), pieces.end());
    std::size_t covered = 0;
    for (const auto& [lo, hi] : pieces) {
        EXPECT_EQ(lo, covered) << c.what;
        covered = hi;
        // A piece's first row counts as new even if its key continues from the piece before.
        // Testing `j == lo` first also keeps row 0 from reading row -1.
        for (std::size_t j = lo; j < hi; ++j)
            EXPECT_EQ(fresh[j], j == lo || key(probing, j) != key(probing, j - 1) ? 1 : 0) << c.what << " row " << j;
    }
    EXPECT_EQ(covered, n) << c.what;
}

template <class Key, class Rank, class Hash>
void expect_codes_of_index(const SortedCase<Key>& c, Rank rank, Hash hash) {
    const auto key = [&](Side side, std::size_t row) { return rank(side == Side::Left ? c.left[row] : c.right[row]); };
    const std::optional<SideCodes> merged = sorted_code_sides(c.left.size(), c.right.size(), key);
    // A failed assertion leaves only this helper, so the caller's remaining cases still run.
    ASSERT_EQ(merged.has_value(), c.in_order) << c.what;
    if (!merged) return;
    const SideCodes indexed = code_sides(
        c.left.size(), c.right.size(), [&](Side side, std::size_t row) -> std::uint64_t { return hash(key(side, row)); },
        [&](Side sa, std::uint64_t a, Side sb, std::uint64_t b) { return key(sa, a) == key(sb, b); });
    // The codes must be equal number for number; the same grouping under other numbers would fail.
    EXPECT_EQ(merged->left, indexed.left) << c.what;
    EXPECT_EQ(merged->right, indexed.right) << c.what;
    EXPECT_EQ(merged->groups, indexed.groups) << c.what;
    EXPECT_EQ(merged->first_rows, indexed.first_rows) << c.what;
    EXPECT_EQ(merged->indexed, indexed.indexed) << c.what;
    // Rows said to hold one cell skip their rank and keep the same codes.
    const std::optional<SideCodes> alike =
        sorted_code_sides(c.left.size(), c.right.size(), key, [&](Side side, std::size_t a, std::size_t b) {
            const std::vector<Key>& cells = side == Side::Left ? c.left : c.right;
            // May say false for rows of one key, but never true for rows of different keys. 3.0
            // and 3.0000000001 differ as cells and share a key, and NaN never equals itself, so
            // such rows still go through their rank.
            return cells[a] == cells[b];
        });
    ASSERT_TRUE(alike.has_value()) << c.what;
    EXPECT_EQ(alike->left, indexed.left) << c.what;
    EXPECT_EQ(alike->right, indexed.right) << c.what;
    expect_probe_tells_each_row(c, key, *merged);
}

// Sorted keys in runs of `per_key` rows, which must not be zero: runs(7, 3, 2.0) gives 0, 0, 0, 2,
// 2, 2, 4. A negative step makes them descend.
std::vector<double> runs(std::size_t n, std::size_t per_key, double step) {
    std::vector<double> out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<double>(i / per_key) * step;
    return out;
}

TEST(SortedKeys, NumbersMergeToTheCodesOfTheIndex) {
    // Both sides must share one direction. {0, 1, 2, 3} and {1, 0} are each sorted alone yet are
    // refused, whereas {7, 7, 7} goes with either direction. The long refused case breaks the
    // order only in its last row, so the check must reach the end.
    const std::vector<SortedCase<double>> cases = {
        {"no rows", {}, {}, true},
        {"no right rows", {1, 2}, {}, true},
        {"one row each", {3}, {3}, true},
        {"ties on both sides", {0, 0, 1, 2, 2, 2, 5}, {0, 2, 2, 3, 5, 5}, true},
        {"left indexed", {1, 1, 4}, {0, 1, 1, 2, 4, 4, 9}, true},
        {"descending", {9, 5, 5, 2, 0}, {5, 4, 2, 2}, true},
        {"one key fits either order", {7, 7, 7}, {9, 7, 3}, true},
        {"numbers within 1e-9 are one key", {3.0, 3.0000000001, 4.0}, {3 - 5e-10, 2.9999999999, 3.0, 4}, true},
        {"below -4 by less than 1e-9 is -4", {-4.0000000001, -4.0, -3.9999999999}, {-4.0, -3.9999999999}, true},
        {"zeros of both signs are one key", {-0.0, 0.0, -0.0, 1}, {0.0, -0.0}, true},
        {"infinities and NaN last", {-INF, 0, INF, NAN_, NAN_}, {-INF, INF, NAN_}, true},
        {"many pieces", runs(90'000, 7, 1.0), runs(40'000, 3, 2.0), true},
        {"many pieces descending", std::vector<double>(runs(50'000, 5, -1.0)), runs(30'000, 1, -3.0), true},
        {"unsorted left", {0, 2, 1}, {0, 1, 2}, false},
        {"unsorted right", {0, 1, 2, 3}, {1, 0}, false},
        {"out of order late in a long side", [] { auto v = runs(80'000, 2, 1.0); v.back() = -1; return v; }(),
         {0, 1}, false},
        {"opposite orders", {0, 1, 2}, {2, 1}, false},
        {"NaN first is out of order", {NAN_, 0, 1}, {0, 1}, false},
    };
    // The rank is already a 64-bit integer, so it serves as its own hash for the index.
    for (const SortedCase<double>& c : cases)
        expect_codes_of_index(c, [](double x) { return ordered_bits(number_key(x)); }, [](std::uint64_t k) { return k; });
}

TEST(SortedKeys, TextsByTheirBytesMergeToTheCodesOfTheIndex) {
    using Texts = SortedCase<std::string_view>;
    // Order goes by unsigned bytes: in UTF-8 "É" begins with 0xC3, above the 0x7A of "z", so "a",
    // "É", "z" neither ascends nor descends.
    const std::vector<Texts> cases = {
        {"accents after plain letters", {"", "a", "cafe", "café", "café", "zèbre", "ζ"}, {"a", "café", "z", "ζ"}, true},
        {"descending", {"ζ", "zèbre", "b", "b"}, {"zèbre", "b", ""}, true},
        {"locale order is no byte order", {"a", "É", "z"}, {"a"}, false},
    };
    for (const Texts& c : cases)
        expect_codes_of_index(c, [](std::string_view s) { return s; }, std::hash<std::string_view>{});
}

TEST(JoinOfCodes, EveryLeftRowOnceIsMarkedSoItsColumnsCanBeKept) {
    const std::vector<std::uint32_t> left = {2, 0, 1, 1};
    const std::vector<std::uint32_t> right = {0, 1, 2};
    // Each left code finds exactly one right row, so the right list alone, 2, 0, 1, 1, tells the
    // pairs. A repeated left code does not spoil this.
    const JoinPairs p = pair_rows(left, group_rows(right, 3), false, 16);
    EXPECT_TRUE(p.every_left_row);
    EXPECT_TRUE(p.left.empty());
    EXPECT_EQ(std::vector<std::uint64_t>(p.right.begin(), p.right.end()), (std::vector<std::uint64_t>{2, 0, 1, 1}));
    // One unmatched row: kept once in a left join (still one each), dropped
    // in an inner join.
    const std::vector<std::uint32_t> some = {2, NO_GROUP, 1};
    EXPECT_TRUE(pair_rows(some, group_rows(right, 3), true, 16).every_left_row);
    // Only left rows 0 and 2 remain, so pair 1 is no longer left row 1 and the left rows must be
    // listed.
    EXPECT_FALSE(pair_rows(some, group_rows(right, 3), false, 16).every_left_row);
}

TEST(JoinOfCodes, ResultTooLargeForTheMachineIsRefusedBeforeWriting) {
    // 2^17 rows of one key on each side: 2^34 pairs.
    const std::vector<std::uint32_t> left(std::size_t{1} << 17, 0);
    const std::vector<std::uint32_t> right(std::size_t{1} << 17, 0);
    // The count needs 64 bits: held in 32, 2^34 would wrap to 0 and the join would look empty.
    EXPECT_THROW(pair_rows(left, group_rows(right, 1), false, std::size_t{1} << 20), std::bad_alloc);
}

}  // namespace
}  // namespace tarn::generic
