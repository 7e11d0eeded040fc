/*
 * Draws each line as one SVG polyline through all its points and then, with show_points, circles
 * over it in the same colour. The frame and the scale come from open_plot, the loop appends to the
 * frame's page text, and close_plot takes the plot over to complete the page.
 */
#include "services/plot/statistical/line/connected_scatter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/statistical/line/plot_frame.h"

namespace tarn::line::connected_scatter {
namespace {

constexpr double MOST_MARKERS = 400.0;
constexpr std::int32_t SMALLEST_RADIUS = 5;
constexpr std::int32_t OWN_RADIUS_FROM = 6;

}  // namespace

std::string render(const LineSpec& spec) {
    const bool series_mode = in_series_mode(spec);
    std::optional<PlotFrame> plot = open_plot(spec, series_mode, 140);
    if (!plot) return {};
    // Refers to the text inside the plot, so it must not be used once the plot is moved into
    // close_plot.
    std::string& page = plot->frame.page;
    const std::size_t n = plot->n;

    const std::string stroke = kit::fmt_f2(spec.stroke_width);
    // Sizes below 6 are drawn with radius 5, so the default size of 4 gives 5, while 8 stays 8.
    const std::int32_t radius = spec.marker_size >= OWN_RADIUS_FROM ? spec.marker_size : SMALLEST_RADIUS;
    // Rounded up so the cap holds: 400 points give stride 1, 401 give 2 (201 markers), 1000 give 3
    // (334 markers). The lower bound of 1 keeps the marker loop advancing.
    const std::size_t stride =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(static_cast<double>(n) / MOST_MARKERS)));
    const std::vector<std::span<const double>> lines = drawn_lines(spec, series_mode);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string colour = kit::hex_color(line_colour(spec, series_mode, i));
        page += "<polyline data-idx=\"";
        kit::put_uint(page, i);
        page += '"';
        put_series(page, *plot, i);
        put_line_values(page, lines[i], n);
        page += " fill=\"none\" stroke=\"";
        page += colour;
        page += "\" stroke-width=\"";
        page += stroke;
        page += "\" stroke-opacity=\"0.7\" stroke-linecap=\"round\" stroke-linejoin=\"round\" points=\"";
        for (std::size_t j = 0; j < n; ++j) {
            if (j > 0) page += ' ';
            kit::put_int(page, plot->x(j));
            page += ',';
            kit::put_int(page, plot->y(value_at(lines[i], j)));
        }
        page += "\"/>";
        if (!spec.show_points) continue;
        // Only the markers are thinned. The last point gets one only when n - 1 is a multiple of
        // the stride.
        for (std::size_t j = 0; j < n; j += stride) {
            page += "<circle";
            put_series(page, *plot, i);
            page += " cx=\"";
            kit::put_int(page, plot->x(j));
            page += "\" cy=\"";
            kit::put_int(page, plot->y(value_at(lines[i], j)));
            page += "\" r=\"";
            kit::put_int(page, radius);
            page += "\" fill=\"";
            page += colour;
            page += "\" stroke=\"#fff\" stroke-width=\"1.5\"/>";
        }
    }
    return close_plot(std::move(*plot), spec, true);
}

}  // namespace tarn::line::connected_scatter
