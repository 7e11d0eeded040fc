// Aggregation, pivot, join, concat and describe of a `Table`.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/data/generic/word_table.h"
#include "services/data/table/table.h"

namespace tarn::table {

enum class Agg : unsigned char { Sum, Mean, Count, Min, Max, Median };

// The aggregation words of grouping and pivot, "avg" a second name of the
// mean.
inline constexpr generic::Word<Agg> AGG_WORDS[] = {{"sum", Agg::Sum},     {"mean", Agg::Mean}, {"avg", Agg::Mean},
                                                   {"count", Agg::Count}, {"min", Agg::Min},   {"max", Agg::Max},
                                                   {"median", Agg::Median}};

// The aggregation `word` stands for; otherwise TableError::Value
// "{method}: unknown aggregation '{word}', expected one of sum/mean/...".
Agg agg_named(std::string_view word, std::string_view method);

// The sum and the mean carry NaN, the count counts every value; the least
// and the greatest skip NaN and are NaN when no value is a number; a median
// over values holding NaN is NaN. No values: count and sum 0.0, every other
// aggregate NaN.
double agg_values(std::span<const double> values, Agg agg);

// The aggregation word is looked up before any column is read. A value cell
// holding the empty text is a missing value, left out of its group's values
// (as NaN is by the least and the greatest); any other text reads as its
// number, or 0 when it is none. The same holds for the values of `pivot`
// (a pair whose every value is missing is the aggregate of no values; a pair
// that never occurs holds 0) and of `describe`.
Table groupby_agg(const Table& t, std::string_view group_col, std::string_view value_col, std::string_view agg);

Table pivot(const Table& t, std::string_view index_col, std::string_view columns_col, std::string_view values_col,
            std::string_view agg);

// The pivot flattened series-major: the inputs of the grouped bar chart.
struct GroupedBar {
    std::vector<std::string> category_labels;
    std::vector<double> values;
    std::vector<std::string> series_names;
};
GroupedBar to_grouped_bar(const Table& t, std::string_view index_col, std::string_view columns_col,
                          std::string_view values_col, std::string_view agg);

// Inner join unless `how` is exactly "left".
Table join(const Table& left, const Table& right, std::string_view on, std::string_view how);
Table concat(const Table& top, const Table& bottom);
// One row per column with a cell whose texts (if any) are all empty: count,
// mean, min, max (NaN skipped, NaN when no value is a number) and population
// std of its cells that are not the empty text.
Table describe(const Table& t);

}  // namespace tarn::table
