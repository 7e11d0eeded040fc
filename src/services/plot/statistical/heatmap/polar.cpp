#include "services/plot/statistical/heatmap/polar.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/heatmap/common.h"
#include "services/plot/statistical/heatmap/wheel.h"

namespace tarn::heatmap::polar {
namespace {

using wheel::Centre;

constexpr double PI = std::numbers::pi;
constexpr std::string_view UNIT = " gCO2e/kWh";
// Ring names in the legend keep this many characters.
constexpr std::size_t LEGEND_CHARS = 13;
constexpr std::int64_t LEGEND_PITCH = 120;
// A legend row wider than the picture keeps this margin at its sides and
// cells no narrower than this (a swatch and a few letters).
constexpr std::int64_t LEGEND_SIDE = 8;
constexpr double LEGEND_LEAST = 40;
// Room under the wheel's rim: the legend row 34 below it, the colour scale and
// its numbers 22 to 29 below the row, and a margin.
constexpr double BELOW_WHEEL = 66;

void int_at(std::string& svg, std::string_view tag, std::int64_t x, std::int64_t y) {
    svg += '<';
    svg += tag;
    svg += " x=\"";
    kit::put_int(svg, x);
    svg += "\" y=\"";
    kit::put_int(svg, y);
    svg += '"';
}

}  // namespace

std::string render(const HeatmapSpec& spec) {
    const std::size_t rings = spec.labels.size();
    const std::size_t sectors = spec.col_labels.empty() ? DEFAULT_SECTORS : spec.col_labels.size();
    const std::uint64_t cells = kit::sat_mul_u64(rings, sectors);
    if (rings == 0 || spec.values.size() < cells) return {};

    const ValueRange range = finite_range(spec.values, spec.values.size());
    auto position = [&](double v) { return wheel::scale_position(v, range.min, range.max); };
    const double side = std::min(spec.width, spec.height);
    const double hub = 0.072 * side;
    const Centre c{spec.width * 0.5, spec.height * 0.5 + 10};
    // The legend row and the colour scale stand under the wheel: a wheel
    // leaves them the room they take inside the picture.
    const double rim = std::max(hub + 1.0, std::min(0.385 * side, spec.height - c.y - BELOW_WHEEL));
    const double pitch = (rim - hub) / static_cast<double>(rings);
    const double n = static_cast<double>(sectors);
    auto sector_label = [&](std::size_t k) {
        return k < spec.col_labels.size() ? std::string_view(spec.col_labels[k]) : std::string_view();
    };

    std::vector<hover::HoverSlot> slots;
    slots.reserve(cells);
    std::string svg;
    svg.reserve(kit::sat_add_u64(kit::sat_mul_u64(cells, 220), 16384));
    // The wheel scales down to a window narrower than its picture (a
    // phone), which would cut its sides.
    common::svg_open(svg, spec.width, spec.height);
    wheel::scale_gradient(svg, "ph-cscale", spec.color_low, spec.color_high);
    for (std::size_t j = 1; j < rings; ++j) {
        wheel::circle_open(svg, c, hub + static_cast<double>(j) * pitch);
        svg += " fill=\"none\" stroke=\"#060a14\" stroke-width=\"1.5\"/>";
    }

    // A wheel of one sector: its arcs cover the turn but its gaps.
    const bool whole_turn = sectors == 1;
    for (std::size_t r = 0; r < rings; ++r) {
        const double inner = static_cast<double>(r) * pitch + hub + 0.8;
        const double outer = static_cast<double>(r + 1) * pitch + hub - 0.8;
        for (std::size_t k = 0; k < sectors; ++k) {
            const std::size_t i = r * sectors + k;
            const double v = spec.values[i];
            const double a = 2 * PI * static_cast<double>(k) / n - PI / 2 + wheel::SECTOR_GAP;
            const double b = 2 * PI * static_cast<double>(k + 1) / n - PI / 2 - wheel::SECTOR_GAP;
            wheel::sector(svg, static_cast<std::int64_t>(i), c, inner, outer, a, b, whole_turn,
                          cell_color(spec, position(v)));
            std::string intensity = kit::fmt_fixed(v, 0);
            intensity += UNIT;
            hover::HoverSlot slot;
            slot.title = spec.labels[r] + " \u00b7 " + std::string(sector_label(k));
            slot.add_kv("Intensite", std::move(intensity))
                .add_kv("Region", spec.labels[r])
                .add_kv("Heure locale", std::string(sector_label(k)));
            slots.push_back(std::move(slot));
        }
    }

    wheel::circle_open(svg, c, rim);
    svg += " fill=\"none\" stroke=\"#1e293b\" stroke-width=\"1\"/>";
    wheel::circle_open(svg, c, hub);
    svg += " fill=\"#060a14\" stroke=\"#1e293b\" stroke-width=\"1\"/>";
    svg += "<circle cx=\"";  // the centre dot's radius is written "3"
    kit::put_f2(svg, c.x);
    svg += "\" cy=\"";
    kit::put_f2(svg, c.y);
    svg += "\" r=\"3\" fill=\"#6366f133\"/>";

    // Sector names that may reach past the picture or into each other are
    // fitted by the page, each whole in its tooltip.
    std::vector<tarn::common::NameBox> name_boxes;
    for (std::size_t k = 0; k < sectors; k += 3) {
        const double theta = 2 * PI * (static_cast<double>(k) + 0.5) / n - PI / 2;
        const double x = (rim + 19) * std::cos(theta) + c.x;
        const double y = (rim + 19) * std::sin(theta) + c.y + 3.5;
        tarn::common::NameBox box = tarn::common::name_box(sector_label(k), x, y, 0, 7.5);
        if (wheel::box_meets_disc(box.x0, box.y0, box.x1, box.y1, c, rim))
            box = tarn::common::name_box(sector_label(k), x, y, std::cos(theta) < 0 ? -1 : 1, 7.5);
        name_boxes.push_back(box);
    }
    const bool sectors_fitted = tarn::common::boxes_crowd(
        name_boxes, {0, 0, static_cast<double>(spec.width), static_cast<double>(spec.height)});
    for (std::size_t k = 0; k < sectors; ++k) {
        const double theta = 2 * PI * (static_cast<double>(k) + 0.5) / n - PI / 2;
        const double cos_t = std::cos(theta);
        const double sin_t = std::sin(theta);
        svg += "<line x1=\"";
        kit::put_f2(svg, rim * cos_t + c.x);
        svg += "\" y1=\"";
        kit::put_f2(svg, rim * sin_t + c.y);
        svg += "\" x2=\"";
        kit::put_f2(svg, (rim + 7) * cos_t + c.x);
        svg += "\" y2=\"";
        kit::put_f2(svg, (rim + 7) * sin_t + c.y);
        svg += "\" stroke=\"#1e293b\" stroke-width=\"0.6\"/>";
        if (k % 3 != 0) continue;
        const double x = (rim + 19) * cos_t + c.x;
        const double y = (rim + 19) * sin_t + c.y + 3.5;
        // A name centred beside the rim that would reach back over the cells
        // (a long one beside the wheel's sides) runs outward from it instead,
        // on the card, where its ink reads.
        const tarn::common::NameBox box = tarn::common::name_box(sector_label(k), x, y, 0, 7.5);
        const bool outward = wheel::box_meets_disc(box.x0, box.y0, box.x1, box.y1, c, rim);
        svg += "<text x=\"";
        kit::put_f2(svg, x);
        svg += "\" y=\"";
        kit::put_f2(svg, y);
        svg += "\" text-anchor=\"";
        svg += !outward ? "middle" : cos_t < 0 ? "end" : "start";
        if (sectors_fitted) svg += "\" class=\"tw-hps";
        svg += "\" font-family=\"system-ui,sans-serif\" font-size=\"7.5\" fill=\"#334155\">";
        kit::escape_xml(svg, sector_label(k));
        svg += "</text>";
    }

    // One legend row, centred and never wrapped; sizes in 64 bits, held to 32.
    // A row wider than the picture stands in equal cells across it instead,
    // every k-th ring where the cells would hold no name, each name fitted to
    // its cell by the page (whole in its tooltip).
    const std::int64_t row_width = kit::clamp_i32(
        static_cast<std::int64_t>(std::min<std::uint64_t>(kit::sat_mul_u64(rings, LEGEND_PITCH), INT64_MAX)));
    const bool row_fits = row_width <= std::int64_t{spec.width} - 2 * LEGEND_SIDE;
    const double across = std::max(0.0, static_cast<double>(spec.width) - 2.0 * LEGEND_SIDE);
    const std::size_t every =
        row_fits ? 1
                 : std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(static_cast<double>(rings) * LEGEND_LEAST /
                                                                               std::max(across, 1.0))));
    const std::size_t cells_shown = (rings + every - 1) / every;
    const double cell = row_fits ? static_cast<double>(LEGEND_PITCH) : across / static_cast<double>(cells_shown);
    const std::int64_t x0 = row_fits ? kit::clamp_i32((std::int64_t{spec.width} - row_width) / 2) : LEGEND_SIDE;
    const std::int64_t ly = kit::sat_i32(c.y + rim + 34);
    for (std::size_t r = 0; r < rings; r += every) {
        double sum = 0;
        for (std::size_t k = 0; k < sectors; ++k) sum += spec.values[r * sectors + k];
        const std::int64_t x = x0 + static_cast<std::int64_t>(std::floor(static_cast<double>(r / every) * cell));
        int_at(svg, "rect", x, ly - 5);
        svg += " width=\"8\" height=\"8\" rx=\"2\" fill=\"";
        kit::put_hex_color(svg, cell_color(spec, position(sum / n)));
        svg += "\"/>";
        int_at(svg, "text", x + 12, ly + 2);
        if (!row_fits) {
            svg += " class=\"tw-hpl\"";
            tarn::common::attr_f2(svg, "data-tw-room", std::max(0.0, cell - 16));
        }
        svg += " font-family=\"system-ui,sans-serif\" font-size=\"7.5\" fill=\"#475569\">";
        kit::escape_xml(svg, row_fits ? kit::utf8_cut_chars(spec.labels[r], LEGEND_CHARS) : spec.labels[r]);
        svg += "</text>";
    }

    const std::int64_t bx = (std::int64_t{spec.width} - 200) / 2;
    int_at(svg, "rect", bx, ly + 22);
    svg += " width=\"200\" height=\"5\" rx=\"2\" fill=\"url(#ph-cscale)\"/>";
    // The scale's ends are written beside it, on its line.
    int_at(svg, "text", bx - 4, ly + 27);
    svg += " text-anchor=\"end\" font-family=\"system-ui,sans-serif\" font-size=\"6.5\" fill=\"#334155\">";
    kit::escape_xml(svg, kit::fmt_fixed(range.min, 0));
    svg += "</text>";
    int_at(svg, "text", bx + 204, ly + 27);
    svg += " text-anchor=\"start\" font-family=\"system-ui,sans-serif\" font-size=\"6.5\" fill=\"#334155\">";
    kit::escape_xml(svg, kit::fmt_fixed(range.max, 0) + std::string(UNIT));
    svg += "</text>";

    wheel::title(svg, spec.title, c.x);
    svg += "</svg>";
    tarn::common::put_name_fit(svg, {{".tw-hpl", !row_fits}, {".tw-hps", sectors_fitted}});
    return hover::build_chart_html(spec.title, svg, hover::slots_to_json(slots));
}

}  // namespace tarn::heatmap::polar
