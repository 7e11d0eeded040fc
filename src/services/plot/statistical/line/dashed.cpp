/*
 * Appends one polyline per line to the page that open_plot began, through every point and without
 * markers, and has close_plot complete it. The stroke width is common to all lines, and so is a
 * dash pattern given by the request; otherwise the pattern follows from the line's position.
 */
#include "services/plot/statistical/line/dashed.h"

#include <string_view>
#include <vector>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/line/plot_frame.h"

namespace tarn::line::dashed {
namespace {

// The patterns taken in turn when none is given ("auto" or empty).
constexpr std::string_view DASHES[] = {"8,4", "2,3", "10,3,2,3", "6,2", "1,3"};

}  // namespace

std::string render(const LineSpec& spec) {
    const bool series_mode = in_series_mode(spec);
    std::optional<PlotFrame> plot = open_plot(spec, series_mode, 100);
    if (!plot) return {};
    std::string& page = plot->frame.page;

    const bool rotate = spec.dash_pattern.empty() || spec.dash_pattern == "auto";
    // The request's pattern is free text placed inside an attribute, so it is escaped, once for
    // all lines. The string lives outside the loop because the view taken of it below must stay
    // valid.
    const std::string given = rotate ? std::string() : kit::escape_xml(spec.dash_pattern);
    const std::string stroke = kit::fmt_f2(spec.stroke_width);
    const std::vector<std::span<const double>> lines = drawn_lines(spec, series_mode);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        page += "<polyline data-idx=\"";
        kit::put_uint(page, i);
        page += '"';
        put_series(page, *plot, i);
        put_line_values(page, lines[i], plot->n);
        page += " fill=\"none\" stroke=\"";
        kit::put_hex_color(page, line_colour(spec, series_mode, i));
        page += "\" stroke-width=\"";
        page += stroke;
        page += "\" stroke-dasharray=\"";
        // The index wraps around the table: the sixth line (i = 5) takes "8,4" again, like the
        // first.
        page += rotate ? DASHES[i % std::size(DASHES)] : std::string_view(given);
        page += "\" stroke-linecap=\"round\" points=\"";
        for (std::size_t j = 0; j < plot->n; ++j) {
            if (j > 0) page += ' ';
            kit::put_int(page, plot->x(j));
            page += ',';
            kit::put_int(page, plot->y(value_at(lines[i], j)));
        }
        page += "\"/>";
    }
    return close_plot(std::move(*plot), spec, true);
}

}  // namespace tarn::line::dashed
