#include "services/plot/statistical/bar/radial_flow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/statistical/bar/radial_frame.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::bar::radial_flow {
namespace {

using radial_frame::put_point;
using std::numbers::pi;

// The ring runs over 265 degrees, from -125 to 140 degrees (radians as written,
// never recomputed).
constexpr double SWEEP = 4.625122517784973;
constexpr double START = -2.181661564992912;
constexpr double END = 2.443460952792061;
constexpr double DEGREES = 57.29577951308232;
// -(1 + 1.47 cos 140 degrees): how far left of the ring a bar reaches, in radii.
constexpr double LEFT_REACH = 0.12608533138489753;
// The direction of 187.5 degrees, in which the hub points lie.
constexpr double HUB_COS = 0.9914448613738105;
constexpr double HUB_SIN = 0.13052619222005132;
constexpr std::size_t LABEL_BYTES = 26;
constexpr std::string_view FONT = " font-family=\"-apple-system,Arial,sans-serif\"";

struct Point {
    double x;
    double y;
};

void put(std::string& svg, Point p) { put_point(svg, p.x, p.y); }

void attr_point(std::string& svg, std::string_view x_name, std::string_view y_name, Point p) {
    common::attr_f2(svg, x_name, p.x);
    common::attr_f2(svg, y_name, p.y);
}

void arc(std::string& svg, double r, double span, Point to) {
    svg += " A";
    kit::put_f2(svg, r);
    svg += ',';
    kit::put_f2(svg, r);
    svg += std::fabs(span) > pi ? " 0 1,1 " : " 0 0,1 ";
    put(svg, to);
}

// The group list in order of first appearance, and each name's position in it.
struct Groups {
    std::vector<std::string_view> names;
    std::unordered_map<std::string_view, std::size_t> index;

    // The position of a bar's group, or none when it is not in the list.
    const std::size_t* find(std::string_view name) const {
        const auto it = index.find(name);
        return it == index.end() ? nullptr : &it->second;
    }
};

}  // namespace

void arc_path(std::string& svg, double cx, double cy, double r, double a0, double a1) {
    const auto at = [&](double a) { return Point{cx + r * std::cos(a), cy + r * std::sin(a)}; };
    svg += "<path fill=\"none\" d=\"M";
    put(svg, at(a0));
    const double span = a1 - a0;
    if (std::fabs(span) >= 2 * pi) {
        const double middle = (a0 + a1) / 2;
        arc(svg, r, middle - a0, at(middle));
        arc(svg, r, a1 - middle, at(a1));
    } else {
        arc(svg, r, span, at(a1));
    }
    svg += '"';
}

