/*
 * Draws the top-down tree with curved links. The tree is built and laid out first, then the curves
 * are written, and write_top_down_nodes adds the nodes after them so that they lie on top. Its
 * result tells the footer whether the leaf names need fitting.
 */
#include "services/plot/statistical/dendrogram/elegant.h"

#include "kit/numfmt.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/dendrogram/common.h"
#include "services/plot/statistical/dendrogram/top_down.h"

namespace tarn::dendrogram::elegant {

std::string render(const DendrogramSpec& spec) {
    std::optional<common::DendrogramTree> tree = common::tree_for(spec);
    if (!tree) return {};
    std::vector<common::TreeNode>& nodes = tree->nodes;
    const double width = spec.w;
    common::assign_positions_vertical(nodes, width, spec.h, 20, 40, 32, 48);

    const std::uint64_t page_id = hover::next_chart_id();
    std::string page;
    page.reserve(common::page_room(nodes.size(), 200));
    common::svg_header(page, spec, page_id, width * 0.5);
    const std::string stroke = kit::fmt_f2(spec.stroke_width);
    for (const common::TreeNode& node : nodes) {
        if (!node.parent) continue;
        const common::TreeNode& p = nodes[*node.parent];
        // Both control points lie at half height, one under the parent and one above the child, so
        // the curve leaves and arrives vertically. From (100, 40) to (160, 120) they are (100, 80)
        // and (160, 80).
        const double my = (p.y + node.y) * 0.5;
        page += "<path fill=\"none\" stroke=\"";
        kit::put_hex_color(page, common::node_colour(node, spec.pal));
        page += "\" stroke-width=\"";
        page += stroke;
        page += "\" stroke-opacity=\"0.8\" d=\"M";
        kit::put_f2(page, p.x);
        page += ',';
        kit::put_f2(page, p.y);
        page += 'C';
        kit::put_f2(page, p.x);
        page += ',';
        kit::put_f2(page, my);
        page += ' ';
        kit::put_f2(page, node.x);
        page += ',';
        kit::put_f2(page, my);
        page += ' ';
        kit::put_f2(page, node.x);
        page += ',';
        kit::put_f2(page, node.y);
        page += "\"/>";
    }
    const bool fitted = common::write_top_down_nodes(page, nodes, spec);
    common::svg_footer(page, spec, page_id, fitted);
    return page;
}

}  // namespace tarn::dendrogram::elegant
