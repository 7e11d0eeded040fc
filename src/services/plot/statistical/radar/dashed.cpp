/*
 * Hands `outline_series` an unfilled, dashed polygon template; it writes each series' outline
 * first and then calls the lambda, so the radius 3 dots cover the dashes.
 */
#include "services/plot/statistical/radar/dashed.h"

namespace tarn::radar::dashed {

void draw(std::string& svg, const RadarSpec& spec, const common::RadarLayout& l) {
    common::outline_series(
        svg, spec, l,
        R"( fill="none" stroke="#{c}" stroke-width="2.2" stroke-linejoin="round" stroke-dasharray="6,4"/>)",
        [](std::string& out, std::span<const common::Point> points, std::string_view c) {
            common::dots(out, points, c, 3);
        });
}

}  // namespace tarn::radar::dashed
