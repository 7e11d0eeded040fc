// The dot variant: a spoke and a dot per value.
#include <algorithm>
#include <string>
#include <cmath>
#include <numbers>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/pulse/common.h"
#include "services/plot/statistical/pulse/frame.h"

namespace tarn::pulse::common {

std::string render_dot_impl(const PulseSpec& spec) {
    const std::size_t n = spec.values.size();
    if (n == 0) return {};
    const PulseFrame f = frame_of(spec);
    std::string page;
    page.reserve(tarn::common::page_reserve(n, 120, 4096));
    const std::uint64_t id = open_page(page, spec, f);
    put_outer_guide(page, f, "#f1f5f9");
    const double count = static_cast<double>(n);
    std::string colour;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = spec.values[i] / f.top;
        const double a = (static_cast<double>(i) * 2 * std::numbers::pi) / count - std::numbers::pi / 2;
        const double d = std::min(t * 6 + 2.5, 10.0);
        const double r = t * f.span + f.inner;
        const double c = std::cos(a);
        const double s = std::sin(a);
        const double x = r * c + f.cx;
        const double y = r * s + f.cy;
        colour.clear();
        kit::put_hex_color(colour, tarn::common::palette_color(spec.palette, i));
        page += "<line x1=\"";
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
        if (spec.show_labels) {
            const double at = (r + d) + 10;
            put_label(page, spec, i, at * c + f.cx, at * s + f.cy + 4, c);
        }
    }
    close_page(page, spec, id);
    return page;
}

}  // namespace tarn::pulse::common
