/*
 * Turns a spec into one SVG picture inside a hover page. Points are first scaled to pixels,
 * grouped and coloured, and sorted once for the median x; then a card is built per point, and the
 * SVG text is appended in paint order: zones, grid, links, marks, axes, titles, key. Later
 * elements cover earlier ones, so the order of the blocks is part of the picture. The plot box
 * starts at 90, 100 and is 180 narrower and 210 shorter than the picture; these offsets recur as
 * literals in every block and must change together.
 */
#include "services/plot/statistical/plot_web/scatter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/sort.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/plot_web/common.h"

namespace tarn::plot_web::scatter {
namespace {

using common::put_tick_val;
using common::put_val;

// A tinted band behind the points. It is placed by share of the plot width, not by data values, so
// the same x can fall in another band when the data range changes.
struct Zone {
    double from;  // fractions of the plot width
    double to;
    std::uint32_t colour;
    std::string_view label;
};

// Each band begins where the one before ends, so the tints cover the whole width. At a width of
// 1440 the plot is 1260 wide and the bands end at 315, 756 and 1260. The middle one has no label
// and is drawn without a heading.
constexpr std::array<Zone, 3> SCATTER_ZONES{{
    {0, 0.25, 0x0891b2, "OPTIMAL"},
    {0.25, 0.6, 0xd97706, ""},
    {0.6, 1.0, 0xe11d48, "CRITIQUE"},
}};

// The room of a key entry's name (the entry's 140 px less its dot and gaps),
// and the most rows a key takes under the axis title before its entries
// share equal cells.
constexpr double KEY_NAME_ROOM = 120;
constexpr std::size_t KEY_ROWS_MOST = 3;

// Under the log scale x at or below this (and NaN) is drawn at log10 of it, -9.
constexpr double LOG_FLOOR = 1e-9;
// A ratio to the median below this counts as this.
constexpr double RATIO_FLOOR = 1e-9;

// Pixel values derived from request sizes are summed in 64 bits and written
// held to the 32-bit range.
void put_px(std::string& out, std::int64_t v) { kit::put_int(out, kit::clamp_i32(v)); }

// The x value against the median x: the card's last line and its colour.
void put_ratio(std::string& card, double x, double median) {
    // A median that is zero, negative or NaN fails the test, and the ratio then counts as exactly
    // 1, which takes the first branch.
    const double q = median > 0 ? x / median : 1.0;
    std::string_view colour;
    std::string text;
    if (q >= 1) {
        colour = q >= 2 ? "#e11d48" : "#d97706";
        text += 'x';
        kit::put_fixed(text, q, 1);
        text += " vs mediane";
    } else {
        colour = "#059669";
        // Below the median the inverse is shown: x = 5 against a median of 20 gives q = 0.25 and a
        // factor of 4. A zero, negative or NaN q fails the comparison and takes the floor, so the
        // divisor is never zero.
        kit::put_fixed(text, 1 / (q > RATIO_FLOOR ? q : RATIO_FLOOR), 1);
        text += "x sous mediane";
    }
    card += "<div class=\"pw-rt\" style=\"color:";
    card += colour;
    card += ";border-color:";
    card += colour;
    // Two more digits turn the six-digit colour into an eight-digit CSS one with alpha, so the
    // colours chosen above must stay in the #rrggbb form.
    card += "22\">";
    card += text;
    card += "</div>";
}

// One x tick: its line and its label (escaped).
void put_x_tick(std::string& svg, std::int64_t tx, std::int64_t h, std::string_view label) {
    svg += "<line x1=\"";
    put_px(svg, tx);
    svg += "\" y1=\"";
    put_px(svg, h - 96);
    svg += "\" x2=\"";
    put_px(svg, tx);
    svg += "\" y2=\"";
    put_px(svg, h - 88);
    svg += "\" stroke=\"#1e293b\" stroke-width=\"1\"/><text x=\"";
    put_px(svg, tx);
    svg += "\" y=\"";
    put_px(svg, h - 76);
    svg += "\" text-anchor=\"middle\" font-family=\"system-ui,sans-serif\" font-size=\"7.5\" fill=\"#334155\">";
    kit::escape_xml(svg, label);
    svg += "</text>";
}

}  // namespace

// Reads x, y and labels by point index without a bounds test, so it relies on point_count giving
// no more than the shortest of them holds. Only sizes may be shorter, and each use of it by point
// index tests for that.
std::string render(const PlotWebSpec& spec) {
    const std::size_t n = common::point_count(spec);
    if (n == 0) return {};

    // Widened to 64 bits so that taking margins off a size near the 32-bit limit cannot overflow;
    // put_px brings the results back into range when they are written.
    const std::int64_t w = spec.width;
    const std::int64_t h = spec.height;
    const double pw = static_cast<double>(w - 180);
    const double ph = static_cast<double>(h - 210);

    std::vector<double> xs(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = spec.x[i];
        // NaN compares false with everything, so it needs its own test to reach the floor. An x of
        // 1000 becomes 3.
        xs[i] = spec.log_scale ? std::log10(x <= LOG_FLOOR || std::isnan(x) ? LOG_FLOOR : x) : x;
    }
    const common::Range xr = common::range_of(xs.data(), n);
    const common::Range yr = common::range_of(spec.y.data(), n);
    // Sizes beyond the last point belong to no mark and must not stretch the range the other sizes
    // are scaled by.
    const std::size_t sized = std::min(spec.sizes.size(), n);
    const common::Range sr = spec.sizes.empty() ? common::Range{0, 1} : common::range_of(spec.sizes.data(), sized);

    std::vector<std::int64_t> cx(n), cy(n), r(n);
    for (std::size_t i = 0; i < n; ++i) {
        // A range without width, from a single point or equal values, cannot be divided by, so
        // such points stand in the middle. Otherwise x = 2.5 in a range of 0 to 10 on a plot 1260
        // wide gives 315, and 405 once the left margin is added.
        const std::int32_t px = kit::sat_i32(xr.lo < xr.hi ? (xs[i] - xr.lo) / (xr.hi - xr.lo) * pw : 0.5 * pw);
        // SVG y grows downwards, hence the 1 minus: the largest y lands at 100 and the smallest at
        // h - 110.
        const std::int32_t py =
            kit::sat_i32(yr.lo < yr.hi ? (1 - (spec.y[i] - yr.lo) / (yr.hi - yr.lo)) * ph : 0.5 * ph);
        cx[i] = std::int64_t{px} + 90;
        cy[i] = std::int64_t{py} + 100;
        // A point without a size of its own, and every point when the sizes are all equal, takes
        // the middle of the radius range: 22 for limits of 6 and 38.
        const double f = sr.lo < sr.hi && i < spec.sizes.size() ? (spec.sizes[i] - sr.lo) / (sr.hi - sr.lo) : 0.5;
        r[i] = kit::sat_i32(f * (spec.max_size - spec.min_size) + spec.min_size);
    }

    const common::Groups groups = common::group_points(spec, n);
    const std::size_t group_count = groups.names.size();
    std::vector<std::uint32_t> colour(group_count);
    // One colour per group index, shared by the card chips, links, marks and key, so that they
    // agree.
    for (std::size_t j = 0; j < group_count; ++j) colour[j] = tarn::common::palette_color(spec.palette, j);

    // Sorts the raw x rather than xs, because the card compares raw values even under the log
    // scale.
    const tarn::common::Order by_x =
        tarn::common::sort_indices(std::span<const double>(spec.x.data(), n), n, {}, "asc");
    // For an even count this is the upper of the two middle values, not their mean: x values of 1,
    // 2, 8 and 9 give 8.
    const double median = spec.x[by_x[n / 2]];

    // The cards.
    const std::string_view x_name = spec.x_label.empty() ? std::string_view("X") : spec.x_label;
    const std::string_view y_name = spec.y_label.empty() ? std::string_view("Y") : spec.y_label;
    const std::string_view size_name = spec.z_label.empty() ? std::string_view("Taille") : spec.z_label;
    // Slot i describes point i, and the mark of that point writes the same number as its data-idx;
    // the two loops must keep the same numbering.
    std::vector<hover::HoverSlot> slots(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t g = groups.of_point[i];
        std::string card;
        card.reserve(640);
        common::put_group_chip(card, colour[g], groups.shown[g]);
        // The row is given the raw x, but its meter is filled from xs, so under the log scale the
        // bar agrees with the point's place along the axis.
        common::put_meter_row(card, x_name, spec.x[i], common::meter_percent(xs[i], xr.lo, xr.hi), "#e11d48");
        common::put_meter_row(card, y_name, spec.y[i], common::meter_percent(spec.y[i], yr.lo, yr.hi), "#6366f1");
        if (i < spec.sizes.size()) {
            common::put_meter_row(card, size_name, spec.sizes[i], common::meter_percent(spec.sizes[i], sr.lo, sr.hi),
                                  "#0891b2");
        }
        put_ratio(card, spec.x[i], median);
        slots[i].title = spec.labels[i];
        slots[i].html = std::move(card);
    }

    std::string svg;
    svg.reserve(tarn::common::page_reserve(n, 512, 8192));
    common::put_root(svg, w, h);

    for (const Zone& z : SCATTER_ZONES) {
        const std::int64_t x0 = kit::sat_i32(z.from * pw);
        const std::int64_t x1 = kit::sat_i32(z.to * pw);
        svg += "<rect x=\"";
        put_px(svg, x0 + 90);
        svg += "\" y=\"100\" width=\"";
        // The width is the difference of two converted edges, not a converted width, so rounding
        // cannot open a gap between neighbouring bands.
        put_px(svg, x1 - x0);
        svg += "\" height=\"";
        put_px(svg, h - 210);
        svg += "\" fill=\"";
        common::put_colour_alpha(svg, z.colour, "08");
        svg += "\"/>";
        if (z.label.empty()) continue;
        svg += "<text x=\"";
        // The 180 is the left margin of 90 counted once for each edge: a first band from 0 to 315
        // gets its heading at 247.
        put_px(svg, (x0 + x1 + 180) / 2);
        svg +=
            "\" y=\"86\" text-anchor=\"middle\" font-family=\"system-ui,sans-serif\" font-size=\"7.5\" "
            "font-weight=\"700\" fill=\"#64748b\" letter-spacing=\"2\">";
        svg += z.label;
        svg += "</text>";
    }

    for (int k = 0; k <= 5; ++k) {
        // The linear x ticks below use the same formula and line up with these lines; the decade
        // ticks of the log scale need not.
        const std::int64_t gx = std::int64_t{kit::sat_i32(k / 5.0 * pw)} + 90;
        svg += "<line x1=\"";
        put_px(svg, gx);
        svg += "\" y1=\"92\" x2=\"";
        put_px(svg, gx);
        svg += "\" y2=\"";
        put_px(svg, h - 106);
        svg += "\" stroke=\"#0f172a\" stroke-width=\"1\"/>";
    }

    for (std::size_t j = 0; j < group_count; ++j) {
        const std::vector<std::size_t>& list = groups.members[j];
        // Links join neighbours in the group's member list, so that list's order decides the
        // chain. Starting at 1 means a group with one point draws no link.
        for (std::size_t k = 1; k < list.size(); ++k) {
            const std::size_t a = list[k - 1];
            const std::size_t b = list[k];
            // Both control points share the middle x, and each lies 40 above its own end, so the
            // link bows upwards. From 100,200 to 200,260 the controls are 150,160 and 150,220.
            const std::int64_t mx = (cx[a] + cx[b]) / 2;
            svg += "<path d=\"M ";
            put_px(svg, cx[a]);
            svg += ',';
            put_px(svg, cy[a]);
            svg += " C ";
            put_px(svg, mx);
            svg += ',';
            put_px(svg, cy[a] - 40);
            svg += ' ';
            put_px(svg, mx);
            svg += ',';
            put_px(svg, cy[b] - 40);
            svg += ' ';
            put_px(svg, cx[b]);
            svg += ',';
            put_px(svg, cy[b]);
            svg += "\" fill=\"none\" stroke=\"";
            common::put_colour_alpha(svg, colour[j], "30");
            svg += "\" stroke-width=\"1.5\"/>";
        }
    }

    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t rgb = colour[groups.of_point[i]];
        if (i < spec.sizes.size()) {
            // The bar is 0 to 28 high by the point's share of the size range, or 14 when the sizes
            // do not differ. The smallest size comes to 0 and draws no bar.
            const std::int64_t bar = sr.lo < sr.hi ? kit::sat_i32((spec.sizes[i] - sr.lo) / (sr.hi - sr.lo) * 28) : 14;
            if (bar > 0) {
                svg += "<rect x=\"";
                put_px(svg, cx[i] - 3);
                svg += "\" y=\"";
                // The foot of the bar stays at r + 6 above the centre, on the middle line of the
                // halo ring, and the bar grows upwards from there. A radius of 38 with a bar of 28
                // starts 72 above the centre.
                put_px(svg, cy[i] - r[i] - 6 - bar);
                svg += "\" width=\"6\" height=\"";
                put_px(svg, bar);
                svg += "\" fill=\"#0891b255\" rx=\"2\"/>";
            }
        }
        svg += "<circle cx=\"";
        put_px(svg, cx[i]);
        svg += "\" cy=\"";
        put_px(svg, cy[i]);
        svg += "\" r=\"";
        put_px(svg, r[i] + 6);
        svg += "\" fill=\"none\" stroke=\"";
        common::put_colour_alpha(svg, rgb, "18");
        svg += "\" stroke-width=\"6\"/><circle data-idx=\"";
        // Only the inner circle carries the index; the halo before it has none.
        kit::put_uint(svg, i);
        svg += "\" cx=\"";
        put_px(svg, cx[i]);
        svg += "\" cy=\"";
        put_px(svg, cy[i]);
        svg += "\" r=\"";
        put_px(svg, r[i]);
        svg += "\" fill=\"";
        common::put_colour_alpha(svg, rgb, "cc");
        svg += "\" stroke=\"";
        kit::put_hex_color(svg, rgb);
        svg += "\" stroke-width=\"1.5\"/>";
    }

