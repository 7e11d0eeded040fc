// Frames put side by side or one below the other: the hash join on equal
// keys (`merge`), the nearest-key join against a sorted column
// (`join_asof`), row concatenation and alignment onto one set of columns.
// Every body reads its two frames and builds a new one; neither is changed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/data/dframe/frame.h"

namespace tarn::dframe::combine {

// Equal-key join: the distinct keys of the frame with fewer rows are indexed
// by row hash and the other frame's rows look theirs up; pairs come in left
// row order, then ascending right row order. `how` exactly "left" keeps unmatched left rows (right
// cells missing); any other text is the inner join. Keys compare by kind and
// exact cells (F64 by bits); a name repeated in `keys` counts once; no keys
// pair every row with every row. Result: the key columns (left cells), the
// other left columns, then the other right columns, "right_" before a name
// the left side already has. Throws NoColumn (left keys first, then right),
// and FrameValueError "duplicate column name '{}'" when a result name would
// stand twice.
TarnDFrame merge(const TarnDFrame& left, const TarnDFrame& right, std::vector<std::string> keys,
                 const std::string& how);

// Nearest-key join: every left row, in order, with the right row chosen by
// `direction` ("forward", "nearest", anything else backward) among the right
// keys, which must be ascending (NaN keys aside). Both keys are read as
// numbers. Throws NoColumn, FrameValueError for an unsorted right key, and
// for a result name that would stand twice.
TarnDFrame join_asof(const TarnDFrame& left, const TarnDFrame& right, const std::string& left_on,
                     const std::optional<std::string>& right_on, const std::string& direction);

// The right row matched to each left key value, or NO_ROW: k is the number
// of right keys at or below x (a NaN right key counts as above every x).
std::vector<std::uint64_t> asof_rows(const std::vector<double>& x, const std::vector<double>& r,
                                     const std::string& direction);

// `left`'s columns, then `right`'s columns `left` lacks, in their orders.
std::vector<std::string> column_union(const TarnDFrame& left, const TarnDFrame& right);

// The rows of `right` below those of `left`, over the column union; the
// type of `left`'s column decides (see the column rules in relational.cpp).
TarnDFrame concat(const TarnDFrame& left, const TarnDFrame& right);

// One column of `concat`: self's cells, then other's.
Series concat_column(const TarnDFrame& left, const TarnDFrame& right, const std::string& name);

// `frame` over `names`: its own columns shared, the others all-NaN F64.
TarnDFrame align_to_columns(const std::vector<std::string>& names, const TarnDFrame& frame);

}  // namespace tarn::dframe::combine
