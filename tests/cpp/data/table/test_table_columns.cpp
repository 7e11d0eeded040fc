/*
 * These tests pin down how a `Column` chooses its storage from the cells given, and when tables
 * made from another table reuse its memory instead of copying. Sharing is checked by comparing
 * buffer addresses, not contents. The last test gathers rows by position, with a filler for
 * positions marked as missing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "services/data/table/filter.h"
#include "services/data/table/table.h"
#include "services/data/table/transform.h"

namespace table = tarn::table;
using Kind = table::Column::Kind;

namespace {

struct KindCase {
    const char* what;
    table::Cells cells;
    // Cells of a single type get that type's kind, a blend gets Mixed, and no cells at all gives
    // Num.
    Kind kind;
    std::vector<std::string> texts;
    // What `to_f64` must give: a text that is a number reads as it ("5" as 5), other texts as 0,
    // and flags as 1 or 0.
    std::vector<double> readings;
};

class ColumnKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(ColumnKinds, NarrowestStorageKeepsEveryCell) {
    const KindCase& c = GetParam();
    const table::Column col = table::Column::of_cells(c.cells);
    EXPECT_EQ(col.kind(), c.kind) << c.what;
    EXPECT_EQ(col.to_str(), c.texts) << c.what;
    EXPECT_EQ(col.to_f64(), c.readings) << c.what;
    // `Cell::num(1)` and `Cell::str("1")` have the same text and the same reading, so the cells
    // themselves are compared too.
    for (std::size_t i = 0; i < c.cells.size(); ++i) EXPECT_EQ(col.cell(i).v, c.cells[i].v) << c.what << " " << i;
}

using table::Cell;
// clang-format off
INSTANTIATE_TEST_SUITE_P(Cells, ColumnKinds, ::testing::Values(
    KindCase{"none", {}, Kind::Num, {}, {}},
    KindCase{"numbers", {Cell::num(3), Cell::num(2.5), Cell::num(-0.0)}, Kind::Num, {"3", "2.5", "0"}, {3, 2.5, -0.0}},
    KindCase{"texts", {Cell::str("5"), Cell::str(""), Cell::str("x")}, Kind::Str, {"5", "", "x"}, {5, 0, 0}},
    KindCase{"flags", {Cell::boolean(true), Cell::boolean(false)}, Kind::Bool, {"true", "false"}, {1, 0}},
    KindCase{"mixed", {Cell::boolean(true), Cell::num(1), Cell::str("1"), Cell::num(2.5), Cell::str("")},
             Kind::Mixed, {"true", "1", "1", "2.5", ""}, {1, 1, 1, 2.5, 0}}));
// clang-format on

TEST(ColumnSharing, ResultsHoldTheSourceBuffersOfUnchangedColumns) {
    const table::Table t = table::from_columns(
        {{"a", {Cell::num(3), Cell::num(1), Cell::num(2)}}, {"b", {Cell::str("x"), Cell::str("y"), Cell::str("z")}}});
    // Addresses of the source's buffers; `t` stays alive to the end of the test, so they remain
    // valid for each comparison below.
    const double* a = t.column("a").nums().data();
    const std::string_view* b = t.column("b").strs().data();
    const table::Table derived = table::with_numbers(t, "c", {1, 2, 3});
    EXPECT_EQ(derived.column("a").nums().data(), a);
    EXPECT_EQ(derived.column("b").strs().data(), b);
    EXPECT_EQ(table::select(t, {"b"}).column("b").strs().data(), b);
    // Five rows asked of three, and below a filter that each row passes (3, 1 and 2 are above 0):
    // no row is dropped, so the buffers are still shared.
    EXPECT_EQ(table::head(t, 5).column("a").nums().data(), a);
    EXPECT_EQ(table::filter_cmp(t, "a", table::Compare::Gt, 0).column("b").strs().data(), b);
    // A sorted copy gathers its own cells; the texts stay in the source's blocks.
    const table::Table sorted = table::sort_by(t, "a", false);
    EXPECT_EQ(sorted.col_str("b"), (std::vector<std::string>{"y", "z", "x"}));
    // Ascending by a (1, 2, 3) takes source rows 1, 2, 0, so the first sorted text is "y" and must
    // point at the characters of `b[1]`.
    EXPECT_EQ(sorted.column("b").strs()[0].data(), b[1].data());
}

TEST(ColumnGather, MissingCellsTakeTheKindOfTheirColumn) {
    const double NAN_ = std::numeric_limits<double>::quiet_NaN();
    // Each entry is a source row, or `MISSING` for the filler cell: the result is the second cell,
    // the filler, then the first.
    const std::vector<std::size_t> at = {1, table::MISSING, 0};
    const table::Column nums = table::Column::of_cells(table::Cells{Cell::num(1), Cell::num(2)});
    const table::Column mixed = table::Column::of_cells(table::Cells{Cell::str("s"), Cell::num(2)});
    EXPECT_EQ(nums.take(at, Cell::num(NAN_)).kind(), Kind::Num);
    EXPECT_TRUE(std::isnan(nums.take(at, Cell::num(NAN_)).nums()[1]));
    const table::Column filled = mixed.take(at, Cell::str(""));
    EXPECT_EQ(filled.to_str(), (std::vector<std::string>{"2", "", "s"}));
    EXPECT_EQ(filled.kind(), Kind::Mixed);
}

}  // namespace
