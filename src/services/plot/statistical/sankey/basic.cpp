#include "services/plot/statistical/sankey/basic.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "kit/large_buffer.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "kit/text_halo.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/left_out_note.h"
#include "services/plot/statistical/common/markup_writer.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/common/value_floor.h"
#include "services/plot/statistical/sankey/cards.h"
#include "services/plot/statistical/sankey/layout.h"

namespace tarn::sankey::basic {
namespace {

constexpr std::int32_t LEFT = 8;
constexpr std::int32_t TOP = 40;
constexpr double MIN_BAR_HEIGHT = 4.0;
// The height the note of links left out takes over the bars.
constexpr std::int32_t NOTE_ROOM = 14;

// A ribbon end's share of its node's height: a total below 1 (or NaN) divides
// by 1, so small weights leave part of the bar uncovered; a total so far
// below 1 that its ribbons would be under a pixel of the `height` px bar
// divides by itself.
double divisor_of(double total, double height) {
    return std::isnan(total) ? 1.0 : common::floored_top(total, 0.0, 1.0, height);
}

constexpr double NAME_PX = 10;

// Whether the right-hand column holds node i: its name stands on the inner
// side of its bar.
bool in_last_column(const layout::SankeyLayout& lay, std::size_t i) {
    return lay.column_count > 1 && lay.column[i] + 1 == lay.column_count;
}

// Whether the nodes' names may run into each other (one under another in a
// column, or long enough to reach the next column's bars) or past the
// picture: a sort of each column, no scan of every pair.
bool names_crowd(const layout::SankeyLayout& lay, std::span<const std::string> names, double bar, double width,
                 double height) {
    const std::size_t columns = lay.column_count;
    std::vector<double> column_x(columns, std::numeric_limits<double>::infinity());
    for (std::size_t i = 0; i < names.size(); ++i) column_x[lay.column[i]] = std::min(column_x[lay.column[i]], lay.x[i]);
    std::vector<std::vector<double>> baselines(columns);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::size_t c = lay.column[i];
        const bool last = in_last_column(lay, i);
        const double y = lay.y[i] + lay.height[i] * 0.5 + 4;
        const common::NameBox b = common::name_box(names[i], last ? lay.x[i] - 4 : lay.x[i] + bar + 4, y,
                                                   last ? -1 : 1, NAME_PX);
        if (!(b.x0 >= 2 && b.x1 <= width - 2 && b.y0 >= 2 && b.y1 <= height - 2)) return true;
        if (!last && c + 1 < columns && b.x1 > column_x[c + 1]) return true;
        if (last && c > 0 && b.x0 < column_x[c - 1] + bar) return true;
        baselines[c].push_back(y);
    }
    for (std::vector<double>& ys : baselines) {
        std::sort(ys.begin(), ys.end());
        for (std::size_t k = 1; k < ys.size(); ++k)
            if (common::names_crowd_down(2, ys[k] - ys[k - 1], NAME_PX)) return true;
    }
    return false;
}

// The room across that the name of node i may take where names face each
// other: the last column's names run left and the column before it runs its
// names right, into the same gap, so each takes half of it; any other name
// keeps the room it had (infinity).
double facing_room(const layout::SankeyLayout& lay, std::span<const double> column_x, std::size_t i, double bar) {
    const std::size_t columns = lay.column_count;
    if (columns < 2) return std::numeric_limits<double>::infinity();
    const std::size_t c = lay.column[i];
    if (in_last_column(lay, i)) return ((lay.x[i] - 4) - (column_x[c - 1] + bar + 4)) / 2;
    if (c + 2 == columns) return ((column_x[c + 1] - 4) - (lay.x[i] + bar + 4)) / 2;
    return std::numeric_limits<double>::infinity();
}

// The page of `spec`, of whose m edges `left_out` were taken out before
// (their ends made no node), for the note that says so; its nodes placed in
// their columns by the edges of `placed` (those of `spec` where none was
// left out), in a band that keeps `floors` bars of no flow's floor under it.
std::string render_drawn(const SankeySpec& spec, const SankeySpec& placed, bool minimal, bool sorted,
                         std::size_t left_out, std::size_t floors) {
    const std::size_t n = spec.labels.size();
    const std::size_t m = spec.edge_count();

    const std::span<const std::int32_t> sources(spec.sources.data(), m);
    const std::span<const std::int32_t> targets(spec.targets.data(), m);
    const std::span<const double> weights(spec.weights.data(), m);
    const std::int32_t inner_width = kit::wrap_sub(spec.width, 16);
    // A note of links left out takes a line of its own over the bars, under
    // the title (bars pushed past the band by their 4 px floor run below it).
    const std::int32_t top = left_out > 0 ? TOP + NOTE_ROOM : TOP;
    // The layout spreads a column over the band by its bars' scaled heights,
    // under their 4 px floor: a column of nodes that only left-out links
    // joined would run a floor's height each past the band's bottom (at most
    // half the band is kept for them).
    const std::int32_t band = kit::wrap_sub(spec.height, left_out > 0 ? 52 + NOTE_ROOM : 52);
    const double floor_room =
        std::min(static_cast<double>(floors) * MIN_BAR_HEIGHT, std::max(static_cast<double>(band), 0.0) / 2);
    const std::int32_t inner_height = kit::wrap_sub(band, kit::sat_i32(floor_room));
    const std::span<const std::int32_t> placed_sources(placed.sources.data(), m);
    const std::span<const std::int32_t> placed_targets(placed.targets.data(), m);
    const std::span<const double> placed_weights(placed.weights.data(), m);
    const layout::SankeyLayout lay =
        sorted ? layout::compute_layout_sorted(n, placed_sources, placed_targets, placed_weights, LEFT, top,
                                               inner_width, inner_height, spec.node_width, spec.node_pad)
               : layout::compute_layout(n, placed_sources, placed_targets, placed_weights, LEFT, top, inner_width,
                                        inner_height, spec.node_width, spec.node_pad);

    const std::uint64_t id = hover::next_chart_id();
    std::string page;
    kit::reserve_large(page, 8192 + 200 * n + 400 * m);
    hover::html_prefix(page, spec.title, id);
    common::svg_open(page, spec.width, spec.height);
    common::svg_title(page, spec.title, spec.width / 2, 24);

    // Every edge from a node counts in its out-total and every edge into it in
    // its in-total, also an edge whose other end is not a node; each sum runs
    // once, in edge order.
    auto valid = [n](std::int32_t i) { return i >= 0 && static_cast<std::size_t>(i) < n; };
    std::vector<double> out_total(n, 0.0), in_total(n, 0.0);
    for (std::size_t k = 0; k < m; ++k) {
        if (valid(sources[k])) out_total[static_cast<std::size_t>(sources[k])] += weights[k];
        if (valid(targets[k])) in_total[static_cast<std::size_t>(targets[k])] += weights[k];
    }
    std::vector<double> out_offset(n, 0.0), in_offset(n, 0.0);
    // Ribbons and nodes are the bulk of the page: written through one buffer,
    // with each node's colour spelled once.
    std::vector<std::string> colour(n);
    for (std::size_t i = 0; i < n; ++i) colour[i] = kit::hex_color(common::palette_color(spec.palette, i));
    // Each node's edges and number, written once for all its ribbons.
    std::vector<layout::BarEdges> edges;
    std::vector<common::IntText> number;
    edges.reserve(n);
    number.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        edges.emplace_back(spec.node_width, lay.x[i]);
        number.emplace_back(static_cast<std::int64_t>(i));
    }
    const common::IntText bar_width(spec.node_width);
    constexpr std::size_t RIBBON_BYTES = 120 + 2 * 7 + 2 * common::INT_BYTES + layout::LINK_PATH_BYTES;
    common::MarkupWriter w(page);
    const std::vector<std::string> names = card_names(spec);
    for (std::size_t k = 0; k < m; ++k) {
        if (!valid(sources[k]) || !valid(targets[k])) continue;
        const auto s = static_cast<std::size_t>(sources[k]);
        const auto t = static_cast<std::size_t>(targets[k]);
        const double wk = weights[k];
        const double ts = lay.height[s] * wk / divisor_of(out_total[s], lay.height[s]);
        const double tt = wk * lay.height[t] / divisor_of(in_total[t], lay.height[t]);
        const double ys = lay.y[s] + out_offset[s];
        out_offset[s] += ts;
        const double yt = lay.y[t] + in_offset[t];
        in_offset[t] += tt;
        char* at = w.room(RIBBON_BYTES);
        at = common::put(at, "<path fill=\"");
        at = common::put(at, colour[s]);
        if (minimal) {
            at = common::put(at, "\" fill-opacity=\"0.2\" stroke=\"");
            at = common::put(at, colour[s]);
            at = common::put(at, "\" stroke-width=\"1.5\" d=\"");
        } else {
            at = common::put(at, "\" fill-opacity=\"0.45\" d=\"");
        }
        at = layout::write_link_path(at, edges[s], edges[t], ys, yt, ts, tt);
        at = common::put(at, "\" data-src=\"");
        at = common::put(at, number[s]);
        at = common::put(at, "\" data-tgt=\"");
        at = common::put(at, number[t]);
        at = common::put(at, "\"");
        at = put_ribbon_card(w, at, ribbon_index(spec, k), wk, 2);
        at = common::put(at, "/>");
        w.keep(at);
    }

