/*
 * Draws bars of probability density with a smooth density curve over them. render bins the values,
 * turns the counts into densities, and has density_curve sample the raw values over the range of
 * the same edges. Bars and curve are then scaled by one common maximum, which keeps them
 * comparable by eye. The page text grows inside the frame in paint order, with the curve after the
 * bars so that it lies on top, and is moved out at the end.
 */
#include "services/plot/statistical/histogram/normalized.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "core/worker_pool.h"
#include "kit/numfmt.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/histogram/common.h"

namespace tarn::histogram::normalized {
namespace {

// render takes 76 off the width and 82 off the height, so these offsets leave 20 pixels free on
// the right and 46 below for the labels.
constexpr std::int32_t LEFT = 56;
constexpr std::int32_t TOP = 36;
constexpr double SQRT_2PI = 2.5066282746310002;
// Lower limit for the deviation, the bandwidth and the top of the scale, so that no division by
// them meets zero.
constexpr double TINY = 1e-9;
}  // namespace

// Works in passes over the values: one for the mean, one for the deviation, then one for each
// curve point. NaN is skipped in each pass, and with no other value the result is all zeros.
std::array<double, CURVE_POINTS> density_curve(std::span<const double> values, double lo, double hi,
                                               std::size_t parallel_from) {
    double sum = 0.0;
    std::size_t count = 0;
    for (double v : values) {
        if (std::isnan(v)) continue;
        sum += v;
        ++count;
    }
    std::array<double, CURVE_POINTS> k{};
    if (count == 0) return k;
    const double big_n = static_cast<double>(count);
    const double mean = sum / big_n;
    double spread = 0.0;
    for (double v : values) {
        if (!std::isnan(v)) spread += (v - mean) * (v - mean);
    }
    const double sigma = std::sqrt(spread / big_n);
    // Rule-of-thumb bandwidth, 1.06 * sigma * n^(-1/5). With 32 values and sigma 2 it is 0.5 * 2 *
    // 1.06 = 1.06. Equal values give sigma 0, and the two floors then keep h at 1e-9 or slightly
    // above instead of 0.
    const double h = std::max(std::pow(big_n, -0.2) * (std::max(sigma, TINY) * 1.06), TINY);
    const double inv_h = 1.0 / h;
    // Dividing by the count as well as by the kernel's own area makes the full curve enclose an
    // area of 1, the same as the bars.
    const double scale = 1.0 / (h * SQRT_2PI * big_n);

    auto point = [&](std::size_t j) {
        // 95 is CURVE_POINTS - 1, so the first point falls on lo and the last on hi. From 10 to 29
        // the points lie 0.2 apart. This must change together with CURVE_POINTS.
        const double x = static_cast<double>(j) * (hi - lo) / 95.0 + lo;
        double s = 0.0;
        for (double v : values) {
            if (std::isnan(v)) continue;
            const double u = (x - v) * inv_h;
            s += std::exp(-0.5 * (u * u));
        }
        k[j] = scale * s;
    };
    // With the default limit, 10,416 values (999,936 terms) stay on this thread and 10,417
    // (1,000,032 terms) go to the pool.
    if (values.size() * CURVE_POINTS < parallel_from) {
        for (std::size_t j = 0; j < CURVE_POINTS; ++j) point(j);
    } else {
        // A chunk writes just its own elements of k and otherwise reads, so no lock is needed. The
        // lambda holds references to locals, so the chunks have to be finished before k is
        // returned.
        core::worker_pool::for_each_chunk(CURVE_POINTS, 1, [&](std::size_t, std::size_t begin, std::size_t end) {
            for (std::size_t j = begin; j < end; ++j) point(j);
        });
    }
    return k;
}

void render(std::string& page, const HistogramSpec& spec) {
    if (spec.values.empty()) return;
    const HistogramBins bins = compute_bins(spec.values, spec.bins);
    const std::size_t n = bins.counts.size();
    if (n == 0) return;
    const std::vector<double>& e = bins.edges;

    std::uint64_t total = 0;
    for (std::uint64_t c : bins.counts) total += c;
    // At least 1, so that a histogram without counts gives densities of 0 rather than 0 / 0.
    const double total_f = static_cast<double>(std::max<std::uint64_t>(total, 1));
    // The width of the first bin stands for all of them, which relies on compute_bins making equal
    // bins.
    const double bin_w = std::max(e[1] - e[0], 1e-12);
    std::vector<double> density(n);
    // Example: 6 of 30 values in a bin of width 2 give 6 / 30 / 2 = 0.1, a bar of area 0.2, which
    // is the bin's share of the values.
    for (std::size_t i = 0; i < n; ++i) density[i] = static_cast<double>(bins.counts[i]) / total_f / bin_w;

    const std::array<double, CURVE_POINTS> curve = density_curve(spec.values, e.front(), e.back());
    // The curve can rise above the tallest bar and the other way round, so both take part in the
    // maximum. NaN entries are passed over.
    double top_value = 0.0;
    for (double d : density) {
        if (!std::isnan(d)) top_value = std::max(top_value, d);
    }
    for (double k : curve) {
        if (!std::isnan(k)) top_value = std::max(top_value, k);
    }
    top_value = std::max(top_value, TINY);

    const std::int32_t pw = px_add(spec.width, -76);
    const std::int32_t ph = px_add(spec.height, -82);
    const std::int32_t baseline = px_add(TOP, ph);
    const double slot = static_cast<double>(pw) / static_cast<double>(n);
    const std::int32_t bw = bar_width(slot, spec.gap);

    common::Frame f = common::Frame::begin(spec.title, spec.width, spec.height, LEFT, TOP, pw, ph, n * 240 + 19120);
    std::string& p = f.page;
    open_chart(p, spec, LEFT, pw);
    y_fifth_ticks(p, spec.gridlines, LEFT, TOP, pw, ph, top_value);
    axes_and_titles(p, spec, LEFT, TOP, pw, ph);

    std::string color;
    kit::put_hex_color(color, spec.color);
    for (std::size_t i = 0; i < n; ++i) {
        // With the default height of 380, ph is 298, so a density of 0.1 under a top value of 0.2
        // becomes a bar of 149 pixels.
        const std::int32_t h = to_px(static_cast<double>(ph) * (density[i] / top_value));
        p += "<rect data-idx=\"";
        kit::put_uint(p, i);
        p += "\" data-series=\"0\" data-lbl=\"";
        put_range(p, e[i], e[i + 1]);
        p += "\" data-kv-Density=\"";
        kit::put_f2(p, density[i]);
        p += "\" data-kv-Count=\"";
        kit::put_uint(p, bins.counts[i]);
        put_box(p, px_add(LEFT, to_px(static_cast<double>(i) * slot)), px_add(baseline, -static_cast<std::int64_t>(h)),
                bw, h);
        bar_fill(p, color, spec.opacity);
    }

    // Kept above zero because the x positions below are divided by it.
    const double span = std::max(e.back() - e.front(), 1e-12);
    p += "<path d=\"";
    for (std::size_t j = 0; j < CURVE_POINTS; ++j) {
        // Has to repeat the formula in density_curve, or the heights in curve would be drawn at
        // the wrong x.
        const double xj = static_cast<double>(j) * (e.back() - e.front()) / 95.0 + e.front();
        p += j == 0 ? "M" : " L";
        kit::put_int(p, px_add(LEFT, to_px(static_cast<double>(pw) * ((xj - e.front()) / span))));
        p += ' ';
        kit::put_int(p, px_add(baseline, -static_cast<std::int64_t>(
                                              to_px(static_cast<double>(ph) * (curve[j] / top_value)))));
    }
    p += "\" fill=\"none\" stroke=\"#f59e0b\" stroke-width=\"2\" stroke-linejoin=\"round\" "
         "stroke-linecap=\"round\"/>";

    x_edge_labels(p, LEFT, px_add(baseline, 14), slot, n, e, "#6b7280");
    // p refers to text inside f, so nothing may be appended once f has been moved from.
    page = std::move(f).html(hover::slots_to_json(spec.hover));
}

}  // namespace tarn::histogram::normalized
