// Aggregation, pivot, join, concat and describe of a `Table`.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/data/table/table.h"

namespace tarn::table {

// "sum", "mean"/"avg", "count", "min", "max", "median"; any other word sums.
// 0.0 for no values. A median over values holding NaN is NaN.
double agg_values(std::span<const double> values, std::string_view agg);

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
Table describe(const Table& t);

}  // namespace tarn::table
