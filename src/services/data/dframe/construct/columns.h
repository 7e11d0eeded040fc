// Column selection and editing: every result shares the columns it keeps.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "services/data/dframe/frame.h"

namespace tarn::dframe {

// A pattern the expression engine refuses (its message), or an edit that
// would leave a column unreachable; the binding layer raises ValueError.
struct FrameValueError {
    std::string message;
};

// Appends a column to a frame under construction; a name already there
// throws FrameValueError "duplicate column name '{}'".
void push_column(std::vector<std::pair<std::string, Series>>& cols, std::string name, Series s);

// The memory the expression engine may use for one pattern.
inline constexpr long long PATTERN_MAX_MEM = 8 << 20;

// Columns whose name the pattern matches anywhere, in column order. Linear
// time on any pattern. Throws FrameValueError.
TarnDFrame filter_columns(const TarnDFrame& f, const std::string& pattern);
TarnDFrame select_dtypes(const TarnDFrame& f, std::string_view dtype);
// Two different columns onto one name throws FrameValueError naming it.
TarnDFrame rename(const TarnDFrame& f, const std::vector<std::pair<std::string, std::string>>& mapping);
TarnDFrame assign(const TarnDFrame& f, const std::string& name, Series column);
TarnDFrame insert(const TarnDFrame& f, std::uint64_t loc, const std::string& name, Series column);

// Rows become Str columns after a "field" column of the transposed names;
// labelled "row{j}" or by the cells of `label_col` (left out of the
// transposed columns). A label that repeats or equals "field" throws
// FrameValueError naming it; an unknown `label_col` throws NoColumn.
TarnDFrame transpose(const TarnDFrame& f, const std::string* label_col);

}  // namespace tarn::dframe
