/*
 * Draws each series as a filled polygon with rounded joins through the shared outline_series, then
 * puts a dot of radius 3.5 on its corners.
 */
#include "services/plot/statistical/radar/basic.h"

namespace tarn::radar::basic {

void draw(std::string& svg, const RadarSpec& spec, const common::RadarLayout& l) {
    common::outline_series(
        svg, spec, l, R"( fill="#{c}" fill-opacity="{a}" stroke="#{c}" stroke-width="2" stroke-linejoin="round"/>)",
        [](std::string& out, std::span<const common::Point> points, std::string_view c) {
            common::dots(out, points, c, 3.5);
        });
}

}  // namespace tarn::radar::basic
