/*
 * Draws one curve and its optional markers between open_plot and close_plot. Passing false for
 * series mode at each step keeps the geometry, the colour and the labels on the single series,
 * even when the request also carries series.
 */
#include "services/plot/statistical/line/spline.h"

#include <vector>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/curves.h"
#include "services/plot/statistical/line/plot_frame.h"

namespace tarn::line::spline {

std::string render(const LineSpec& spec) {
    std::optional<PlotFrame> plot = open_plot(spec, false, 100);
    if (!plot) return {};
    std::string& page = plot->frame.page;

    // One pass into one array, shared by the curve and the markers.
    std::vector<common::CurvePoint> points;
    // plot->n does not exceed the number of values or labels, so values[i] is in range.
    points.reserve(plot->n);
    for (std::size_t i = 0; i < plot->n; ++i) points.emplace_back(plot->x(i), plot->y(spec.values[i]));

    const std::string colour = kit::hex_color(line_colour(spec, false, 0));
    page += "<path data-idx=\"0\"";
    put_line_values(page, spec.values, plot->n);
    page += " fill=\"none\" stroke=\"";
    page += colour;
    page += "\" stroke-width=\"";
    kit::put_f2(page, spec.stroke_width);
    page += "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" d=\"";
    common::catmull_rom_path(page, points, spec.spline_tension);
    page += "\"/>";

    // The circles follow the path because SVG paints in document order, which puts the markers on
    // top of the curve.
    if (spec.show_points) {
        for (const common::CurvePoint& p : points) {
            page += "<circle cx=\"";
            kit::put_int(page, p.first);
            page += "\" cy=\"";
            kit::put_int(page, p.second);
            page += "\" r=\"";
            kit::put_int(page, spec.marker_size);
            page += "\" fill=\"";
            page += colour;
            page += "\" stroke=\"#fff\" stroke-width=\"1\"/>";
        }
    }
    return close_plot(std::move(*plot), spec, false);
}

}  // namespace tarn::line::spline
