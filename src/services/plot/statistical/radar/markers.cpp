/*
 * Passes `outline_series` a thin, translucent outline and a lambda that rings every corner.
 */
#include "services/plot/statistical/radar/markers.h"


namespace tarn::radar::markers {

void draw(std::string& svg, const RadarSpec& spec, const common::RadarLayout& l) {
    common::outline_series(
        svg, spec, l,
        R"( fill="none" stroke="#{c}" stroke-width="1.6" stroke-linejoin="round" stroke-opacity="0.7"/>)",
        [](std::string& out, std::span<const common::Point> points, std::string_view c) {
            // The marks follow the polygon, so the opaque white fill hides the outline inside each
            // ring.
            std::string tail = "\" r=\"5.50\" fill=\"#ffffff\" stroke=\"#";
            tail += c;
            tail += "\" stroke-width=\"2\"/>";
            common::circles(out, points, tail);
        });
}

}  // namespace tarn::radar::markers
