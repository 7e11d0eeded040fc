/*
 * Closes the picture, appends the name-fitting script when rows of names are given, and wraps the
 * result with its hover data in the page shell.
 */
#include "services/plot/statistical/common/page_end.h"

#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/name_fit.h"

namespace tarn::common {

std::string end_page(std::string svg, std::string_view title, const std::vector<hover::HoverSlot>& slots,
                     std::string_view fitted_names, std::string_view clear) {
    svg += "</svg>";
    // Comes after the closing tag, so the script follows the picture instead of sitting inside it.
    if (!fitted_names.empty()) put_name_fit(svg, fitted_names, clear);
    const std::string hover_json =
        slots.empty() ? std::string("[]") : hover::slots_to_json(slots);
    return hover::build_chart_html(title, svg, hover_json);
}

}  // namespace tarn::common
