/*
 * Computes the stacked bands of a stackplot and writes its frame, x labels, band outlines and
 * legend. `prepare` fills the band edges and the y range, which `fraction`, `open_frame` and
 * `area_path` rely on, so it comes before them. Edges lie in flat arrays, series after series,
 * with point j of series k at k * n + j.
 */
#include "services/plot/statistical/stackplot/common.h"

#include <algorithm>
#include <cmath>

#include "kit/memory_guard.h"
#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/common/svg_ticks.h"

namespace tarn::stackplot::common {
namespace {

constexpr std::size_t LABEL_BYTES = 12;
constexpr std::size_t MOST_LABELS = 12;
constexpr std::size_t LEGEND_BYTES = 18;

// Adds in 64 bits before clamping, so extreme request sizes saturate instead of overflowing 32
// bits.
std::int32_t sum32(std::int64_t a, std::int64_t b) { return kit::clamp_i32(a + b); }

}  // namespace

// Points past a short series' end count 0, and so do negative values, so stacking a value does not
// pull the edge down.
double stack_value(const decimate::Series& series, std::size_t j) {
    // fmax, not std::max: NaN counts 0 as well.
    return j < series.values.size() ? std::fmax(series.values[j], 0.0) : 0.0;
}

std::optional<Prepared> empty_bands(const StackplotSpec& spec) {
    const std::size_t n = spec.labels.size();
    const std::size_t count = spec.series.size();
    if (n < 2 || count == 0) return std::nullopt;
    // Comes before the resizes so that an oversized request fails first. The saturating product
    // cannot wrap to a small number that would pass; the two doubles are a point's lower and upper
    // edge.
    kit::require_memory(kit::sat_mul_u64(n, count), 2 * sizeof(double) + PAGE_BYTES_PER_POINT);
    Prepared p;
    p.n_points = n;
    p.n_series = count;
    p.lower.resize(n * count);
    p.upper.resize(n * count);
    return p;
}

std::optional<Prepared> prepare(const StackplotSpec& spec, bool centered) {
    std::optional<Prepared> bands = empty_bands(spec);
    if (!bands) return std::nullopt;
    Prepared& p = *bands;
    const std::size_t n = p.n_points;
    const std::size_t count = p.n_series;
    for (std::size_t j = 0; j < n; ++j) {
        double base = 0;
        if (centered) {
            double total = 0;
            for (const decimate::Series& s : spec.series) total += stack_value(s, j);
            // Half the total goes below zero: values 2 and 4 give the edges -3, -1 and 3, where an
            // uncentred stack gives 0, 2 and 6.
            base = -0.5 * total;
        }
        for (std::size_t k = 0; k < count; ++k) {
            p.lower[k * n + j] = base;
            base += stack_value(spec.series[k], j);
            // The same value becomes the next series' lower edge, so neighbouring bands meet
            // without a gap.
            p.upper[k * n + j] = base;
        }
    }
    // Edges that are not numbers (infinite values added up) take no part.
    double lowest = 0;
    // Starting from 0 keeps zero inside the range; only centred stacks reach below it.
    for (double v : p.lower) {
        if (v < lowest) lowest = v;
    }
    double highest = -INFINITY;
    for (double v : p.upper) {
        if (v > highest) highest = v;
    }
    p.y_min = lowest;
    // A stack of nothing but zeros has no height, so its range becomes 0 to 1.
    p.y_max = highest > lowest ? highest : lowest + 1;
    return bands;
}

double fraction(const Prepared& prepared, double v) {
    // In a range of 0 to 20 the value 5 gives 0.25. The least divisor prevents division by zero,
    // and NaN becomes 0, the bottom of the plot.
    const double t = (v - prepared.y_min) / std::fmax(prepared.y_max - prepared.y_min, 1e-12);
    return std::isnan(t) ? 0.0 : t;
}

tarn::common::Frame open_frame(const StackplotSpec& spec, const Prepared& prepared) {
    const std::int32_t width = spec.width;
    const std::int32_t height = spec.height;
    // At the default 1100 by 480 the plot is 884 by 386; the rest is margin, including the
    // legend's column.
    const std::int32_t plot_width = sum32(width, -216);
    const std::int32_t plot_height = sum32(height, -94);
    const std::int32_t centre_x = sum32(LEFT, plot_width / 2);
    tarn::common::Frame frame = tarn::common::Frame::begin(
        spec.title, width, height, LEFT, TOP, plot_width, plot_height,
        tarn::common::page_reserve(kit::sat_mul_u64(prepared.n_points, prepared.n_series), PAGE_BYTES_PER_POINT, PAGE_FIXED_BYTES));
    std::string& page = frame.page;
    tarn::common::svg_open_rescalable(page, width, height, LEFT, TOP, plot_width, plot_height, kit::LAYOUT_PLOT);
    tarn::common::svg_title(page, spec.title, centre_x, 26);
    frame.y_grid_rc(spec.gridlines, prepared.y_min, prepared.y_max);
    tarn::common::svg_axis_lines(page, LEFT, TOP, plot_width, plot_height);
    tarn::common::svg_x_label(page, spec.x_label, centre_x, sum32(height, -4));
    tarn::common::svg_y_label(page, spec.y_label, 14, TOP, plot_height);
    return frame;
}

double point_step(const tarn::common::Frame& frame, const Prepared& prepared) {
    // n points span n - 1 gaps, which puts the last one on the right edge: 884 px and 5 points
    // give steps of 221.
    return static_cast<double>(frame.plot_width) / static_cast<double>(std::max<std::size_t>(prepared.n_points - 1, 1));
}

void x_labels_row(tarn::common::Frame& frame, const std::vector<std::string>& labels, double dx) {
    const std::size_t n = labels.size();
    // Rounded up so that at most 12 labels are written: 25 labels give step 3 and so 9 texts, at
    // 0, 3, ... 24.
    const std::size_t step = std::max<std::size_t>(1, (n + MOST_LABELS - 1) / MOST_LABELS);
    const std::int32_t y = sum32(sum32(frame.top, frame.plot_height), 14);
    std::string& page = frame.page;
    for (std::size_t i = 0; i < n; i += step) {
        page += "<text x=\"";
        kit::put_int(page, sum32(frame.left, kit::sat_i32(static_cast<double>(i) * dx)));
        page += "\" y=\"";
        kit::put_int(page, y);
        page +=
            "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"8\" fill=\"#6b7280\" "
            "class=\"tw-xt\">";
        kit::escape_xml(page, kit::utf8_cut(labels[i], LABEL_BYTES));
        page += "</text>";
    }
}

// The outline runs left to right along the upper edge, then back along the lower one, and closes;
// going back in reverse keeps it from crossing itself.
void area_path(std::string& out, const Prepared& prepared, std::size_t k, std::int32_t left, std::int32_t top,
               std::int32_t plot_height, double dx) {
    const std::size_t n = prepared.n_points;
    const auto point = [&](std::size_t j, double v) {
        // Holds two numbers and the comma between them, so a point is appended in one piece.
        char buf[2 * kit::F2_BYTES + 1];
        char* at = kit::write_f2(buf, static_cast<double>(j) * dx + left);
        *at++ = ',';
        // SVG y grows downward, hence 1 - fraction: y_max lands at `top`, y_min at `top +
        // plot_height`.
        at = kit::write_f2(at, top + (1 - fraction(prepared, v)) * plot_height);
        out.append(buf, static_cast<std::size_t>(at - buf));
    };
    out += 'M';
    for (std::size_t j = 0; j < n; ++j) {
        if (j > 0) out += 'L';
        point(j, prepared.high(k, j));
    }
    // The test comes before the decrement, so the unsigned j runs from n - 1 through 0 and then
    // stops.
    for (std::size_t j = n; j-- > 0;) {
        out += 'L';
        point(j, prepared.low(k, j));
    }
    out += 'Z';
}

void legend(std::string& page, const StackplotSpec& spec, std::int32_t top) {
    const tarn::common::LegendRoom room{static_cast<double>(sum32(spec.width, -146)),
                                        static_cast<double>(sum32(top, 6)), spec.width - 4.0, spec.height - 8.0, 18,
                                        LEGEND_BYTES};
    // Entry i takes its name and its palette colour by series index; the name is a view into
    // `spec`, which outlives the call.
    tarn::common::svg_legend_column(
        page, spec.series.size(), room, [&](std::size_t i) { return std::string_view(spec.series[i].name); },
        [&](std::size_t i) { return tarn::common::palette_color(spec.palette, i); });
}

}  // namespace tarn::stackplot::common
