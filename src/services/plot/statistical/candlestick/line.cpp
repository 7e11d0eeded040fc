#include "services/plot/statistical/candlestick/line.h"

#include "services/plot/statistical/candlestick/candles.h"
#include "services/plot/statistical/candlestick/common.h"
#include "services/plot/statistical/candlestick/frame.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::candlestick::line {

using tarn::common::attr_color;
using tarn::common::attr_i;

std::string render(const CandlestickSpec& spec) {
    const std::optional<common::Prepared> prepared = common::prepare(spec);
    if (!prepared) return {};
    const common::Prepared& p = *prepared;
    std::string svg = common::framed_svg(spec, p, 80);
    svg += R"(<polyline fill="none")";
    attr_color(svg, "stroke", p.up_color);
    svg += R"( stroke-width="2.2" stroke-linejoin="round" stroke-linecap="round" points=")";
    common::close_points(svg, p);
    svg += "\"/>";
    const std::int32_t half = p.body_w / 2;
    const std::int32_t radius = half < 3 ? 2 : half;
    for (std::size_t i = 0; i < p.count; ++i) {
        svg += "<circle";
        common::data_attrs(svg, p, i);
        attr_i(svg, "cx", p.x_of(i));
        attr_i(svg, "cy", p.y_of(p.close[i]));
        attr_i(svg, "r", radius);
        svg += R"( fill="#fff")";
        attr_color(svg, "stroke", p.up_color);
        svg += R"( stroke-width="1.6"/>)";
    }
    return common::finished_page(std::move(svg), spec);
}

}  // namespace tarn::candlestick::line