    const bool fitted = names_crowd(lay, names, spec.node_width, spec.width, spec.height);
    const std::vector<double> totals = node_totals(spec);
    constexpr std::size_t NODE_BYTES = 216 + 7 + common::INT_BYTES * 2 + 5 * kit::F2_BYTES;
    std::string name_halo;
    if (fitted) kit::put_text_halo(name_halo, 0xffffff);
    std::vector<double> column_x(lay.column_count, std::numeric_limits<double>::infinity());
    for (std::size_t i = 0; i < n; ++i) column_x[lay.column[i]] = std::min(column_x[lay.column[i]], lay.x[i]);
    std::string shortened;
    for (std::size_t i = 0; i < n; ++i) {
        char* at = w.room(NODE_BYTES);
        at = common::put(at, "<rect x=\"");
        at = kit::write_f2(at, lay.x[i]);
        at = common::put(at, "\" y=\"");
        at = kit::write_f2(at, lay.y[i]);
        at = common::put(at, "\" width=\"");
        at = common::put(at, bar_width);
        at = common::put(at, "\" height=\"");
        at = kit::write_f2(at, std::max(lay.height[i], MIN_BAR_HEIGHT));
        at = common::put(at, "\" fill=\"");
        at = common::put(at, colour[i]);
        at = common::put(at, "\" rx=\"2\" data-idx=\"");
        at = common::put_uint(at, i);
        at = common::put(at, "\"");
        at = put_node_card(w, at, names[i], totals[i], NODE_BYTES);
        // The right-hand column's names stand on the inner side of their
        // bars, which stand at the picture's edge.
        const bool last = in_last_column(lay, i);
        at = common::put(at, "/><text x=\"");
        at = kit::write_f2(at, last ? lay.x[i] - 4 : lay.x[i] + spec.node_width + 4);
        at = common::put(at, "\" y=\"");
        at = kit::write_f2(at, lay.y[i] + lay.height[i] * 0.5 + 4);
        if (last) at = common::put(at, "\" text-anchor=\"end");
        if (fitted) {
            // Names of crowded columns may stand over a neighbour's bar: a
            // halo of the card keeps them readable there.
            w.keep(at);
            at = w.room(name_halo.size() + 96);
            at = common::put(at, "\"");
            at = common::put(at, name_halo);
            at = common::put(at, " font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#374151\" class=\"tw-nm\">");
        } else {
            at = common::put(at, "\" font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#374151\">");
        }
        w.keep(at);
        // A label may be long: escaped on its own, then handed over whole.
        // Crowded names that face the next column's names across one gap
        // are shortened to their half of it (the whole name is the bar's
        // card and the text's tooltip).
        const std::string* shown = &names[i];
        const double room = fitted ? facing_room(lay, column_x, i, spec.node_width) : 0;
        if (fitted && common::name_overruns(spec.labels[i], room, NAME_PX)) {
            shortened.clear();
            common::put_name_within(shortened, spec.labels[i], std::max(room, 0.0), NAME_PX);
            shown = &shortened;
        }
        const std::string& label = *shown;
        at = w.room(label.size() + 8);
        at = common::put(at, label);
        at = common::put(at, "</text>");
        w.keep(at);
    }
    w.flush();
    // Over the bars, in the room kept for it.
    common::put_left_out_note(page, LEFT, TOP + 6, left_out, m, "link", "links", "a weight below 0");
    page += "</svg>";
    if (fitted) common::put_name_fit(page, ".tw-nm");
    hover::html_suffix(page, id, hover::slots_to_json(spec.hover), hover::Links::by_ends);
    return page;
}

}  // namespace

