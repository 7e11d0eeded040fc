/*
 * Draws a hive plot: axes spread like spokes around the centre, nodes placed along them, and links
 * between the nodes. The geometry is settled first, in arrays indexed by axis or by node, and the
 * page is then written in paint order: axes with their names, links, and node circles last so that
 * they cover the ends of the links. The flags change how links and nodes are styled, not where
 * nodes lie.
 */
#include "services/plot/statistical/hive/basic.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <unordered_map>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/curves.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/palette_texts.h"
#include "services/plot/statistical/common/svg_document.h"

namespace tarn::hive::basic {
namespace {

// Marks a node whose category matches no axis. It is the largest size_t, so it must be tested for
// before it is used as an index.
constexpr std::size_t NO_AXIS = static_cast<std::size_t>(-1);

void put_point(std::string& out, double x, double y) {
    kit::put_f2(out, x);
    out += ',';
    kit::put_f2(out, y);
}

}  // namespace

// Returns an empty string when there are no axes, before a chart id is taken. The input lists may
// differ in length: nodes are counted by labels, links by the shorter of the two end lists, and
// missing categories, values or weights have fallbacks.
std::string render_impl(const HiveSpec& spec, HiveFlags flags) {
    const std::size_t n = spec.axes.size();
    if (n == 0) return {};
    const std::size_t nodes = spec.labels.size();

    std::vector<double> angle(n);
    for (std::size_t k = 0; k < n; ++k) {
        // The first axis points straight up, and since y grows downwards in SVG the others follow
        // clockwise. Four axes point up, right, down and left.
        angle[k] = (static_cast<double>(k) * 2.0 * std::numbers::pi) / static_cast<double>(n) + (-std::numbers::pi / 2.0);
    }
    // A category names the first axis of its name.
    std::unordered_map<std::string_view, std::size_t> axis_of_name;
    axis_of_name.reserve(n);
    // try_emplace leaves an existing entry alone, which is what makes the first of two equal names
    // win. The keys are views into spec.axes and copy no text.
    for (std::size_t k = 0; k < n; ++k) axis_of_name.try_emplace(spec.axes[k], k);
    std::vector<std::size_t> axis_of(nodes, NO_AXIS);
    std::vector<std::size_t> on_axis(n, 0);
    for (std::size_t b = 0; b < std::min(nodes, spec.categories.size()); ++b) {
        const auto it = axis_of_name.find(spec.categories[b]);
        if (it == axis_of_name.end()) continue;
        axis_of[b] = it->second;
        ++on_axis[it->second];
    }

    const double width = spec.w;
    const double height = spec.h;
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    // Leaves 48 pixels around the plot for the names, but never goes below a radius of 60. On a
    // 600 by 400 page the limit is 200 - 48 = 152. On 200 by 200 it would be 52, so 60 is used.
    const double outer = std::max(std::min(spec.outer_r, std::min(width, height) * 0.5 - 48.0), 60.0);
    // The free hole in the middle takes at most a fifth of the outer radius, for example 30.4 of
    // 152, so span stays positive.
    const double inner = std::min(spec.inner_r, 0.2 * outer);
    const double span = outer - inner;
    const double mid = inner + span / 2.0;

    std::vector<double> x(nodes, 0.0), y(nodes, 0.0);
    std::vector<std::size_t> seen(n, 0);  // position of the next node in its axis' list
    for (std::size_t b = 0; b < nodes; ++b) {
        const std::size_t k = axis_of[b];
        if (k == NO_AXIS) continue;
        const std::size_t m = on_axis[k];
        const std::size_t j = seen[k]++;
        // A node alone on its axis sits in the middle, whatever its value.
        double r = mid;
        if (m >= 2) {
            // Nodes without a value are spaced by their order on the axis: the first of 4 lies at
            // 0.25, the last at 1, the outer end.
            const double t = b < spec.values.size() ? spec.values[b]
                                                    : static_cast<double>(j + 1) / static_cast<double>(m);
            // Values outside 0 to 1 are pulled to the nearer end. The order of arguments matters
            // for NaN: std::max(0.0, t) returns its first argument then, so the node lands at the
            // inner end.
            r = inner + std::min(1.0, std::max(0.0, t)) * span;
        }
        x[b] = cx + r * std::cos(angle[k]);
        y[b] = cy + r * std::sin(angle[k]);
    }
    // Starting at 1 means that weights which are all below 1 are not stretched to full width.
    double wmax = 1.0;
    for (double v : spec.edges_w) {
        if (v > wmax) wmax = v;
    }
    const common::PaletteTexts colour(spec.pal);

    const std::size_t edges = std::min(spec.edges_i.size(), spec.edges_j.size());
    std::string page;
    // The sums saturate instead of wrapping, so huge inputs cannot turn into a tiny estimate.
    page.reserve(common::page_reserve(kit::sat_add_u64(kit::sat_add_u64(n * 3, nodes * 2), edges * 5), 40, 4096));
    const std::uint64_t id = hover::next_chart_id();
    hover::html_prefix(page, spec.title, id);
    common::svg_open(page, spec.w, spec.h);
    if (!spec.title.empty()) {
        page += "<text x=\"";
        kit::put_f2(page, width / 2.0);
        page +=
            "\" y=\"18\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"13\" "
            "font-weight=\"700\" fill=\"#1a202c\" class=\"tw-ttl\">";
        kit::escape_xml(page, spec.title);
        page += "</text>";
    }
    // The axes' names, centred at their ends: where one may run past the
    // picture or into another (long names), the page fits them (shortened,
    // the whole name kept in the tooltip).
    std::vector<common::NameBox> name_boxes;
    name_boxes.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        // Bold names run about a tenth wider than the plain ones the bound is for.
        constexpr double NAME_PX = 11 * 1.1;
        name_boxes.push_back(common::name_box(spec.axes[k], cx + outer * std::cos(angle[k]),
                                              cy + outer * std::sin(angle[k]) + 4.0, 0, NAME_PX));
    }
    // One decision for all names: if the boxes crowd, every name gets the tw-nm class, and the
    // fitting step at the end is added for that class.
    const bool fitted = common::boxes_crowd(name_boxes, {2, 2, width - 2, height - 2});
    for (std::size_t k = 0; k < n; ++k) {
        const double x2 = cx + outer * std::cos(angle[k]);
        const double y2 = cy + outer * std::sin(angle[k]);
        page += "<line x1=\"";
        kit::put_f2(page, cx + inner * std::cos(angle[k]));
        page += "\" y1=\"";
        kit::put_f2(page, cy + inner * std::sin(angle[k]));
        page += "\" x2=\"";
        kit::put_f2(page, x2);
        page += "\" y2=\"";
        kit::put_f2(page, y2);
        page += "\" stroke=\"";
        page += colour[k];
        page += "\" stroke-width=\"2\" stroke-opacity=\"0.6\"/><text x=\"";
        kit::put_f2(page, x2);
        page += "\" y=\"";
        kit::put_f2(page, y2 + 4.0);
        page += fitted ? "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"11\" font-weight=\"600\" "
                         "fill=\"#1e293b\" class=\"tw-nm\">"
                       : "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"11\" font-weight=\"600\" "
                         "fill=\"#1e293b\">";
        kit::escape_xml(page, spec.axes[k]);
        page += "</text>";
    }

