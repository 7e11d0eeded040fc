#include "services/plot/statistical/slope/curved.h"

#include "kit/numfmt.h"
#include "services/plot/statistical/slope/common.h"

namespace tarn::slope::curved {
namespace {

void rows(std::string& svg, const SlopeSpec& spec, const common::Prepared& p) {
    const std::int64_t lx = p.left_x;
    const std::int64_t rx = p.right_x;
    const std::int64_t bend = kit::sat_i32(static_cast<double>(rx - lx) * 0.45);
    for (std::size_t i = 0; i < p.n; ++i) {
        const std::string_view colour = common::direction_colour(p.lefts[i], p.rights[i]);
        const std::int64_t yl = p.y(p.lefts[i]);
        const std::int64_t yr = p.y(p.rights[i]);
        svg += "<path";
        common::mark_attrs(svg, p, i);
        svg += " d=\"M ";
        for (const std::int64_t v : {lx, yl}) {
            kit::put_int(svg, v);
            svg += ' ';
        }
        svg += "C ";
        for (const std::int64_t v : {lx + bend, yl, rx - bend, yr, rx}) {
            kit::put_int(svg, v);
            svg += ' ';
        }
        kit::put_int(svg, yr);
        svg += "\" fill=\"none\" stroke=\"";
        svg += colour;
        svg += "\" stroke-width=\"2.4\" stroke-linecap=\"round\" opacity=\"0.85\"/>";
        common::row_ends(svg, spec, p, i, colour, 4.0);
    }
}

}  // namespace

std::string render(const SlopeSpec& spec) { return common::render_rows(spec, 220, true, &rows); }

}  // namespace tarn::slope::curved
