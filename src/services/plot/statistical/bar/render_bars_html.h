// The plain bar chart page: one bar per label, vertical columns or horizontal
// bars, optionally coloured by group with a legend of the groups.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"

namespace tarn::bar {

// The lists `labels` and `values` view, when their owner hands them over
// with the page to draw: a page of many bars then lets them go as it writes
// the bars (else the request's lists would stay resident beside the whole
// page). They are left empty or cut, and read nothing useful afterwards.
struct HandedLists {
    std::vector<std::string>* labels = nullptr;
    std::vector<double>* values = nullptr;
};

// A complete page, or the empty text when labels or values are empty (then no
// page id is taken). `orientation` 'h' draws horizontal bars; anything else
// vertical. `color_hex` 0 means no single colour; an empty palette means the
// default palette. Never fails.
std::string render_bars_html(std::string_view title, std::span<const std::string> labels,
                             std::span<const double> values, std::int32_t width, std::int32_t height,
                             const std::vector<hover::HoverSlot>& hover, char orientation,
                             std::span<const std::string> color_groups, bool show_values, std::string_view x_label,
                             std::string_view y_label, std::span<const std::uint32_t> palette, std::uint32_t color_hex,
                             bool gridlines, std::string_view sort_order, std::string_view legend_position,
                             HandedLists handed = {});

// Text of a value label on a bar: from 1000 up in thousands ("1.50k", and
// whole thousands from 10k: "12k"), otherwise two decimals; a value of -1000
// and below as its size with a minus sign ("-1.50k").
void put_value_label(std::string& out, double v);

}  // namespace tarn::bar
