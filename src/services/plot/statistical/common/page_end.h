// The end of a chart page whose picture is written but for its closing tag:
// the families that build their SVG text themselves and wrap it in the page
// shell close it here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"

namespace tarn::common {

// Appends "</svg>" to `svg` and answers the whole page: the shell with a fresh
// page id, `title` and the slots as hover JSON ("[]" when there are none).
// With `fitted_names`, the picture is followed by the script fitting those
// rows of names (common/name_fit.h), clear of the texts `clear` picks.
std::string end_page(std::string svg, std::string_view title, const std::vector<hover::HoverSlot>& slots,
                     std::string_view fitted_names = {}, std::string_view clear = {});

}  // namespace tarn::common
