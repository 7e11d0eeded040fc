/*
 * Draws candles with a pane of volume bars beneath them, building the page step by step because
 * the plot must be resized between preparing and framing.
 */
#include "services/plot/statistical/candlestick/volume.h"

#include "services/plot/statistical/candlestick/candles.h"
#include "services/plot/statistical/candlestick/common.h"
#include "services/plot/statistical/candlestick/frame.h"
#include "services/plot/statistical/candlestick/volume_pane.h"

namespace tarn::candlestick::volume {

std::string render(const CandlestickSpec& spec) {
    std::optional<common::Prepared> prepared = common::prepare(spec);
    if (!prepared) return {};
    common::Prepared& p = *prepared;
    const common::PaneSplit split = common::split_for_pane(p, spec.volume.size(), 0.22);
    // Changes p in place, so it has to come before the frame, candles and pane, which all take
    // their geometry from p.
    common::make_room(p, split);
    std::string svg = common::framed_svg(spec, p, 300);
    common::draw_candles(svg, p, 1.0);
    // Volumes arrive in request order and are reordered to stand under their own candles; a list
    // shorter than the candles becomes empty.
    common::draw_volume_pane(svg, common::in_display_order(spec.volume, p), p, split.pane_h);
    return common::finished_page(std::move(svg), spec);
}

}  // namespace tarn::candlestick::volume
