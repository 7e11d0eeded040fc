#include "services/plot/statistical/sankey/beacon.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <span>
#include <tuple>
#include <vector>

#include "kit/css_colour.h"
#include "kit/large_buffer.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/colorscale.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/sankey/beacon_data.h"
#include "services/plot/statistical/sankey/beacon_legend.h"
#include "services/plot/statistical/sankey/beacon_scale.h"
#include "services/plot/statistical/sankey/cards.h"
#include "services/plot/statistical/sankey/heading.h"

namespace tarn::sankey::beacon {
namespace {

constexpr double PI = std::numbers::pi;
constexpr double INNER_RADIUS = 60.0;  // the 0 h ring
constexpr double HUB_RADIUS = 22.0;
constexpr double LEGEND_COLUMN = 120.0;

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
    p.colour = common::colorscale_color(COLOUR_SCALE, data.normalised(p.weight));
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

constexpr double TIME_PX = 8;
constexpr double CODE_PX = 9.5;
constexpr double HUB_NAME_PX = 10;
constexpr double TICK_RADIUS = 9;
constexpr double HUB_NAME_DROP = HUB_RADIUS + 16;
constexpr std::uint32_t CARD = 0xffffff;
constexpr std::uint32_t TIME_INK = 0x6b7280;
constexpr std::uint32_t DEEP_TIME_INK = 0x4b5563;
constexpr double TICK_HOURS[] = {3, 6, 9, 12, 15, 18, 21, 24};

// The centre of the tick of `hours` on the vertical scale: the morning's
// above the hub, the evening's below.
double tick_y(const Dial& dial, double hours) {
    return hours <= 12 ? dial.cy - dial.hour_radius(hours) : dial.cy + dial.hour_radius(hours);
}

// Every how many hours the scale shows a tick: every third where their discs
// stand clear of each other, else every sixth, else only noon and midnight.
double tick_step(const Dial& dial) {
    const double pitch = dial.hour_radius(6) - dial.hour_radius(3);
    for (const double step : {3.0, 6.0})
        if (step / 3 * pitch >= 2 * TICK_RADIUS + 1) return step;
    return 12;
}

bool tick_shown(const Dial& dial, double hours) { return std::fmod(hours, tick_step(dial)) == 0; }

void scale(std::string& page, const Dial& dial);

void frame(std::string& page, const SankeySpec& spec, const Dial& dial, std::uint32_t hub_colour,
           bool scale_on_top) {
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
    page += "</g>";
    if (!scale_on_top) scale(page, dial);
}

void scale(std::string& page, const Dial& dial) {
    page += "<g>";
    for (const double side : {-1.0, 1.0}) {
        put_xy(page, "<line x1=\"", dial.cx, "\" y1=\"", dial.cy + side * INNER_RADIUS);
        put_xy(page, " x2=\"", dial.cx, "\" y2=\"", dial.cy + side * (dial.outer + 20));
        page += " stroke=\"#6b7280\" stroke-width=\"1\" stroke-dasharray=\"1,3\" stroke-opacity=\"0.55\"/>";
    }
    for (const double h : TICK_HOURS)
        if (tick_shown(dial, h)) tick(page, dial.cx, tick_y(dial, h), h);
    time_badge(page, dial.cx, dial.cy - dial.outer - 34, -1);
    time_badge(page, dial.cx, dial.cy + dial.outer + 34, 1);
    page += "</g>";
}

void flows(std::string& page, const SankeySpec& spec, const BeaconData& data, const Dial& dial,
           std::span<const Place> places) {
    page += "<g fill=\"none\">";
    for (std::size_t k = 0; k < places.size(); ++k) {
        const std::size_t d = data.destinations[k];
        const Place& p = places[k];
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

// Where a destination's texts stand: its time over its code, beyond its bar
// along its ray (-1 ends there, 0 is centred there, 1 starts there).
struct LabelAt {
    double x = 0;
    double y = 0;
    int anchor = 0;
    double length = 0;  // the bar's
};

LabelAt label_at(const Place& p, const BeaconData& data, const Dial& dial) {
    LabelAt at;
    at.length = 12 + 32 * data.normalised(p.weight);
    const double c = std::cos(p.angle);
    const double reach = p.radius + at.length / 2 + 12;
    at.x = dial.cx + reach * c;
    at.y = dial.cy + reach * std::sin(p.angle);
    at.anchor = c > 0.2 ? 1 : c < -0.2 ? -1 : 0;
    return at;
}

// What the atmosphere disc paints over the card at `r` from the centre (the
// three stops of its gradient, spread over 1.28 outer radii).
std::uint32_t atmosphere_at(const Dial& dial, std::uint32_t hub_colour, double r) {
    const double t = r / (1.28 * dial.outer);
    double opacity = 0;
    if (t <= 0.55) opacity = 0.16 - 0.10 * std::max(t, 0.0) / 0.55;
    else if (t < 1) opacity = 0.06 * (1 - (t - 0.55) / 0.45);
    return kit::blend_colour(hub_colour, std::isnan(opacity) ? 0.0 : opacity, CARD);
}

// Whether a flow or a bar runs over a tick of the time scale: the scale is then drawn
// over the flows and the destinations' bars, so that its hours read on their
// white discs.
bool scale_covered(const BeaconData& data, const Dial& dial, std::span<const Place> places) {
    constexpr int STEPS = 32;
    constexpr double NEAR = TICK_RADIUS + 3;  // the wide stroke and its edge
    // The ticks the scale shows, where they stand: the same for every flow.
    double shown_y[std::size(TICK_HOURS)];
    std::size_t shown = 0;
    for (const double h : TICK_HOURS)
        if (tick_shown(dial, h)) shown_y[shown++] = tick_y(dial, h);
    for (const Place& p : places) {
        const double x0 = HUB_RADIUS * std::cos(p.angle), y0 = HUB_RADIUS * std::sin(p.angle);
        const double x1 = p.radius / 2 * std::cos(p.angle - 0.16), y1 = p.radius / 2 * std::sin(p.angle - 0.16);
        const double x2 = p.radius * std::cos(p.angle), y2 = p.radius * std::sin(p.angle);
        // The curve keeps within its three points' hull: one wholly to a
        // side of the scale passes none of its ticks (most flows).
        if (std::min({x0, x1, x2}) > NEAR + 3 || std::max({x0, x1, x2}) < -NEAR - 3) continue;
        // The bar, 6 wide, centred on the flow's end.
        const double half = (12 + 32 * data.normalised(p.weight)) / 2;
        if (std::fabs(x2) < NEAR + 3) {
            for (std::size_t i = 0; i < shown; ++i) {
                const double ty = shown_y[i] - dial.cy;
                if (y2 - half < ty + NEAR && ty - NEAR < y2 + half) return true;
            }
        }
        for (int k = 0; k <= STEPS; ++k) {
            const double t = static_cast<double>(k) / STEPS, u = 1 - t;
            const double x = u * u * x0 + 2 * u * t * x1 + t * t * x2;
            const double y = u * u * y0 + 2 * u * t * y1 + t * t * y2;
            if (!(std::fabs(x) < NEAR)) continue;
            for (std::size_t i = 0; i < shown; ++i) {
                // A distance is no shorter than either of its sides: a tick
                // NEAR or more above or below the point is not reached.
                const double dy = dial.cy + y - shown_y[i];
                if (std::fabs(dy) < NEAR && std::hypot(x, dy) < NEAR) return true;
            }
        }
    }
    return false;
}

void marks(std::string& page, const SankeySpec& spec, const BeaconData& data, const Dial& dial,
           std::span<const Place> places, std::uint32_t hub_colour, bool fitted) {
    // The atmosphere is deepest at the centre: a grey that reads there reads
    // on all of it.
    const bool grey_reads_everywhere = kit::reads_at(atmosphere_at(dial, hub_colour, 0), TIME_INK, 1.0);
    for (std::size_t k = 0; k < places.size(); ++k) {
        const std::size_t d = data.destinations[k];
        const Place& p = places[k];
        const LabelAt at = label_at(p, data, dial);
        const double x = dial.cx + p.radius * std::cos(p.angle);
        const double y = dial.cy + p.radius * std::sin(p.angle);
        page += "<rect data-idx=\"";
        kit::put_uint(page, d);
        page += "\" data-lbl=\"";
        kit::escape_xml(page, spec.labels[d]);
        page += "\" data-kv-Duration=\"";
        std::string duration;
        kit::put_shortest_named(duration, p.weight);
        duration += " min";
        kit::escape_xml(page, duration);
        put_xy(page, "\" x=\"", x - 3, "\" y=\"", y - at.length / 2);
        page += " width=\"6.00\" height=\"";
        kit::put_f2(page, at.length);
        page += "\" rx=\"2.6\" fill=\"";
        kit::put_hex_color(page, p.colour);
        page += "\" stroke=\"#fff\" stroke-width=\"0.8\" filter=\"url(#twshadow)\"/>";

        const std::string_view anchor = at.anchor > 0 ? "start" : at.anchor < 0 ? "end" : "middle";
        if (!p.time.empty()) {
            put_xy(page, "<text x=\"", at.x, "\" y=\"", at.y - 3);
            page += " text-anchor=\"";
            page += anchor;
            page += "\" font-family=\"Arial,sans-serif\" font-size=\"8\" fill=\"";
            // Grey on the card, the darker furniture grey where the
            // atmosphere under it is deep enough to take the grey's contrast
            // away (both greys a dark page turns light).
            const bool reads = grey_reads_everywhere ||
                               kit::reads_at(atmosphere_at(dial, hub_colour, std::hypot(at.x - dial.cx, at.y - dial.cy)),
                                             TIME_INK, 1.0);
            kit::put_hex_color(page, reads ? TIME_INK : DEEP_TIME_INK);
            page += fitted ? "\" class=\"tw-bt\">" : "\">";
            kit::escape_xml(page, p.time);
            page += "</text>";
        }
        put_xy(page, "<text x=\"", at.x, "\" y=\"", at.y + 8);
        page += " text-anchor=\"";
        page += anchor;
        page += fitted ? "\" font-family=\"Arial,sans-serif\" font-size=\"9.5\" font-weight=\"700\" fill=\"#1a202c\" class=\"tw-bc\">"
                       : "\" font-family=\"Arial,sans-serif\" font-size=\"9.5\" font-weight=\"700\" fill=\"#1a202c\">";
        kit::escape_xml(page, p.code);
        page += "</text>";
    }
}

void hub(std::string& page, const SankeySpec& spec, const BeaconData& data, const Dial& dial, bool fitted) {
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
    put_xy(page, "<text x=\"", dial.cx, "\" y=\"", dial.cy + HUB_NAME_DROP);
    page +=
        " text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"10\" font-weight=\"700\" "
        "fill=\"#1a202c\"";
    // Fitted, the origin's name keeps to the inner ring's width.
    if (fitted) {
        page += " class=\"tw-bh\" data-tw-room=\"";
        kit::put_f2(page, 2 * INNER_RADIUS);
        page += '"';
    }
    page += '>';
    kit::escape_xml(page, spec.labels[data.origin]);
    page += "</text>";
}

// Whether the destinations' texts or the origin's name may run into each
// other, into the time scale, the title or the legend, or past the picture
// (or the origin's name across the inner ring):
// their boxes by the one name estimate, swept along x (no scan of every
// pair).
bool labels_crowd(const SankeySpec& spec, const BeaconData& data, const Dial& dial, std::span<const Place> places,
                  const LegendPlace& legend_at) {
    const std::string_view origin = spec.labels[data.origin];
    if (common::name_overruns(origin, 2 * INNER_RADIUS, HUB_NAME_PX)) return true;
    const common::NameBox room{2, 2, static_cast<double>(spec.width) - 2, static_cast<double>(spec.height) - 2};
    const auto inside = [&room](const common::NameBox& b) {
        return b.x0 >= room.x0 && b.x1 <= room.x1 && b.y0 >= room.y0 && b.y1 <= room.y1;
    };
    // Each code's box against the one made before it in its sector (slot
    // neighbours, where a crowded dial most often shows), as the boxes are
    // made.
    constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    std::vector<std::size_t> last_of_code(data.codes.size(), NONE);
    std::vector<common::NameBox> names;
    names.reserve(2 * data.destinations.size() + 1);
    for (std::size_t k = 0; k < places.size(); ++k) {
        const Place& p = places[k];
        const LabelAt at = label_at(p, data, dial);
        if (!p.time.empty()) {
            names.push_back(common::name_box(p.time, at.x, at.y - 3, at.anchor, TIME_PX));
            if (!inside(names.back())) return true;
        }
        names.push_back(common::name_box(p.code, at.x, at.y + 8, at.anchor, CODE_PX));
        if (!inside(names.back())) return true;
        std::size_t& last = last_of_code[data.code_of[data.destinations[k]]];
        if (last != NONE && names[last].meets(names.back())) return true;
        last = names.size() - 1;
    }
    names.push_back(common::name_box(origin, dial.cx, dial.cy + HUB_NAME_DROP, 0, HUB_NAME_PX));
    if (!inside(names.back())) return true;

    // What the names keep clear of: the ticks, the end badges and their
    // words, the title and the legend's column.
    std::vector<common::NameBox> fixed;
    for (const double h : TICK_HOURS) {
        if (!tick_shown(dial, h)) continue;
        const double y = tick_y(dial, h);
        fixed.push_back({dial.cx - TICK_RADIUS, y - TICK_RADIUS, dial.cx + TICK_RADIUS, y + TICK_RADIUS});
    }
    for (const double side : {-1.0, 1.0}) {
        const double y = dial.cy + side * (dial.outer + 34);
        fixed.push_back({dial.cx - 12, y - 12, dial.cx + 12, y + 12});
        fixed.push_back(common::name_box("TIME", dial.cx, y + 22 * side, 0, 9));
    }
    if (!spec.title.empty()) fixed.push_back(common::name_box(spec.title, dial.cx, 26, 0, 16));
    fixed.push_back({legend_at.lx - 4, legend_at.top(), static_cast<double>(spec.width), legend_at.bottom()});

    std::vector<std::pair<common::NameBox, bool>> all;
    all.reserve(names.size() + fixed.size());
    for (const common::NameBox& b : names) all.emplace_back(b, true);
    for (const common::NameBox& b : fixed) all.emplace_back(b, false);
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first.x0 < b.first.x0; });
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size() && all[j].first.x0 < all[i].first.x1; ++j) {
            if ((all[i].second || all[j].second) && all[i].first.meets(all[j].first)) return true;
        }
    }
    return false;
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
        common::colorscale_color(COLOUR_SCALE, sum / static_cast<double>(data.destinations.size()));

    // Every destination's place, once for the flows, the marks and the
    // checks of what crowds.
    std::vector<Place> places;
    places.reserve(data.destinations.size());
    for (std::size_t d : data.destinations) places.push_back(place_of(spec, data, dial, d));
    const LegendPlace legend_at = legend_place(spec, dial.cy, title_band);
    const bool scale_on_top = scale_covered(data, dial, places);
    const bool fitted = labels_crowd(spec, data, dial, places, legend_at);
    frame(page, spec, dial, hub_colour, scale_on_top);
    flows(page, spec, data, dial, places);
    marks(page, spec, data, dial, places, hub_colour, fitted);
    if (scale_on_top) scale(page, dial);
    hub(page, spec, data, dial, fitted);
    legend(page, spec, data, legend_at);
    page += "</svg>";
    // Crowded, the origin's name is fitted first, then the times (which give
    // way to the codes), then the codes, each clear of every other text.
    if (fitted) common::put_name_fit(page, ".tw-bh;.tw-bt;.tw-bc", "text");
    hover::html_suffix(page, id, hover::slots_to_json(spec.hover));
    return page;
}

}  // namespace tarn::sankey::beacon
