// Pins: named points of a canvas that belong to a placed chart, given in the
// chart page's own pixels and stored where that page point is seen on the
// canvas (the page scaled uniformly into its frame, centred, turned about the
// frame's centre). Bars and scatter points get pins of their own, and links
// and callouts are drawn between and at pins. Every operation does nothing
// for an unknown chart reference or a missing pin.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/dashboard/canvas_core.h"

namespace tarn::dashboard {

// Where page point (lx, ly) of the chart placed as `p` lands on the canvas.
Pt map_to_canvas(const PlacedInfo& p, double lx, double ly);

// Stores the mapped point under the pin key of (ref, name).
void register_native_pin(Canvas& canvas, std::uint64_t ref, std::string_view name, double lx, double ly);
// The same with the point as fractions of the page's natural size.
void pin_frac(Canvas& canvas, std::uint64_t ref, std::string_view name, double fx, double fy);
std::optional<Pt> pin_xy(const Canvas& canvas, std::uint64_t ref, std::string_view name);

// The default plot rectangle of a bar chart page without `data-tw`.
struct BarLayout {
    bool has_groups = false;
    bool has_ylabel = false;
    bool has_xlabel = false;
};

// Pins on every bar of the chart's page ("bar:{idx}:top", "…:center",
// "…:bottom", "…:left", "…:right"), or, on a page without bars, on bars laid
// out from `values` in the plot rectangle ("bar:{i}:top", "…:center",
// "…:bottom"). Also records the page's natural size (chart_w, chart_h) and,
// when the page declares none, the default plot rectangle.
void attach_bar(Canvas& canvas, std::uint64_t ref, const std::vector<double>& values, double chart_w, double chart_h,
                const BarLayout& layout);

// Pins "point:{i}" (and the label, when given) on every (x, y) laid out in
// the plot rectangle over the data's ranges.
void attach_scatter(Canvas& canvas, std::uint64_t ref, const std::vector<double>& xs, const std::vector<double>& ys,
                    const std::vector<std::string>& labels, double chart_w, double chart_h, bool has_groups);

// How `connect` draws its curve.
struct LinkStyle {
    std::string color;
    double width = 1.5;
    double opacity = 0.8;
    double bend = 0.0;
    Layer layer = Layer::Fg;
    std::string name;
};

// A smooth path from one pin to another through the point `bend` times their
// distance off the middle; nothing when either pin is missing.
void connect(Canvas& canvas, std::uint64_t from_ref, std::string_view from_name, std::uint64_t to_ref,
             std::string_view to_name, const LinkStyle& style);

// An annotation anchored at a pin, its text offset by (offset_x, offset_y);
// `note` gives everything but the two points. Nothing when the pin is missing.
void annotate_at(Canvas& canvas, std::uint64_t ref, std::string_view pin_name, double offset_x, double offset_y,
                 El::Annotate note);

}  // namespace tarn::dashboard
