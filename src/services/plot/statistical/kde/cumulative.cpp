/*
 * Draws each density as its running integral, with a dot at the half-way level. All integrals are
 * computed before the frame opens; each series then writes its polyline and dot into one group,
 * and closing the frame yields the page.
 */
#include "services/plot/statistical/kde/cumulative.h"

#include <algorithm>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/kde/frame.h"

namespace tarn::kde::cumulative {
namespace {

// The running trapezoid integral of the curve scaled to unit area over the
// grid: 0 at the first position, about 1 at the last.
std::vector<double> running_integral(std::span<const double> d, std::span<const double> xs) {
    // Dividing by the area makes curves of different total size end at about the same height.
    const double area = curve_area(d, xs);
    const std::size_t n = std::min(d.size(), xs.size());
    std::vector<double> f(n, 0.0);
    for (std::size_t i = 1; i < n; ++i) {
        // Adds one trapezoid, the mean of two neighbouring heights times the step. Heights 0, 1, 0
        // at positions 0, 1, 2 have area 1 and give 0, 0.5, 1.
        f[i] = f[i - 1] + (d[i] / area + d[i - 1] / area) * 0.5 * (xs[i] - xs[i - 1]);
    }
    return f;
}

}  // namespace

std::string render(const KdeSpec& spec) {
    const std::optional<Curves> c = estimate(spec, 80);
    if (!c) return {};
    std::vector<std::vector<double>> integrals;
    integrals.reserve(c->curves.size());
    for (const std::vector<double>& d : c->curves) integrals.push_back(running_integral(d, c->xs));

    const std::string_view y_title =
        spec.y_label.empty() ? std::string_view("Cumulative density (CDF)") : std::string_view(spec.y_label);
    const FrameStyle style{94, LevelOrder::ScaleFirst, reserve_for(18, c->xs.size(), c->series.size(), 16048)};
    // The axis top is fixed at 1.0 and not taken from the curves, since a cumulative share ends
    // there.
    DensityFrame f = open_frame(spec, *c, 1.0, y_title, style);
    std::string& page = f.page();
    // Half the plot height below its top, which is the 0.5 level on an axis from 0 to 1.
    const double median_y = static_cast<double>(f.frame.top) + static_cast<double>(f.frame.plot_height) * 0.5;
    for (std::size_t k = 0; k < integrals.size(); ++k) {
        const std::vector<double>& cdf = integrals[k];
        std::string colour;
        kit::put_hex_color(colour, tarn::common::palette_color(spec.palette, k));
        open_series_group(page, k);
        page += "<polyline points=\"";
        for (std::size_t i = 0; i < cdf.size(); ++i) {
            if (i > 0) page += ' ';
            kit::put_f2(page, f.px(c->xs[i]));
            page += ',';
            // Rounding in the sum can carry the last values slightly past 1; the clamp keeps them
            // inside the plot.
            kit::put_f2(page, f.py(std::clamp(cdf[i], 0.0, 1.0)));
        }
        page += "\" fill=\"none\" stroke=\"";
        page += colour;
        page += "\" stroke-width=\"2.4\" stroke-linejoin=\"round\"/>";
        // The dot stands on the 0.5 level at the first position the curve
        // reaches it, or mid-grid when it never does.
        const auto reached = std::find_if(cdf.begin(), cdf.end(), [](double v) { return v >= 0.5; });
        // For 0, 0.3, 0.6, 1 the first value of at least 0.5 is at index 2, so the dot takes that
        // grid position without interpolating.
        const std::size_t j = reached != cdf.end() ? static_cast<std::size_t>(reached - cdf.begin()) : cdf.size() / 2;
        page += "<circle cx=\"";
        kit::put_f2(page, f.px(c->xs[j]));
        page += "\" cy=\"";
        kit::put_f2(page, median_y);
        page += "\" r=\"3.2\" fill=\"";
        page += colour;
        page += "\" stroke=\"#0b0b18\" stroke-width=\"1\"/></g>";
    }
    // The page reference points into the frame, so all drawing must be finished before the frame
    // is moved away here.
    return close_frame(std::move(f), spec, c->series);
}

}  // namespace tarn::kde::cumulative
