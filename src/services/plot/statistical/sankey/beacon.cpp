#include "services/plot/statistical/sankey/beacon.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "kit/large_buffer.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/colorscale.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/sankey/beacon_data.h"
#include "services/plot/statistical/sankey/beacon_scale.h"
#include "services/plot/statistical/sankey/cards.h"
#include "services/plot/statistical/sankey/heading.h"

namespace tarn::sankey::beacon {
namespace {

constexpr double PI = std::numbers::pi;
constexpr double INNER_RADIUS = 60.0;  // the 0 h ring
constexpr double HUB_RADIUS = 22.0;
constexpr double LEGEND_COLUMN = 120.0;
constexpr std::string_view SCALE = "turbo";

// The dial: centre, ring radii and sectors.
struct Dial {
    double cx = 0;
    double cy = 0;
    double outer = 0;
    double sector = 0;
    double start = 0;

    double hour_radius(double hours) const {
        double f = hours / 24.0;
        if (!std::isnan(f)) f = std::clamp(f, 0.0, 1.0);
        return INNER_RADIUS + f * (outer - INNER_RADIUS);
    }
};

// Where one destination stands and how it is drawn.
struct Place {
    double weight = 0;
    std::uint32_t colour = 0;
    std::string_view code;
    std::string_view time;
    double angle = 0;
    double radius = 0;
};

Place place_of(const SankeySpec& spec, const BeaconData& data, const Dial& dial, std::size_t d) {
    Place p;
    p.weight = spec.weights[static_cast<std::size_t>(data.first_in[d])];
    p.colour = common::colorscale_color(SCALE, data.normalised(p.weight));
    std::tie(p.code, p.time) = split_label(spec.labels, d);
    const Slot slot = data.slot[d];
    p.angle = static_cast<double>(data.code_of[d]) * dial.sector + dial.start;
    if (slot.count >= 2) {
        p.angle = p.angle - 0.3 * dial.sector +
                  (0.6 * dial.sector) / static_cast<double>(slot.count - 1) * static_cast<double>(slot.position);
    }
    p.radius = dial.hour_radius(parse_hours(p.time));
    return p;
}

void put_xy(std::string& page, std::string_view x_name, double x, std::string_view y_name, double y) {
    page += x_name;
    kit::put_f2(page, x);
    page += y_name;
    kit::put_f2(page, y);
    page += '"';
}

void frame(std::string& page, const SankeySpec& spec, const Dial& dial, std::uint32_t hub_colour) {
    common::svg_open(page, spec.width, spec.height);
    page +=
        "<defs><filter id=\"twshadow\" x=\"-80%\" y=\"-80%\" width=\"260%\" height=\"260%\"><feDropShadow "
        "dx=\"0\" dy=\"2\" stdDeviation=\"2.1\" flood-color=\"#0f172a\" flood-opacity=\"0.22\"/></filter>"
        "<radialGradient id=\"twatmo\" cx=\"50%\" cy=\"50%\" r=\"50%\"><stop offset=\"0%\" stop-color=\"";
    kit::put_hex_color(page, hub_colour);
    page += "\" stop-opacity=\"0.16\"/><stop offset=\"55%\" stop-color=\"";
    kit::put_hex_color(page, hub_colour);
    page += "\" stop-opacity=\"0.06\"/><stop offset=\"100%\" stop-color=\"";
    kit::put_hex_color(page, hub_colour);
    page +=
        "\" stop-opacity=\"0\"/></radialGradient><radialGradient id=\"twbeaconhub\" cx=\"35%\" cy=\"30%\" "
        "r=\"75%\"><stop offset=\"0%\" stop-color=\"#475569\"/><stop offset=\"100%\" "
        "stop-color=\"#1a202c\"/></radialGradient></defs>";
    put_xy(page, "<circle cx=\"", dial.cx, "\" cy=\"", dial.cy);
    page += " r=\"";
    kit::put_f2(page, 1.28 * dial.outer);
    page += "\" fill=\"url(#twatmo)\"/>";
    heading(page, spec.title, kit::fmt_f2(dial.cx), "26");

    page += "<g fill=\"none\" stroke=\"#e2e8f0\">";
    for (int k = 0; k <= 6; ++k) {
        put_xy(page, "<circle cx=\"", dial.cx, "\" cy=\"", dial.cy);
        page += " r=\"";
        kit::put_f2(page, dial.hour_radius(4.0 * k));
        page += "\" stroke-width=\"1\" stroke-opacity=\"";
        kit::put_f2(page, std::max(0.85 - 0.1 * k, 0.12));
        page += "\"/>";
    }
    page += "</g><g>";
    for (const double side : {-1.0, 1.0}) {
        put_xy(page, "<line x1=\"", dial.cx, "\" y1=\"", dial.cy + side * INNER_RADIUS);
        put_xy(page, " x2=\"", dial.cx, "\" y2=\"", dial.cy + side * (dial.outer + 20));
        page += " stroke=\"#6b7280\" stroke-width=\"1\" stroke-dasharray=\"1,3\" stroke-opacity=\"0.55\"/>";
    }
    for (const double h : {3.0, 6.0, 9.0, 12.0}) tick(page, dial.cx, dial.cy - dial.hour_radius(h), h);
    for (const double h : {15.0, 18.0, 21.0, 24.0}) tick(page, dial.cx, dial.cy + dial.hour_radius(h), h);
    time_badge(page, dial.cx, dial.cy - dial.outer - 34, -1);
    time_badge(page, dial.cx, dial.cy + dial.outer + 34, 1);
    page += "</g>";
}

void flows(std::string& page, const SankeySpec& spec, const BeaconData& data, const Dial& dial) {
    page += "<g fill=\"none\">";
    for (std::size_t d : data.destinations) {
        const Place p = place_of(spec, data, dial, d);
        std::string path = "M ";
        kit::put_f2(path, dial.cx + HUB_RADIUS * std::cos(p.angle));
        path += ' ';
        kit::put_f2(path, dial.cy + HUB_RADIUS * std::sin(p.angle));
        path += " Q ";
        kit::put_f2(path, dial.cx + p.radius / 2 * std::cos(p.angle - 0.16));
        path += ' ';
        kit::put_f2(path, dial.cy + p.radius / 2 * std::sin(p.angle - 0.16));
        path += ' ';
        kit::put_f2(path, dial.cx + p.radius * std::cos(p.angle));
        path += ' ';
        kit::put_f2(path, dial.cy + p.radius * std::sin(p.angle));
        for (const bool trace : {false, true}) {
            page += "<path d=\"";
            page += path;
            page += "\" stroke=\"";
            kit::put_hex_color(page, p.colour);
            page += trace ? "\" stroke-width=\"1\" stroke-opacity=\"0.42\" stroke-dasharray=\"1,3\""
                          : "\" stroke-width=\"3\" stroke-opacity=\"0.1\"";
            page += " stroke-linecap=\"round\"";
            // The wide stroke under the dotted trace carries the flow's card.
            if (!trace) {
                const auto edge = static_cast<std::size_t>(data.first_in[d]);
                const std::int32_t from = spec.sources[edge];
                const bool named = from >= 0 && static_cast<std::size_t>(from) < spec.labels.size();
                put_named_ribbon_card(page, ribbon_index(spec, edge),
                                named ? std::string_view(spec.labels[static_cast<std::size_t>(from)]) : std::string_view(),
                                spec.labels[d], p.weight);
            }
            page += "/>";
        }
    }
    page += "</g>";
}

void marks(std::string& page, const SankeySpec& spec, const BeaconData& data, const Dial& dial) {
    for (std::size_t d : data.destinations) {
        const Place p = place_of(spec, data, dial, d);
        const double length = 12 + 32 * data.normalised(p.weight);
        const double c = std::cos(p.angle);
        const double s = std::sin(p.angle);
        const double x = dial.cx + p.radius * c;
        const double y = dial.cy + p.radius * s;
        page += "<rect data-idx=\"";
        kit::put_uint(page, d);
        page += "\" data-lbl=\"";
        kit::escape_xml(page, spec.labels[d]);
        page += "\" data-kv-Duration=\"";
        std::string duration;
        kit::put_shortest_named(duration, p.weight);
        duration += " min";
        kit::escape_xml(page, duration);
        put_xy(page, "\" x=\"", x - 3, "\" y=\"", y - length / 2);
        page += " width=\"6.00\" height=\"";
        kit::put_f2(page, length);
        page += "\" rx=\"2.6\" fill=\"";
        kit::put_hex_color(page, p.colour);
        page += "\" stroke=\"#fff\" stroke-width=\"0.8\" filter=\"url(#twshadow)\"/>";

        const double reach = p.radius + length / 2 + 12;
        const double lx = dial.cx + reach * c;
        const double ly = dial.cy + reach * s;
        const std::string_view anchor = c > 0.2 ? "start" : c < -0.2 ? "end" : "middle";
        if (!p.time.empty()) {
            put_xy(page, "<text x=\"", lx, "\" y=\"", ly - 3);
            page += " text-anchor=\"";
            page += anchor;
            page += "\" font-family=\"Arial,sans-serif\" font-size=\"8\" fill=\"#6b7280\">";
            kit::escape_xml(page, p.time);
            page += "</text>";
        }
        put_xy(page, "<text x=\"", lx, "\" y=\"", ly + 8);
        page += " text-anchor=\"";
        page += anchor;
        page += "\" font-family=\"Arial,sans-serif\" font-size=\"9.5\" font-weight=\"700\" fill=\"#1a202c\">";
        kit::escape_xml(page, p.code);
        page += "</text>";
    }
}

void hub(std::string& page, const SankeySpec& spec, const BeaconData& data, const Dial& dial) {
    put_xy(page, "<circle cx=\"", dial.cx, "\" cy=\"", dial.cy);
    page += " r=\"22.00\" fill=\"url(#twbeaconhub)\" filter=\"url(#twshadow)\"/><path d=\"M ";
    const double corners[][2] = {{0, -9}, {6.5, 7}, {0, 3}, {-6.5, 7}};
    for (std::size_t i = 0; i < 4; ++i) {
        if (i > 0) page += " L ";
        kit::put_fixed2(page, dial.cx + corners[i][0]);
        page += ' ';
        kit::put_fixed2(page, dial.cy + corners[i][1]);
    }
    page += " Z\" fill=\"#ffffff\"/>";
    put_xy(page, "<text x=\"", dial.cx, "\" y=\"", dial.cy + HUB_RADIUS + 16);
    page +=
        " text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"10\" font-weight=\"700\" "
        "fill=\"#1a202c\">";
    kit::escape_xml(page, spec.labels[data.origin]);
    page += "</text>";
}

void legend(std::string& page, const SankeySpec& spec, const BeaconData& data, const Dial& dial) {
    const double lx = static_cast<double>(spec.width) - 96;
    const double ly = dial.cy - 70;
    page += "<defs><linearGradient id=\"twbeacon\" x1=\"0\" y1=\"1\" x2=\"0\" y2=\"0\">";
    for (int i = 0; i <= 7; ++i) {
        page += "<stop offset=\"";
        kit::put_f2(page, i / 7.0);
        page += "\" stop-color=\"";
        kit::put_hex_color(page, common::colorscale_color(SCALE, i / 7.0));
        page += "\"/>";
    }
    page += "</linearGradient></defs>";
    constexpr std::string_view CAPTION =
        " font-family=\"Arial,sans-serif\" font-size=\"9\" font-weight=\"700\" fill=\"#6b7280\" "
        "letter-spacing=\"0.5\">";
    constexpr std::string_view VALUE = " font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"#1a202c\">";
    constexpr std::string_view FIGURE =
        " font-family=\"Arial,sans-serif\" font-size=\"13\" font-weight=\"700\" fill=\"#1a202c\">";
    put_xy(page, "<text x=\"", lx, "\" y=\"", ly - 10);
    page += CAPTION;
    page += "DURATION</text>";
    put_xy(page, "<rect x=\"", lx, "\" y=\"", ly);
    page +=
        " width=\"12\" height=\"140.00\" fill=\"url(#twbeacon)\" stroke=\"#e2e8f0\" stroke-width=\"0.6\" "
        "rx=\"2\"/>";
    for (const auto& [y, minutes] : {std::pair{ly + 8, data.ceiling}, std::pair{ly + 140, data.floor}}) {
        put_xy(page, "<text x=\"", lx + 17, "\" y=\"", y);
        page += VALUE;
        std::string text;
        kit::put_fixed0(text, minutes);
        text += 'm';
        kit::escape_xml(page, text);
        page += "</text>";
    }
    const std::pair<std::string_view, std::size_t> figures[] = {{"FLIGHTS", data.destinations.size()},
                                                                {"DESTINATIONS", data.codes.size()}};
    double y = ly + 166;
    for (const auto& [caption, figure] : figures) {
        put_xy(page, "<text x=\"", lx, "\" y=\"", y);
        page += CAPTION;
        page += caption;
        page += "</text>";
        put_xy(page, "<text x=\"", lx, "\" y=\"", y + 16);
        page += FIGURE;
        kit::put_uint(page, figure);
        page += "</text>";
        y += 36;
    }
}

}  // namespace

std::string render(const SankeySpec& spec) {
    const std::optional<BeaconData> prepared = prepare(spec);
    if (!prepared) return {};
    const BeaconData& data = *prepared;

    const std::uint64_t id = hover::next_chart_id();
    std::string page;
    kit::reserve_large(page, spec.labels.size() * 280 + 8192);
    hover::html_prefix(page, spec.title, id);

    const double w = spec.width;
    const double h = spec.height;
    const double title_band = spec.title.empty() ? 0.0 : 30.0;
    Dial dial;
    dial.cx = (w - LEGEND_COLUMN) / 2;
    dial.cy = (h + title_band) / 2;
    dial.outer = 0.86 * std::max(std::min(w - LEGEND_COLUMN, h - title_band) / 2 - 84, 80.0);
    const std::size_t groups = std::max<std::size_t>(data.codes.size(), 1);
    dial.sector = 2 * PI / static_cast<double>(groups);
    dial.start = dial.sector / 2 - PI / 2;

    double sum = 0.0;
    for (std::size_t d : data.destinations) {
        sum += data.normalised(spec.weights[static_cast<std::size_t>(data.first_in[d])]);
    }
    const std::uint32_t hub_colour =
        common::colorscale_color(SCALE, sum / static_cast<double>(data.destinations.size()));

    frame(page, spec, dial, hub_colour);
    flows(page, spec, data, dial);
    marks(page, spec, data, dial);
    hub(page, spec, data, dial);
    legend(page, spec, data, dial);
    page += "</svg>";
    hover::html_suffix(page, id, hover::slots_to_json(spec.hover));
    return page;
}

}  // namespace tarn::sankey::beacon
