/*
 * Leaves the loop over the series to `outline_series` and supplies two things: a solid, unfilled
 * polygon template and a lambda that dots the corners in the series' colour.
 */
#include "services/plot/statistical/radar/lines.h"

namespace tarn::radar::lines {

void draw(std::string& svg, const RadarSpec& spec, const common::RadarLayout& l) {
    common::outline_series(svg, spec, l, R"( fill="none" stroke="#{c}" stroke-width="2.4" stroke-linejoin="round"/>)",
                           [](std::string& out, std::span<const common::Point> points, std::string_view c) {
                               common::dots(out, points, c, 3);
                           });
}

}  // namespace tarn::radar::lines
