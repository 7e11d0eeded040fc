// Long to wide and back: `pivot` aggregates one column over every pair of
// (row key, column key), `crosstab` counts the pairs, `melt` stacks value
// columns into "variable" and "value" rows. Keys are cells in their text
// form, in order of first appearance.
#pragma once

#include <string>
#include <vector>

#include "services/data/dframe/frame.h"

namespace tarn::dframe::combine {

// The `index` keys as a Str column named `index`, then one F64 column per
// `columns` key under `agg`, a name of COLUMN_AGGS; NaN where a pair never
// occurs, and min/max NaN where a pair holds no number. Throws
// FrameValueError for a name outside COLUMN_AGGS before anything is read,
// then NoColumn (index, columns, values in that order), FrameValueError for
// a key named like `index`, and std::bad_alloc for a grid larger than the
// machine holds.
TarnDFrame pivot(const TarnDFrame& f, const std::string& index, const std::string& columns,
                 const std::string& values, const std::string& agg);

// The `row_col` keys, then one F64 column of pair counts per `col_col` key.
TarnDFrame crosstab(const TarnDFrame& f, const std::string& row_col, const std::string& col_col);

// The identifier columns repeated once per value column, "variable" (the
// value column's name) and "value" (F64 when every value column is F64,
// else the cells' texts), value-column major. Throws NoColumn (identifiers
// first) and FrameValueError for a name that would stand twice.
TarnDFrame melt(const TarnDFrame& f, const std::vector<std::string>& id_vars,
                const std::vector<std::string>& value_vars);

}  // namespace tarn::dframe::combine
