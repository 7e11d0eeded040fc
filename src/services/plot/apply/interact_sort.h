// Rearranging what the reader sees, in the browser: bars sorted by value or
// label, and charts shown side by side in frames gathered into one tabbed
// section.
#pragma once

#include <string>
#include <string_view>

namespace tarn::apply {

// "desc", "asc", "alpha", "alpha_desc" or "none"; any other text is "desc".
std::string_view sort_order(std::string_view order);
// "top", "bottom", "left" or "right"; any other text is "top".
std::string_view group_position(std::string_view position);

// Each call inserts one more script before the first `</body>` of the page
// and of every embedded page; in a page, the first sort script acts alone.
std::string apply_sort_by(std::string page, std::string_view order);
std::string apply_group(std::string page, std::string_view name, std::string_view position);

}  // namespace tarn::apply
