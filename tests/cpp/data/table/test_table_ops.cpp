/*
 * Checks of table operations where the outcome hinges on NaN, ties, uneven column lengths or
 * clashing names. Aggregates and sort orders are tested on plain vectors, the rest on small tables
 * built with `from_columns`. Refused operations are compared by the exact text of their
 * `TableError`.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "services/data/table/agg.h"
#include "services/data/table/filter.h"
#include "services/data/table/table.h"

namespace table = tarn::table;

namespace {

constexpr double NAN_ = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

table::Cells nums(std::vector<double> v) {
    table::Cells out;
    for (double x : v) out.push_back(table::Cell::num(x));
    return out;
}

// The cases fix how NaN and empty input behave: min and max pass over NaN and give NaN only when
// nothing else is there, sum, mean and median become NaN, and count includes it. With no values,
// count and sum are 0 and mean, min and median are NaN.
struct AggCase {
    std::vector<double> values;
    const char* word;
    double expected;
};

class AggValues : public ::testing::TestWithParam<AggCase> {};

TEST_P(AggValues, Reduces) {
    const AggCase& c = GetParam();
    const double got = table::agg_values(c.values, table::agg_named(c.word, "Table.groupby_agg"));
    // NaN equals nothing, itself included, so an expected NaN needs its own check.
    if (std::isnan(c.expected)) EXPECT_TRUE(std::isnan(got)) << c.word;
    else EXPECT_EQ(got, c.expected) << c.word;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Words, AggValues, ::testing::Values(
    AggCase{{}, "mean", NAN_},                AggCase{{}, "min", NAN_},
    AggCase{{}, "median", NAN_},              AggCase{{}, "count", 0.0},
    AggCase{{}, "sum", 0.0},
    AggCase{{1, 2, 3, 4}, "mean", 2.5},       AggCase{{1, 2, 3, 4}, "avg", 2.5},
    AggCase{{3, 1, 2}, "median", 2.0},        AggCase{{4, 1, 3, 2}, "median", 2.5},
    AggCase{{NAN_, 3, 1}, "min", 1.0},        AggCase{{NAN_, NAN_}, "min", NAN_},
    AggCase{{NAN_, NAN_}, "max", NAN_},       AggCase{{1, NAN_}, "sum", NAN_},
    AggCase{{1, NAN_}, "mean", NAN_},         AggCase{{1, NAN_, 5}, "median", NAN_},
    AggCase{{1, NAN_}, "count", 2.0},         AggCase{{INF, NAN_}, "min", INF},
    AggCase{{-INF}, "max", -INF}));
// clang-format on

TEST(SortOrder, NanKeysComeFirstAscendingAndLastDescending) {
    const std::vector<double> keys = {5, NAN_, 1, NAN_, 5};
    EXPECT_EQ(table::sort_order(keys, false), (std::vector<std::size_t>{1, 3, 2, 0, 4}));
    // Descending is the exact reverse of ascending, ties included: the two 5s come as 0, 4 above
    // and as 4, 0 here.
    EXPECT_EQ(table::sort_order(keys, true), (std::vector<std::size_t>{4, 0, 2, 3, 1}));
}

TEST(SortOrder, FirstPlacesArePrefixesOfTheFullOrder) {
    // Repeated 3s, 1s, zeros of both signs and NaNs make ties, so a shortcut that picks the right
    // values but the wrong equal position fails.
    const std::vector<double> keys = {3, NAN_, 1, 3, -INF, NAN_, 1, INF, 0, 3, -0.0, 0};
    for (bool desc : {false, true}) {
        const std::vector<std::size_t> full = table::sort_order(keys, desc);
        // Runs from no places to one more than there are keys, where the full order is expected.
        for (std::size_t n = 0; n <= keys.size() + 1; ++n) {
            const std::vector<std::size_t> want(full.begin(),
                                                full.begin() + static_cast<long>(std::min(n, full.size())));
            EXPECT_EQ(table::first_places(keys, desc, n), want) << "n " << n << " desc " << desc;
        }
    }
}

TEST(ShortColumns, WalksPastTheEndAreRefused) {
    // Column a gives the table three rows while b has a single cell.
    const table::Table t = table::from_columns({{"a", nums({1, 2, 3})}, {"b", nums({1})}});
    const auto refused = [](auto&& op) {
        try {
            op();
        } catch (const table::TableError& e) {
            EXPECT_EQ(e.kind, table::TableError::Kind::Value);
            return std::string(e.what());
        }
        return std::string("no error");
    };
    const std::string message = "column 'b' holds 1 cells, fewer than the 3 rows read";
    EXPECT_EQ(refused([&] { table::sort_by(t, "a", false); }), message);
    // One row is wanted, yet the message still speaks of 3 rows; `head` is refused only for the
    // rows it returns, so one row passes below.
    EXPECT_EQ(refused([&] { table::top_n(t, "a", 1, true); }), message);
    EXPECT_EQ(refused([&] { table::head(t, 2); }), "column 'b' holds 1 cells, fewer than the 2 rows read");
    EXPECT_EQ(refused([&] { table::pivot(t, "a", "a", "b", "sum"); }), message);
    EXPECT_EQ(table::head(t, 1).rows, 1u);
}

TEST(Join, ClashingOutputNamesTakeThePrefixUntilFree) {
    const table::Table left = table::from_columns({{"k", nums({1})}, {"qty", nums({2})}, {"right_qty", nums({3})}});
    const table::Table right = table::from_columns({{"k", nums({1})}, {"qty", nums({4})}});
    const table::Table j = table::join(left, right, "k", "inner");
    // The right table's qty clashes, and right_qty is taken by the left table, so the prefix goes
    // on twice. The key appears once.
    EXPECT_EQ(j.order, (std::vector<std::string>{"k", "qty", "right_qty", "right_right_qty"}));
    EXPECT_EQ(j.col_f64("right_right_qty"), std::vector<double>{4});
    EXPECT_EQ(j.col_f64("right_qty"), std::vector<double>{3});
}

}  // namespace
