/*
 * Draws the closes as one polyline and then a circle on each of them. The circles come second, so
 * their white fill covers the line beneath. Line and markers share the rising colour, whichever
 * way a candle went.
 */
#include "services/plot/statistical/candlestick/line.h"

#include "services/plot/statistical/candlestick/candles.h"
#include "services/plot/statistical/candlestick/frame.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::candlestick::line {

using tarn::common::attr_color;
using tarn::common::attr_i;

std::string render(const CandlestickSpec& spec) {
    return common::framed_page(spec, 80, [](std::string& svg, const common::Prepared& p) {
        // Without this, SVG would fill the area enclosed by the line.
        svg += R"(<polyline fill="none")";
        attr_color(svg, "stroke", p.up_color);
        svg += R"( stroke-width="2.2" stroke-linejoin="round" stroke-linecap="round" points=")";
        common::close_points(svg, p);
        svg += "\"/>";
        const std::int32_t half = p.body_w / 2;
        // The markers follow the candle width but keep a radius of at least 2: a body width of 3
        // gives 2, and 10 gives 5.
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
    });
}

}  // namespace tarn::candlestick::line
