#include "services/plot/statistical/candlestick/outlined.h"

#include "services/plot/statistical/candlestick/candles.h"
#include "services/plot/statistical/candlestick/common.h"
#include "services/plot/statistical/candlestick/frame.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::candlestick::outlined {

using tarn::common::attr_color;
using tarn::common::attr_i;

std::string render(const CandlestickSpec& spec) {
    const std::optional<common::Prepared> prepared = common::prepare(spec);
    if (!prepared) return {};
    const common::Prepared& p = *prepared;
    std::string svg = common::framed_svg(spec, p, 230);
    for (std::size_t i = 0; i < p.count; ++i) {
        const std::uint32_t colour = common::candle_color(p, p.open[i], p.close[i]);
        const std::int32_t cx = p.x_of(i);
        svg += "<line";
        attr_i(svg, "x1", cx);
        attr_i(svg, "y1", p.y_of(p.high[i]));
        attr_i(svg, "x2", cx);
        attr_i(svg, "y2", p.y_of(p.low[i]));
        attr_color(svg, "stroke", colour);
        svg += R"( stroke-width="1.2"/><rect)";
        common::data_attrs(svg, p, i);
        common::body_attrs(svg, common::body_rect(p, cx, p.open[i], p.close[i]));
        svg += R"( rx="2")";
        attr_color(svg, "fill", colour);
        svg += R"( fill-opacity="0.18")";
        attr_color(svg, "stroke", colour);
        svg += R"( stroke-width="1.6"/>)";
    }
    return common::finished_page(std::move(svg), spec);
}

}  // namespace tarn::candlestick::outlined