std::string render_impl(const SankeySpec& spec, bool minimal, bool sorted) {
    const std::size_t m = spec.edge_count();
    if (spec.labels.empty() || m == 0) return {};
    // A flow's weight is its ribbon's width, and a width below 0 draws
    // nothing a reader could take for that flow (its ribbon ran outside the
    // picture): such links are left out, of the columns and the nodes'
    // flows too, and the page says how many. Other pages are drawn from the
    // request as it came.
    const auto negative = [](double w) { return w < 0.0; };
    const std::span<const double> weights(spec.weights.data(), m);
    const std::size_t left_out = static_cast<std::size_t>(std::count_if(weights.begin(), weights.end(), negative));
    if (left_out == 0) return render_drawn(spec, spec, minimal, sorted, 0, 0);
    // A left-out link still says where its ends stand: a node whose every
    // link was left out stands in its column as a node of no flow, placed by
    // the first of its links (of weight 0 for the layout), where it fell to
    // the first column and stacked under the others past the band. One link
    // a node, so that no left-out link closes a cycle through the flows
    // that stay (a cycle would put all its nodes in one column).
    SankeySpec drawn = spec;
    const std::size_t n = spec.labels.size();
    const auto node = [n](std::int32_t i) { return i >= 0 && static_cast<std::size_t>(i) < n; };
    std::vector<char> kept(n, 0), placed_by_one(n, 0);
    for (std::size_t k = 0; k < m; ++k) {
        if (negative(weights[k])) {
            drawn.sources[k] = drawn.targets[k] = -1;
            continue;
        }
        if (node(spec.sources[k])) kept[static_cast<std::size_t>(spec.sources[k])] = 1;
        if (node(spec.targets[k])) kept[static_cast<std::size_t>(spec.targets[k])] = 1;
    }
    SankeySpec placed = drawn;
    std::size_t floors = 0;
    for (std::size_t k = 0; k < m; ++k) {
        if (!negative(weights[k])) continue;
        for (const std::int32_t end : {spec.sources[k], spec.targets[k]}) {
            if (!node(end)) continue;
            const auto i = static_cast<std::size_t>(end);
            if (kept[i] || placed_by_one[i]) continue;
            placed_by_one[i] = 1;
            ++floors;
            if (placed.sources[k] < 0) {
                placed.sources[k] = spec.sources[k];
                placed.targets[k] = spec.targets[k];
                placed.weights[k] = 0.0;
            }
        }
    }
    return render_drawn(drawn, placed, minimal, sorted, left_out, floors);
}

}  // namespace tarn::sankey::basic
