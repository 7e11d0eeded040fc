// The ring variants: one annular sector per item.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/ring_sector.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/pulse/common.h"
#include "services/plot/statistical/pulse/frame.h"

namespace tarn::pulse::common {
// The longer list sets the item count, so a label without a value still gets its slot: its value
// counts as 0, which puts the outer edge on the inner circle.
std::string render_impl(const PulseSpec& spec, bool filled, bool outlined) {
    const std::size_t n = std::max(spec.labels.size(), spec.values.size());
    if (n == 0) return {};
    const PulseFrame f = frame_of(spec);
    std::string page;
    page.reserve(tarn::common::page_reserve(n, 200, 4096));
    const std::uint64_t id = open_page(page, spec, f);
    put_outer_guide(page, f, "#e2e8f0");

    // With 12 items a slot is 30 degrees; unfilled sectors sweep 0.82 of it, 24.6 degrees, and
    // leave a gap of 5.4.
    const double step = 2 * std::numbers::pi / static_cast<double>(n);
    // A lone item has no neighbour to stand apart from: its slot is the
    // whole ring.
    const double sweep = (filled || n == 1 ? 1.0 : 0.82) * step;
    const double label_at = f.outer + 16;
    std::vector<LabelAt> labels;
    if (spec.show_labels) {
        // Label positions are worked out before the drawing loop because labels_crowd needs them
        // all before the first label is written. The list stays empty when labels are off, so
        // labels[i] may be read just behind the show_labels test.
        labels.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double a0 = static_cast<double>(i) * step - std::numbers::pi / 2;
            // The middle of the drawn sweep, not of the slot, so the label stays centred on its
            // sector when there is a gap.
            const double am = (a0 + (a0 + sweep)) * 0.5;
            labels[i] = {f.cx + label_at * std::cos(am), f.cy + label_at * std::sin(am) + 4, std::cos(am)};
        }
    }
    const bool fitted = labels_crowd(spec, labels);
    for (std::size_t i = 0; i < n; ++i) {
        const double v = i < spec.values.size() ? spec.values[i] : 0.0;
        // Must match the start angle in the label loop. Item 0 starts at twelve o'clock, and since
        // y grows downwards the items run clockwise.
        const double a0 = static_cast<double>(i) * step - std::numbers::pi / 2;
        const double a1 = a0 + sweep;
        // Linear from the inner circle at 0 to the outer radius at f.top: 31 under a top of 62
        // ends halfway. The frame keeps top at 1e-9 or more, so the division has no zero divisor.
        const double r = f.inner + (v / f.top) * f.span;
        const std::uint32_t colour = tarn::common::palette_color(spec.palette, i);
        if (outlined) {
            page += "<path fill=\"none\" stroke=\"";
            kit::put_hex_color(page, colour);
            page += "\" stroke-width=\"1.6\"";
        } else {
            page += "<path fill=\"";
            kit::put_hex_color(page, colour);
            page += filled ? "\" fill-opacity=\"0.92\" stroke=\"none\"" : "\" fill-opacity=\"0.60\" stroke=\"#fff\" stroke-width=\"0.5\"";
        }
        page += " data-idx=\"";
        kit::put_uint(page, i);
        page += "\" d=\"";
        tarn::common::put_ring_sector(page, f.cx, f.cy, f.inner, r, a0, a1);
        page += "\"/>";
        if (spec.show_labels) put_label(page, spec, i, labels[i], fitted);
    }
    close_page(page, spec, id, fitted);
    return page;
}

}  // namespace tarn::pulse::common
