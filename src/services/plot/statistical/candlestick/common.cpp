#include "services/plot/statistical/candlestick/common.h"

#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"

namespace tarn::candlestick::common {

void finalize_page(std::string& out, std::string svg, std::string_view title,
                   const std::vector<hover::HoverSlot>& hover_slots) {
    svg += "</svg>";
    const std::string hover_json = hover_slots.empty() ? std::string("[]") : hover::slots_to_json(hover_slots);
    out = hover::build_chart_html(title, svg, hover_json);
}

}  // namespace tarn::candlestick::common
