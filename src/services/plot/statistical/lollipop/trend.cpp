/*
 * Draws vertical lollipops whose colour tells sign and size, with a smoothed line beneath and a
 * call-out at the peak. render first walks the prepared values to find the largest magnitude, the
 * peak and every mark's position. It then writes the axis, the average, the marks and the call-out
 * in that order, later parts painting over earlier ones. scale_color and half_window are pure
 * helpers that depend on their arguments alone.
 */
#include "services/plot/statistical/lollipop/trend.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/lollipop/common.h"

namespace tarn::lollipop::trend {

// At t = 0 the colour is the grey (203, 213, 225); at t = 1 it is (224, 90, 32) for warm and (33,
// 150, 243) for cool. maxabs must be above 0, which render ensures with its lower limit.
std::uint32_t scale_color(double v, double maxabs) {
    double t = std::fabs(v) / maxabs;
    if (t > 1) t = 1;  // NaN stays NaN: every channel then counts 0
    const bool warm = v >= 0;
    const double red = 203 + (warm ? 21 : -170) * t;
    const double green = 213 + (warm ? -123 : -63) * t;
    const double blue = 225 + (warm ? -193 : 18) * t;
    return (std::uint32_t{kit::sat_u8(red)} << 16) | (std::uint32_t{kit::sat_u8(green)} << 8) | kit::sat_u8(blue);
}

std::size_t half_window(std::size_t count) {
    // Below 48 marks the result is 1, from 48 to 71 it is 2, and from 72 on it is 3. For example,
    // 60 / 12 = 5, and 5 / 2 = 2.
    std::size_t w = count / 12;
    if (w < 4) w = 3;
    return std::min<std::size_t>(w, 7) / 2;
}

std::string render(const LollipopSpec& spec) {
    const auto prepared = common::prepare(spec);
    if (!prepared) return {};
    const common::Prepared& p = *prepared;
    const std::size_t count = p.count;
    common::LollipopCanvas c = common::open(spec, 56, 42, 24, count >= 8 ? 72 : 52);
    std::string& page = c.page;
    const std::int64_t top = c.top;
    const common::Columns k = common::columns(p, c);
    // The y of value 0 is the foot of every stem, so negative values hang below it.
    const std::int32_t yz = k.y(0);
    // Every prepared value counts toward the colour scale, drawn or not.
    double maxabs = 0;
    for (double v : p.values) {
        if (v == v) maxabs = std::max(maxabs, std::fabs(v));
    }
    // Keeps the division in scale_color defined when all values are 0; they then come out grey.
    if (maxabs < 1e-9) maxabs = 1e-9;
    std::size_t peak = 0;
    // Starting below 0 lets even a value of 0 become the peak. The strict comparison keeps the
    // first of equal magnitudes: for -7, 3, 7 the peak is mark 0.
    double peak_abs = -1;
    std::vector<std::int32_t> xs(count), ys(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double v = p.values[i];
        if (v == v && std::fabs(v) > peak_abs) {
            peak_abs = std::fabs(v);
            peak = i;
        }
        xs[i] = k.x(i);
        ys[i] = k.y(v);
    }

    common::value_axis(page, c, k.lo, k.span, spec.gridlines, spec.y_label);

    if (count > 2) {
        const std::size_t h = half_window(count);
        page += "<path fill=\"none\" stroke=\"#94a3b8\" stroke-width=\"1.6\" stroke-dasharray=\"5,3\" opacity=\"0.7\" "
                "d=\"";
        for (std::size_t i = 0; i < count; ++i) {
            // The window is cut off at both ends and the mean divides by what is left. With 5
            // marks and h = 1, mark 0 averages marks 0 and 1, while mark 2 averages marks 1 to 3.
            const std::size_t from = i >= h ? i - h : 0;
            const std::size_t to = std::min(count - 1, i + h);
            double sum = 0;
            // Inside this loop k is a mark index and hides the columns k, which the line's y needs
            // again afterwards.
            for (std::size_t k = from; k <= to; ++k) sum += p.values[k];
            const double mean = sum / static_cast<double>(to - from + 1);
            page += i == 0 ? "M" : " L";
            kit::put_int(page, xs[i]);
            page += ',';
            kit::put_int(page, k.y(mean));
        }
        page += "\"/>";
    }

    const std::size_t step = common::label_step(count);
    const std::int32_t label_y = common::px(k.bottom + 14);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t color = scale_color(p.values[i], maxabs);
        common::stem(page, p, i, xs[i], yz, xs[i], ys[i], color, " stroke-width=\"2\"/>");
        common::dot(page, p, i, xs[i], ys[i], i == peak ? 6 : 4, color);
        if (i % step == 0) common::category_label(page, count, xs[i], label_y, p.labels[i]);
    }

