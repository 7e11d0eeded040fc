/*
 * Draws the closes as a filled area, an outline and dots inside the page that framed_page builds
 * around the callback. The three layers use the same prepared coordinates, so they line up, and
 * they are written back to front because SVG paints later elements over earlier ones. The
 * rising-candle colour serves the gradient, the line and the dots.
 */
#include "services/plot/statistical/candlestick/mountain.h"

#include "kit/numfmt.h"
#include "services/plot/statistical/candlestick/candles.h"
#include "services/plot/statistical/candlestick/frame.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::candlestick::mountain {
namespace {

using tarn::common::attr_i;

// "x,y" of one point.
void point(std::string& svg, std::int32_t x, std::int32_t y) {
    kit::put_int(svg, x);
    svg += ',';
    kit::put_int(svg, y);
}

}  // namespace

std::string render(const CandlestickSpec& spec) {
    return common::framed_page(spec, 90, [](std::string& svg, const common::Prepared& p) {
        std::string colour;
        kit::put_hex_color(colour, p.up_color);

        // One fixed id: mountain charts inlined into one document share it.
        svg += R"(<defs><linearGradient id="tw-cm-grad" x1="0" y1="0" x2="0" y2="1"><stop offset="0%")";
        tarn::common::attr_raw(svg, "stop-color", colour);
        svg += R"( stop-opacity="0.55"/><stop offset="100%")";
        tarn::common::attr_raw(svg, "stop-color", colour);
        svg += R"( stop-opacity="0.05"/></linearGradient></defs>)";

        const std::int32_t bottom = p.bottom();
        // The raw string needs its own delimiter, since the text holds )" after the gradient's
        // name, which would end a plain one. The outline runs from the bottom edge under the first
        // close, through the closes, to the bottom edge under the last; the polygon closes itself
        // along that edge. A single candle gives an area without width.
        svg += R"svg(<polygon fill="url(#tw-cm-grad)" stroke="none" points=")svg";
        point(svg, p.x_of(0), bottom);
        svg += ' ';
        common::close_points(svg, p);
        svg += ' ';
        // count is at least 1 here, so count - 1 can't wrap round.
        point(svg, p.x_of(p.count - 1), bottom);
        svg += "\"/>";

        svg += R"(<polyline fill="none")";
        tarn::common::attr_raw(svg, "stroke", colour);
        svg += R"( stroke-width="2" stroke-linejoin="round" stroke-linecap="round" points=")";
        common::close_points(svg, p);
        svg += "\"/>";

        for (std::size_t i = 0; i < p.count; ++i) {
            svg += "<circle";
            common::data_attrs(svg, p, i);
            attr_i(svg, "cx", p.x_of(i));
            attr_i(svg, "cy", p.y_of(p.close[i]));
            svg += R"( r="2")";
            tarn::common::attr_raw(svg, "fill", colour);
            svg += "/>";
        }
    });
}

}  // namespace tarn::candlestick::mountain
