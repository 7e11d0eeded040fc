/*
 * Turns a request into the record the renderers draw from, and maps candle numbers and prices to
 * pixels. prepare settles the display order first, puts the labels and prices into that order, and
 * then derives the price range, the plot size and the candle widths. x_of, y_of and bottom read
 * those results, so a renderer that changes the plot size must do so before asking for
 * coordinates.
 */
#include "services/plot/statistical/candlestick/prepared.h"

#include <algorithm>
#include <span>

#include "core/minmax.h"
#include "kit/numfmt.h"
#include "services/plot/statistical/common/sort.h"
#include "services/plot/statistical/common/value_floor.h"

namespace tarn::candlestick::common {

// The centre is half a slot into the candle's own slot: with a plot 1012 wide and two candles,
// slots are 506 wide and the centres fall at 68 + 253 = 321 and 68 + 759 = 827.
std::int32_t Prepared::x_of(std::size_t i) const {
    const double slot = static_cast<double>(i) * slot_w + 0.5 * slot_w;
    return kit::clamp_i32(std::int64_t{margin_left} + kit::sat_i32(slot));
}

// Pixels grow downwards, hence the 1.0 minus the share of the range. A price outside the range
// lands outside the plot rather than on its edge.
std::int32_t Prepared::y_of(double v) const {
    const double down = (1.0 - (v - y_min) / y_span) * static_cast<double>(plot_h);
    return kit::clamp_i32(std::int64_t{margin_top} + kit::sat_i32(down));
}

std::int32_t Prepared::bottom() const { return kit::clamp_i32(std::int64_t{margin_top} + plot_h); }

std::optional<Prepared> prepare(const CandlestickSpec& spec) {
    const std::size_t n =
        std::min({spec.labels.size(), spec.open.size(), spec.high.size(), spec.low.size(), spec.close.size()});
    if (n == 0) return std::nullopt;

    Prepared p;
    p.count = n;
    // Sorting sees just the first n entries, so each index in order is valid for all five lists
    // even when some are longer.
    p.order =
        tarn::common::sort_indices(std::span(spec.close).first(n), n, std::span(spec.labels).first(n), spec.sort_order);
    p.labels = tarn::common::sorted(spec.labels, p.order);
    p.open = tarn::common::sorted(spec.open, p.order);
    p.high = tarn::common::sorted(spec.high, p.order);
    p.low = tarn::common::sorted(spec.low, p.order);
    p.close = tarn::common::sorted(spec.close, p.order);

    // Only lows and highs set the range; opens and closes outside it are drawn
    // where they fall.
    const double lo = simd_ops::find_minmax(p.low).min;
    const double hi = simd_ops::find_minmax(p.high).max;
    // Lows down to 100 and highs up to 200 give a pad of 8 and a range of 92 to 208.
    const double pad = (hi - lo) * 0.08;
    p.y_min = lo - pad;
    p.y_max = hi + pad;
    // 88 is the left and right margins together (68 + 20), and 90 below is the top and bottom ones
    // (38 + 52); a change to a margin has to be made here too.
    p.plot_w = kit::clamp_i32(std::int64_t{spec.width} - 88);
    p.plot_h = kit::clamp_i32(std::int64_t{spec.height} - 90);
    // At least a unit tall, unless the prices move so little that every
    // candle would stand within a pixel; NaN (no usable range) counts as 1.
    const double span = tarn::common::floored_top(p.y_max - p.y_min, 0.0, 1.0, p.plot_h);
    p.y_span = span > 0.0 ? span : 1.0;
    p.slot_w = static_cast<double>(p.plot_w) / static_cast<double>(n);
    // With very narrow slots the minimum of 3 makes neighbouring bodies overlap.
    p.body_w = std::clamp(kit::sat_i32(0.6 * p.slot_w), 3, 20);
    // A palette of one colour is ignored, and both defaults stay.
    if (spec.palette.size() >= 2) {
        p.up_color = spec.palette[0];
        p.down_color = spec.palette[1];
    }
    return p;
}

std::vector<double> in_display_order(const std::vector<double>& values, const Prepared& prepared) {
    // order holds indices up to count - 1, so a shorter list would be read past its end.
    if (values.size() < prepared.count) return {};
    return tarn::common::sorted(values, prepared.order);
}

}  // namespace tarn::candlestick::common
