#include "services/plot/statistical/candlestick/ohlc.h"

#include "kit/numfmt.h"
#include "services/plot/statistical/candlestick/candles.h"
#include "services/plot/statistical/candlestick/common.h"
#include "services/plot/statistical/candlestick/frame.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::candlestick::ohlc {
namespace {

using tarn::common::attr_i;

// ` x1="…" y1="…" x2="…" y2="…" stroke="#…" stroke-width="1.6"/>`
void line_end(std::string& svg, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
              std::uint32_t colour) {
    attr_i(svg, "x1", x1);
    attr_i(svg, "y1", y1);
    attr_i(svg, "x2", x2);
    attr_i(svg, "y2", y2);
    tarn::common::attr_color(svg, "stroke", colour);
    svg += R"( stroke-width="1.6"/>)";
}

}  // namespace

std::string render(const CandlestickSpec& spec) {
    const std::optional<common::Prepared> prepared = common::prepare(spec);
    if (!prepared) return {};
    const common::Prepared& p = *prepared;
    std::string svg = common::framed_svg(spec, p, 240);
    const std::int32_t half = p.body_w / 2;
    const std::int32_t tick = half < 3 ? 2 : half;
    for (std::size_t i = 0; i < p.count; ++i) {
        const std::uint32_t colour = common::candle_color(p, p.open[i], p.close[i]);
        const std::int32_t cx = p.x_of(i);
        const std::int32_t y_open = p.y_of(p.open[i]);
        const std::int32_t y_close = p.y_of(p.close[i]);
        svg += "<line";
        common::data_attrs(svg, p, i);
        line_end(svg, cx, p.y_of(p.high[i]), cx, p.y_of(p.low[i]), colour);
        svg += "<line";
        line_end(svg, kit::clamp_i32(std::int64_t{cx} - tick), y_open, cx, y_open, colour);
        svg += "<line";
        line_end(svg, cx, y_close, kit::clamp_i32(std::int64_t{cx} + tick), y_close, colour);
    }
    return common::finished_page(std::move(svg), spec);
}

}  // namespace tarn::candlestick::ohlc
