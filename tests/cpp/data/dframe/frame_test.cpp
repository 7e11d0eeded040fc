/*
 * Covers how a frame is put together from columns and how rows and columns are taken out of it.
 * Most tests start from one small frame that mixes numbers, texts and booleans, so that an
 * operation has to treat each kind correctly and leave names and order alone.
 */
#include "services/data/dframe/frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace tarn::dframe {
namespace {

TarnDFrame sample() {
    return TarnDFrame::from_columns({{"p", Series::f64({1, 2, 3})},
                                     {"q", str_series({"a", "b", "c"})},
                                     {"r", Series::boolean({1, 0, 1})},
                                     {"s", Series::f64({4, 5, 6})}});
}

// Booleans do not count as numeric, so r is left out.
TEST(Frame, NumericColumnsFollowOrder) { EXPECT_EQ(sample().numeric_columns(), (std::vector<std::string>{"p", "s"})); }

TEST(Frame, RowTakeGathersEveryColumn) {
    const TarnDFrame f = sample();
    // Positions may repeat and come in any order. Rows 2, 0, 2 of r are all true.
    const std::uint64_t pos[] = {2, 0, 2};
    const TarnDFrame t = f.row_take(pos);
    EXPECT_EQ(t.n_rows(), 3u);
    EXPECT_EQ(t.order(), f.order());
    EXPECT_EQ(t.get("q").to_str_vec(), (std::vector<std::string>{"c", "a", "c"}));
    EXPECT_EQ(t.get("r").to_str_vec(), (std::vector<std::string>{"true", "true", "true"}));
    // Taking no rows still keeps the columns and their kinds.
    const TarnDFrame none = f.row_take({});
    EXPECT_EQ(none.n_rows(), 0u);
    EXPECT_EQ(none.get("r").kind(), Kind::Bool);
    EXPECT_EQ(none.get("q").kind(), Kind::Str);
    // 3 is the first position past three rows.
    const std::uint64_t bad[] = {3};
    EXPECT_THROW(f.row_take(bad), std::out_of_range);
}

TEST(Frame, SelectSharesAndRefusesUnknownNames) {
    const TarnDFrame f = sample();
    // A name asked for twice appears twice.
    const TarnDFrame s = f.select({"s", "p", "s"});
    EXPECT_EQ(s.order(), (std::vector<std::string>{"s", "p", "s"}));
    EXPECT_EQ(s.get("p").f64s().data(), f.get("p").f64s().data());  // shared, not copied
    EXPECT_THROW(f.select({"p", "zz"}), NoColumn);
}

TEST(Frame, TypedColumnsAndShortColumnsCompleted) {
    const TarnDFrame f =
        TarnDFrame::from_columns({{"a", Series::f64({1})}, {"b", str_series({"x", "y"})}, {"c", Series::boolean({})}});
    // The longest column sets the row count; shorter ones are filled up with NaN or false.
    EXPECT_EQ(f.n_rows(), 2u);
    EXPECT_TRUE(std::isnan(f.get("a").f64s()[1]));
    EXPECT_EQ(f.get("b").to_str_vec(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(f.get("c").to_str_vec(), (std::vector<std::string>{"false", "false"}));
}

}  // namespace
}  // namespace tarn::dframe
