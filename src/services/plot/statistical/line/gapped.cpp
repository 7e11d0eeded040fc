/*
 * Splits each line into unbroken runs and draws a polyline for each run, so a gap stays empty
 * instead of being bridged. Markers come from a separate pass over the finite values, not from the
 * runs. All pieces of a line share its index and colour.
 */
#include "services/plot/statistical/line/gapped.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "services/plot/statistical/line/plot_frame.h"

namespace tarn::line::gapped {

// For 12, 19, 15, 22, 86, 79, 18, 24 and a threshold of 30, the jumps of 64 and 61 break the line,
// giving (0,4), (4,6) and (6,8).
std::vector<std::pair<std::size_t, std::size_t>> runs(std::span<const double> values, double threshold) {
    const bool limited = std::isfinite(threshold);
    std::vector<std::pair<std::size_t, std::size_t>> out;
    const std::size_t m = values.size();
    std::size_t k = 0;
    while (k < m) {
        // Starting one past k means a value that is not finite is stepped over alone, and the
        // outer loop advances on every turn.
        std::size_t e = k + 1;
        const bool starts = std::isfinite(values[k]);
        if (starts) {
            // A difference that overflows to infinity is above any threshold.
            while (e < m && std::isfinite(values[e]) &&
                   (!limited || std::fabs(values[e] - values[e - 1]) <= threshold)) {
                ++e;
            }
        }
        // A run of one point is dropped, since a polyline needs two points to show a stroke.
        if (starts && e - k >= 2) out.emplace_back(k, e);
        // The value that ended the run is examined again as a possible start, so the 86 after a
        // jump opens the next run.
        k = e;
    }
    return out;
}

std::string render(const LineSpec& spec) {
    const bool series_mode = in_series_mode(spec);
    std::optional<PlotFrame> plot = open_plot(spec, series_mode, 100);
    if (!plot) return {};
    std::string& page = plot->frame.page;
    const std::size_t n = plot->n;

    const std::string stroke = kit::fmt_f2(spec.stroke_width);
    const std::vector<std::span<const double>> lines = drawn_lines(spec, series_mode);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Cut to the plotted count and to the line's own length, so a short series simply ends
        // early and line[j] stays in range below.
        const std::span<const double> line = lines[i].first(std::min(n, lines[i].size()));
        const std::string colour = kit::hex_color(line_colour(spec, series_mode, i));
        bool first_run = true;
        for (const auto& [start, end] : runs(line, spec.gap_threshold)) {
            page += "<polyline data-idx=\"";
            kit::put_uint(page, i);
            page += '"';
            // The line's values once, on its first piece.
            if (first_run) put_line_values(page, line, n);
            first_run = false;
            page += " fill=\"none\" stroke=\"";
            page += colour;
            page += "\" stroke-width=\"";
            page += stroke;
            page += "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" points=\"";
            for (std::size_t j = start; j < end; ++j) {
                if (j > start) page += ' ';
                kit::put_int(page, plot->x(j));
                page += ',';
                kit::put_int(page, plot->y(line[j]));
            }
            page += '"';
            put_series(page, *plot, i);
            page += "/>";
        }
        if (!spec.show_points) continue;
        // Covers points that belong to no run as well: 5, NaN, 7, NaN, 9 yields no polyline but
        // three circles.
        for (std::size_t j = 0; j < line.size(); ++j) {
            if (!std::isfinite(line[j])) continue;
            page += "<circle";
            put_series(page, *plot, i);
            page += " cx=\"";
            kit::put_int(page, plot->x(j));
            page += "\" cy=\"";
            kit::put_int(page, plot->y(line[j]));
            page += "\" r=\"";
            kit::put_int(page, spec.marker_size);
            page += "\" fill=\"";
            page += colour;
            page += "\" stroke=\"#fff\" stroke-width=\"1\"/>";
        }
    }
    return close_plot(std::move(*plot), spec, true);
}

}  // namespace tarn::line::gapped
