// Layout and label edits of a finished chart that take effect in the browser:
// moving the title and the legend, rotating tick labels, replacing the
// tooltip data, and the clickable label pills that filter series.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "services/plot/html/page.h"

namespace tarn::apply {

// Each inserts one script (a configuration global and a fixed function)
// before the first `</body>` of the page and of every embedded page. The
// offsets add up over calls; an angle of 0 puts the labels back upright.
std::string apply_title_offset(std::string page, std::int64_t dx, std::int64_t dy);
std::string apply_legend_offset(std::string page, std::int64_t dx, std::int64_t dy);
std::string apply_x_labels_rotation(std::string page, std::int32_t degrees);
std::string apply_y_labels_rotation(std::string page, std::int32_t degrees);

// The tooltip data written in place of the page's: the array (images moved
// into a shared table `_hsImgs`, each slot pointing at its image by `imgIdx`)
// and the table, or the text itself with every `<` written \u003c when no slot
// has a text image or the text is JSON but not an array. Absent when the text
// is not JSON (the empty text included): the page keeps its data.
struct HoverData {
    std::string data;
    std::string images;  // empty: no table
};
bool hover_slots_data(std::string_view slots_json, HoverData& out);

// The page's first `var data=...;\n\n` replaced by the data of `slots_json`;
// the page unchanged without that marker, when that marker lies in a page
// embedded in a frame, or when the text is not JSON.
std::string apply_hover_slots(std::string page, std::string_view slots_json);

// The filter pills over the chart: on a 3D page, the page's own legend at
// `position`; on any other page, once, the pill script (custom labels with
// their colours, or the labels found in the browser).
std::string apply_show_labels(std::string page, std::string_view position, std::span<const std::string> labels,
                              std::span<const std::string> colors);
void apply_show_labels(html::Page& page, std::string_view position, std::span<const std::string> labels,
                       std::span<const std::string> colors);

}  // namespace tarn::apply
