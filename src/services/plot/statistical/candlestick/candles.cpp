/*
 * Writes the pieces of a candle as SVG text: tooltip attributes, wick, body and the point list of
 * a close line. Prices become pixels through `Prepared`, and each helper appends to the caller's
 * open tag, so the caller writes the tag's start and end. `draw_candles` combines the pieces into
 * whole candles; other variants call them one by one to style the marks differently.
 */
#include "services/plot/statistical/candlestick/candles.h"

#include <algorithm>
#include <cstdlib>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::candlestick::common {
namespace {

using tarn::common::attr_color;
using tarn::common::attr_f2;
using tarn::common::attr_i;

}  // namespace

void data_attrs(std::string& svg, const Prepared& p, std::size_t i) {
    tarn::common::attr_index(svg, "data-idx", i);
    tarn::common::attr_text(svg, "data-lbl", p.labels[i]);
    attr_f2(svg, "data-kv-Open", p.open[i]);
    attr_f2(svg, "data-kv-High", p.high[i]);
    attr_f2(svg, "data-kv-Low", p.low[i]);
    attr_f2(svg, "data-kv-Close", p.close[i]);
}

std::uint32_t candle_color(const Prepared& p, double open, double close) {
    return open <= close ? p.up_color : p.down_color;
}

void wick_attrs(std::string& svg, const Prepared& p, std::int32_t cx, double high, double low, std::uint32_t colour) {
    attr_i(svg, "x1", cx);
    attr_i(svg, "y1", p.y_of(high));
    attr_i(svg, "x2", cx);
    attr_i(svg, "y2", p.y_of(low));
    attr_color(svg, "stroke", colour);
}

// With `cx` 100, a body width of 7, the open at pixel 210 and the close at 180, the result is x
// 97, y 180, width 7, height 30. The smaller y is the top edge, since SVG's y grows downwards.
BodyRect body_rect(const Prepared& p, std::int32_t cx, double open, double close) {
    const std::int64_t y_open = p.y_of(open);
    const std::int64_t y_close = p.y_of(close);
    // Subtracted in 64 bits, so pixels far apart at both ends of the 32-bit range cannot overflow.
    const std::int64_t height = std::llabs(y_open - y_close);
    // Equal open and close pixels would give a height of 0, which SVG does not draw; 1 keeps such
    // a candle visible as a thin bar.
    return {kit::clamp_i32(std::int64_t{cx} - p.body_w / 2), static_cast<std::int32_t>(std::min(y_open, y_close)),
            p.body_w, kit::clamp_i32(height < 1 ? 1 : height)};
}

void body_attrs(std::string& svg, const BodyRect& body) {
    attr_i(svg, "x", body.x);
    attr_i(svg, "y", body.y);
    attr_i(svg, "width", body.width);
    attr_i(svg, "height", body.height);
}

// Appends bare coordinates without attribute name or quotes, and nothing at all for a count of 0.
void close_points(std::string& svg, const Prepared& p) {
    for (std::size_t i = 0; i < p.count; ++i) {
        if (i > 0) svg += ' ';
        kit::put_int(svg, p.x_of(i));
        svg += ',';
        kit::put_int(svg, p.y_of(p.close[i]));
    }
}

void draw_candles(std::string& svg, const Prepared& p, double opacity) {
    const double op = opacity > 0.0 ? (opacity < 1.0 ? opacity : 1.0) : 0.0;  // NaN fails the first test
    // The opacity is the same for all candles, so it is formatted once outside the loop.
    std::string op_text;
    kit::put_f2(op_text, op);
    for (std::size_t i = 0; i < p.count; ++i) {
        const std::uint32_t colour = candle_color(p, p.open[i], p.close[i]);
        const std::int32_t cx = p.x_of(i);
        svg += "<line";
        data_attrs(svg, p, i);
        wick_attrs(svg, p, cx, p.high[i], p.low[i], colour);
        svg += R"( stroke-width="1.4")";
        tarn::common::attr_raw(svg, "stroke-opacity", op_text);
        svg += "/><rect";
        // The body repeats the wick's attributes, so either element can supply the tooltip.
        data_attrs(svg, p, i);
        body_attrs(svg, body_rect(p, cx, p.open[i], p.close[i]));
        svg += R"( rx="1")";
        attr_color(svg, "fill", colour);
        tarn::common::attr_raw(svg, "fill-opacity", op_text);
        svg += "/>";
    }
}

}  // namespace tarn::candlestick::common
