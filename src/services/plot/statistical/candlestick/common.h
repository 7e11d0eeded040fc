// The page-closing step of the candlestick family, shared with the treemap
// pages: the picture is closed and wrapped into the chart page with the
// render input's hover slots as the page's hover data.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"

namespace tarn::candlestick::common {

// Appends "</svg>" and writes the whole page into `out` ("[]" as hover data
// when there are no slots).
void finalize_page(std::string& out, std::string svg, std::string_view title,
                   const std::vector<hover::HoverSlot>& hover_slots);

// The same for any render input with a title and hover slots.
template <class Spec>
void finalize(std::string& out, std::string svg, const Spec& spec) {
    finalize_page(out, std::move(svg), spec.title, spec.hover_slots);
}

// The finished page of a picture whose render input has a title and hover
// slots.
template <class Spec>
std::string finished_page(std::string svg, const Spec& spec) {
    std::string out;
    finalize(out, std::move(svg), spec);
    return out;
}

}  // namespace tarn::candlestick::common
