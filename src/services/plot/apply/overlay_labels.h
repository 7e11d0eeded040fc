// Labels and small glyphs drawn on the bars of a finished page by its own
// scripts: values, changes, shares, differences from the mean, rank badges and
// rank labels, error whiskers and a box-and-whisker glyph. Six of them stack
// their labels above each bar through one page-wide label stack, in the order
// the methods were applied.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "services/plot/html/page.h"

namespace tarn::apply {

// Decimals are held to 0..100, the digits the page's fixed-point form takes.
std::string apply_value_labels(std::string page, std::int32_t decimals, std::string_view color);
html::Page apply_value_labels(html::Page page, std::int32_t decimals, std::string_view color);
std::string apply_delta_labels(std::string page, std::string_view pos_color, std::string_view neg_color);
html::Page apply_delta_labels(html::Page page, std::string_view pos_color, std::string_view neg_color);
std::string apply_pct_of_total(std::string page, std::int32_t decimals, std::string_view color);
html::Page apply_pct_of_total(html::Page page, std::int32_t decimals, std::string_view color);
std::string apply_diff_from_mean(std::string page, std::string_view pos_color, std::string_view neg_color);
html::Page apply_diff_from_mean(html::Page page, std::string_view pos_color, std::string_view neg_color);
// A count of 0 badges one bar.
std::string apply_rank_badges(std::string page, std::uint64_t top_n, std::string_view color);
html::Page apply_rank_badges(html::Page page, std::uint64_t top_n, std::string_view color);
std::string apply_rank_labels(std::string page, bool ascending);
// The whiskers stand `|margin|` value units high.
std::string apply_error_bars(std::string page, std::string_view color, double margin);
html::Page apply_error_bars(html::Page page, std::string_view color, double margin);
std::string apply_box_annotate(std::string page, std::string_view color);
html::Page apply_box_annotate(html::Page page, std::string_view color);

}  // namespace tarn::apply
