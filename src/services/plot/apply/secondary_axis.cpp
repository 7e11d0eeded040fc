/*
 * Writes a data series into a page as one script element: first the settings object on window,
 * then the fixed drawing code, so the data is set before that code runs. The number writers turn
 * the values into script literals, and overlay::put places the result.
 */
#include "services/plot/apply/secondary_axis.h"

#include <cmath>
#include <utility>

#include "kit/page_values.h"
#include "services/plot/apply/overlay_kit.h"
#include "services/plot/html/page_edit.h"

namespace tarn::apply {

namespace {

#include "services/plot/apply/scripts/secondary_axis_js.inc"

constexpr std::string_view DEFAULT_COLOR = "#f59e0b";

}  // namespace

void put_script_num(std::string& out, double v) {
    if (std::isinf(v)) out += v > 0 ? "Infinity" : "-Infinity";
    else kit::put_num(out, v);  // NaN is written "NaN" there
}

void put_script_nums(std::string& out, std::span<const double> values) {
    out += '[';
    for (std::size_t k = 0; k < values.size(); ++k) {
        // The comma goes before each value but the first, so an empty span gives "[]".
        if (k != 0) out += ',';
        put_script_num(out, values[k]);
    }
    out += ']';
}

std::string apply_secondary_y(std::string page, std::span<const double> values, std::optional<std::string_view> color,
                              std::optional<std::string_view> label) {
    std::string fragment = "<script>window.__tw_sec_y__={v:";
    put_script_nums(fragment, values);
    fragment += ",c:";
    kit::put_script_str(fragment, color.value_or(DEFAULT_COLOR));
    fragment += ",l:";
    if (label) kit::put_script_str(fragment, *label);
    else fragment += "null";
    // Tells a colour the caller chose from the default, even when both are the same text.
    fragment += color ? ",own:true};" : ",own:false};";
    fragment += SECONDARY_AXIS_JS;
    fragment += "</script>";
    // The overlay kit inks the axis's texts.
    return overlay::put(std::move(page), fragment);
}

}  // namespace tarn::apply
