/*
 * Checks grouping keys, sorting, NaN-aware reductions, grouped aggregates, query clauses,
 * statistics and derived columns, mostly at their edge cases. The long inputs must give what a
 * single scan gives: groups are numbered by first appearance and equal sort keys keep their row
 * order, however the work is split. NaN, infinities and signed zeros recur throughout, because
 * each operation has its own rule for them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>

#include "services/data/dframe/aggregate/reduce.h"
#include "services/data/dframe/aggregate/stats.h"
#include "services/data/dframe/groupby/groupby.h"
#include "services/data/dframe/select/filter.h"
#include "services/data/dframe/select/keys.h"
#include "services/data/dframe/select/query.h"
#include "services/data/dframe/transform/derive.h"

namespace tarn::dframe {
namespace {

constexpr double NAN_ = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// Rows numbered by a plain scan with a list of seen keys: what every piece
// split must reproduce.
std::vector<std::uint64_t> scan_numbers(const std::vector<std::uint64_t>& keys) {
    std::vector<std::uint64_t> seen;
    std::vector<std::uint64_t> out;
    for (std::uint64_t k : keys) {
        auto it = std::find(seen.begin(), seen.end(), k);
        if (it == seen.end()) {
            seen.push_back(k);
            // push_back may move the buffer and invalidate it, so the iterator is taken anew.
            it = seen.end() - 1;
        }
        out.push_back(static_cast<std::uint64_t>(it - seen.begin()));
    }
    return out;
}

TEST(Keys, NumberKeyEqualExactlyWhenTextsAre) {
    const double values[] = {1e-10, -0.0, 0.0,   5e-10, 2.0000000001, 2.0, 1.9999999999, 9223372036854775808.0,
                             1e20,  NAN_, -NAN_, INF,   -INF,         0.5, 2.5};
    for (double a : values) {
        for (double b : values) {
            // Holds in both directions, since groups formed by key stand in for groups formed by
            // text. 1e-10, -0.0 and 0.0 all print as "0" and must share a key, while 2.0 and
            // 1.9999999999 print differently and must not.
            EXPECT_EQ(keys::number_key(a) == keys::number_key(b), format_num(a) == format_num(b)) << a << " " << b;
        }
    }
}

TEST(Keys, NumberingAcrossPiecesIsThatOfOneScan) {
    // Long enough for several pieces; keys reappear across piece borders.
    const std::size_t n = 300'000;
    std::vector<double> cells(n);
    std::vector<std::uint64_t> expected_keys(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The first half uses keys 0 to 49 and the second 0 to 96, so some groups first appear far
        // into the column and have to be numbered after all the earlier ones.
        const std::uint64_t k = (i * 2654435761u) % (i < 150'000 ? 50 : 97);
        // A given k always yields the same cell, so grouping by text and by exact value must both
        // follow k, even where the cell is slightly off a whole number.
        cells[i] = static_cast<double>(k) + (k % 3 == 0 ? 1e-12 : 0.0);
        expected_keys[i] = k;
    }
    const keys::Numbering g = keys::by_text(Series::f64(cells));
    EXPECT_EQ(g.row_groups, scan_numbers(expected_keys));
    // first_rows leads back from a group to the row that opened it.
    for (std::size_t k = 0; k < g.count(); ++k) EXPECT_EQ(g.row_groups[g.first_rows[k]], k);
    const ColumnRef refs[] = {ColumnRef::of(Series::f64(cells))};
    const Series same = Series::f64(cells);
    const ColumnRef exact[] = {ColumnRef::of(same)};
    const keys::Numbering by_cells = keys::by_cells(exact, n);
    EXPECT_EQ(by_cells.row_groups, g.row_groups);
    (void)refs;
}

TEST(Sort, RadixOrderMatchesKeyRules) {
    const Series x = Series::f64({1.0, NAN_, -INF, -0.0, 0.0, INF, -NAN_, 1.0});
    const TarnDFrame f = TarnDFrame::from_columns({{"x", x}});
    const std::vector<std::uint64_t> up = sorted_rows(f, {"x"}, true);
    // Ascending order is -NaN, -inf, -0.0, 0.0, 1.0, 1.0, inf, NaN: the sign of a NaN decides its
    // end, the two zeros are told apart, and the equal cells in rows 0 and 7 stay in row order.
    EXPECT_EQ(up, (std::vector<std::uint64_t>{6, 2, 3, 4, 0, 7, 5, 1}));
    const std::vector<std::uint64_t> down = sorted_rows(f, {"x"}, false);
    // Descending is the exact reverse, ties included, so row 7 comes before row 0.
    EXPECT_EQ(down, (std::vector<std::uint64_t>{1, 5, 7, 0, 4, 3, 2, 6}));
}

TEST(Sort, StableOnLongColumnsOfFewKeys) {
    const std::size_t n = 200'000;
    std::vector<double> k(n);
    for (std::size_t i = 0; i < n; ++i) k[i] = static_cast<double>((i * 7) % 13);
    const TarnDFrame f = TarnDFrame::from_columns({{"k", Series::f64(k)}});
    const std::vector<std::uint64_t> rows = sorted_rows(f, {"k"}, true);
    for (std::size_t i = 1; i < n; ++i) {
        // Strict order by key and then row proves stability and also rules out a row listed twice.
        ASSERT_TRUE(k[rows[i - 1]] < k[rows[i]] || (k[rows[i - 1]] == k[rows[i]] && rows[i - 1] < rows[i]));
    }
}

TEST(Reduce, SumCountTakesTheSlowPathOnlyForNaN) {
    std::vector<double> values(60'000, 1.0);
    values[123] = NAN_;
    const reduce::SumCount sc = reduce::nan_safe_sum_count(values);
    EXPECT_EQ(sc.count, 59'999u);
    EXPECT_EQ(sc.sum, 59'999.0);
    const double inf_pair[] = {INF, -INF};
    // inf + -inf is NaN although no cell is, so a NaN sum alone does not show that a cell was
    // missing. Both cells must still be counted.
    const reduce::SumCount both = reduce::nan_safe_sum_count(inf_pair);
    EXPECT_EQ(both.count, 2u);
    EXPECT_TRUE(std::isnan(both.sum));
    // The sum of no cells is -0.0, the value that leaves any addend unchanged, even -0.0. Cells
    // that are all NaN give +0.0 instead.
    EXPECT_TRUE(std::signbit(reduce::nan_safe_sum_count({}).sum));
    const double only_nan[] = {NAN_, NAN_};
    EXPECT_FALSE(std::signbit(reduce::nan_safe_sum_count(only_nan).sum));
    EXPECT_EQ(reduce::drop_nan(values).size(), 59'999u);
}

TEST(GroupBy, AccumulateMergesPiecesAndResolvesNames) {
    const std::size_t n = 50'000;
    std::vector<double> v(n);
    std::vector<std::uint64_t> g(n);
    for (std::size_t i = 0; i < n; ++i) {
        g[i] = i % 3;
        // Group 2 gets nothing but NaN, while groups 0 and 1 run through 0 to 6.
        v[i] = g[i] == 2 ? NAN_ : static_cast<double>(i % 7);
    }
    // Row 10 belongs to group 1 because 10 % 3 = 1.
    v[10] = -INF;  // group 1
    const groupby::GroupAcc acc = groupby::accumulate(v, g, 3);
    EXPECT_EQ(acc.count[2], 0u);
    using tarn::dframe::Agg;
    const std::vector<double> least = acc.resolve(Agg::Min);
    EXPECT_EQ(least[0], 0.0);
    EXPECT_EQ(least[1], -INF);  // an infinite value is the least one
    EXPECT_EQ(acc.resolve(Agg::Max)[0], 6.0);
    EXPECT_EQ(acc.resolve(Agg::Sum)[1], -INF);
    EXPECT_EQ(acc.resolve(Agg::Count)[0], static_cast<double>(acc.count[0]));
    // Group 2 holds NaN only: nothing to take a least, greatest or mean of.
    for (Agg agg : {Agg::Min, Agg::Max, Agg::Mean}) EXPECT_TRUE(std::isnan(acc.resolve(agg)[2]));
    EXPECT_EQ(acc.resolve(Agg::Sum)[2], 0.0);
    EXPECT_EQ(acc.resolve(Agg::Count)[2], 0.0);
    const double one[] = {4.0};
    // The three results fit a spread divided by the number of non-NaN cells: {1, 3} has mean 2 and
    // squared deviations 1 and 1, so 2 / 2 = 1, and a single cell gives 0. Dividing by one less
    // would give 2, and 0 / 0 for a single cell.
    EXPECT_EQ(groupby::agg_one_slow(one), 0.0);
    const double spread[] = {1.0, NAN_, 3.0};
    EXPECT_EQ(groupby::agg_one_slow(spread), 1.0);
    const double none[] = {NAN_, NAN_};
    EXPECT_TRUE(std::isnan(groupby::agg_one_slow(none)));
}

TEST(Query, ClauseTable) {
    const Series f = Series::f64({NAN_, 2.0});
    const Series s = str_series({"", "a"});
    // A literal whose kind is not set is compared as a number; only empty is switched to text, and
    // it keeps its default string.
    query::Literal two;
    two.f = 2.0;
    query::Literal nan_lit;
    nan_lit.f = NAN_;
    query::Literal empty;
    empty.kind = Kind::Str;
    // NaN follows the usual floating-point rule on either side: Ne holds, and Eq and Le do not.
    EXPECT_TRUE(query::eval_clause_at(f, query::Op::Ne, two, 0));
    EXPECT_FALSE(query::eval_clause_at(f, query::Op::Eq, two, 0));
    EXPECT_TRUE(query::eval_clause_at(f, query::Op::Ge, two, 1));
    EXPECT_FALSE(query::eval_clause_at(f, query::Op::Le, nan_lit, 1));
    EXPECT_TRUE(query::eval_clause_at(f, query::Op::Ne, nan_lit, 1));
    EXPECT_TRUE(query::eval_clause_at(s, query::Op::Eq, empty, 0));
    // In plain text order "a" comes after "", yet Gt answers false here: do not expect
    // alphabetical comparison from this operator.
    EXPECT_FALSE(query::eval_clause_at(s, query::Op::Gt, empty, 1));
}

TEST(Stats, KurtAndSkewOfAnInfiniteValueAreNaN) {
    const TarnDFrame f = TarnDFrame::from_columns({{"x", Series::f64({1.0, 2.0, INF, 3.0, 4.0})}});
    // The mean becomes infinite, and inf - inf is NaN, which carries through to the result.
    EXPECT_TRUE(std::isnan(kurt(f, "x")));
    EXPECT_TRUE(std::isnan(skew(f, "x")));
    const TarnDFrame flat = TarnDFrame::from_columns({{"x", Series::f64({4.0, 4.0, 4.0, 4.0})}});
    // Equal cells have no variance, and the result is 0 rather than the NaN of 0 / 0.
    EXPECT_EQ(kurt(flat, "x"), 0.0);
}

TEST(Derive, AppendsOrReplacesInPlace) {
    const TarnDFrame f =
        TarnDFrame::from_columns({{"a", Series::f64({1, 2})}, {"x", Series::f64({3, 4})}, {"b", Series::f64({5, 6})}});
    const TarnDFrame once = push_derived(f, "x", "cumsum", Series::f64({3, 7}));
    // The new column is named after its source and the suffix, joined by an underscore, and goes
    // last.
    EXPECT_EQ(once.order(), (std::vector<std::string>{"a", "x", "b", "x_cumsum"}));
    // The name exists already, so the column is replaced where it stands and none is added.
    const TarnDFrame twice = push_derived(once, "x", "cumsum", Series::f64({0, 0}));
    EXPECT_EQ(twice.order(), once.order());
    EXPECT_EQ(twice.get("x_cumsum").f64s()[1], 0.0);
    // Derived cells are fitted to the frame's row count: three are cut to two here, and a single
    // one is filled up to two below.
    const TarnDFrame again = push_derived(once, "x_cumsum", "cumsum", Series::f64({1, 2, 3}));
    EXPECT_EQ(again.order().back(), "x_cumsum_cumsum");
    EXPECT_EQ(again.n_rows(), 2u);
    EXPECT_EQ(again.get("x_cumsum_cumsum").size(), 2u);
    EXPECT_EQ(push_derived(f, "x", "s", Series::f64({1})).get("x_s").size(), 2u);
    // The source frame keeps its three columns through all of this.
    EXPECT_EQ(f.order().size(), 3u);
}

}  // namespace
}  // namespace tarn::dframe
