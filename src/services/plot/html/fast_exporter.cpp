/*
 * Turns labelled values into one HTML text: a bar chart drawn as SVG, then a script element that
 * only assigns the labels and values to a global state object. The shorter of the two lists sets
 * the number of bars. Labels go into the state alone, so the SVG holds nothing but fixed text and
 * numbers, and the whole state is escaped in one pass as it is copied into the page.
 */
#include "services/plot/html/fast_exporter.h"

#include <algorithm>
#include <cmath>

#include "core/minmax.h"
#include "kit/json_string.h"
#include "kit/numfmt.h"
#include "kit/text.h"

namespace tarn::fast_exporter {
namespace {

constexpr std::string_view STYLE_SHEET =
    "*{margin:0;padding:0;box-sizing:border-box}body{background:#f5f5f5;font:12px sans-serif}"
    ".chart-container{width:100%;height:100vh;display:flex;align-items:center;justify-content:center;"
    "background:#fff;position:relative;overflow:hidden}"
    "svg{width:90%;height:90%;max-width:1200px;max-height:600px;display:block}";

// Room for n items of `each` bytes, or nothing extra when the product would
// not fit (the text then grows as it is written).
std::size_t room_for(std::size_t n, std::size_t each) { return n > SIZE_MAX / 2 / each ? 0 : n * each; }

void put_two_decimals(std::string& out, double v) {
    if (std::isnan(v)) {
        out += "NaN";
    } else if (std::isinf(v)) {
        out += v < 0 ? "-inf" : "inf";
    } else {
        kit::put_f2(out, v);
    }
}

}  // namespace

std::string FastHtmlExporter::build_html(std::span<const std::string> labels, std::span<const double> values) const {
    const std::size_t n = std::min(labels.size(), values.size());
    if (n == 0) return {};

    // The scale never drops below 1, so all-zero values do not divide by zero. The largest value
    // gets a 500 high bar: values 50 and 100 give k = 5, heights 250 and 500, and tops at y = 300
    // and 50.
    const double scale_max = std::max(simd_ops::find_minmax(values.first(n)).max, 1.0);
    const double k = 500.0 / scale_max;
    const float bar_width_f = 1200.0F / static_cast<float>(n);
    const std::int32_t bar_width = kit::sat_i32(bar_width_f);

    std::string svg;
    svg.reserve(room_for(n, 7'200) + 256);
    svg += "<svg viewBox=\"0 0 1200 600\" xmlns=\"http://www.w3.org/2000/svg\">";
    svg += "<rect class=\"tw-bg\" width=\"1200\" height=\"600\"/>";
    for (std::size_t i = 0; i < n; ++i) {
        // Each x comes from the unrounded width, so rounding does not add up along the row: with 7
        // bars of 171.43, bar 6 starts near 1028, where six whole widths of 171 would give 1026.
        const std::int32_t x = kit::sat_i32(static_cast<float>(i) * bar_width_f);
        const std::int32_t h = kit::sat_i32(values[i] * k);
        // Computed in 64 bits because 550 minus a height near the 32-bit minimum would overflow.
        const std::int64_t y = 550 - static_cast<std::int64_t>(h);
        // i stays below n, so hue runs from 0 to 359, and each channel below stays under 256 and
        // fits its byte when shifted. Bar 1 of 2 has hue 180, giving red 190, green 145 and blue
        // 215.
        const auto hue = static_cast<std::uint32_t>((std::uint64_t{360} * i) / n);
        const std::uint32_t red = 100 + ((hue / 2) % 156);
        const std::uint32_t green = 100 + ((hue / 4) % 156);
        const std::uint32_t blue = 200 + (hue % 55);
        svg += "<rect x=\"";
        kit::put_int(svg, x);
        svg += "\" y=\"";
        kit::put_int(svg, y);
        svg += "\" width=\"";
        kit::put_int(svg, bar_width);
        svg += "\" height=\"";
        kit::put_int(svg, h);
        svg += "\" fill=\"";
        kit::put_hex_color(svg, (red << 16) | (green << 8) | blue);
        svg += "\"/>";
    }
    svg += "</svg>";

    std::string state;
    state.reserve(room_for(n, 25) + room_for(n, 15) + 16);
    state += "{\"l\":[";
    for (std::size_t i = 0; i < n; ++i) {
        if (i != 0) state += ',';
        kit::put_json_str_c1(state, labels[i]);
    }
    state += "],\"v\":[";
    for (std::size_t i = 0; i < n; ++i) {
        if (i != 0) state += ',';
        put_two_decimals(state, values[i]);
    }
    state += "]}";

    std::string page;
    page.reserve(svg.size() + state.size() + title.size() + 3'000);
    page += "<!DOCTYPE html><html><head><meta charset=UTF-8><title>";
    // Escaped, so a caller's title can never add markup to the page.
    kit::escape_xml(page, title);
    page += "</title><style>";
    page += STYLE_SHEET;
    page += "</style></head><body><div class=chart-container>";
    page += svg;
    page += "</div><script>window.__TARNWICK_STATE__=";
    // Labels can hold "<": as \u003c it can never end the script element.
    for (char c : state) {
        if (c == '<') {
            page += "\\u003c";
        } else {
            page += c;
        }
    }
    page += "</script></body></html>";
    return page;
}

}  // namespace tarn::fast_exporter
