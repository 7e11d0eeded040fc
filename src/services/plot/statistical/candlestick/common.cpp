/*
 * Passes the picture, title and hover slots to the shared page ending; `out` is replaced, so
 * earlier text in it is lost.
 */
#include "services/plot/statistical/candlestick/common.h"

#include "services/plot/statistical/common/page_end.h"

namespace tarn::candlestick::common {

void finalize_page(std::string& out, std::string svg, std::string_view title,
                   const std::vector<hover::HoverSlot>& hover_slots) {
    out = tarn::common::end_page(std::move(svg), title, hover_slots);
}

}  // namespace tarn::candlestick::common