    // Formatted once, since a curved link writes this point twice.
    std::string centre;
    put_point(centre, cx, cy);
    // The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
    auto valid = [nodes](std::int32_t i) { return i >= 0 && static_cast<std::size_t>(i) < nodes; };
    for (std::size_t e = 0; e < edges; ++e) {
        if (!valid(spec.edges_i[e]) || !valid(spec.edges_j[e])) continue;
        const auto i = static_cast<std::size_t>(spec.edges_i[e]);
        const auto j = static_cast<std::size_t>(spec.edges_j[e]);
        double stroke = flags.minimal ? 0.6 : 1.2;
        // Weight decides the width even in the minimal style. With a largest weight of 4, a weight
        // of 2 gives 2 / 4 * 3.5 + 0.5 = 2.25, and the heaviest link gets 4. Missing weights count
        // as 1, and negative or NaN results end at 0.5.
        if (flags.weighted) {
            const double v = e < spec.edges_w.size() ? spec.edges_w[e] : 1.0;
            const double scaled = v / wmax * 3.5 + 0.5;
            stroke = std::isnan(scaled) ? 0.5 : std::max(scaled, 0.5);
        }
        const std::size_t a = axis_of[i] == NO_AXIS ? 0 : axis_of[i];
        const std::size_t b = axis_of[j] == NO_AXIS ? 1 : axis_of[j];
        // Taking the lower axis number gives links between the same two axes one colour, whichever
        // end is listed first: 1 to 2 and 2 to 1 both use colour 1.
        const std::string& c = colour[std::min(a, b)];
        page += "<path fill=\"none\" stroke=\"";
        page += c;
        page += "\" stroke-width=\"";
        kit::put_f2(page, stroke);
        page += flags.minimal ? "\" stroke-opacity=\"0.28\" d=\"M" : "\" stroke-opacity=\"0.5\" d=\"M";
        put_point(page, x[i], y[i]);
        if (flags.curved) {
            // A cubic curve with both control points at the centre, so the link bends inwards
            // between its axes.
            page += 'C';
            page += centre;
            page += ' ';
            page += centre;
            page += ' ';
        } else {
            page += 'L';
        }
        put_point(page, x[j], y[j]);
        page += "\"/>";
        if (flags.directed) {
            // The direction is that of the straight line between the two nodes. The arrowhead is
            // set 6 pixels back from the target along it, because the circle drawn later has a
            // radius of up to 4 and would cover it.
            const double dir = std::atan2(y[j] - y[i], x[j] - x[i]);
            common::push_arrowhead(page, c, x[j] - 6.0 * std::cos(dir), y[j] - 6.0 * std::sin(dir), dir, 7.0);
        }
    }

    for (std::size_t b = 0; b < nodes; ++b) {
        page += "<circle cx=\"";
        kit::put_f2(page, x[b]);
        page += "\" cy=\"";
        kit::put_f2(page, y[b]);
        page += flags.minimal ? "\" r=\"2.2\" fill=\"" : "\" r=\"4\" fill=\"";
        // A node without an axis takes the colour of the first one.
        page += colour[axis_of[b] == NO_AXIS ? 0 : axis_of[b]];
        page += flags.minimal ? "\" stroke=\"none\" data-idx=\"" : "\" stroke=\"#fff\" stroke-width=\"1.2\" data-idx=\"";
        // The node's own number, including nodes without an axis, so the index always matches the
        // position in spec.labels.
        kit::put_uint(page, b);
        page += "\"/>";
    }
    page += "</svg>";
    // The selector has to match the class written on the axis names above.
    if (fitted) common::put_name_fit(page, ".tw-nm");
    hover::html_suffix(page, id, hover::slots_to_json(spec.hj));
    return page;
}

}  // namespace tarn::hive::basic
