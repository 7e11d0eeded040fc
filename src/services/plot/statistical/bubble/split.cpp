// The split chart: two groups compared cell by cell on a grid of x and y
// categories, each point a half-disc at the centre of its cell (left half for
// the first split category met, right half for every other one), with a
// legend of the split categories and a key of five reference sizes.
#include <algorithm>
#include <array>
#include <cmath>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/bubble/drawings.h"
#include "services/plot/statistical/common/card_ink.h"
#include "services/plot/statistical/common/distinct_texts.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_legend.h"

namespace tarn::bubble::split {
namespace {

constexpr std::uint32_t FIRST_GROUP = 0x3b5bfd;
constexpr std::uint32_t SECOND_GROUP = 0xfd5c4b;
constexpr std::int32_t PLOT_LEFT = 90;
constexpr std::uint32_t KEY_FILL = 0xe040fb;

// Centre of slot k of `count` slots spread over `extent` pixels from `start`.
double slot_centre(std::size_t k, std::size_t count, double extent, double start) {
    return (static_cast<double>(k) + 0.5) / static_cast<double>(count) * extent + start;
}

// A row's or column's name; `fitted` names the class the page fits it by.
void grid_text(std::string& out, std::string_view anchor, std::string_view name, std::string_view fitted = {}) {
    if (!fitted.empty()) {
        out += " class=\"";
        out += fitted;
        out += '"';
    }
    out += " text-anchor=\"";
    out += anchor;
    out += "\" font-family=\"Arial,sans-serif\" font-size=\"11\" fill=\"#374151\">";
    kit::escape_xml(out, name);
    out += "</text>";
}

constexpr std::string_view GRID_LINE = " stroke=\"#cbd5e1\" stroke-width=\"0.8\" stroke-dasharray=\"4,3\"/>";

}  // namespace

std::string render(const BubbleSpec& s) {
    const std::size_t n = std::min({s.sizes.size(), s.categories.size(), s.x_categories.size(), s.y_categories.size()});
    if (n == 0) return {};
    common::DistinctTexts columns, rows, groups;
    std::vector<std::size_t> column_of(n), row_of(n);
    for (std::size_t i = 0; i < n; ++i) {
        column_of[i] = columns.add(s.x_categories[i]);
        row_of[i] = rows.add(s.y_categories[i]);
        groups.add(s.categories[i]);
    }

    const std::int32_t w = s.width;
    const std::int32_t h = s.height;
    const bool titled = !s.title.empty();
    const std::int32_t top = titled ? 50 : 20;
    const std::int32_t pw = kit::sat_add(w, -240.0);
    const std::int32_t ph = kit::sat_add(h, -static_cast<double>(top) - 44.0);
    double smax = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        if (s.sizes[i] > smax) smax = s.sizes[i];
    }
    smax = std::max(smax, 1e-9);
    const double nx = static_cast<double>(columns.size());
    const double ny = static_cast<double>(rows.size());
    const double rmax = 0.42 * std::min(pw / nx, ph / ny);
    const std::int32_t bottom = kit::sat_add(h, -44.0);

    // Names that may run past the picture's left edge (rows) or into each
    // other (columns) are fitted by the page, the whole name in its tooltip.
    bool rows_fitted = false;
    for (std::size_t r = 0; r < rows.size() && !rows_fitted; ++r)
        rows_fitted = common::name_overruns(rows[r], PLOT_LEFT - 14.0, 11);
    std::vector<std::string> column_names(columns.names().begin(), columns.names().end());
    const bool columns_fitted = columns.size() > 0 && common::names_crowd_across(column_names, pw / nx, 11);

