// The wave variant: one closed smoothed outline through the values.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/svg_point.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/pulse/common.h"
#include "services/plot/statistical/pulse/frame.h"

namespace tarn::pulse::common {
// The item count comes from the values alone, so labels past the last value are not drawn. One
// value makes no outline, so fewer than two go to the ring renderer, which also handles the empty
// request.
std::string render_wave_impl(const PulseSpec& spec) {
    const std::size_t n = spec.values.size();
    if (n < 2) return render_impl(spec, false, false);
    const PulseFrame f = frame_of(spec);
    const double count = static_cast<double>(n);
    auto angle = [&](std::size_t k) { return (static_cast<double>(k) * 2 * std::numbers::pi) / count - std::numbers::pi / 2; };
    // One point more than there are values: k % n makes the last repeat the first a full turn
    // later, so the closing segment needs no special case.
    std::vector<std::pair<double, double>> points(n + 1);
    for (std::size_t k = 0; k <= n; ++k) {
        const double a = angle(k);
        const double r = (spec.values[k % n] / f.top) * f.span + f.inner;
        points[k] = {f.cx + r * std::cos(a), f.cy + r * std::sin(a)};
    }

    std::string page;
    page.reserve(tarn::common::page_reserve(n, 80, 4096));
    const std::uint64_t id = open_page(page, spec, f);
    const std::uint32_t colour = tarn::common::palette_color(spec.palette, 0);
    page += "<path fill=\"";
    kit::put_hex_color(page, colour);
    page += "\" fill-opacity=\"0.25\" stroke=\"";
    kit::put_hex_color(page, colour);
    page += "\" stroke-width=\"2\" d=\"M";
    tarn::common::put_point(page, points[0].first, points[0].second);
    // The previous point is the control point and the midpoint to the next one is the end, so the
    // curve bends towards the values and passes through the midpoints. In the first segment the
    // control point equals the start, which gives a straight line; Z closes the last midpoint back
    // to the start.
    for (std::size_t k = 1; k <= n; ++k) {
        const auto [px, py] = points[k - 1];
        page += 'Q';
        tarn::common::put_point(page, px, py);
        page += ' ';
        tarn::common::put_point(page, (px + points[k].first) * 0.5, (py + points[k].second) * 0.5);
    }
    page += "Z\"/>";
    bool fitted = false;
    if (spec.show_labels) {
        std::vector<LabelAt> labels(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double a = angle(i);
            // The label stands 12 further out than its value's point, on the same axis, so it
            // follows the outline in and out.
            const double d = (spec.values[i] / f.top) * f.span + f.inner + 12;
            labels[i] = {f.cx + d * std::cos(a), f.cy + d * std::sin(a) + 4, std::cos(a)};
        }
        fitted = labels_crowd(spec, labels);
        for (std::size_t i = 0; i < n; ++i) put_label(page, spec, i, labels[i], fitted);
    }
    close_page(page, spec, id, fitted);
    return page;
}

}  // namespace tarn::pulse::common