    svg += "<line x1=\"90\" y1=\"";
    put_px(svg, h - 92);
    svg += "\" x2=\"";
    put_px(svg, w - 90);
    svg += "\" y2=\"";
    put_px(svg, h - 92);
    svg += "\" stroke=\"#0f172a\" stroke-width=\"1\"/>";

    std::string label;
    if (!spec.log_scale) {
        for (int t = 0; t <= 5; ++t) {
            label.clear();
            // The six labels divide the raw range evenly: 0 to 10 gives 0, 2, 4, 6, 8 and 10.
            put_tick_val(label, t / 5.0 * (xr.hi - xr.lo) + xr.lo);
            put_x_tick(svg, std::int64_t{kit::sat_i32(t / 5.0 * pw)} + 90, h, label);
        }
    } else {
        // One tick per decade; the counters run in 64 bits (the logarithms
        // lie between -9 and 309, so the loop is short).
        const std::int64_t lo = kit::sat_i64(std::floor(xr.lo));
        const std::int64_t hi = kit::sat_i64(std::ceil(xr.hi));
        for (std::int64_t k = lo; k <= hi; ++k) {
            const double frac = xr.lo < xr.hi ? (static_cast<double>(k) - xr.lo) / (xr.hi - xr.lo) : 0.5;
            // Rounding outwards usually reaches decades beyond the data, and those more than 1
            // percent outside are dropped. For x from 20 to 5000 the logarithms run from about 1.3
            // to 3.7, k goes from 1 to 4, and only 2 and 3 get a tick.
            if (!(frac < -0.01 || frac > 1.01)) {
                label.clear();
                kit::put_decade_label(label, k);
                // A decade let through by the 1 percent tolerance is drawn on the edge of the
                // plot, not past it.
                put_x_tick(svg, std::int64_t{kit::sat_i32(std::clamp(frac, 0.0, 1.0) * pw)} + 90, h, label);
            }
            // Leaving here keeps the counter from stepping past hi, which would overflow if hi
            // were the largest 64-bit value.
            if (k == hi) break;
        }
    }

