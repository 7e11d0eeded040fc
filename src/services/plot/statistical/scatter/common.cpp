/*
 * Supplies the steps the scatter drawings share. A drawing counts its points, gathers extents,
 * pads them into a scale and opens the plot, which writes the surroundings of the points; it then
 * appends its marks to the frame's page and closes the plot. Ticks and points use the same scale,
 * so they agree. Pixel positions go through wrapping and saturating helpers, so extreme sizes or
 * values do not overflow a signed integer.
 */
#include "services/plot/statistical/scatter/common.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/padded_range.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_ticks.h"

namespace tarn::scatter {

// The shorter list sets the limit, so both may be indexed below this count without a check.
std::size_t point_count(const ScatterSpec& s) { return std::min(s.x.size(), s.y.size()); }

void pad_range(const Extent& e, double fraction, double& origin, double& span) {
    // The 1e-9 floor is there for equal bounds, whose zero range would otherwise leave no pad and
    // a zero divisor in the pixel formulas.
    const common::PaddedRange r = common::padded_range(e.lo, e.hi, 1e-9, fraction);
    origin = r.lo;
    span = r.span;
}

void put_key_name(std::string& out, std::string_view name, double room) {
    constexpr double KEY_NAME_PX = 11;
    if (!common::name_overruns(name, room, KEY_NAME_PX)) {
        kit::escape_xml(out, name);
        return;
    }
    common::put_shortened_name(out, common::fit_legend_name(name, name.size(), room, KEY_NAME_PX).name, name);
}

// For x values from 0 to 10 the pad is 0.6, hence origin -0.6 and span 11.2.
Scale padded_scale(const Extent& x, const Extent& y) {
    Scale s;
    pad_range(x, 0.06, s.x0, s.xspan);
    pad_range(y, 0.08, s.y0, s.yspan);
    return s;
}

void point_extents(const ScatterSpec& s, std::size_t n, Extent& x, Extent& y) {
    for (std::size_t i = 0; i < n; ++i) {
        x.add(s.x[i]);
        y.add(s.y[i]);
    }
}

std::int32_t Plot::bottom() const { return kit::wrap_add(frame.top, frame.plot_height); }

std::int32_t Plot::px(double x) const {
    return kit::wrap_add(frame.left, kit::sat_i32(frame.plot_width * ((x - scale.x0) / scale.xspan)));
}

// Screen y grows downwards, so the offset is taken up from the bottom edge.
std::int32_t Plot::py(double y) const {
    return kit::wrap_sub(bottom(), kit::sat_i32(frame.plot_height * ((y - scale.y0) / scale.yspan)));
}

// Multiplying first can differ from px in the last bits of the double, enough to move a mark by a
// pixel, so the two forms are not interchangeable.
std::int32_t Plot::px_scaled(double x) const {
    return kit::wrap_add(frame.left, kit::sat_i32(frame.plot_width * (x - scale.x0) / scale.xspan));
}

std::int32_t Plot::py_scaled(double y) const {
    return kit::wrap_sub(bottom(), kit::sat_i32(frame.plot_height * (y - scale.y0) / scale.yspan));
}

Plot open_plot(const ScatterSpec& s, std::int32_t plot_width, const Scale& scale, std::size_t reserve,
               bool y_ticks_first) {
    // The 90 is 38 above the plot and 52 below it, where the tick texts and the axis title go.
    const std::int32_t ph = kit::wrap_sub(s.height, 90);
    Plot p{common::Frame::begin(s.title, s.width, s.height, PLOT_LEFT, PLOT_TOP, plot_width, ph, reserve), scale};
    std::string& out = p.frame.page;
    const std::int32_t left = PLOT_LEFT;
    const std::int32_t top = PLOT_TOP;
    const std::int32_t bottom = p.bottom();
    common::svg_open_rescalable(out, s.width, s.height, left, top, plot_width, ph, kit::LAYOUT_POINTS);
    common::svg_title(out, s.title, kit::wrap_add(left, plot_width / 2), 26);

    const auto x_ticks = [&] {
        const kit::TickForm form = common::x_tick_form(scale.x0, scale.x0 + scale.xspan, 6);
        for (int i = 0; i <= 6; ++i) {
            const double t = i / 6.0;
            const std::int32_t x = kit::wrap_add(left, kit::sat_i32(plot_width * t));
            if (i > 0) common::svg_vgrid_vis(out, x, top, bottom, s.gridlines);
            common::svg_tick_x(out, x, kit::wrap_add(bottom, 14), scale.x0 + t * scale.xspan, form);
        }
    };
    const auto y_ticks = [&] {
        const kit::TickForm form = common::y_tick_form(scale.y0, scale.y0 + scale.yspan, 5);
        for (int i = 0; i <= 5; ++i) {
            const double t = i / 5.0;
            // Ticks climb from the bottom: at height 520 the plot is 430 high, and i = 1 lands at
            // 38 + 344 = 382.
            const std::int32_t y = kit::wrap_add(top, kit::sat_i32(ph * (1 - t)));
            if (i > 0) common::svg_hgrid_vis(out, left, kit::wrap_add(left, plot_width), y, s.gridlines);
            common::svg_tick_y(out, left - 4, kit::wrap_add(y, 4), scale.y0 + t * scale.yspan, form);
        }
    };
    if (y_ticks_first) {
        y_ticks();
        x_ticks();
    } else {
        x_ticks();
        y_ticks();
    }
    common::svg_axis_lines(out, left, top, plot_width, ph);
    common::svg_x_label(out, s.x_label, kit::wrap_add(left, plot_width / 2), kit::wrap_sub(s.height, 4));
    common::svg_y_label(out, s.y_label, 14, top, ph);
    return p;
}

// Consumes the frame, so a reference to its page must not be used after this call.
std::string close_plot(Plot&& plot, const std::vector<hover::HoverSlot>& slots) {
    return std::move(plot.frame).html(slots.empty() ? std::string("[]") : hover::slots_to_json(slots));
}

// The names are views into `texts`, which must outlive the result. For the texts b, empty, a, b
// the names are b, a and the positions 0, 0, 1, 0.
GroupList group_list(std::span<const std::string> texts, std::size_t n) {
    GroupList g;
    g.of_point.assign(n, 0);
    // The map only finds a group; the list keeps the order of first appearance.
    std::unordered_map<std::string_view, std::size_t> index;
    const std::size_t m = std::min(n, texts.size());
    for (std::size_t i = 0; i < m; ++i) {
        const std::string_view t = texts[i];
        if (t.empty()) continue;
        // The size is read before the name is appended, so a new text gets the position it is
        // about to take.
        const auto [it, added] = index.try_emplace(t, g.names.size());
        if (added) g.names.push_back(t);
        g.of_point[i] = it->second;
    }
    return g;
}

// The group stays open after the marker too: the caller writes its end tag.
void open_point(std::string& out, std::size_t i) {
    out += "<g data-idx=\"";
    kit::put_uint(out, i);
    out += '"';
}

void attr_f2(std::string& out, std::string_view name, double value) {
    out += ' ';
    out += name;
    out += "=\"";
    kit::put_f2(out, value);
    out += '"';
}

void attr_text(std::string& out, std::string_view name, std::string_view text) {
    out += ' ';
    out += name;
    out += "=\"";
    kit::escape_xml(out, text);
    out += '"';
}

std::uint32_t palette_colour(const ScatterSpec& s, std::size_t k) { return common::palette_color(s.palette, k); }

}  // namespace tarn::scatter
