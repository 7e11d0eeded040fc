/*
 * Draws nodes that only send as dots scattered over a grid at the left and nodes that receive as a
 * column of discs at the right, joined by thin curves. `render` first sorts nodes into dots and
 * hubs, then sums the weights, and fixes every centre before any link is written, since links look
 * up both of their ends. Colours follow a hub's row, so a disc, its links and the dots whose first
 * edge goes to it match. Links and dots pass through a buffered writer that must be flushed before
 * the hubs are appended directly to the page. Later marks cover earlier ones: grid, links, dots,
 * then hubs.
 */
#include "services/plot/statistical/sankey/matrix.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "kit/css_colour.h"
#include "kit/large_buffer.h"
#include "kit/numfmt.h"
#include "kit/splitmix.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/markup_writer.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/sort.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/sankey/cards.h"
#include "services/plot/statistical/sankey/heading.h"
#include "services/plot/statistical/sankey/roles.h"

namespace tarn::sankey::matrix {
namespace {

// Also serves as the test for "not a hub". It must be ruled out before a row is cast to an
// unsigned index.
constexpr std::int64_t NO_ROW = -1;
constexpr std::uint32_t UNROUTED = 0x94a3b8;  // a dot whose first edge reaches no node
constexpr double GRID_LEFT = 34.0;
// The vertical grid lines spell this value out as "66.00" in their markup, and the heights below
// use 124 = 66 + 58, so a change here has to be carried over to those places.
constexpr double GRID_TOP = 66.0;

struct Point {
    double x = 0;
    double y = 0;
};

char* put_point(char* at, Point p) {
    at = kit::write_f2(at, p.x);
    *at++ = ' ';
    return kit::write_f2(at, p.y);
}

// The largest value, from a start of 0, NaN passed over, at least 1.
struct Scale {
    double most = 0.0;
    void see(double v) {
        if (v > most) most = v;
    }
    // The minimum of 1 keeps the divisions by it defined when all values are zero, and stops tiny
    // values from being blown up to full size: a largest weight of 0.25 gives a ratio of 0.25, not
    // 1.
    double value() const { return std::max(most, 1.0); }
};

constexpr double HUB_NAME_PX = 12;
constexpr double SHARE_PX = 10;

// A hub's share of the whole inflow, as its second line writes it.
std::string share_text(double total, double inflow) {
    std::string text;
    // The caller must pass a nonzero `inflow`; `render` raises it to at least 1e-9. A hub with 15
    // of 34 reads "44.12% of total".
    kit::put_f2(text, total / inflow * 100);
    text += "% of total";
    return text;
}

// Where a hub's two lines start: right of its disc, its name above its
// centre and its share below.
struct HubText {
    double x = 0;
    double name_y = 0;
    double share_y = 0;
};

// Used both for measuring the texts and for placing them, so the boxes tested for crowding are
// those of the texts really drawn. The text starts 10 pixels beyond the edge of the disc.
HubText hub_text(Point c, double r) { return {c.x + r + 10, c.y - 3, c.y + 12}; }

// Whether the hubs' names and shares may run past the picture or into the
// next hub's (the hubs stand one under another, in order): neighbours only,
// no scan of every pair.
bool hub_texts_crowd(const SankeySpec& spec, std::span<const common::NameBox> boxes) {
    const common::NameBox room{2, 2, static_cast<double>(spec.width) - 2, static_cast<double>(spec.height) - 2};
    // Expects the boxes as name, share, name, share, from the top hub down. Looking two ahead
    // compares a name with its own share and the next name, and a share with the next hub's name
    // and share.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const common::NameBox& b = boxes[i];
        // Written as a negated "fits" test, so a box with a NaN coordinate counts as crowded
        // instead of slipping through.
        if (!(b.x0 >= room.x0 && b.x1 <= room.x1 && b.y0 >= room.y0 && b.y1 <= room.y1)) return true;
        // A hub's share meets the next hub's name, or two names meet.
        for (std::size_t j = i + 1; j < std::min(boxes.size(), i + 3); ++j)
            if (b.meets(boxes[j])) return true;
    }
    return false;
}

}  // namespace

// A pure function of its input, so a dot gets the same place each time the same diagram is drawn.
std::uint64_t jitter(std::uint64_t z) { return kit::splitmix64_mix(z ^ 0x9e3779b97f4a7c15ULL); }