    for (int t = 0; t <= 4; ++t) {
        // Mirrors the placing of the points: t = 0 is the lowest y at the bottom, t = 4 the
        // highest at the top. For y from 0 to 40, the tick at t = 1 reads 10 and stands three
        // quarters of the way down.
        const std::int64_t ty = std::int64_t{kit::sat_i32((1 - 0.25 * t) * ph)} + 100;
        svg += "<line x1=\"84\" y1=\"";
        put_px(svg, ty);
        svg += "\" x2=\"88\" y2=\"";
        put_px(svg, ty);
        svg += "\" stroke=\"#1e293b\" stroke-width=\"1\"/><text x=\"76\" y=\"";
        put_px(svg, ty + 3);
        svg += "\" text-anchor=\"end\" font-family=\"system-ui,sans-serif\" font-size=\"7.5\" fill=\"#334155\">";
        label.clear();
        put_tick_val(label, 0.25 * t * (yr.hi - yr.lo) + yr.lo);
        kit::escape_xml(svg, label);
        svg += "</text>";
    }

    if (!spec.title.empty()) {
        svg += "<text x=\"";
        put_px(svg, w / 2);
        svg +=
            "\" y=\"22\" text-anchor=\"middle\" font-family=\"system-ui,sans-serif\" font-size=\"10\" "
            "font-weight=\"700\" fill=\"#1a2744\" letter-spacing=\"4\" class=\"tw-ttl\">";
        kit::escape_xml(svg, spec.title);
        svg += "</text>";
    }
    if (!spec.x_label.empty()) {
        svg += "<text x=\"";
        put_px(svg, (w - 180) / 2 + 90);
        svg += "\" y=\"";
        put_px(svg, h - 64);
        svg +=
            "\" text-anchor=\"middle\" font-family=\"system-ui,sans-serif\" font-size=\"7.5\" fill=\"#1e293b\" "
            "class=\"tw-xl\">";
        kit::escape_xml(svg, spec.x_label);
        svg += "</text>";
    }
    if (!spec.y_label.empty()) {
        const std::int64_t yc = (h - 210) / 2 + 100;
        svg += "<text x=\"18\" y=\"";
        put_px(svg, yc);
        svg +=
            "\" text-anchor=\"middle\" font-family=\"system-ui,sans-serif\" font-size=\"7.5\" fill=\"#1e293b\"";
        // The text turns about its own anchor, so it stays where it was placed. The clamp is the
        // one put_px applied to the y attribute, which keeps pivot and anchor equal.
        tarn::common::attr_rotate(svg, -90, 18, kit::clamp_i32(yc), tarn::common::TURN_INT_COMMAS);
        svg += " class=\"tw-yl\">";
        kit::escape_xml(svg, spec.y_label);
        svg += "</text>";
    }

