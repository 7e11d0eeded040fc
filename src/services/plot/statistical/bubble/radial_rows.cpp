// The radial-rows chart: each category a half ring (the right half of a
// circle centred on a vertical axis near the left edge), each point a bubble
// on its row's ring at an angle from its x value (31 numbered columns) or
// from its x category; points whose colour value is at least 0.5 are record
// bubbles. Drawn in index order; the request's own tooltip records are not
// used: every bubble gets one built here.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "kit/text_halo.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/bubble/drawings.h"
#include "services/plot/statistical/common/card_ink.h"
#include "services/plot/statistical/common/distinct_texts.h"
#include "services/plot/statistical/common/extent.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/radial_labels.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/svg_document.h"

namespace tarn::bubble::radial_rows {
namespace {

constexpr double AXIS_X = 174.0;
constexpr double PI = std::numbers::pi;
constexpr std::size_t NUMERIC_COLUMNS = 31;
constexpr std::string_view FONT = "-apple-system,Arial,sans-serif";
// The widest a letter of the 7-pixel column names is drawn.
constexpr double COLUMN_LETTER = 4.5;

using common::Extent;

void pair(std::string& out, double a, double b) {
    kit::put_f2(out, a);
    out += ',';
    kit::put_f2(out, b);
}

// The half ring of radius r around (174, cy), drawn as two quarter arcs from
// the top through the rightmost point to the bottom.
void half_ring_path(std::string& out, double cy, double r) {
    const auto point = [&](double a) { pair(out, AXIS_X + r * std::cos(a), cy + r * std::sin(a)); };
    out += "<path fill=\"none\" d=\"M";
    point(-PI / 2);
    out += " A";
    pair(out, r, r);
    out += " 0 0,1 ";
    point(0.0);
    out += " A";
    pair(out, r, r);
    out += " 0 0,1 ";
    point(PI / 2);
    out += "\"/>";
}

void font_attrs(std::string& out, std::string_view size) {
    out += " font-family=\"";
    out += FONT;
    out += "\" font-size=\"";
    out += size;
    out += '"';
}

}  // namespace

std::string render(const BubbleSpec& s) {
    const std::size_t n = std::min({s.x.size(), s.sizes.size(), s.categories.size()});
    if (n == 0) return {};

    common::DistinctTexts rows;
    std::vector<std::size_t> row_of(n);
    for (std::size_t i = 0; i < n; ++i) row_of[i] = rows.add(s.categories[i]);
    const bool by_category = s.x_categories.size() >= n;
    common::DistinctTexts columns;
    std::vector<std::size_t> column_of;
    if (by_category) {
        column_of.resize(n);
        for (std::size_t i = 0; i < n; ++i) column_of[i] = columns.add(s.x_categories[i]);
    }
    const std::size_t m = by_category ? columns.size() : NUMERIC_COLUMNS;
    const std::size_t gaps = std::max<std::size_t>(m, 2) - 1;  // m − 1, at least 1
    const double d = static_cast<double>(gaps);
    const std::size_t label_step = by_category ? 1 : std::max<std::size_t>(gaps / 10, 1);
    Extent xs, ss;
    for (std::size_t i = 0; i < n; ++i) {
        xs.add(s.x[i]);
        ss.add(std::fabs(s.sizes[i]));
    }
    const double x_range = xs.span();
    const double s_range = ss.span();

    const double w = s.width;
    const double h = s.height;
    const double cy = (h - 22 + 34) * 0.5;
    const auto column_angle = [&](std::size_t col) { return static_cast<double>(col) * PI / d - PI / 2; };
    const auto column_name = [&](std::size_t col) {
        std::string name;
        if (by_category) {
            kit::escape_xml(name, columns[col]);
        } else {
            kit::put_fixed0(name, xs.lo + static_cast<double>(col) * (xs.hi - xs.lo) / d);
        }
        return name;
    };
    // The column names read outward along their spokes from just past the
    // outer ring; the rings are drawn smaller where the names by the top
    // would run up into the title.
    const double fit = std::max(std::min((h - 22 - 34) * 0.5, w - 150 - 60), 10.0);
    double outer = fit;
    if (!s.title.empty()) {
        std::vector<common::RingLabel> names;
        for (std::size_t col = 0; col < m; col += label_step) {
            const double a = column_angle(col);
            const double run = COLUMN_LETTER * static_cast<double>(column_name(col).size());
            names.push_back({a, common::along_ray(a, run, 12)});
        }
        outer = std::max(common::fit_ring(AXIS_X, cy, fit, 9, names, common::below(common::title_foot(22, 12))),
                         0.5 * fit);
    }
    const double top = cy - outer;
    const double bottom = cy + outer;
    const double row_step = rows.size() == 1 ? 0.0 : (bottom - top) / static_cast<double>(rows.size() - 1);
    const double ring_floor = std::max(0.02 * outer, 3.0);
    const double inner = 0.09 * outer;
    const std::uint32_t normal = s.color_low == 0x636efa ? 0x94a3b8 : s.color_low;
    const std::uint32_t record = s.color_high == 0xf43f5e ? 0xe03131 : s.color_high;
    const auto row_y = [&](std::size_t k) { return top + static_cast<double>(k) * row_step; };
    const auto ring_radius = [&](std::size_t k) { return std::max(std::fabs(row_y(k) - cy), ring_floor); };

    std::string svg;
    svg.reserve(kit::sat_add_u64(8192, kit::sat_mul_u64(200, n)));
    common::svg_open(svg, s.width, s.height);
    svg += "<line x1=\"174.00\"";
    common::attr_f2(svg, "y1", top);
    svg += " x2=\"174.00\"";
    common::attr_f2(svg, "y2", bottom);
    svg += " stroke=\"#cbd5e1\" stroke-width=\"1\"/><g stroke=\"#e6eaf0\" stroke-width=\"1\">";
    for (std::size_t k = 0; k < rows.size(); ++k) half_ring_path(svg, cy, ring_radius(k));
    svg += "</g><g stroke=\"#eef1f6\" stroke-width=\"1\">";
    for (std::size_t col = 0; col < m; ++col) {
        const double a = column_angle(col);
        svg += "<line";
        common::attr_f2(svg, "x1", AXIS_X + inner * std::cos(a));
        common::attr_f2(svg, "y1", cy + inner * std::sin(a));
        common::attr_f2(svg, "x2", AXIS_X + outer * std::cos(a));
        common::attr_f2(svg, "y2", cy + outer * std::sin(a));
        svg += "/>";
    }
    svg += "</g><g fill=\"none\" stroke=\"#94a3b8\" stroke-width=\"1.4\">";
    half_ring_path(svg, cy, outer);
    half_ring_path(svg, cy, inner);
    // Each column name carries its grey itself, where the page's text
    // colours under another background find it.
    // Column names that may reach past the picture or into their neighbours
    // (long ones) are fitted by the page, each whole in its tooltip.
    std::vector<tarn::common::RayName> rays;
    std::vector<std::string> ray_texts;
    for (std::size_t col = 0; col < m; col += label_step) ray_texts.push_back(column_name(col));
    for (std::size_t k = 0, col = 0; col < m; col += label_step, ++k) {
        const double a = column_angle(col);
        rays.push_back({ray_texts[k], AXIS_X + (outer + 9) * std::cos(a), cy + (outer + 9) * std::sin(a), a});
    }
    const bool columns_fitted =
        tarn::common::ray_names_crowd(rays, 7, {0, 0, static_cast<double>(s.width), h}) && rays.size() > 1;
    svg += "</g>";
    // Each bubble's centre and radius, read by the column names below.
    std::vector<double> bubble_x(n), bubble_y(n), bubble_r(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double angle = by_category ? column_angle(column_of[i]) : (s.x[i] - xs.lo) / x_range * PI - PI / 2;
        const double ring = ring_radius(row_of[i]);
        bubble_x[i] = AXIS_X + ring * std::cos(angle);
        bubble_y[i] = cy + ring * std::sin(angle);
        bubble_r[i] = (std::fabs(s.sizes[i]) - ss.lo) / s_range * (s.max_size - s.min_size) + s.min_size;
    }
    // Where a column name stands and whether it is written level: one read
    // outward along its spoke that would leave the picture so is written
    // level beside its point.
    struct ColumnPlace {
        double x, y, a, run;
        bool level;
    };
    const auto place_of = [&](std::size_t col, const std::string& name) {
        const double a = column_angle(col);
        const double x = AXIS_X + (outer + 9) * std::cos(a);
        const double y = cy + (outer + 9) * std::sin(a);
        const double run = COLUMN_LETTER * static_cast<double>(name.size());
        const double run_y = y + run * std::sin(a);
        return ColumnPlace{x, y, a, run, run_y > h - 2 || run_y < 2};
    };
    // A name whose line a bubble reaches over would lie under that bubble:
    // then the names are drawn over the bubbles, each on a halo of the
    // ground.
    std::vector<tarn::common::SeeThroughDisc> bubbles(n);
    for (std::size_t i = 0; i < n; ++i) bubbles[i] = {bubble_x[i], bubble_y[i], bubble_r[i], 0, 1.0};
    const tarn::common::DiscGrid grid(bubbles);
    bool under_bubble = false;
    for (std::size_t col = 0, k = 0; col < m && !under_bubble; col += label_step, ++k) {
        const ColumnPlace p = place_of(col, ray_texts[k]);
        for (int step = 0; step <= 4 && !under_bubble; ++step) {
            const double along = p.run * step / 4.0;
            const double px = p.x + (p.level ? along : along * std::cos(p.a));
            const double py = p.level ? p.y : p.y + along * std::sin(p.a);
            grid.each_holding(px, py, [&](std::size_t) { under_bubble = true; });
        }
    }
    std::string columns_svg = "<g";
    font_attrs(columns_svg, "7");
    columns_svg += '>';
    for (std::size_t col = 0, k = 0; col < m; col += label_step, ++k) {
        const std::string& name = ray_texts[k];
        const ColumnPlace p = place_of(col, name);
        columns_svg += columns_fitted ? "<text class=\"tw-brc\" fill=\"#64748b\"" : "<text fill=\"#64748b\"";
        if (under_bubble) kit::put_text_halo(columns_svg, 0xffffff);
        common::attr_f2(columns_svg, "x", p.x);
        common::attr_f2(columns_svg, "y", p.level ? p.y + 3 : p.y);
        if (!p.level) tarn::common::attr_rotate(columns_svg, p.a * 180 / PI, p.x, p.y, tarn::common::TURN_F2);
        columns_svg += '>';
        columns_svg += name;
        columns_svg += "</text>";
    }
    columns_svg += "</g>";
    if (!under_bubble) svg += columns_svg;

    std::vector<hover::HoverSlot> slots;
    slots.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double radius = bubble_r[i];
        const bool is_record = i < s.color_values.size() && s.color_values[i] >= 0.5;
        svg += "<circle";
        common::attr_index(svg, "data-idx", i);
        common::attr_f2(svg, "cx", bubble_x[i]);
        common::attr_f2(svg, "cy", bubble_y[i]);
        common::attr_f2(svg, "r", radius);
        common::attr_color(svg, "fill", is_record ? record : normal);
        if (is_record) {
            svg += " fill-opacity=\"0.92\"";
            common::attr_color(svg, "stroke", record);
            svg += " stroke-width=\"1.4\" stroke-opacity=\"0.9\"/>";
        } else {
            svg += " fill-opacity=\"0.62\"/>";
        }

        hover::HoverSlot slot;
        slot.title = i < s.labels.size() && !s.labels[i].empty() ? s.labels[i] : s.categories[i];
        slot.add_kv("Row", s.categories[i]);
        if (by_category) {
            slot.add_kv("Column", s.x_categories[i]);
        } else {
            slot.add_kv("Position", kit::fmt_fixed(s.x[i], 0));
        }
        slot.add_kv("Size", kit::fmt_fixed(s.sizes[i], 1));
        if (is_record) slot.add_kv("Record", "yes");
        slots.push_back(std::move(slot));
    }
    if (under_bubble) svg += columns_svg;

