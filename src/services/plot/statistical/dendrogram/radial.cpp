/*
 * Lays a tree out on a circle and writes it as a page of SVG marks. The layout fills in node
 * positions and returns the frame with each node's angle; the renderer needs both, because links
 * are drawn from angles as well as end points. Rings, links and nodes are appended in that order,
 * so later marks cover earlier ones. An absent tree ends the work before a chart id is taken.
 */
#include "services/plot/statistical/dendrogram/radial.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/page_reserve.h"

namespace tarn::dendrogram {

common::RadialFrame common::assign_positions_radial(std::vector<TreeNode>& nodes, double width, double height) {
    // The margin of 58 is taken from the shorter side: 820 by 480 gives the centre (410, 246) and
    // radius 240 - 58 = 182. The floor of 30 keeps the radius positive on small pictures.
    RadialFrame f{width / 2, height / 2 + 6, std::max(std::min(width, height) / 2 - 58, 30.0),
                  std::vector<double>(nodes.size(), 0.0)};
    const double maxh = tallest(nodes);
    const std::vector<std::size_t> leaves = ordered_leaves(nodes);
    const double count = static_cast<double>(std::max<std::size_t>(leaves.size(), 1));
    for (std::size_t j = 0; j < leaves.size(); ++j) {
        // Subtracting a quarter turn puts the first leaf at the top, and as y grows downwards,
        // rising angles run clockwise. Dividing by the count, not count - 1, keeps the last leaf
        // off the first: four leaves get -pi/2, 0, pi/2 and pi.
        const double a = static_cast<double>(j) * 2 * std::numbers::pi / count - std::numbers::pi / 2;
        f.angle[leaves[j]] = a;
        nodes[leaves[j]].x = f.cx + f.radius * std::cos(a);
        nodes[leaves[j]].y = f.cy + f.radius * std::sin(a);
    }
    for (std::size_t id : deepest_first(nodes)) {
        TreeNode& node = nodes[id];
        if (node.children.empty()) continue;
        double sum = 0;
        for (std::size_t c : node.children) sum += f.angle[c];
        // A plain mean is enough: leaf angles rise within a single turn in walk order, so the mean
        // stays inside the subtree's own span.
        const double a = sum / static_cast<double>(node.children.size());
        f.angle[id] = a;
        // The tallest node falls on the centre. Leaves were set on the full radius whatever their
        // height.
        const double r = (1 - node.height / maxh) * f.radius;
        node.x = f.cx + r * std::cos(a);
        node.y = f.cy + r * std::sin(a);
    }
    return f;
}

std::string radial::render(const DendrogramSpec& spec) {
    std::optional<common::DendrogramTree> tree = common::tree_for(spec);
    if (!tree) return {};
    std::vector<common::TreeNode>& nodes = tree->nodes;
    const double width = spec.w;
    const common::RadialFrame f = common::assign_positions_radial(nodes, width, spec.h);

    const std::uint64_t page_id = hover::next_chart_id();
    std::string page;
    page.reserve(common::page_room(nodes.size(), 200));
    common::svg_header(page, spec, page_id, width / 2);
    const std::string cx = kit::fmt_f2(f.cx);
    const std::string cy = kit::fmt_f2(f.cy);
    // Guide rings at quarters of the radius: 45.5, 91, 136.5 and 182 for a radius of 182.
    for (int k = 1; k <= 4; ++k) {
        page += "<circle cx=\"";
        page += cx;
        page += "\" cy=\"";
        page += cy;
        page += "\" r=\"";
        kit::put_f2(page, k * f.radius / 4);
        page += "\" fill=\"none\" stroke=\"#e5e7eb\" stroke-width=\"0.6\" stroke-dasharray=\"2,3\"/>";
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i].parent) continue;
        const std::size_t p = *nodes[i].parent;
        common::write_radial_link(page, f.cx, f.cy, nodes[p].x, nodes[p].y, nodes[i].x, nodes[i].y,
                                  common::node_colour(nodes[i], spec.pal), spec.stroke_width, 0.85, true,
                                  common::LinkAngles{f.angle[p], f.angle[i]});
    }
    // Decided once for all leaves, as the class on each name and the footer call must agree.
    const bool fitted = spec.show_values && common::leaf_names_crowd(nodes, common::LeafNames::Around, 9, 10, spec.w,
                                                                     spec.h, f.cx, f.cy);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const common::TreeNode& node = nodes[i];
        const bool leaf = node.children.empty();
        const std::uint32_t colour = common::node_colour(node, spec.pal);
        page += "<circle cx=\"";
        kit::put_f2(page, node.x);
        page += "\" cy=\"";
        kit::put_f2(page, node.y);
        page += leaf ? "\" r=\"3.20\" fill=\"" : "\" r=\"2.40\" fill=\"";
        kit::put_hex_color(page, colour);
        // The index is the node id, which is also the number of its hover slot in the spec.
        page += "\" stroke=\"#fff\" stroke-width=\"1\" data-idx=\"";
        kit::put_int(page, static_cast<std::int32_t>(i));
        page += "\"/>";
        if (!leaf || !spec.show_values) continue;
        common::open_ray_label(page, node.x, node.y, f.cx, f.cy, 10, 3.5);
        // The leaf's name in its branch's colour, a shade of it where that
        // does not read on the card.
        page += " font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"";
        kit::put_hex_color(page, kit::ink_in_hue(0xffffff, colour));
        page += '"';
        page += common::leaf_name_class(fitted);
        page += '>';
        kit::escape_xml(page, node.label);
        page += "</text>";
    }
    common::svg_footer(page, spec, page_id, fitted);
    return page;
}

}  // namespace tarn::dendrogram
