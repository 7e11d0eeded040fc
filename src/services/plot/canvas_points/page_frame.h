// The pieces every canvas page shares: the plot box in its script header, the
// element handles of its script, and the guards that keep scales finite.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarn::canvas_points {

// Left and top edge of the plot box on every canvas page.
inline constexpr std::int64_t PLOT_LEFT = 56;
inline constexpr std::int64_t PLOT_TOP = 36;

// A range that is not above `floor` (zero, negative, NaN, or -inf for an empty
// list) is taken as `floor`, so that scales stay finite.
inline double range_at_least(double range, double floor) { return range > floor ? range : floor; }

// A plot side from a canvas side: what the margins leave, at least 10 pixels.
// In 64 bits, so no size can overflow.
inline std::int64_t plot_side(std::int32_t canvas, std::int64_t margins) {
    const std::int64_t side = std::int64_t{canvas} - margins;
    return side > 10 ? side : 10;
}

// The markup of a canvas page: a frame `div` holding the canvas "twcv{id}"
// and the empty tooltip "twtip{id}" placed over it, each with its own end tag
// (a canvas written as "<canvas/>" would swallow the tooltip).
struct CanvasMarkup {
    std::optional<std::string_view> aria_label;  // role "img" and this label, when given (escaped here)
    std::string_view canvas_style;
    std::string_view tip_fade;  // duration of the tooltip's fade, such as ".15s"
    std::string_view data;      // attributes written into the canvas tag as they stand (" data-…=…"), or none
};
void put_canvas_markup(std::string& page, std::uint64_t id, std::int32_t width, std::int32_t height,
                       const CanvasMarkup& m);
// The same markup in two parts, for a page that writes the canvas tag's own
// attributes (`data`) straight into the page between them.
void put_canvas_open(std::string& page, std::uint64_t id, std::optional<std::string_view> aria_label);
void put_canvas_close(std::string& page, std::uint64_t id, std::int32_t width, std::int32_t height,
                      const CanvasMarkup& m);

// The attributes of a canvas whose data the overlays read (overlay_kit.js:
// canvasLayer), ` data-tw="56,36,{pw},{ph}" data-tw-layout="canvas"
// data-vr="{lo},{hi}"`: its plot box (kit::put_plot_box), that its marks are
// drawn into the canvas, and its value range bottom to top, the range as
// exact numbers.
void put_overlay_attrs(std::string& page, std::int64_t pw, std::int64_t ph, double lo, double hi);

// The decimals the labels of an axis over data spanning `range` take below
// 1000, its ticks standing at fifths of it: two, or more where two would write
// neighbouring ticks alike (kit::decimals_apart); two where the data has no
// spread (every tick names the one value).
int axis_decimals(double range);

// A number of a canvas page's script header that its tick labels are made
// from: in the two-decimal form on an axis whose labels take two decimals
// (`decimals`, from axis_decimals), else in its exact form, which the finer
// labels need.
void put_scale_number(std::string& page, double v, int decimals);

// ` data-td="{decimals}"` where an axis's labels take more than two decimals
// (the overlays write values in the same form), else nothing.
void put_decimals_attr(std::string& page, int decimals);

// `var cv=...,ctx=...;var tip=...;`: the canvas "twcv{id}", its 2D context and
// the tooltip "twtip{id}".
void put_canvas_handles(std::string& page, std::uint64_t id);

// The start of the script's header statement,
// `var pL=56,pT=36,pW={pw},pH={ph},W={width},H={height}`; the caller goes on
// with its own names and ends the statement.
void put_plot_header(std::string& page, std::int64_t pw, std::int64_t ph, std::int32_t width, std::int32_t height);

}  // namespace tarn::canvas_points
