#include "services/plot/statistical/radar/petal.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "kit/text_halo.h"
#include "kit/unicode_case_table.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/page_end.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/radial_labels.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/value_floor.h"
#include "services/plot/statistical/radar/common.h"

namespace tarn::radar::petal {

namespace {

// The page's warm grey for its soft texts (ring values, hollow axis names,
// the projections' key), a shade of it that reads on the card.
const std::uint32_t SOFT_INK = kit::ink_in_hue(0xffffff, 0x8a8378);

// The room of a white name on its filled badge (r 17), as the page fits it.
constexpr double BADGE_ROOM = 30;

// The ring step: a 1, 2, 5 or 10 times a power of ten near an eighth of top.
double ring_step(double top) {
    const double raw = std::max(top * 0.125, 1e-9);
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    const double ratio = raw / mag;
    const double nice = ratio < 1.5 ? 1 : ratio < 3 ? 2 : ratio < 7 ? 5 : 10;
    return mag * nice;
}

void put_xy(std::string& svg, double x, double y) {
    kit::put_f2(svg, x);
    svg += ',';
    kit::put_f2(svg, y);
}

}  // namespace

void push_hex3(std::string& out, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::string hex;
    kit::put_hex_color(hex, (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b);
    out.append(hex, 1);
}

std::string render(const RadarSpec& spec) {
    const std::size_t m = spec.axes.size();
    const std::size_t n = spec.series.size();
    if (m < 3 || n == 0) return {};

    const double band = spec.title.empty() ? 20 : 88;
    const double cx = spec.width * 0.5;
    const double half = (spec.height - 70.0 - band) * 0.5;
    const double cy = band + half;
    const double radius = std::max(std::min(cx - 70, half - 46), 60.0);
    double largest = 0.0;
    for (const RadarSeries& s : spec.series) {
        for (const double v : s.values) {
            if (v > largest) largest = v;
        }
    }
    // The scale spans at least 0 to 1, unless every petal would then be
    // shorter than a pixel.
    const double top = tarn::common::floored_top(largest, 0.0, 1.0, radius);
    const double step = ring_step(top);
    const std::uint64_t rings = std::clamp<std::uint64_t>(kit::sat_u64(std::ceil(top / step)), 1, 12);
    // The outer ring names `rings` steps: a petal reaches its ring by that
    // reach, not by the largest value, which a ring of its own would name
    // (a petal of 8.5 touched the ring of 9).
    const double reach = static_cast<double>(rings) * step;
    const std::size_t hollow = static_cast<std::size_t>(std::round(0.36 * static_cast<double>(m)));
    std::string white;
    push_hex3(white, 255, 255, 255);
    const std::string cx_text = kit::fmt_f2(cx);
    const std::string cy_text = kit::fmt_f2(cy);
    const std::string row_y = kit::fmt_f2(spec.height - 30.0);
    const std::string text_y = kit::fmt_f2(spec.height - 26.0);

    std::string svg;
    svg.reserve(tarn::common::page_reserve(kit::sat_mul_u64(n, m), 220, 4096));
    tarn::common::svg_open(svg, spec.width, spec.height);
    if (!spec.title.empty()) {
        svg += "<text x=\"32\" y=\"46\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"26\" "
               "font-weight=\"800\" fill=\"#33302c\" class=\"tw-ttl\">";
        kit::escape_xml(svg, spec.title);
        svg += "</text>";
    }
    for (std::uint64_t k = 1; k <= rings; ++k) {
        svg += "<circle cx=\"";
        svg += cx_text;
        svg += "\" cy=\"";
        svg += cy_text;
        svg += "\" r=\"";
        kit::put_f2(svg, static_cast<double>(k) / static_cast<double>(rings) * radius);
        svg += "\" fill=\"none\" stroke=\"#8a8378\" stroke-opacity=\"0.35\" stroke-width=\"0.8\" "
               "stroke-dasharray=\"1.5,3\"/>";
    }
    // The rings' values and the petals' values are drawn over every petal,
    // each on a halo of the card: the petals are see-through, and the first
    // axis's petal (or a later series' one) lies over the rings' values, a
    // value at the centre or past a tip among many axes.
    std::string texts;
    for (std::uint64_t k = 1; k <= rings; ++k) {
        const double rk = static_cast<double>(k) / static_cast<double>(rings) * radius;
        texts += "<text x=\"";
        kit::put_f2(texts, cx + 6);
        texts += "\" y=\"";
        kit::put_f2(texts, cy - rk - 2);
        texts += "\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"8.5\" fill=\"";
        kit::put_hex_color(texts, SOFT_INK);
        texts += '"';
        kit::put_text_halo(texts, 0xffffff);
        texts += " pointer-events=\"none\">";
        common::put_ring_value(texts, static_cast<double>(k) * step, top, step);
        texts += "</text>";
    }
    std::vector<double> cosines(m), sines(m);
    for (std::size_t j = 0; j < m; ++j) {
        const double a = common::axis_angle(j, m);
        cosines[j] = std::cos(a);
        sines[j] = std::sin(a);
        svg += "<line x1=\"";
        svg += cx_text;
        svg += "\" y1=\"";
        svg += cy_text;
        svg += "\" x2=\"";
        kit::put_f2(svg, cx + radius * cosines[j]);
        svg += "\" y2=\"";
        kit::put_f2(svg, cy - radius * sines[j]);
        svg += "\" stroke=\"#8a8378\" stroke-opacity=\"0.4\" stroke-width=\"0.8\"/>";
    }

    std::vector<double> totals(n, 0.0);
    for (std::size_t s = 0; s < n; ++s) {
        for (const double v : spec.series[s].values) totals[s] += v;
    }
    // Each value stands past its petal's tip, beside the ray on its clockwise
    // side; the first axis's ray carries the rings' values on that side, so
    // its petals' values stand on the other. A value that would still meet a
    // ring's value, an axis badge or a value placed before it moves outward
    // along its ray, or back beside its petal, clear of the tips' dots.
    const std::vector<std::size_t> order = common::descending_order(totals);
    std::vector<tarn::common::LabelBox> fixed;
    fixed.reserve(rings + m + n * m);
    for (std::uint64_t k = 1; k <= rings; ++k) {
        const double base = cy - static_cast<double>(k) / static_cast<double>(rings) * radius - 2;
        std::string ring;
        common::put_ring_value(ring, static_cast<double>(k) * step, top, step);
        fixed.push_back({cx + 6, base - 7, cx + 6 + tarn::common::text_run(ring, 8.5), base + 2});
    }
    for (std::size_t j = 0; j < m; ++j) {
        const double bx = cx + (radius + 34) * cosines[j], by = cy - (radius + 34) * sines[j];
        // A long name runs out of its badge at both sides.
        const double half = std::max(17.0, tarn::common::text_run(spec.axes[j], 9.5) / 2);
        fixed.push_back({bx - half, by - 17, bx + half, by + 17});
    }
    std::vector<tarn::common::RayLabel> rays;
    rays.reserve(n * m);
    for (const std::size_t s : order) {
        const std::vector<double>& values = spec.series[s].values;
        const double w = radius * std::max(0.1 - 0.022 * static_cast<double>(std::min<std::size_t>(s, 3)), 0.045);
        for (std::size_t j = 0; j < m; ++j) {
            const double raw = j < values.size() ? values[j] : 0.0;
            const double v = raw > 0 ? raw : 0.0;
            const double length = std::min(v / reach, 1.0) * radius;
            const double tipx = cx + length * cosines[j], tipy = cy - length * sines[j];
            fixed.push_back({tipx - 4.2, tipy - 4.2, tipx + 4.2, tipy + 4.2});
            const double side = j == 0 ? -1.0 : 1.0;
            std::string value;
            kit::put_f2_keeping_small(value, v);
            const double run = tarn::common::text_run(value, 10.5);
            const double lean = std::fabs(cosines[j]) < 0.18 ? -run / 2 : (cosines[j] > 0 ? 0.0 : -run);
            const double ox = side * (w + 4) * sines[j], oy = side * (w + 4) * cosines[j];
            rays.push_back({std::atan2(-sines[j], cosines[j]), length + 11,
                            {ox + lean, oy - 5.5, ox + lean + run, oy + 5.5}});
        }
    }
    const std::vector<double> value_at = tarn::common::place_along_rays(cx, cy, rays, fixed, {.back = 24});

    std::vector<hover::HoverSlot> slots(n * m);
    std::vector<tarn::common::NameBox> value_boxes;
    value_boxes.reserve(n * m);
    std::size_t placed = 0;
    for (const std::size_t s : order) {
        const std::vector<double>& values = spec.series[s].values;
        const std::string c = common::colour_hex(spec, s);
        const double w = radius * std::max(0.1 - 0.022 * static_cast<double>(std::min<std::size_t>(s, 3)), 0.045);
        for (std::size_t j = 0; j < m; ++j) {
            const double raw = j < values.size() ? values[j] : 0.0;
            const double v = raw > 0 ? raw : 0.0;
            const double length = std::min(v / reach, 1.0) * radius;
            const double a = 0.32 * length;
            const double b = 0.68 * length;
            const double ux = cosines[j], uy = -sines[j];
            const double px = sines[j], py = cosines[j];
            const double tipx = cx + length * ux, tipy = cy + length * uy;
            const std::size_t idx = s * m + j;
            svg += "<path data-idx=\"";
            kit::put_uint(svg, idx);
            svg += "\" fill=\"#";
            svg += c;
            svg += "\" fill-opacity=\"0.42\" d=\"M";
            svg += cx_text;
            svg += ',';
            svg += cy_text;
            svg += " C";
            put_xy(svg, cx + a * ux + w * px, cy + a * uy + w * py);
            svg += ' ';
            put_xy(svg, cx + b * ux + w * px, cy + b * uy + w * py);
            svg += ' ';
            put_xy(svg, tipx, tipy);
            svg += " C";
            put_xy(svg, cx + b * ux - w * px, cy + b * uy - w * py);
            svg += ' ';
            put_xy(svg, cx + a * ux - w * px, cy + a * uy - w * py);
            svg += ' ';
            svg += cx_text;
            svg += ',';
            svg += cy_text;
            svg += " Z\"/><circle cx=\"";
            kit::put_f2(svg, tipx);
            svg += "\" cy=\"";
            kit::put_f2(svg, tipy);
            svg += "\" r=\"4.2\" fill=\"#";
            svg += c;
            svg += "\" stroke=\"#";
            svg += white;
            svg += "\" stroke-width=\"1.6\"/>";
            const double side = j == 0 ? -1.0 : 1.0;
            const double out = 11 + (value_at[placed] - (length + 11));
            ++placed;
            const double value_x = tipx + out * cosines[j] + side * (w + 4) * sines[j];
            const double value_y = tipy - out * sines[j] + side * (w + 4) * cosines[j] + 3;
            std::string value;
            kit::put_f2_keeping_small(value, v);
            const int anchor = std::fabs(cosines[j]) < 0.18 ? 0 : (cosines[j] > 0 ? 1 : -1);
            const tarn::common::NameBox box = tarn::common::name_box(value, value_x, value_y, anchor, 10.5);
            // A value the rays found no room for (many axes, long numbers)
            // would stand on a ring's value or on another value: it is left
            // to its petal's tooltip.
            const auto meets = [&](const tarn::common::NameBox& o) {
                return box.x0 + 1 < o.x1 && o.x0 + 1 < box.x1 && box.y0 + 1 < o.y1 && o.y0 + 1 < box.y1;
            };
            bool clear = std::none_of(value_boxes.begin(), value_boxes.end(), meets);
            for (std::size_t k = 0; k < rings && clear; ++k)
                clear = !meets({fixed[k].x0, fixed[k].y0, fixed[k].x1, fixed[k].y1});
            if (clear) {
                texts += "<text x=\"";
                kit::put_f2(texts, value_x);
                texts += "\" y=\"";
                kit::put_f2(texts, value_y);
                texts += "\" text-anchor=\"";
                texts += anchor == 0 ? "middle" : (anchor > 0 ? "start" : "end");
                // The value in its series' colour, a shade of it that reads on
                // the card.
                texts += "\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"10.5\" font-weight=\"700\" "
                         "fill=\"";
                kit::put_hex_color(texts, kit::ink_in_hue(0xffffff, kit::rgb_of("#" + c, 0x374151)));
                texts += '"';
                kit::put_text_halo(texts, 0xffffff);
                texts += " pointer-events=\"none\">";
                kit::escape_xml(texts, value);
                texts += "</text>";
                value_boxes.push_back(box);
            }
            hover::HoverSlot& slot = slots[idx];
            slot.title = spec.axes[j];
            slot.add_kv(spec.series[s].name, std::move(value));
        }
    }

    svg += texts;

    // Axis names that may run into each other or out of the picture are
    // fitted by the page once laid out, clear of the petals' values.
    std::vector<tarn::common::NameBox> names(m);
    for (std::size_t j = 0; j < m; ++j)
        names[j] = tarn::common::name_box(spec.axes[j], cx + (radius + 34) * cosines[j],
                                          cy - (radius + 34) * sines[j] + 3.5, 0, 9.5);
    // Or into a petal's value.
    bool fitted = tarn::common::boxes_crowd(names, {2, 2, spec.width - 2.0, spec.height - 2.0});
    for (const tarn::common::NameBox& a : names) {
        for (const tarn::common::NameBox& b : value_boxes)
            fitted = fitted || a.meets(b);
    }
    // Or past its filled badge, where its white letters would stand on the
    // card (bold letters run about a tenth wider).
    for (std::size_t j = 0; j + hollow < m && !fitted; ++j)
        fitted = tarn::common::name_overruns(spec.axes[j], BADGE_ROOM, 9.5 * 1.1);
    // Every badge, then every name: among many axes the badges overlap, and
    // a name stays over its neighbours' badges; a hollow badge's name stands
    // on a halo of the card, over a neighbour's ring or fill.
    texts.clear();
    for (std::size_t j = 0; j < m; ++j) {
        const double bx = cx + (radius + 34) * cosines[j];
        const double by = cy - (radius + 34) * sines[j];
        const bool filled = j + hollow < m;
        svg += "<circle cx=\"";
        kit::put_f2(svg, bx);
        svg += "\" cy=\"";
        kit::put_f2(svg, by);
        svg += filled ? "\" r=\"17.00\" fill=\"#33302c\"/>" : "\" r=\"17.00\" fill=\"none\" stroke=\"#8a8378\" stroke-width=\"1.4\"/>";
        texts += "<text x=\"";
        kit::put_f2(texts, bx);
        texts += "\" y=\"";
        kit::put_f2(texts, by + 3.5);
        texts += "\" text-anchor=\"middle\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"9.5\" "
                 "font-weight=\"700\" fill=\"";
        if (filled) {
            texts += '#';
            texts += white;
            texts += '"';
        } else {
            kit::put_hex_color(texts, SOFT_INK);
            texts += '"';
            kit::put_text_halo(texts, 0xffffff);
        }
        // A white name stands only on its badge.
        texts += fitted ? filled ? " class=\"tw-nm\" data-tw-room=\"30\">" : " class=\"tw-nm\">" : ">";
        kit::escape_xml(texts, spec.axes[j]);
        texts += "</text>";
    }
    svg += texts;

    svg += "<circle cx=\"40.00\" cy=\"";
    svg += row_y;
    svg += "\" r=\"9\" fill=\"none\" stroke=\"#8a8378\" stroke-width=\"1.3\"/><text x=\"58.00\" y=\"";
    svg += text_y;
    svg += "\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"10\" font-weight=\"700\" "
           "letter-spacing=\"0.5\" fill=\"";
    kit::put_hex_color(svg, SOFT_INK);
    svg += "\">PROYECCIONES</text>";
    // The series' names, 210 apart: where one may run into the next or out
    // of the picture, the page fits them once laid out, each to its room.
    constexpr double SERIES_ROOM = 210 - 18 - 10;
    bool keys_fitted = false;
    for (std::size_t i = 0; i < n && !keys_fitted; ++i) {
        const double room = std::min(SERIES_ROOM, spec.width - 4 - (220 + 210 * static_cast<double>(i)));
        keys_fitted = tarn::common::name_overruns(unicode_case::upper_full(spec.series[i].name), room, 10.5);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const double x = 202 + 210 * static_cast<double>(i);
        svg += "<circle cx=\"";
        kit::put_f2(svg, x + 6);
        svg += "\" cy=\"";
        svg += row_y;
        svg += "\" r=\"6\" fill=\"#";
        svg += common::colour_hex(spec, i);
        svg += "\"/><text x=\"";
        kit::put_f2(svg, x + 18);
        svg += "\" y=\"";
        svg += text_y;
        svg += "\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"10\" font-weight=\"700\" "
               "letter-spacing=\"0.3\" fill=\"#33302c\"";
        if (keys_fitted) {
            svg += " class=\"tw-sk\"";
            tarn::common::attr_f2(svg, "data-tw-room", SERIES_ROOM);
        }
        svg += '>';
        kit::escape_xml(svg, unicode_case::upper_full(spec.series[i].name));
        svg += "</text>";
    }
    const std::string_view rows = fitted ? keys_fitted ? ".tw-nm;.tw-sk" : ".tw-nm" : keys_fitted ? ".tw-sk" : "";
    return tarn::common::end_page(std::move(svg), spec.title, slots, rows,
                                  "text[font-size='10.5'],text[font-size='8.5']");
}

}  // namespace tarn::radar::petal