    // Widened to 64 bits so that the offsets below cannot overflow; common::px brings the results
    // back when they are written.
    const std::int64_t px = xs[peak];
    const std::int64_t py = ys[peak];
    // The call-out stands above the peak; a peak too near the top takes it
    // beside its dot, on the side with more room: under the dot it would lie
    // across the peak's own stem.
    const bool above = py > top + 30;
    // In a picture 900 wide, a peak at x 600 turns left: the arrow runs from 574 to 590 and the
    // text ends at 570.
    const std::int64_t side = px * 2 > std::int64_t{spec.width} ? -1 : 1;
    const std::int64_t from_x = above ? px : px + side * 26;
    const std::int64_t from_y = above ? py - 24 : py;
    const std::int64_t to_x = above ? px : px + side * 10;
    const std::int64_t to_y = above ? py - 8 : py;
    const std::int64_t text_x = above ? px : px + side * 30;
    const std::int64_t text_y = above ? py - 34 : py + 4;
    page += "<path fill=\"none\" stroke=\"#1e293b\" stroke-width=\"1.3\" marker-end=\"url(#tw-lollipop-arrowhead)\" "
            "d=\"M";
    kit::put_int(page, common::px(from_x));
    page += ',';
    kit::put_int(page, common::px(from_y));
    page += " L";
    kit::put_int(page, common::px(to_x));
    page += ',';
    kit::put_int(page, common::px(to_y));
    page += "\"/><defs><marker id=\"tw-lollipop-arrowhead\" markerWidth=\"7\" markerHeight=\"7\" refX=\"5\" "
            "refY=\"3\" orient=\"auto\"><path d=\"M0,0 L6,3 L0,6 Z\" fill=\"#1e293b\"/></marker></defs><text x=\"";
    kit::put_int(page, common::px(text_x));
    page += "\" y=\"";
    kit::put_int(page, common::px(text_y));
    page += above ? "\" text-anchor=\"middle\"" : side < 0 ? "\" text-anchor=\"end\"" : "\" text-anchor=\"start\"";
    page += " font-family=\"-apple-system,Arial,sans-serif\" font-size=\"10\" "
            "font-weight=\"700\" fill=\"#1e293b\"";
    // A call-out that may reach past the picture is shortened to it by the
    // page (bold letters measured as a size larger).
    const std::string said = p.labels[peak] + " (" + kit::fmt_f2_keeping_small(p.values[peak]) + ")";
    // The values 0, -1 and 1 must follow the text-anchor written above: middle, end and start.
    const tarn::common::NameBox box = tarn::common::name_box(said, static_cast<double>(text_x),
                                                             static_cast<double>(text_y), above ? 0 : side < 0 ? -1 : 1, 11);
    // Only an overrun to the left or right marks the text for fitting.
    const bool fitted = box.x0 < 0 || box.x1 > spec.width;
    page += fitted ? " class=\"tw-nm\">" : ">";
    kit::escape_xml(page, said);
    page += "</text>";
    return common::finalize(page, spec, fitted ? ".tw-nm" : "");
}

}  // namespace tarn::lollipop::trend
