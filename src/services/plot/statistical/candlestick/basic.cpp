#include "services/plot/statistical/candlestick/basic.h"

#include "services/plot/statistical/candlestick/candles.h"
#include "services/plot/statistical/candlestick/common.h"
#include "services/plot/statistical/candlestick/frame.h"

namespace tarn::candlestick::basic {

std::string render(const CandlestickSpec& spec) {
    const std::optional<common::Prepared> prepared = common::prepare(spec);
    if (!prepared) return {};
    std::string svg = common::framed_svg(spec, *prepared, 220);
    common::draw_candles(svg, *prepared, 1.0);
    return common::finished_page(std::move(svg), spec);
}

}  // namespace tarn::candlestick::basic
