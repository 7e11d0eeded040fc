#include "services/plot/statistical/bullet/thermo.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/bullet/common.h"
#include "services/plot/statistical/common/bar_end_label.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/gauge/common.h"
#include "services/plot/statistical/slope/common.h"

namespace tarn::bullet::thermo {
namespace {

constexpr std::size_t LABEL_BYTES = 12;
// The colour of the mercury and its bulb, and the widest a character of a
// name (11 pixels of Arial) is drawn.
constexpr std::string_view BULB = "#636efa";
constexpr double NAME_CHAR_WIDTH = 6.5;

}  // namespace

std::string render(const BulletSpec& spec) {
    const std::optional<common::Prepared> prepared = common::prepare(spec);
    if (!prepared) return {};
    const common::Prepared& p = *prepared;
    const auto n = static_cast<std::int64_t>(p.n);
    // Geometry in 64 bits, held to the 32-bit range where it is a size.
    const std::uint64_t columns = kit::sat_add_u64(kit::sat_mul_u64(p.n, 90), 60);
    const std::int64_t wanted = columns > 2147483647u ? 2147483647 : static_cast<std::int64_t>(columns);
    const std::int32_t page_w = kit::clamp_i32(std::max<std::int64_t>(wanted, spec.width));
    const std::int64_t h = spec.height;
    const std::int64_t tube_top = spec.title.empty() ? 26 : 50;
    const std::int64_t cw = (std::int64_t{page_w} - 60) / n;
    const std::int64_t tw = kit::sat_i32(static_cast<double>(cw) * 0.34);
    const std::int64_t hw = tw / 2;
    const std::int64_t bb = hw >= 5 ? hw : 4;
    const std::int64_t tube_bottom = h - bb - 50;
    const std::int64_t tube_h = tube_bottom - tube_top;

    std::string svg;
    svg.reserve(tarn::common::page_reserve(p.n, 360, 1024));
    slope::common::open_svg(svg, {spec.title, page_w, spec.height, nullptr});
    for (std::size_t i = 0; i < p.n; ++i) {
        const double m = p.scale_max(i);
        const std::int64_t cx = cw * static_cast<std::int64_t>(i) + cw / 2 + 36;
        svg += "<rect";
        common::put_box(svg, cx - hw, tube_top, tw, tube_h);
        svg += " fill=\"#e5e7eb\" rx=\"";
        kit::put_int(svg, hw);
        svg += "\"/>";
        double q = p.values[i] / m;
        if (std::isnan(q)) q = 1.0;
        q = std::max(std::min(q, 1.0), 0.0);
        const std::int64_t fh = kit::sat_i32(q * static_cast<double>(tube_h));
        svg += "<rect";
        common::value_attrs(svg, p, i);
        common::put_box(svg, cx - hw, tube_bottom - fh, tw, fh);
        svg += " fill=\"";
        svg += BULB;
        svg += "\" rx=\"";
        kit::put_int(svg, hw);
        svg += "\"/><circle cx=\"";
        kit::put_int(svg, cx);
        svg += "\" cy=\"";
        kit::put_int(svg, h - 46);
        svg += "\" r=\"";
        kit::put_int(svg, bb + 6);
        svg += "\" fill=\"";
        svg += BULB;
        svg += "\"/>";
        if (p.targets[i] > 0) {
            const std::int64_t ty = kit::sat_i32(std::min(p.targets[i] / m, 1.0) * static_cast<double>(tube_h));
            svg += "<line x1=\"";
            kit::put_int(svg, cx - tw);
            svg += "\" y1=\"";
            kit::put_int(svg, tube_bottom - ty);
            svg += "\" x2=\"";
            kit::put_int(svg, cx + tw);
            svg += "\" y2=\"";
            kit::put_int(svg, tube_bottom - ty);
            svg += "\" stroke=\"#1a202c\" stroke-width=\"2.2\"/>";
        }
        // The name stands on the bulb when the bulb holds it (its glyphs
        // reach 24 px below the bulb's middle), and is written in an ink
        // that reads on it; else on the page under the bulb, in the page's
        // grey; and where the picture ends too soon under a large bulb, on
        // the bulb, shortened to it (the whole name is its tooltip).
        const std::string_view name = kit::utf8_cut(p.labels[i], LABEL_BYTES);
        const std::int64_t bulb_r = bb + 6;
        const std::int64_t under = h - 46 + bulb_r + 12;
        const bool holds = bulb_r >= 26 &&
                           NAME_CHAR_WIDTH * static_cast<double>(name.size()) <= 2.0 * static_cast<double>(bulb_r - 4);
        const bool below = !holds && under <= h - 3;
        const tarn::common::FittedName fitted =
            holds || below ? tarn::common::FittedName{name}
                           : tarn::common::fit_legend_name(p.labels[i], LABEL_BYTES,
                                                           2.0 * static_cast<double>(bulb_r - 4), 11);
        svg += "<text x=\"";
        kit::put_int(svg, cx);
        svg += "\" y=\"";
        kit::put_int(svg, below ? under : h - 26);
        svg += "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"11\" fill=\"";
        if (below)
            svg += "#374151";
        else
            kit::put_hex_color(svg, tarn::common::ink_on_bar(BULB));
        svg += "\">";
        if (fitted.cut) {
            svg += "<title>";
            kit::escape_xml(svg, p.labels[i]);
            svg += "</title>";
        }
        kit::escape_xml(svg, fitted.name);
        if (fitted.cut) svg += "&#8230;";
        svg += "</text>";
    }
    return gauge::common::finalize(std::move(svg), spec);
}

}  // namespace tarn::bullet::thermo