std::string render(const BarSpec& spec) {
    const std::size_t n = radial_frame::bar_count(spec);
    if (n == 0) return {};
    const double count = static_cast<double>(n);

    double vmax = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < n; ++i) vmax = std::fmax(vmax, spec.values[i]);  // NaN passed over
    vmax = std::fmax(vmax, 1e-9);
    const double size = std::clamp(count / 20, 0.95, 1.4);
    const double width = spec.width;
    const double height = spec.height;
    const double cx = 0.58 * width;
    const double cy = 0.6 * height;
    const double gutter = (size - 1) * 60 + 40;
    double r = std::min({height * 0.3 * 0.85 * size, (width - 70 - cx) / 1.47, (height - 70 - cy) / 1.47,
                         (cy - 24) / 1.47, std::max(gutter - 20, 30.0) / LEFT_REACH});
    r = std::max(r, 0.12 * height);
    const double l_max = 0.47 * r;
    const double half_width = std::min(SWEEP / count * r * 0.3, 8.0);
    const double divisor = std::max(count - 1, 1.0);
    const double half_step = n == 1 ? 0.0 : 0.5 * SWEEP / (count - 1);
    const auto angle = [&](std::size_t i) { return static_cast<double>(i) * SWEEP / divisor + START; };
    const auto polar = [&](double radius, double a) {
        return Point{cx + radius * std::cos(a), cy + radius * std::sin(a)};
    };

    Groups groups;
    const std::size_t listed = std::min(n, spec.offset_groups.size());
    for (std::size_t i = 0; i < listed; ++i) {
        if (groups.index.try_emplace(spec.offset_groups[i], groups.names.size()).second) {
            groups.names.push_back(spec.offset_groups[i]);
        }
    }
    const std::size_t g = groups.names.size();
    const auto group_of = [&](std::size_t i) {
        return i < spec.offset_groups.size() ? std::string_view(spec.offset_groups[i]) : std::string_view();
    };
    const auto colour_of = [&](std::size_t i) {
        const std::size_t* k = groups.find(group_of(i));
        return common::palette_color(spec.palette, k ? *k : 0);
    };
    const double node_top = cy - 0.85 * r;
    const double node_gap = g >= 2 ? ((cy + 0.85 * r) - node_top) / static_cast<double>(g - 1) : 0.0;
    const auto node = [&](std::size_t k) {
        return Point{cx - r - gutter, node_top + static_cast<double>(k) * node_gap};
    };
    const auto hub = [&](std::size_t k) {
        const double f = g >= 2 ? 0.15 + 0.15 * static_cast<double>(k) / static_cast<double>(g - 1) : 0.15;
        return Point{cx - HUB_COS * f * r, cy - HUB_SIN * f * r};
    };

    std::string svg = radial_frame::open(spec, common::page_reserve(n, 260, 12000), 24);

    svg += "<g style=\"isolation:isolate\">";
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t* k = groups.find(group_of(i));
        if (!k) continue;
        const Point from = node(*k);
        const Point via = hub(*k);
        svg += "<path fill=\"none\"";
        common::attr_color(svg, "stroke", common::palette_color(spec.palette, *k));
        svg += " stroke-opacity=\"0.55\" stroke-width=\"1.10\" d=\"M";
        put(svg, from);
        svg += " C";
        put(svg, {from.x + (via.x - from.x) * 0.55, from.y + (via.y - from.y) * 0.4});
        svg += ' ';
        put(svg, via);
        svg += ' ';
        put(svg, polar(r - 10, angle(i)));
        svg += "\"/>";
    }
    svg += "</g>";

    // The groups' names, one under another left of their nodes, are fitted
    // by the page where they may run into each other or out of the picture.
    bool groups_fitted = common::names_crowd_down(g, node_gap, 10);
    for (std::size_t k = 0; k < g && !groups_fitted; ++k)
        groups_fitted = common::name_overruns(groups.names[k], node(k).x - 18, 10);
    for (std::size_t k = 0; k < g; ++k) {
        const Point p = node(k);
        svg += "<circle";
        attr_point(svg, "cx", "cy", p);
        svg += " r=\"5\"";
        common::attr_color(svg, "fill", common::palette_color(spec.palette, k));
        svg += "/><text";
        attr_point(svg, "x", "y", {p.x - 16, p.y + 3.5});
        svg += " text-anchor=\"end\"";
        svg += FONT;
        svg += " font-size=\"10\" font-weight=\"700\" fill=\"#1e293b\"";
        svg += groups_fitted ? " class=\"tw-gn\">" : ">";
        kit::escape_xml(svg, groups.names[k]);
        svg += "</text>";
    }

    svg += "<g stroke=\"#e2e8f0\" stroke-width=\"1\">";
    arc_path(svg, cx, cy, r, START, END);
    svg += "/></g>";

    // The runs of neighbouring bars with the same band key: [first, last].
    const auto band_key = [&](std::size_t i) {
        return i < spec.super_categories.size() ? std::string_view(spec.super_categories[i]) : std::string_view();
    };
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i;
        while (j + 1 < n && band_key(j + 1) == band_key(i)) ++j;
        runs.emplace_back(i, j);
        i = j + 1;
    }
    for (const auto& [first, last] : runs) {
        const double a0 = angle(first) - half_step;
        const double a1 = angle(last) + half_step;
        svg += "<g";
        common::attr_color(svg, "stroke", colour_of(first));
        svg += " stroke-width=\"14\" stroke-linecap=\"butt\">";
        arc_path(svg, cx, cy, r, a0, a1);
        svg += "/></g>";
        if (first != 0) {
            svg += "<line";
            attr_point(svg, "x1", "y1", polar(r - 7.5, a0));
            attr_point(svg, "x2", "y2", polar(r + 7.5, a0));
            svg += " stroke=\"#fff\" stroke-width=\"1.6\"/>";
        }
    }

    // A NaN value is drawn as the shortest bar, like a value at or below zero.
    const auto length_of = [&](double v) { return 26 + (l_max - 26) * std::fmin(std::fmax(v / vmax, 0.0), 1.0); };
    // Names at the bars' tips that may run into each other or out of the
    // picture are written whole, and the page fits them once laid out (the
    // whole name kept in the tooltip); names that fit keep their short cut.
    std::vector<common::RayName> rays;
    rays.reserve(n);
    bool fitted = false;
    for (std::size_t i = 0; i < n; ++i) {
        fitted = fitted || spec.labels[i].size() > LABEL_BYTES;
        const Point tip = polar(r + length_of(spec.values[i]) + 6, angle(i));
        rays.push_back({spec.labels[i], tip.x, tip.y, angle(i)});
    }
    fitted = fitted || common::ray_names_crowd(rays, 8, {2, 2, width - 2, height - 2});

    std::string value_text;
    for (std::size_t i = 0; i < n; ++i) {
        const double v = spec.values[i];
        const double theta = angle(i);
        const double c = std::cos(theta);
        const double s = std::sin(theta);
        const double length = length_of(v);
        const double ro = r + length;
        const double rotation = theta * DEGREES + (c < 0 ? 180 : 0);
        const std::uint32_t colour = colour_of(i);
        svg += "<path";
        common::attr_index(svg, "data-idx", i);
        common::attr_f2(svg, "data-v", v);
        common::attr_text(svg, "data-lbl", spec.labels[i]);
        svg += " d=\"M";
        put(svg, {cx + r * c + half_width * s, cy + r * s - half_width * c});
        svg += " L";
        put(svg, {cx + ro * c + half_width * s, cy + ro * s - half_width * c});
        svg += " L";
        put(svg, {cx + ro * c - half_width * s, cy + ro * s + half_width * c});
        svg += " L";
        put(svg, {cx + r * c - half_width * s, cy + r * s + half_width * c});
        svg += " Z\"";
        common::attr_color(svg, "fill", colour);
        svg += "/>";

        // A value is written along its bar where it fits there: within the
        // bar's length and clear of its neighbours' values; else it is left
        // to the bar's tooltip.
        value_text.clear();
        value_text += '$';
        kit::put_f1(value_text, v);
        value_text += 'B';
        const bool value_fits = common::name_width_bound(value_text, 6.5) <= length - 2 &&
                                (n == 1 || (r + length / 2) * 2 * half_step >= 6.5);
        const Point mid = polar(r + length / 2, theta);
        if (value_fits) {
            svg += "<text class=\"tw-val\"";
            attr_point(svg, "x", "y", mid);
            svg += " text-anchor=\"middle\" dominant-baseline=\"central\"";
            svg += FONT;
            svg +=
                " font-size=\"6.5\" font-weight=\"700\" fill=\"#fff\" stroke=\"#0f172a\" stroke-width=\"3\" "
                "paint-order=\"stroke\"";
            tarn::common::attr_rotate(svg, rotation, mid.x, mid.y, tarn::common::TURN_F2);
            svg += '>';
            svg += value_text;
            svg += "</text>";
        }

        const Point tip = polar(r + length + 6, theta);
        svg += "<text";
        attr_point(svg, "x", "y", tip);
        svg += c >= 0 ? " text-anchor=\"start\"" : " text-anchor=\"end\"";
        svg += FONT;
        svg += " font-size=\"8\" font-weight=\"700\" fill=\"#1e293b\"";
        tarn::common::attr_rotate(svg, rotation, tip.x, tip.y, tarn::common::TURN_F2);
        svg += fitted ? " class=\"tw-nm\">" : ">";
        kit::escape_xml(svg, fitted ? std::string_view(spec.labels[i]) : kit::utf8_cut(spec.labels[i], LABEL_BYTES));
        svg += "</text>";
    }

    // The bands' names read inward from the ring: fitted by the page where
    // they may run into each other.
    std::vector<common::RayName> band_rays;
    band_rays.reserve(runs.size());
    for (const auto& [first, last] : runs) {
        const double m = ((angle(first) - half_step) + (angle(last) + half_step)) / 2;
        const Point p = polar(r - 4, m);
        band_rays.push_back({band_key(first), p.x, p.y, m + std::numbers::pi});
    }
    const bool bands_fitted = runs.size() > 1 && common::ray_names_crowd(band_rays, 8.5, {0, 0, width, height});
    for (const auto& [first, last] : runs) {
        const double m = ((angle(first) - half_step) + (angle(last) + half_step)) / 2;
        const double c = std::cos(m);
        const Point p = polar(r - 4, m);
        svg += "<text";
        attr_point(svg, "x", "y", p);
        svg += c < 0 ? " text-anchor=\"start\"" : " text-anchor=\"end\"";
        svg += FONT;
        // The band's name stands on its own white halo, in the band's colour
        // deepened as far as it takes to read there.
        svg += " font-size=\"8.5\"";
        const std::uint32_t band_colour = colour_of(first);
        common::attr_color(svg, "fill", kit::text_ink("#ffffff", band_colour, band_colour));
        svg += " stroke=\"#fff\" stroke-width=\"3\" paint-order=\"stroke\" font-weight=\"700\"";
        tarn::common::attr_rotate(svg, m * DEGREES + (c < 0 ? 180 : 0), p.x, p.y, tarn::common::TURN_F2);
        svg += bands_fitted ? " class=\"tw-bn\">" : ">";
        kit::escape_xml(svg, band_key(first));
        svg += "</text>";
    }

    // The bars' names first, then the bands', then the groups', each row
    // clear of the values and of the rows fitted before it.
    std::string rows;
    for (const auto& [row, fit] : {std::pair{".tw-nm", fitted}, {".tw-bn", bands_fitted}, {".tw-gn", groups_fitted}}) {
        if (!fit) continue;
        if (!rows.empty()) rows += ';';
        rows += row;
    }
    return radial_frame::close(spec, svg, hover::slots_to_json(spec.hover), rows, ".tw-val,.tw-nm,.tw-bn,.tw-gn");
}

}  // namespace tarn::bar::radial_flow
