// The dot variant: a spoke and a dot per value.
#include <algorithm>
#include <string>
#include <cmath>
#include <numbers>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/pulse/common.h"
#include "services/plot/statistical/pulse/frame.h"

namespace tarn::pulse::common {

// Works in two passes over the values: the first places every label, the second draws. Whether the
// labels crowd depends on all of them together and changes how each one is written, so it has to
// be known before the first is drawn.
std::string render_dot_impl(const PulseSpec& spec) {
    const std::size_t n = spec.values.size();
    if (n == 0) return {};
    const PulseFrame f = frame_of(spec);
    std::string page;
    page.reserve(tarn::common::page_reserve(n, 120, 4096));
    const std::uint64_t id = open_page(page, spec, f);
    put_outer_guide(page, f, "#f1f5f9");
    const double count = static_cast<double>(n);
    // Item i's dot: its direction, its distance from the centre and its size.
    struct Dot {
        double c, s, r, d;
    };
    // Subtracting a quarter turn puts item 0 at twelve o'clock, and since SVG y grows downwards
    // the items run clockwise: of four, item 1 points right. A value of half the top lies midway
    // between the inner and outer circles with a dot of radius 5.5.
    const auto dot = [&](std::size_t i) {
        const double t = spec.values[i] / f.top;
        const double a = (static_cast<double>(i) * 2 * std::numbers::pi) / count - std::numbers::pi / 2;
        // A value at or below zero (or no number) takes the least dot, never
        // a negative radius.
        const double grown = t * 6 + 2.5;
        // Written as a test rather than a max because NaN compares false and so falls to 1.0.
        return Dot{std::cos(a), std::sin(a), t * f.span + f.inner, grown > 1.0 ? std::min(grown, 10.0) : 1.0};
    };
    std::vector<LabelAt> labels;
    if (spec.show_labels) {
        labels.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const Dot p = dot(i);
            // The label stands 10 beyond the outer edge of the dot, so a larger dot pushes its
            // name further out.
            const double at = (p.r + p.d) + 10;
            labels[i] = {at * p.c + f.cx, at * p.s + f.cy + 4, p.c};
        }
    }
    const bool fitted = labels_crowd(spec, labels);
    std::string colour;
    for (std::size_t i = 0; i < n; ++i) {
        const auto [c, s, r, d] = dot(i);
        const double x = r * c + f.cx;
        const double y = r * s + f.cy;
        colour.clear();
        kit::put_hex_color(colour, tarn::common::palette_color(spec.palette, i));
        page += "<line x1=\"";
        // The spoke begins on the inner guide circle, not at the centre, and ends at the middle of
        // the dot.
        kit::put_f2(page, f.inner * c + f.cx);
        page += "\" y1=\"";
        kit::put_f2(page, f.inner * s + f.cy);
        page += "\" x2=\"";
        kit::put_f2(page, x);
        page += "\" y2=\"";
        kit::put_f2(page, y);
        page += "\" stroke=\"";
        page += colour;
        page += "\" stroke-width=\"1\" stroke-opacity=\"0.35\"/><circle cx=\"";
        kit::put_f2(page, x);
        page += "\" cy=\"";
        kit::put_f2(page, y);
        page += "\" r=\"";
        kit::put_f2(page, d);
        page += "\" fill=\"";
        page += colour;
        page += "\" fill-opacity=\"0.8\" stroke=\"#fff\" stroke-width=\"1.2\" data-idx=\"";
        kit::put_uint(page, i);
        page += "\"/>";
        if (spec.show_labels) put_label(page, spec, i, labels[i], fitted);
    }
    // Takes the same fitted flag as the labels, since their class and what the page adds for it
    // belong together.
    close_page(page, spec, id, fitted);
    return page;
}

}  // namespace tarn::pulse::common
