/*
 * Draws the vertical, horizontal and compact trees in a single renderer. It builds the tree, lays
 * it out along the chosen axis, folds it when compact, then writes links, triangles, circles and
 * names into one page string. Later elements cover earlier ones in an svg, so this order keeps the
 * circles above the lines. Layout must come before folding marks and the crowding test, since both
 * read positions.
 */
#include "services/plot/statistical/common/svg_point.h"
#include "services/plot/statistical/dendrogram/elbow.h"

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/dendrogram/common.h"
#include "services/plot/statistical/dendrogram/compact.h"

namespace tarn::dendrogram::common {
namespace {

// Space kept free on each side of the picture, in pixels, as the layout functions take it; names
// and the title are written into it.
struct Margins {
    double left;
    double right;
    double top;
    double bottom;
};
constexpr Margins WIDE{20, 40, 32, 48};
constexpr Margins COMPACT{16, 16, 28, 36};

}  // namespace

std::string render_impl(const DendrogramSpec& spec, bool horizontal, bool compact) {
    const Margins m = compact ? COMPACT : WIDE;
    const double width = spec.w;
    const double height = spec.h;
    std::optional<DendrogramTree> tree = tree_for(spec);
    // No tree gives the empty text, before a chart id is taken.
    if (!tree) return {};
    std::vector<TreeNode>& nodes = tree->nodes;
    if (horizontal) {
        assign_positions_horizontal(nodes, width, height, m.left, m.right, m.top, m.bottom);
    } else {
        assign_positions_vertical(nodes, width, height, m.left, m.right, m.top, m.bottom);
    }
    std::vector<std::size_t> frontier;
    std::vector<char> hidden;
    if (compact) {
        frontier = compact::collapse_frontier(nodes, tree->roots);
        hidden = compact::hidden_set(nodes, frontier);
    }
    // `hidden` stays empty outside the compact form, and then every node is shown; otherwise it
    // holds one entry per node id.
    auto shown = [&](std::size_t id) { return hidden.empty() || !hidden[id]; };

    const std::uint64_t page_id = hover::next_chart_id();
    std::string page;
    page.reserve(common::page_room(nodes.size(), 180));
    svg_header(page, spec, page_id, width * 0.5);

    const std::string stroke = kit::fmt_f2(spec.stroke_width);
    for (std::size_t c = 0; c < nodes.size(); ++c) {
        // Each link is drawn from its child's side, so roots have none. Testing the child alone is
        // enough: whatever lies below a hidden node is hidden too, so a shown child has a shown
        // parent.
        if (!nodes[c].parent || !shown(c)) continue;
        const TreeNode& p = nodes[*nodes[c].parent];
        page += "<path fill=\"none\" stroke=\"";
        kit::put_hex_color(page, node_colour(nodes[c], spec.pal));
        page += "\" stroke-width=\"";
        page += stroke;
        page += "\" stroke-opacity=\"0.8\" d=\"M";
        tarn::common::put_point(page, p.x, p.y);
        // The bend lies halfway between the two levels. Left to right, a parent at (100, 50) and a
        // child at (300, 90) give M100,50 H200 V90 H300; top-down the same is done with the axes
        // exchanged.
        if (horizontal) {
            page += 'H';
            kit::put_f2(page, (p.x + nodes[c].x) / 2);
            page += 'V';
            kit::put_f2(page, nodes[c].y);
            page += 'H';
            kit::put_f2(page, nodes[c].x);
        } else {
            page += 'V';
            kit::put_f2(page, (p.y + nodes[c].y) / 2);
            page += 'H';
            kit::put_f2(page, nodes[c].x);
            page += 'V';
            kit::put_f2(page, nodes[c].y);
        }
        page += "\"/>";
    }
    if (compact) compact::write_folded_marks(page, nodes, frontier, spec.pal);

    // The size written into the page and the number given to the crowding test below must agree,
    // or the test would measure names of another size.
    const std::string_view font_size = compact ? "8.50" : "10.00";
    // Settled before the loop because every name carries the class or none does, and the footer
    // needs the same answer. The gap of 7 is the offset at which horizontal names are written.
    const bool fitted = spec.show_values &&
                        leaf_names_crowd(nodes, horizontal ? LeafNames::Down : LeafNames::Across, compact ? 8.5 : 10.0,
                                         horizontal ? 7.0 : 0.0, width, height);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!shown(i)) continue;
        const TreeNode& node = nodes[i];
        // A folded node has children and so counts as no leaf: it gets the smaller circle and no
        // name, its leaf count standing under the triangle instead.
        const bool leaf = node.children.empty();
        const std::uint32_t colour = node_colour(node, spec.pal);
        page += "<circle cx=\"";
        kit::put_f2(page, node.x);
        page += "\" cy=\"";
        kit::put_f2(page, node.y);
        page += leaf ? "\" r=\"3.50\" fill=\"" : "\" r=\"3.00\" fill=\"";
        kit::put_hex_color(page, colour);
        page += "\" stroke=\"#fff\" stroke-width=\"1.2\" data-idx=\"";
        kit::put_int(page, static_cast<std::int32_t>(i));
        page += "\"/>";
        if (!leaf || !spec.show_values) continue;
        page += "<text x=\"";
        if (horizontal) {
            kit::put_f2(page, node.x + 7);
            page += "\" y=\"";
            kit::put_f2(page, node.y + 3.5);
            page += "\" text-anchor=\"start\"";
        } else {
            kit::put_f2(page, node.x);
            page += "\" y=\"";
            kit::put_f2(page, node.y + 14);
            page += "\" text-anchor=\"middle\"";
        }
        page += " font-family=\"Arial,sans-serif\" font-size=\"";
        page += font_size;
        page += "\" fill=\"#374151\"";
        page += leaf_name_class(fitted);
        page += '>';
        // Labels come from the request, so they are escaped before they enter the markup.
        kit::escape_xml(page, node.label);
        page += "</text>";
    }
    svg_footer(page, spec, page_id, fitted);
    return page;
}

}  // namespace tarn::dendrogram::common