    std::string svg;
    svg.reserve(kit::sat_add_u64(4096, kit::sat_mul_u64(300, n)));
    common::svg_open_rescalable(svg, w, h, PLOT_LEFT, top, pw, ph, kit::LAYOUT_POINTS);
    if (titled) common::svg_title(svg, s.title, w / 2, 20);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const double x = slot_centre(c, columns.size(), pw, PLOT_LEFT);
        svg += "<line";
        common::attr_f2(svg, "x1", x);
        common::attr_i(svg, "y1", top);
        common::attr_f2(svg, "x2", x);
        common::attr_i(svg, "y2", bottom);
        svg += GRID_LINE;
        svg += "<text";
        common::attr_f2(svg, "x", x);
        common::attr_i(svg, "y", kit::sat_add(h, -24.0));
        grid_text(svg, "middle", columns[c], columns_fitted ? "tw-xt" : "");
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const double y = slot_centre(r, rows.size(), ph, top);
        svg += "<line x1=\"90\"";
        common::attr_f2(svg, "y1", y);
        common::attr_i(svg, "x2", kit::sat_add(w, -150.0));
        common::attr_f2(svg, "y2", y);
        svg += GRID_LINE;
        svg += "<text x=\"80\"";
        common::attr_f2(svg, "y", y + 4);
        grid_text(svg, "end", rows[r], rows_fitted ? "tw-yt" : "");
    }
    svg += "<rect x=\"90\"";
    common::attr_i(svg, "y", top);
    common::attr_i(svg, "width", pw);
    common::attr_i(svg, "height", ph);
    svg += " fill=\"none\" stroke=\"#1f2937\" stroke-width=\"1\"/>";

    const std::string_view first_group = groups[0];
    for (std::size_t i = 0; i < n; ++i) {
        const bool first = s.categories[i] == first_group;
        const double cx = slot_centre(column_of[i], columns.size(), pw, PLOT_LEFT);
        const double cy = slot_centre(row_of[i], rows.size(), ph, top);
        // A negative or NaN size makes the root NaN; the comparison then keeps 1.5.
        const double r = std::max(1.5, rmax * std::sqrt(s.sizes[i] / smax));
        svg += "<path";
        common::attr_index(svg, "data-idx", i);
        common::attr_text(svg, "data-lbl", s.categories[i]);
        common::attr_f2(svg, "data-v", s.sizes[i]);
        svg += " d=\"M";
        kit::put_f2(svg, cx);
        svg += ',';
        kit::put_f2(svg, cy - r);
        svg += " A";
        kit::put_f2(svg, r);
        svg += ',';
        kit::put_f2(svg, r);
        svg += first ? " 0 0,0 " : " 0 0,1 ";
        kit::put_f2(svg, cx);
        svg += ',';
        kit::put_f2(svg, cy + r);
        svg += " Z\"";
        common::attr_color(svg, "fill", first ? FIRST_GROUP : SECOND_GROUP);
        svg += " fill-opacity=\"0.72\" stroke=\"#111827\"";
        common::attr_f2(svg, "stroke-width", s.stroke_width);
        svg += "/>";
    }

    svg += "<text";
    common::attr_i(svg, "x", kit::sat_add(w, -124.0));
    common::attr_i(svg, "y", top - 4);
    svg += " font-family=\"Arial,sans-serif\" font-size=\"11\" font-weight=\"700\" fill=\"#374151\">Legend</text>";
    for (std::size_t a = 0; a < groups.size(); ++a) {
        const double step = 20.0 * static_cast<double>(a);
        svg += "<circle";
        common::attr_i(svg, "cx", kit::sat_add(w, -116.0));
        common::attr_i(svg, "cy", kit::sat_add(top + 14, step));
        svg += " r=\"7\"";
        common::attr_color(svg, "fill", a == 0 ? FIRST_GROUP : SECOND_GROUP);
        svg += " fill-opacity=\"0.72\" stroke=\"#111827\"/><text";
        common::attr_i(svg, "x", kit::sat_add(w, -102.0));
        common::attr_i(svg, "y", kit::sat_add(top + 18, step));
        svg += " font-family=\"Arial,sans-serif\" font-size=\"11\" fill=\"#374151\">";
        // Shortened to the picture's right edge, the whole name its tooltip.
        const common::FittedName shown = common::fit_legend_name(groups[a], groups[a].size(), 96, 11);
        common::put_shortened_name(svg, shown.name, groups[a]);
        svg += "</text>";
    }

    // The size key: five values from vmin up to the largest size, at their
    // own radii, stacked upward from 54 pixels above the bottom.
    // Sizes below one have a key of their own scale: a key from 1 up would
    // draw discs thousands of times the largest bubble, over the whole page.
    const bool small_sizes = smax < 1.0;
    const double vmin = small_sizes ? smax / 5.0 : std::max(smax / 5.0, 1.0);
    const double key_base = static_cast<double>(h) - 54.0;
    // Its largest disc stands clear under the legend's last entry (a disc
    // over an entry's name leaves it below 4.5 : 1 on the disc).
    const double legend_foot = static_cast<double>(top) + 24.0 + 20.0 * static_cast<double>(groups.size() - 1);
    const double key_span = std::min(static_cast<double>(h) - (titled ? 194.0 : 164.0),
                                     key_base - legend_foot - std::max(2.0, rmax));
    const std::int32_t key_x = kit::sat_add(w, -84.0);
    std::array<common::SeeThroughDisc, 5> key{};
    std::array<double, 5> key_values{};
    for (int k = 0; k <= 4; ++k) {
        const double f = k * 0.25;
        key_values[k] = (smax - vmin) * f + vmin;
        key[k] = {static_cast<double>(key_x), key_base - f * key_span,
                  std::max(2.0, rmax * std::sqrt(key_values[k] / smax)), KEY_FILL, 0.75};
    }
    // A larger disc drawn after a smaller one may reach over the smaller
    // one's value: then the values are written over all the discs, each
    // inked on what shows at its middle.
    bool stacked = false;
    for (std::size_t k = 0; k < key.size() && !stacked; ++k)
        for (std::size_t j = k + 1; j < key.size() && !stacked; ++j) {
            const double dy = key[k].y - key[j].y;
            stacked = dy * dy <= key[j].r * key[j].r;
        }
    const auto put_value = [&](std::size_t k) {
        svg += "<text";
        common::attr_i(svg, "x", key_x);
        common::attr_f2(svg, "y", key[k].y + 4);
        svg += " text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"10\" font-weight=\"700\" fill=\"";
        // White where it reads on the key's disc, else the ink that does.
        const std::uint32_t under = stacked ? common::shown_at(0xffffff, key, key_x, key[k].y)
                                            : kit::blend_colour(KEY_FILL, 0.75, 0xffffff);
        common::put_fill_ink(svg, under, 0xffffff, "#ffffff");
        svg += "\">";
        if (small_sizes) kit::put_exp(svg, key_values[k], 1);
        else kit::put_whole_or_compact(svg, std::round(key_values[k]));
        svg += "</text>";
    };
    for (std::size_t k = 0; k < key.size(); ++k) {
        svg += "<circle";
        common::attr_i(svg, "cx", key_x);
        common::attr_f2(svg, "cy", key[k].y);
        common::attr_f2(svg, "r", key[k].r);
        svg += " fill=\"#e040fb\" fill-opacity=\"0.75\" stroke=\"#111827\"/>";
        if (!stacked) put_value(k);
    }
    if (stacked)
        for (std::size_t k = 0; k < key.size(); ++k) put_value(k);
    svg += "</svg>";
    common::put_name_fit(svg, {{".tw-yt", rows_fitted}, {".tw-xt", columns_fitted}});
    return hover::build_chart_html(s.title, svg, s.hover.empty() ? std::string("[]") : hover::slots_to_json(s.hover));
}

}  // namespace tarn::bubble::split