    std::string font_size;
    const double row_font = std::min(std::max(0.82 * row_step, 5.5), 9.0);
    kit::put_f2(font_size, row_font);
    // A row name longer than the room left of the axis is written with that
    // room, and rows too close for their lines are thinned, by the page.
    constexpr double ROW_ROOM = 136;
    bool rows_fitted = rows.size() > 1 && tarn::common::names_crowd_down(rows.size(), row_step, row_font);
    for (std::size_t k = 0; k < rows.size() && !rows_fitted; ++k)
        rows_fitted = tarn::common::name_overruns(rows[k], ROW_ROOM, row_font);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const double y = row_y(k);
        svg += "<line x1=\"144.00\"";
        common::attr_f2(svg, "y1", y);
        svg += " x2=\"172.00\"";
        common::attr_f2(svg, "y2", y);
        svg += " stroke=\"#dbe1ea\" stroke-width=\"1\"/><circle cx=\"174.00\"";
        common::attr_f2(svg, "cy", y);
        svg += " r=\"1.4\" fill=\"#94a3b8\"/><text x=\"140.00\"";
        common::attr_f2(svg, "y", y + 3);
        if (rows_fitted) {
            svg += " class=\"tw-brr\"";
            if (tarn::common::name_overruns(rows[k], ROW_ROOM, row_font)) common::attr_f2(svg, "data-tw-room", ROW_ROOM);
        }
        svg += " text-anchor=\"end\"";
        font_attrs(svg, font_size);
        svg += " fill=\"#64748b\">";
        kit::escape_xml(svg, rows[k]);
        svg += "</text>";
    }

    svg += "<text x=\"174.00\" y=\"22\" text-anchor=\"middle\"";
    font_attrs(svg, "12");
    svg += " font-weight=\"700\" fill=\"#1e293b\" letter-spacing=\"2\" class=\"tw-ttl\">";
    kit::escape_xml(svg, s.title);
    svg += "</text>";

    // The size key shows the radii in pixels, labelled with those radii.
    const std::int32_t key_x = kit::sat_add(s.width, -150.0);
    svg += "<text";
    common::attr_i(svg, "x", key_x);
    common::attr_i(svg, "y", kit::sat_add(s.height, -98.0));
    font_attrs(svg, "8.5");
    svg += " font-weight=\"700\" fill=\"#475569\">SIZE</text>";
    const double key_radii[3] = {s.min_size, (s.min_size + s.max_size) / 2, s.max_size};
    for (int j = 0; j < 3; ++j) {
        const double rho = key_radii[j];
        const std::int32_t cx = kit::sat_add(s.width, -150.0 + 34.0 * j);
        svg += "<circle";
        common::attr_i(svg, "cx", cx);
        common::attr_i(svg, "cy", kit::sat_add(s.height, -84.0 - kit::sat_i32(rho)));
        common::attr_f2(svg, "r", rho);
        svg += " fill=\"none\" stroke=\"#94a3b8\" stroke-opacity=\"0.7\" stroke-width=\"1\"/><text";
        common::attr_i(svg, "x", cx);
        common::attr_i(svg, "y", kit::sat_add(s.height, -72.0));
        svg += " text-anchor=\"middle\"";
        font_attrs(svg, "7");
        svg += " fill=\"#64748b\">";
        kit::put_fixed0(svg, rho);
        svg += "</text>";
    }

    const std::int32_t swatch_y = kit::sat_add(s.height, -58.0);
    const std::int32_t text_y = kit::sat_add(s.height, -54.0);
    svg += "<circle";
    common::attr_i(svg, "cx", key_x);
    common::attr_i(svg, "cy", swatch_y);
    svg += " r=\"5\"";
    common::attr_color(svg, "fill", normal);
    svg += " fill-opacity=\"0.62\"/><text";
    common::attr_i(svg, "x", kit::sat_add(s.width, -140.0));
    common::attr_i(svg, "y", text_y);
    font_attrs(svg, "8");
    svg += " fill=\"#475569\">Normal</text><circle";
    common::attr_i(svg, "cx", kit::sat_add(s.width, -80.0));
    common::attr_i(svg, "cy", swatch_y);
    svg += " r=\"5\"";
    common::attr_color(svg, "fill", record);
    svg += " fill-opacity=\"0.92\"";
    common::attr_color(svg, "stroke", record);
    svg += " stroke-width=\"1.4\"/><text";
    common::attr_i(svg, "x", kit::sat_add(s.width, -70.0));
    common::attr_i(svg, "y", text_y);
    font_attrs(svg, "8");
    svg += " fill=\"#475569\">Record</text></svg>";
    tarn::common::put_name_fit(svg, {{".tw-brc", columns_fitted}, {".tw-brr", rows_fitted}});
    return hover::build_chart_html(s.title, svg, hover::slots_to_json(slots));
}

}  // namespace tarn::bubble::radial_rows
