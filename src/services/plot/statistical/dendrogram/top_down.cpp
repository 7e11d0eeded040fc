/*
 * Appends a circle for each node to the caller's page, and a name under each leaf when values are
 * shown. Positions must already be set in the nodes. Whether names may crowd is settled before the
 * loop, since it decides the class of each label, and is returned so that the caller can tell the
 * footer the same.
 */
#include "services/plot/statistical/dendrogram/top_down.h"

#include "kit/numfmt.h"
#include "kit/text.h"

namespace tarn::dendrogram::common {

bool write_top_down_nodes(std::string& out, const std::vector<TreeNode>& nodes, const DendrogramSpec& spec) {
    const bool fitted =
        spec.show_values && leaf_names_crowd(nodes, LeafNames::Across, 10, 0, spec.w, spec.h);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const TreeNode& node = nodes[i];
        const bool leaf = node.children.empty();
        out += "<circle cx=\"";
        kit::put_f2(out, node.x);
        out += "\" cy=\"";
        kit::put_f2(out, node.y);
        out += leaf ? "\" r=\"3.50\" fill=\"" : "\" r=\"3.00\" fill=\"";
        kit::put_hex_color(out, node_colour(node, spec.pal));
        out += "\" stroke=\"#fff\" stroke-width=\"1.2\" data-idx=\"";
        // This is the node id, matching the spec's hover slots, so nodes must keep their order.
        kit::put_int(out, static_cast<std::int32_t>(i));
        out += "\"/>";
        if (!leaf || !spec.show_values) continue;
        out += "<text x=\"";
        kit::put_f2(out, node.x);
        out += "\" y=\"";
        kit::put_f2(out, node.y + 14);
        out += "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#374151\"";
        out += leaf_name_class(fitted);
        out += '>';
        kit::escape_xml(out, node.label);
        out += "</text>";
    }
    return fitted;
}

}  // namespace tarn::dendrogram::common
