#include "services/plot/statistical/dendrogram/bloom.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/page_reserve.h"

namespace tarn::dendrogram::bloom {
namespace {

constexpr double GOLDEN_ANGLE = 2.399963229728653;
constexpr double SHRINK = 0.55;

}  // namespace

void place_subtree(std::vector<common::TreeNode>& nodes, std::size_t node, double x, double y, double length) {
    // Pre-order without recursion: a node's place depends on its parent's only.
    std::vector<std::tuple<std::size_t, double, double, double>> stack{{node, x, y, length}};
    while (!stack.empty()) {
        const auto [at, px, py, len] = stack.back();
        stack.pop_back();
        const std::vector<std::size_t>& ch = nodes[at].children;
        const double m = static_cast<double>(ch.size());
        for (std::size_t j = ch.size(); j-- > 0;) {
            const double theta = 2 * std::numbers::pi * static_cast<double>(j) / m - std::numbers::pi / 2;
            common::TreeNode& child = nodes[ch[j]];
            child.x = px + len * std::cos(theta);
            child.y = py + len * std::sin(theta);
            stack.push_back({ch[j], child.x, child.y, SHRINK * len});
        }
    }
}

std::string render(const DendrogramSpec& spec) {
    std::optional<common::DendrogramTree> tree = common::tree_for(spec);
    if (!tree || tree->roots.empty()) return {};
    std::vector<common::TreeNode>& nodes = tree->nodes;
    const std::vector<std::size_t>& roots = tree->roots;
    const std::vector<std::uint64_t> size = common::subtree_sizes(nodes);
    std::uint64_t largest_root = 1;
    for (std::size_t r : roots) largest_root = std::max(largest_root, size[r]);
    const double largest = static_cast<double>(largest_root);

    const double width = spec.w;
    const double height = spec.h;
    const double cx = width / 2;
    const double cy = height / 2 + 8;
    const double radius = std::max(std::min(width, height) / 2 - 70, 40.0);
    std::vector<double> halo(nodes.size(), 0.0);
    const std::size_t k = roots.size();
    for (std::size_t i = 0; i < k; ++i) {
        const std::size_t root = roots[i];
        const double t = k == 1 ? 0.0 : std::sqrt(static_cast<double>(i) / static_cast<double>(k - 1));
        const double a = static_cast<double>(i) * GOLDEN_ANGLE;
        nodes[root].x = cx + t * radius * std::cos(a);
        nodes[root].y = cy + t * radius * std::sin(a);
        halo[root] = std::sqrt(static_cast<double>(size[root]) / largest) * 78 + 26;
        place_subtree(nodes, root, nodes[root].x, nodes[root].y, 0.72 * halo[root]);
    }

    const std::uint64_t page_id = hover::next_chart_id();
    std::string page;
    page.reserve(tarn::common::page_reserve(nodes.size(), 260, 8192));
    common::svg_header(page, spec, page_id, width / 2);
    for (std::size_t r : roots) {
        page += "<circle cx=\"";
        kit::put_f2(page, nodes[r].x);
        page += "\" cy=\"";
        kit::put_f2(page, nodes[r].y);
        page += "\" r=\"";
        kit::put_f2(page, halo[r]);
        page += "\" fill=\"";
        kit::put_hex_color(page, common::node_colour(nodes[r], spec.pal));
        page += "\" fill-opacity=\"0.16\"/>";
    }
    const std::string stroke = kit::fmt_f2(spec.stroke_width);
    for (const common::TreeNode& node : nodes) {
        if (!node.parent) continue;
        const common::TreeNode& p = nodes[*node.parent];
        common::open_link_line(page, p, node, common::node_colour(node, spec.pal), stroke);
        page += " stroke-opacity=\"0.55\"/>";
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const common::TreeNode& node = nodes[i];
        const std::uint32_t colour = common::node_colour(node, spec.pal);
        page += "<circle cx=\"";
        kit::put_f2(page, node.x);
        page += "\" cy=\"";
        kit::put_f2(page, node.y);
        page += "\" r=\"";
        kit::put_f2(page, node.parent ? 3.4 : 10 + 0.9 * std::sqrt(static_cast<double>(size[i])));
        page += "\" fill=\"#fff\" stroke=\"";
        kit::put_hex_color(page, colour);
        page += "\" stroke-width=\"1.6\" data-idx=\"";
        kit::put_int(page, static_cast<std::int32_t>(i));
        page += "\"/>";
        if (!node.parent) {
            page += "<text x=\"";
            kit::put_f2(page, node.x);
            page += "\" y=\"";
            kit::put_f2(page, node.y + 3);
            page += "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"8\" font-weight=\"700\" "
                    "fill=\"";
            kit::put_hex_color(page, colour);
            page += "\">";
        } else if (node.children.empty() && spec.show_values) {
            const common::TreeNode& p = nodes[*node.parent];
            common::open_ray_label(page, node.x, node.y, p.x, p.y, 8, 3);
            // A leaf's name stands on the halos of its tree, up to three of
            // them over one another: the slate grey reads there.
            page += " font-family=\"Arial,sans-serif\" font-size=\"6.5\" fill=\"#334155\">";
        } else {
            continue;
        }
        kit::escape_xml(page, node.label);
        page += "</text>";
    }
    common::svg_footer(page, spec, page_id);
    return page;
}

}  // namespace tarn::dendrogram::bloom
