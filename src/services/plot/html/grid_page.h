// Several finished chart pages laid out as one page: a CSS grid of equal
// columns, one embedded frame per chart, an optional centred title, and a size
// marker so that the grid page itself embeds at the right proportions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::pages {

// `cols` of 0 is treated as 1. The background goes into the page's style
// element with only the characters that could leave it escaped.
std::string build_grid_page(const std::vector<std::string>& charts, std::uint64_t cols,
                            const std::optional<std::string>& title, std::uint32_t gap, std::string_view background);

}  // namespace tarn::pages
