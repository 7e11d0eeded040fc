/*
 * Works out the data window of a hexbin page and writes the page up to the point where the cells
 * begin. The window comes first, the frame is opened with it, and cells are then appended to the
 * same page, between the two clip calls if they must stay inside the plot. The page is handed back
 * unfinished, inside the frame.
 */
#include "services/plot/statistical/hexbin/axes_frame.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "services/plot/statistical/common/extent.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_ticks.h"

namespace tarn::hexbin::common {

DataBox padded_box(const HexbinSpec& spec) {
    const std::size_t n = spec.point_count();
    const auto [xlo, xhi] = extent(spec.x, n);
    const auto [ylo, yhi] = extent(spec.y, n);
    // Values all equal along an axis stand in the middle of the unit around them.
    const auto pad = [](double lo, double hi) {
        // A range of 0 to 200 is padded by 10 on each side, giving -10 to 210. Equal finite values
        // take the helper's half width instead of the 5 % rule.
        return lo == hi && std::isfinite(lo) ? tarn::common::equal_values_half(lo) : std::max(hi - lo, 1e-9) * 0.05;
    };
    const double xpad = pad(xlo, xhi);
    const double ypad = pad(ylo, yhi);
    return {xlo - xpad, xhi + xpad, ylo - ypad, yhi + ypad};
}

// Pass the same box to `prepare`, which places points by the same linear mapping; another window
// would put cells beside the wrong tick values.
tarn::common::Frame open_axes_frame(const HexbinSpec& spec, const DataBox& box, std::int32_t left, std::int32_t top,
                                    std::int32_t plot_width, std::int32_t plot_height) {
    const std::size_t reserve = tarn::common::page_reserve(spec.x.size(), 48, 22192);
    tarn::common::Frame frame =
        tarn::common::Frame::begin(spec.title, spec.width, spec.height, left, top, plot_width, plot_height, reserve);
    std::string& out = frame.page;
    tarn::common::svg_open_rescalable(out, spec.width, spec.height, left, top, plot_width, plot_height,
                                      kit::LAYOUT_PLOT);
    tarn::common::svg_title(out, spec.title, kit::wrap_add(left, plot_width / 2), 26);
    const std::int32_t bottom = kit::wrap_add(top, plot_height);
    // The 6 is the number of intervals in the loop below; change both together.
    const kit::TickForm x_form = tarn::common::x_tick_form(box.x0, box.x1, 6);
    for (int i = 0; i <= 6; ++i) {
        const double t = i / 6.0;
        // With left 60 and plot width 600, i = 3 gives pixel 360, labelled with the middle of the
        // window.
        const std::int32_t px = kit::wrap_add(left, kit::sat_i32(plot_width * t));
        if (i > 0) tarn::common::svg_vgrid_vis(out, px, top, bottom, spec.gridlines);
        tarn::common::svg_tick_x(out, px, kit::wrap_add(bottom, 14), box.x0 + t * (box.x1 - box.x0), x_form);
    }
    const kit::TickForm y_form = tarn::common::y_tick_form(box.y0, box.y1, 5);
    for (int i = 0; i <= 5; ++i) {
        const double t = i / 5.0;
        // Turned over by 1 - t since pixels count downward: with top 40 and height 300, the lowest
        // value stands at 340 and the highest at 40.
        const std::int32_t py = kit::wrap_add(top, kit::sat_i32(plot_height * (1 - t)));
        if (i > 0) tarn::common::svg_hgrid_vis(out, left, kit::wrap_add(left, plot_width), py, spec.gridlines);
        tarn::common::svg_tick_y(out, kit::wrap_sub(left, 4), kit::wrap_add(py, 4), box.y0 + t * (box.y1 - box.y0),
                                 y_form);
    }
    tarn::common::svg_axis_lines(out, left, top, plot_width, plot_height);
    tarn::common::svg_x_label(out, spec.x_label, kit::wrap_add(left, plot_width / 2), kit::wrap_sub(spec.height, 4));
    tarn::common::svg_y_label(out, spec.y_label, 14, top, plot_height);
    return frame;
}

// The id is fixed, so open this once per page, after the axes, which must stay unclipped. Negative
// sizes are held to 0 because SVG does not allow them on a rect.
void open_plot_clip(tarn::common::Frame& frame) {
    std::string& out = frame.page;
    out += "<clipPath id=\"twhexplot\"><rect x=\"";
    kit::put_int(out, frame.left);
    out += "\" y=\"";
    kit::put_int(out, frame.top);
    out += "\" width=\"";
    kit::put_int(out, std::max(frame.plot_width, 0));
    out += "\" height=\"";
    kit::put_int(out, std::max(frame.plot_height, 0));
    out += "\"/></clipPath><g clip-path=\"url(#twhexplot)\">";
}

// Call it after the last cell; anything appended earlier is still cut at the plot box.
void close_plot_clip(tarn::common::Frame& frame) { frame.page += "</g>"; }

}  // namespace tarn::hexbin::common
