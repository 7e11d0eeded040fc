#include "services/plot/statistical/radar/markers.h"

#include "kit/numfmt.h"

namespace tarn::radar::markers {

void draw(std::string& svg, const RadarSpec& spec, const common::RadarLayout& l) {
    common::outline_series(
        svg, spec, l,
        R"( fill="none" stroke="#{c}" stroke-width="1.6" stroke-linejoin="round" stroke-opacity="0.7"/>)",
        [](std::string& out, std::span<const common::Point> points, std::string_view c) {
            for (const common::Point& p : points) {
                out += "<circle cx=\"";
                kit::put_f2(out, p.x);
                out += "\" cy=\"";
                kit::put_f2(out, p.y);
                out += "\" r=\"5.50\" fill=\"#ffffff\" stroke=\"#";
                out += c;
                out += "\" stroke-width=\"2\"/>";
            }
        });
}

}  // namespace tarn::radar::markers