std::string render(const SankeySpec& spec) {
    const std::size_t n = spec.labels.size();
    const std::size_t m = spec.edge_count();
    if (n == 0 || m == 0) return {};
    auto valid = [n](std::int32_t i) { return i >= 0 && static_cast<std::size_t>(i) < n; };

    const NodeRoles roles = node_roles(spec);
    const std::vector<char>& sends = roles.sends;
    const std::vector<char>& receives = roles.receives;
    std::vector<std::int64_t> hub_row(n, NO_ROW);
    std::vector<std::size_t> dots, hubs;
    for (std::size_t v = 0; v < n; ++v) {
        // Receiving is tested first, so a node that both sends and receives becomes a hub. A node
        // that does neither lands in no list and is not drawn.
        if (receives[v]) {
            hub_row[v] = static_cast<std::int64_t>(hubs.size());
            hubs.push_back(v);
        } else if (sends[v]) {
            dots.push_back(v);
        }
    }
    // Returns before the chart id is taken, so a diagram with nothing to draw uses none up.
    if (hubs.empty() || dots.empty()) return {};

    const std::uint64_t id = hover::next_chart_id();
    std::string page;
    kit::reserve_large(page, n * 160 + m * 220 + 8192);
    hover::html_prefix(page, spec.title, id);
    common::svg_open(page, spec.width, spec.height);
    heading(page, spec.title, std::to_string(spec.width / 2), "32");

    std::vector<double> total(n, 0.0);
    // The value m stands for "no edge found yet", as real edge numbers are below it.
    std::vector<std::size_t> first_edge(n, m);
    Scale weight_scale, total_scale;
    for (std::size_t k = 0; k < m; ++k) {
        weight_scale.see(spec.weights[k]);
        // Each end is checked on its own: an edge with an unusable source still adds to its
        // target's total, and one with an unusable target can still be a dot's first edge.
        if (valid(spec.targets[k])) total[static_cast<std::size_t>(spec.targets[k])] += spec.weights[k];
        if (valid(spec.sources[k])) {
            std::size_t& first = first_edge[static_cast<std::size_t>(spec.sources[k])];
            if (first == m) first = k;
        }
    }
    // Has to wait until the loop above has finished, because a hub's total is complete only after
    // the last edge.
    for (std::size_t v : hubs) total_scale.see(total[v]);
    double inflow = 0.0;
    for (double t : total) inflow += t;
    // Guards the division in `share_text`. NaN needs its own test because comparing it with 1e-9
    // is false.
    if (std::isnan(inflow) || inflow < 1e-9) inflow = 1e-9;

    const std::size_t d = dots.size();
    const std::size_t k_hubs = hubs.size();
    // Makes the grid somewhat wider than tall in cells, with at least 6 columns. 12 dots give
    // ceil(4.68) = 5, raised to 6, and 2 rows; 100 dots give 14 columns and 8 rows.
    const auto columns = std::max<std::size_t>(6, static_cast<std::size_t>(std::ceil(1.35 * std::sqrt(double(d)))));
    const std::size_t rows = (d + columns - 1) / columns;
    // The grid takes 44% of the usable width and the hubs stand at 90% of it. For a width of 900
    // the usable part is 716, so the grid ends near x 349 and the hubs are centred near 678,
    // leaving the rest for their texts.
    const double grid_width = 0.44 * kit::wrap_sub(spec.width, 184);
    // The height between y 66 and 58 above the bottom edge: a picture 500 high gives 376, from 66
    // to 442. Dots and hubs share this band.
    const double band = kit::wrap_sub(spec.height, 124);
    const double cw = grid_width / static_cast<double>(columns);
    const double ch = band / static_cast<double>(rows);
    const double hub_x = GRID_LEFT + 0.9 * kit::wrap_sub(spec.width, 184);
    const double h = spec.height;

    page += "<g stroke=\"#e5e7eb\" stroke-width=\"1\">";
    // Runs to `columns` inclusive, because the right side of the last cell needs a line too.
    for (std::size_t i = 0; i <= columns; ++i) {
        const double x = GRID_LEFT + static_cast<double>(i) * cw;
        page += "<line x1=\"";
        kit::put_f2(page, x);
        page += "\" y1=\"66.00\" x2=\"";
        kit::put_f2(page, x);
        page += "\" y2=\"";
        kit::put_f2(page, h - 58);
        page += "\"/>";
    }
    page += "</g><g stroke=\"#cbd5e1\" stroke-width=\"1\">";
    for (std::size_t i = 0; i <= columns; ++i) {
        const double x = GRID_LEFT + static_cast<double>(i) * cw;
        page += "<line x1=\"";
        kit::put_f2(page, x);
        page += "\" y1=\"";
        kit::put_f2(page, h - 52);
        page += "\" x2=\"";
        kit::put_f2(page, x);
        page += "\" y2=\"";
        kit::put_f2(page, h - 46);
        page += "\"/>";
    }
    page += "</g>";

    // Dot centres, by node: the middle half of the cell, at a place fixed by
    // the node index.
    std::vector<Point> centre(n);
    for (std::size_t k = 0; k < d; ++k) {
        const std::uint64_t v = dots[k];
        // Adding 1 for x and 2 for y gives the two directions separate inputs. The result lies in
        // [0, 1), so the shift stays within a quarter of a cell either way: 0.8 moves the dot 0.15
        // of a cell to the right.
        const double u = static_cast<double>(jitter(9973 * v + 1) % 1000000) / 1000000.0;
        const double u2 = static_cast<double>(jitter(9973 * v + 2) % 1000000) / 1000000.0;
        const auto col = static_cast<double>(k % columns);
        const auto row = static_cast<double>(k / columns);
        centre[v] = {GRID_LEFT + (col + 0.5) * cw + (u - 0.5) * cw * 0.5,
                     GRID_TOP + (row + 0.5) * ch + (u2 - 0.5) * ch * 0.5};
    }
    for (std::size_t k = 0; k < k_hubs; ++k) {
        // Splits the band into equal slots and centres one hub in each. With a band of 376 and
        // three hubs, the centres are at y 128.67, 254.00 and 379.33.
        centre[hubs[k]] = {hub_x, GRID_TOP + (static_cast<double>(k) + 0.5) * band / static_cast<double>(k_hubs)};
    }
    auto colour_of_row = [&spec](std::int64_t row) {
        return common::palette_color(spec.palette, static_cast<std::size_t>(row));
    };

    // Heavier edges first, equal weights in edge order; a NaN weight has no
    // place on the scale and goes last.
    const common::Order order = common::sort_indices(std::span(spec.weights.data(), m), m, {}, "desc");
    // Links and dots are the bulk of a large page: written through one
    // buffer, with the colour of every hub row spelled once.
    std::vector<std::string> row_colour(k_hubs);
    for (std::size_t k = 0; k < k_hubs; ++k) {
        row_colour[k] = kit::hex_color(colour_of_row(static_cast<std::int64_t>(k)));
    }
    const std::string unrouted = kit::hex_color(UNROUTED);
    // Covers the fixed text, two integers and the eight coordinates of four points; a change to
    // the link markup has to stay within this size.
    constexpr std::size_t LINK_BYTES = 160 + 2 * common::INT_BYTES + 8 * (kit::F2_BYTES + 1);
    constexpr std::size_t DOT_BYTES = 120 + common::INT_BYTES + 3 * kit::F2_BYTES;
    const std::vector<double> totals = node_totals(spec);
    const std::vector<std::string> names = card_names(spec);
    // From here to the flush, text for the page goes through this writer: `room` gives a cursor
    // for the next piece and `keep` takes back its end. Appending to `page` directly in between
    // would put marks out of order.
    common::MarkupWriter w(page);
    char* at = w.room(32);
    at = common::put(at, "<g fill=\"none\">");
    w.keep(at);
    // Lighter links come later and so lie on top of heavier ones. `k` is still the original edge
    // number, which the ribbon's card lookup depends on.
    for (std::size_t k : order) {
        const std::int32_t s = spec.sources[k];
        const std::int32_t t = spec.targets[k];
        // A link starts at its sender's dot; a sender that also receives is a
        // hub and has none, so its links are not drawn.
        if (!valid(s) || !valid(t) || hub_row[static_cast<std::size_t>(s)] != NO_ROW) continue;
        const Point from = centre[static_cast<std::size_t>(s)];
        const Point to = centre[static_cast<std::size_t>(t)];
        at = w.room(LINK_BYTES);
        at = common::put(at, "<path data-src=\"");
        at = common::put_int(at, s);
        at = common::put(at, "\" data-tgt=\"");
        at = common::put_int(at, t);
        at = common::put(at, "\" d=\"M ");
        at = put_point(at, from);
        at = common::put(at, " C ");
        // The control points lie at 42% and 68% of the way across, level with the dot and the hub
        // in turn, so the curve leaves and arrives horizontally. From x 100 to 600 they are at 310
        // and 440.
        at = put_point(at, {from.x + (to.x - from.x) * 0.42, from.y});
        *at++ = ' ';
        at = put_point(at, {from.x + (to.x - from.x) * 0.68, to.y});
        *at++ = ' ';
        at = put_point(at, to);
        at = common::put(at, "\" stroke=\"");
        at = common::put(at, row_colour[static_cast<std::size_t>(hub_row[static_cast<std::size_t>(t)])]);
        at = common::put(at, "\" stroke-width=\"0.6\" stroke-opacity=\"0.16\"");
        at = put_ribbon_card(w, at, ribbon_index(spec, k), spec.weights[k], 2);
        at = common::put(at, "/>");
        w.keep(at);
    }
    at = w.room(8);
    at = common::put(at, "</g>");
    w.keep(at);

    for (std::size_t v : dots) {
        // A dot takes its colour and size from its first edge in input order, even if a later one
        // is heavier. The lookup relies on `node_roles` marking a node as a sender only when one
        // of the m edges starts at it.
        const std::size_t e = first_edge[v];
        const std::int32_t t = spec.targets[e];
        at = w.room(DOT_BYTES);
        at = common::put(at, "<circle data-idx=\"");
        at = common::put_uint(at, v);
        at = common::put(at, "\"");
        at = put_node_card(w, at, names[v], totals[v], DOT_BYTES);
        at = common::put(at, " cx=\"");
        at = kit::write_f2(at, centre[v].x);
        at = common::put(at, "\" cy=\"");
        at = kit::write_f2(at, centre[v].y);
        at = common::put(at, "\" r=\"");
        // The square root makes the area, rather than the radius, follow the weight, on top of a
        // base of 1.4. The heaviest edge gives 6.4, and one a quarter as heavy gives 0.5 * 5 + 1.4
        // = 3.9.
        at = kit::write_f2(at, std::sqrt(spec.weights[e] / weight_scale.value()) * 5 + 1.4);
        at = common::put(at, "\" fill=\"");
        at = common::put(
            at, valid(t) ? row_colour[static_cast<std::size_t>(hub_row[static_cast<std::size_t>(t)])] : unrouted);
        at = common::put(at, "\" fill-opacity=\"0.82\"/>");
        w.keep(at);
    }
    // Needed before the hubs are appended straight to `page`; otherwise buffered links and dots
    // could end up after them.
    w.flush();

    // Hub radii run from 6 to 28 against the largest hub total. With totals of 15 and 8, the discs
    // get 28 and about 22.07.
    auto radius_of = [&](std::size_t v) { return std::sqrt(total[v] / total_scale.value()) * 22 + 6; };
    std::vector<common::NameBox> hub_boxes;
    hub_boxes.reserve(2 * k_hubs);
    for (std::size_t v : hubs) {
        const HubText at = hub_text(centre[v], radius_of(v));
        hub_boxes.push_back(common::name_box(spec.labels[v], at.x, at.name_y, 1, HUB_NAME_PX));
        hub_boxes.push_back(common::name_box(share_text(total[v], inflow), at.x, at.share_y, 1, SHARE_PX));
    }
    // Decided once for all hubs before any is written, because the class names in their markup and
    // the fitting call at the end must agree.
    const bool fitted = hub_texts_crowd(spec, hub_boxes);
    for (std::size_t k = 0; k < k_hubs; ++k) {
        const std::size_t v = hubs[k];
        const std::uint32_t colour = colour_of_row(static_cast<std::int64_t>(k));
        const double r = radius_of(v);
        const Point c = centre[v];
        const HubText at = hub_text(c, r);
        page += "<circle data-idx=\"";
        kit::put_uint(page, v);
        page += '"';
        // The card shows the figure from `node_totals`, while the disc size and the share line use
        // the incoming weights summed above.
        put_node_card(page, spec.labels[v], totals[v]);
        page += " cx=\"";
        kit::put_f2(page, c.x);
        page += "\" cy=\"";
        kit::put_f2(page, c.y);
        page += "\" r=\"";
        kit::put_f2(page, r);
        page += "\" fill=\"";
        kit::put_hex_color(page, colour);
        page += "\" fill-opacity=\"0.9\" stroke=\"#ffffff\" stroke-width=\"2\"/><text x=\"";
        kit::put_f2(page, at.x);
        page += "\" y=\"";
        kit::put_f2(page, at.name_y);
        // The node's name in its colour, a shade of it that reads on the card.
        page += "\" font-family=\"Arial,sans-serif\" font-size=\"12\" font-weight=\"700\" fill=\"";
        kit::put_hex_color(page, kit::ink_in_hue(0xffffff, colour));
        page += fitted ? "\" class=\"tw-mn\">" : "\">";
        // Labels come from the request, so characters such as & and < have to be escaped to keep
        // the SVG well formed.
        kit::escape_xml(page, spec.labels[v]);
        page += "</text><text x=\"";
        kit::put_f2(page, at.x);
        page += "\" y=\"";
        kit::put_f2(page, at.share_y);
        page += fitted ? "\" font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#6b7280\" class=\"tw-ms\">"
                       : "\" font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#6b7280\">";
        page += share_text(total[v], inflow);
        page += "</text>";
    }
    page += "</svg>";
    // Crowded, the shares are fitted first, giving way to every name, then
    // the names.
    if (fitted) common::put_name_fit(page, ".tw-ms;.tw-mn", "text");
    // Takes the same id as the page's opening, which pairs the two halves of the page.
    hover::html_suffix(page, id, hover::slots_to_json(spec.hover), hover::Links::by_ends);
    return page;
}

}  // namespace tarn::sankey::matrix
