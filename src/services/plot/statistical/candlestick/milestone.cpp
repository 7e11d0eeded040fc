/*
 * Shows faint candles behind two smoothed averages of the closes and marks the main peaks of the
 * faster one. The fast average is used twice: its values choose the peaks in `milestones`, and its
 * pixel points give both the curve and the marker positions. Both lists have one entry per candle
 * in the same order, so a peak's index also finds its point and its close.
 */
#include "services/plot/statistical/candlestick/milestone.h"

#include <algorithm>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/candlestick/averages.h"
#include "services/plot/statistical/candlestick/candles.h"
#include "services/plot/statistical/candlestick/frame.h"
#include "services/plot/statistical/common/local_maxima.h"
#include "services/plot/statistical/common/moving_average.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::candlestick::milestone {
namespace {

using tarn::common::attr_i;

constexpr std::size_t MOST_MARKED = 4;
constexpr double TENSION = 0.85;

// Peaks of the short average, highest first (equal heights in candle order),
// each at least n / 8 candles from every higher one taken; at most four, in
// candle order.
std::vector<std::size_t> milestones(const std::vector<double>& fast) {
    const std::size_t n = fast.size();
    // A peak needs a neighbour on each side, so fewer than three values cannot hold one.
    if (n < 3) return {};
    std::vector<std::size_t> candidates = tarn::common::local_maxima_indices(fast);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](std::size_t a, std::size_t b) { return fast[a] > fast[b]; });
    // With 40 candles the spacing is 5: if 10 is the highest peak, 13 is dropped and 16 can stay.
    // Below 8 candles the spacing is 0 and no peak is dropped for being close.
    const std::size_t spacing = n / 8;
    std::vector<std::size_t> taken;
    for (std::size_t c : candidates) {
        // The indices are unsigned, so the smaller is taken from the larger; a plain difference
        // could wrap round. While `taken` is empty the test holds, so the highest peak is always
        // accepted.
        const bool apart =
            std::all_of(taken.begin(), taken.end(), [&](std::size_t t) { return (c > t ? c - t : t - c) >= spacing; });
        if (!apart) continue;
        taken.push_back(c);
        if (taken.size() == MOST_MARKED) break;
    }
    // The peaks were taken by height; sorting by index restores candle order for drawing.
    std::sort(taken.begin(), taken.end());
    return taken;
}

void average_path(std::string& svg, const std::vector<tarn::common::CurvePoint>& points, std::string_view stroke,
                  std::string_view width) {
    svg += R"(<path fill="none")";
    tarn::common::attr_raw(svg, "stroke", stroke);
    tarn::common::attr_raw(svg, "stroke-width", width);
    svg += R"( stroke-linecap="round")";
    common::curve_d(svg, points, TENSION);
    svg += "/>";
}

// Smaller y is higher up: for y 200 the ring is centred at 200, the stem ends at 166 and the
// label's baseline is at 158, which leaves a gap of 8 above the stem.
void marker(std::string& svg, std::int32_t x, std::int32_t y, double close) {
    svg += "<circle";
    attr_i(svg, "cx", x);
    attr_i(svg, "cy", y);
    svg += R"( r="5" fill="none" stroke="#60a5fa" stroke-width="2"/><line)";
    attr_i(svg, "x1", x);
    attr_i(svg, "y1", y);
    attr_i(svg, "x2", x);
    attr_i(svg, "y2", kit::clamp_i32(std::int64_t{y} - 34));
    svg += R"( stroke="#60a5fa" stroke-width="1.4"/><text)";
    attr_i(svg, "x", x);
    attr_i(svg, "y", kit::clamp_i32(std::int64_t{y} - 42));
    // The milestone's name in its blue, a shade of it that reads on the card.
    svg += R"( text-anchor="middle" font-family="Arial,sans-serif" font-weight="700" font-size="11" fill=")";
    kit::put_hex_color(svg, kit::ink_in_hue(0xffffff, 0x60a5fa));
    svg += R"(">)";
    std::string label;
    // Two decimals would show a very small close as zero, so such a value takes a form of its own.
    if (kit::f2_reads_zero(close)) kit::put_f2_keeping_small(label, close);
    else kit::put_whole_or_fixed2(label, close);
    kit::escape_xml(svg, label);
    svg += "</text>";
}

}  // namespace

std::string render(const CandlestickSpec& spec) {
    return common::framed_page(spec, 260, [](std::string& svg, const common::Prepared& p) {
        // The low opacity keeps the candles in the background, behind the averages.
        common::draw_candles(svg, p, 0.28);
        const std::vector<double> fast = tarn::common::moving_average(p.close, 4);
        const std::vector<double> slow = tarn::common::moving_average(p.close, 12);
        const std::vector<tarn::common::CurvePoint> fast_points = common::average_points(p, fast);
        // The slow average is drawn first, so the fast one, which carries the markers, lies on top
        // where they cross.
        average_path(svg, common::average_points(p, slow), "#1e3a8a", "2.2");
        average_path(svg, fast_points, "#60a5fa", "2.6");
        // The ring sits on the average's curve, while the number beside it is the candle's own
        // close, so the two need not agree in height.
        for (std::size_t t : milestones(fast)) marker(svg, fast_points[t].first, fast_points[t].second, p.close[t]);
    });
}

}  // namespace tarn::candlestick::milestone
