/*
 * Turns a density curve into one closed SVG path and appends it to the frame's page. The curve
 * first becomes two parallel pixel lists, a row and a half-width per point, and both edges of the
 * shape are read from those lists. The side code only decides which edge collapses onto the centre
 * line.
 */
#include "services/plot/statistical/violin/outline.h"

#include <vector>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::violin {
void put_path_point(std::string& page, const char* command, std::int32_t x, std::int32_t y) {
    page += command;
    kit::put_int(page, x);
    page += ' ';
    kit::put_int(page, y);
}

void write_violin_v(common::Frame& f, const OutlineStyle& style, std::span<const double> densities,
                    std::string_view label, const HoverPairs& pairs) {
    const std::size_t n = densities.size();
    if (n == 0 || style.dmax <= 0.0) return;
    const std::int32_t bottom = kit::wrap_add(f.top, f.plot_height);
    const double last = static_cast<double>(n - 1);
    std::vector<std::int32_t> rows(n);
    std::vector<std::int32_t> widths(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Point 0 lies on the plot bottom and the last one on the top. With a plot height of 400
        // and 33 points, point 8 stands 400 * 8 / 32 = 100 pixels above the bottom.
        rows[i] = kit::wrap_sub(bottom, kit::sat_i32(f.plot_height * (static_cast<double>(i) / last)));
        widths[i] = kit::sat_i32((densities[i] / style.dmax) * style.half_width);
    }
    const std::int32_t cx = style.cx;
    auto up_x = [&](std::size_t i) { return style.side == LEFT_SIDE ? cx : kit::wrap_add(cx, widths[i]); };
    auto down_x = [&](std::size_t i) {
        return style.side == BOTH_SIDES || style.side == LEFT_SIDE ? kit::wrap_sub(cx, widths[i]) : cx;
    };

    std::string& page = f.page;
    page += "<path";
    common::attr_i(page, "data-idx", style.idx);
    common::attr_text(page, "data-lbl", label);
    for (const HoverPair& p : pairs) {
        page += " data-kv-";
        page += p.key;
        page += "=\"";
        kit::put_f2_keeping_small(page, p.value);
        page += '"';
    }
    page += " d=\"";
    put_path_point(page, "M ", up_x(0), rows[0]);
    for (std::size_t i = 1; i < n; ++i) put_path_point(page, " L ", up_x(i), rows[i]);
    // Walks back from the last point to the first, so that Z closes the shape at the bottom. The
    // decrement sits in the test because i is unsigned and could not go below zero.
    for (std::size_t i = n; i-- > 0;) put_path_point(page, " L ", down_x(i), rows[i]);
    page += " Z\"";
    common::attr_color(page, "fill", style.colour);
    common::attr_f2(page, "fill-opacity", style.fill_opacity);
    common::attr_color(page, "stroke", style.colour);
    common::attr_f2(page, "stroke-width", style.stroke_width);
    page += "/>";
}

}  // namespace tarn::violin
