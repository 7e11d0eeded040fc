/*
 * Draws each line as a closed area without an outline, followed by a polyline along the area's top
 * edge. Two buffers of pixel rows carry the state: top holds the edge of the current series, lower
 * that of the one before, and they are swapped after each series. Stacking therefore depends on
 * the series being handled in order.
 */
#include "services/plot/statistical/line/filled.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/statistical/line/plot_frame.h"

namespace tarn::line::filled {
namespace {

// The opacity as a truncated percentage, 0 to 100 (0.29 gives 28: its
// product with 100 lies just below 29).
std::uint64_t opacity_percent(double opacity) {
    // NaN is handled apart because clamp would pass it through, and converting it to an integer is
    // undefined.
    const double clamped = std::isnan(opacity) ? 0.0 : std::clamp(opacity, 0.0, 1.0);
    return static_cast<std::uint64_t>(clamped * 100.0);
}

}  // namespace

std::string render(const LineSpec& spec) {
    const bool series_mode = in_series_mode(spec);
    std::optional<PlotFrame> plot = open_plot(spec, series_mode, 120);
    if (!plot) return {};
    std::string& page = plot->frame.page;
    const std::size_t n = plot->n;

    std::string opacity;
    kit::put_hundredths(opacity, opacity_percent(spec.fill_opacity));
    const std::string stroke = kit::fmt_f2(spec.stroke_width);
    const std::int32_t baseline = plot->y(0.0);
    const double ph = static_cast<double>(plot->frame.plot_height);

    const std::vector<std::span<const double>> lines = drawn_lines(spec, series_mode);
    // Starts at the row of the value 0, which is what the first stacked series stands on.
    std::vector<std::int32_t> lower(n, baseline);
    std::vector<std::int32_t> top(n);
    for (std::size_t j = 0; j < lines.size(); ++j) {
        // The first series stands on the baseline at its own height; each
        // further one is lifted by its value's height onto the one before.
        const bool lifted = spec.stack_fill && j > 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double v = value_at(lines[j], i);
            // Pixel rows grow downwards, so lifting is a subtraction: with a plot height of 400, a
            // range of 50 and a value of 10, the edge lies 80 pixels above the lower one. A
            // negative value moves it down instead.
            top[i] = lifted ? kit::wrap_sub(lower[i], kit::sat_i32(ph * v / plot->range)) : plot->y(v);
        }
        const std::string colour = kit::hex_color(line_colour(spec, series_mode, j));
        const bool on_lower = spec.stack_fill;

        page += "<path";
        put_series(page, *plot, j);
        page += " fill=\"";
        page += colour;
        page += "\" fill-opacity=\"";
        page += opacity;
        // The outline starts on the lower edge, follows the top edge to the right, and returns
        // along the lower edge before Z closes it.
        page += "\" stroke=\"none\" d=\"M 56 ";
        kit::put_int(page, on_lower ? lower[0] : baseline);
        for (std::size_t i = 0; i < n; ++i) {
            page += " L ";
            kit::put_int(page, plot->x(i));
            page += ' ';
            kit::put_int(page, top[i]);
        }
        // The test comes before the decrement, so the body sees n - 1 down to 0 and the unsigned
        // index never wraps inside it.
        for (std::size_t i = n; i-- > 0;) {
            page += " L ";
            kit::put_int(page, plot->x(i));
            page += ' ';
            kit::put_int(page, on_lower ? lower[i] : baseline);
        }
        page += " Z\"/>";

        page += "<polyline data-idx=\"";
        kit::put_uint(page, j);
        page += '"';
        put_series(page, *plot, j);
        put_line_values(page, lines[j], n);
        page += " fill=\"none\" stroke=\"";
        page += colour;
        page += "\" stroke-width=\"";
        page += stroke;
        page += "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" points=\"";
        for (std::size_t i = 0; i < n; ++i) {
            if (i > 0) page += ' ';
            kit::put_int(page, plot->x(i));
            page += ',';
            kit::put_int(page, top[i]);
        }
        page += "\"/>";
        // The edge just drawn becomes the floor of the next series, and the old buffer is fully
        // overwritten by the next pass. Without stack_fill the lower buffer is not read.
        lower.swap(top);
    }
    return close_plot(std::move(*plot), spec, true);
}

}  // namespace tarn::line::filled
