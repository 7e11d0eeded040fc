// A frame around a block of heatmap cells (the named columns, optionally only
// in the named rows) that the reader can drag, resize and step cell by cell,
// with a zoom panel above the chart showing the framed block enlarged.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarn::apply {

inline constexpr std::string_view CADRAGE_COLOR = "#6366f1";

// Absent rows: every row of the columns; absent colour: CADRAGE_COLOR.
std::string apply_cadrage(std::string page, std::span<const std::string> cols,
                          std::optional<std::span<const std::string>> rows, std::optional<std::string_view> color);

}  // namespace tarn::apply