    // The key: a row of entries 140 px apart, centred under the plot; a key
    // wider than the picture, or a name longer than its entry, goes into the
    // rows of the shared row key, names shortened with their whole text in a
    // tooltip.
    const std::int64_t start = (w - 140 * static_cast<std::int64_t>(group_count)) / 2;
    bool key_fits = start >= 0;
    // Stops at the first name that is too long: a single one moves the whole key into rows.
    for (std::size_t j = 0; j < group_count && key_fits; ++j)
        key_fits = !tarn::common::name_overruns(groups.names[j], KEY_NAME_ROOM, 7.5);
    std::vector<std::string> spaced;
    tarn::common::RowKey key;
    if (!key_fits) {
        // All names are finished before an entry is made from them, and spaced outlives this
        // branch, so an entry that refers to a name instead of copying it stays valid until the
        // key is written below.
        spaced.reserve(group_count);
        std::vector<tarn::common::RowKeyEntry> entries;
        entries.reserve(group_count);
        for (std::size_t j = 0; j < group_count; ++j) {
            spaced.emplace_back(groups.names[j]);
            std::replace(spaced.back().begin(), spaced.back().end(), '_', ' ');
        }
        for (const std::string& name : spaced) entries.push_back({0, 0, name, name});
        key = tarn::common::row_key(std::move(entries),
                                    {20, static_cast<double>(w) - 20, 14, 4.5, 12, KEY_ROWS_MOST});
    }
    for (std::size_t j = 0; j < group_count; ++j) {
        const std::int64_t lx = key_fits ? start + 140 * static_cast<std::int64_t>(j) : kit::sat_i64(key.at[j].x);
        // Rows are 12 apart: row 0 stands at h - 46 and row 2 at h - 22.
        const std::int64_t ly = h - 46 + (key_fits ? 0 : 12 * static_cast<std::int64_t>(key.at[j].row));
        svg += "<circle cx=\"";
        put_px(svg, lx + 5);
        svg += "\" cy=\"";
        put_px(svg, ly);
        svg += "\" r=\"4\" fill=\"";
        common::put_colour_alpha(svg, colour[j], "cc");
        svg += "\" stroke=\"";
        kit::put_hex_color(svg, colour[j]);
        svg += "\" stroke-width=\"1\"/><text x=\"";
        put_px(svg, lx + 14);
        svg += "\" y=\"";
        put_px(svg, ly + 4);
        svg += "\" font-family=\"system-ui,sans-serif\" font-size=\"7.5\" fill=\"#475569\">";
        if (key_fits) svg += groups.shown[j];
        else tarn::common::put_row_key_name(svg, key.at[j]);
        svg += "</text>";
    }

    svg += "</svg>";
    // Goes into the same string after the closing svg tag, so the page builder receives the
    // picture and the card style together.
    svg += common::CARD_STYLE;
    return hover::build_chart_html(spec.title, svg, hover::slots_to_json(slots));
}

}  // namespace tarn::plot_web::scatter
