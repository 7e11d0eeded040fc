#include "services/plot/statistical/ridgeline/rug.h"

#include <cmath>
#include <string_view>

#include "kit/numfmt.h"
#include "services/plot/statistical/ridgeline/frame.h"

namespace tarn::ridgeline::rug {
namespace {

// A group of more values shows every ceil(n / TICKS)-th one.
constexpr std::size_t TICKS = 200;
constexpr std::int32_t LENGTH = 7;

void marks(std::string& svg, const RidgelineSpec& spec, const Prepared& p, const Ridge& ridge) {
    underlay_and_fill(svg, ridge, fill_share(spec));
    common::polyline(svg, ridge.points, ridge.colour, 2.0);
    const std::vector<double>& values = p.groups[ridge.index];
    const std::size_t stride = (values.size() + TICKS - 1) / TICKS;
    // Ticks hang below their baseline, except where that would take them past
    // the x axis into its tick labels' row (turned labels climb towards the
    // axis): there they stand on the baseline instead.
    const bool stand = std::int64_t{ridge.base} + LENGTH > p.layout.axis_y;
    const std::int32_t end = kit::clamp_i32(std::int64_t{ridge.base} + (stand ? -LENGTH : LENGTH));
    std::string y_text;
    kit::put_int(y_text, ridge.base);
    y_text += "\" x2=\"";
    std::string tail = "\" y2=\"";
    kit::put_f2(tail, static_cast<double>(end));
    tail += "\" stroke=\"#";
    tail += ridge.colour;
    tail += "\" stroke-width=\"0.8\" stroke-opacity=\"0.55\"/>";
    for (std::size_t i = 0; i < values.size(); i += stride) {
        // A value that is not finite keeps its place in the stride but has no tick.
        if (!std::isfinite(values[i])) continue;
        char digits[kit::F2_BYTES];
        const std::string_view x(digits,
                                 static_cast<std::size_t>(kit::write_f2(digits, value_x(p, values[i])) - digits));
        svg += "<line x1=\"";
        svg += x;
        svg += "\" y1=\"";
        svg += y_text;
        svg += x;
        svg += tail;
    }
}

}  // namespace

std::string render(const RidgelineSpec& spec, const Prepared& prepared) {
    return draw_ridges(spec, prepared, {&marks, 24, 2800, &palette_colour, true});
}

}  // namespace tarn::ridgeline::rug
