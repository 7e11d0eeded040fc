// The facet page: a title, then a CSS grid of cells, each an embedded chart
// page with its group's label under it. A page format of its own: no chart
// page shell, no page script.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "services/plot/statistical/facet/facet_request.h"

namespace tarn::facet {

// One grid cell around a finished chart page, appended to `grid`.
void append_cell(std::string& grid, std::string_view cell_page, std::string_view label, const Layout& layout);

// The whole page around the cells of `group_count` groups.
std::string facet_page(const Layout& layout, std::size_t group_count, std::string_view grid);

}  // namespace tarn::facet
