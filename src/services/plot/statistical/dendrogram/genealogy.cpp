/*
 * Draws the tree as a spiral round the centre of the picture. Height sets a node's distance from
 * the centre, while leaf order and depth set its angle. The layout returns the centre and radius
 * it used, and the drawing needs that same frame for colours and label directions. Colours follow
 * from position and subtree size instead of from the palette.
 */
#include "services/plot/statistical/dendrogram/genealogy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/page_reserve.h"

namespace tarn::dendrogram::genealogy {
namespace {

constexpr std::uint32_t NEAR_CENTRE = 0x334155;

// One channel of the colour: rounded half away from zero and held to 0..255;
// a channel that is not a number counts as 0.
std::uint32_t channel(double v) {
    const double r = std::round(v * 255);
    // Written as a negated comparison so that a value that is not a number ends here as well,
    // before the cast.
    if (!(r > 0)) return 0;
    if (r >= 255) return 255;
    return static_cast<std::uint32_t>(r);
}

}  // namespace

SpiralFrame assign_positions_spiral(std::vector<common::TreeNode>& nodes, double width, double height) {
    const double maxh = common::tallest(nodes);
    // Starting at 1 keeps the division by dm valid for a tree of lone roots, whose depths are all
    // 0.
    std::size_t deepest = 1;
    for (const common::TreeNode& node : nodes) deepest = std::max(deepest, node.depth);
    const double dm = static_cast<double>(deepest);
    const std::vector<std::size_t> leaves = common::ordered_leaves(nodes);
    // A border of 26 is left round the circle, and the radius never falls below 20. At 820 by 480
    // it is 240 - 26 = 214.
    const SpiralFrame f{width / 2, height / 2, std::max(std::min(width, height) / 2 - 26, 20.0)};

    std::vector<double> base(nodes.size(), 0.0);
    const double count = static_cast<double>(std::max<std::size_t>(leaves.size(), 1));
    for (std::size_t j = 0; j < leaves.size(); ++j) {
        // Leaves share the full circle evenly from the top, clockwise on screen since y grows
        // downwards: four leaves stand at -90, 0, 90 and 180 degrees before the twist.
        base[leaves[j]] = static_cast<double>(j) * 2 * std::numbers::pi / count - std::numbers::pi / 2;
    }
    // Deepest first, so that the angles of all children are final before their parent takes the
    // mean.
    for (std::size_t id : common::deepest_first(nodes)) {
        const std::vector<std::size_t>& ch = nodes[id].children;
        if (ch.empty()) continue;
        double sum = 0;
        for (std::size_t c : ch) sum += base[c];
        base[id] = sum / static_cast<double>(ch.size());
    }
    const double turn = 0.9 * std::numbers::pi;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        common::TreeNode& node = nodes[i];
        // The tallest node lands on the centre and height 0 on the rim. tallest() is at least
        // 1e-9, so a tree whose heights are all 0 divides safely and lies on the rim.
        const double r = (1 - node.height / maxh) * f.radius;
        // The twist grows with depth up to 162 degrees at the deepest level; with a deepest level
        // of 4, a node at depth 2 turns by 81.
        const double theta = base[i] + (static_cast<double>(node.depth) / dm) * turn;
        node.x = f.cx + r * std::cos(theta);
        node.y = f.cy + r * std::sin(theta);
    }
    return f;
}

// Direction gives the hue, distance the lightness (0.3 to 0.5) and subtree share the saturation
// (0.3 to 0.72), converted from HSL to RGB. For dx 214, dy 0, radius 214 and share 1, the hue is
// 180, l 0.5, s 0.72, chroma and x 0.72 and m 0.14, which gives #24dbdb.
std::uint32_t spiral_colour(double dx, double dy, double radius, double share) {
    const double d = std::sqrt(dx * dx + dy * dy);
    // So close to the centre the direction says little, and on it nothing, so a fixed colour is
    // used.
    if (d < 3) return NEAR_CENTRE;
    double hue = std::fmod((std::atan2(dy, dx) + std::numbers::pi) / (2 * std::numbers::pi) * 360, 360.0);
    if (hue < 0) hue += 360;
    const double l = std::min(d / radius, 1.0) * 0.2 + 0.3;
    // The double root lifts small subtrees: a share of 1/16 still gives 0.5 * 0.42 + 0.3 = 0.51.
    const double s = std::sqrt(std::min(1.0, std::sqrt(share))) * 0.42 + 0.3;
    const double chroma = (1 - std::fabs(2 * l - 1)) * s;
    const double hp = hue / 60;
    const double x = chroma * (1 - std::fabs(std::fmod(hp, 2.0) - 1));
    const double m = l - chroma / 2;
    const std::int32_t sector = std::isnan(hp) ? 0 : kit::sat_i32(hp);
    // These starting values are the ones for sector 5, which the switch leaves to its default.
    double r = chroma, g = 0, b = x;
    switch (sector) {
        case 0: r = chroma, g = x, b = 0; break;
        case 1: r = x, g = chroma, b = 0; break;
        case 2: r = 0, g = chroma, b = x; break;
        case 3: r = 0, g = x, b = chroma; break;
        case 4: r = x, g = 0, b = chroma; break;
        default: break;
    }
    return channel(r + m) << 16 | channel(g + m) << 8 | channel(b + m);
}

std::string render_impl(const DendrogramSpec& spec, const std::vector<common::TreeNode>& nodes,
                        const SpiralFrame& frame) {
    const std::vector<std::uint64_t> size = common::subtree_sizes(nodes);
    // max_element needs at least one node; render guarantees it, as tree_for gives no tree for a
    // count of 0.
    const double largest = std::max(static_cast<double>(*std::max_element(size.begin(), size.end())), 1.0);
    std::vector<std::uint32_t> colour(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        colour[i] = spiral_colour(nodes[i].x - frame.cx, nodes[i].y - frame.cy, frame.radius,
                                  static_cast<double>(size[i]) / largest);
    }

    const std::uint64_t page_id = hover::next_chart_id();
    std::string page;
    page.reserve(common::page_room(nodes.size(), 320));
    common::svg_header(page, spec, page_id, static_cast<double>(spec.w) / 2);
    const double count = static_cast<double>(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i].parent) continue;
        const common::TreeNode& p = nodes[*nodes[i].parent];
        // Opacity grows with depth over the node count, from 0.1 to at most 0.65: depth 3 among 30
        // nodes gives 0.155.
        const double a = std::min(static_cast<double>(nodes[i].depth) / count, 1.0) * 0.55 + 0.1;
        // Each link is drawn twice, a wide faint band with a thin line over it, whose opacity is
        // kept at 0.24 or more. Both are straight, so the centre passed along has no effect.
        common::write_radial_link(page, frame.cx, frame.cy, p.x, p.y, nodes[i].x, nodes[i].y, colour[i],
                                  2.6 * spec.stroke_width, 0.16 * a, false);
        common::write_radial_link(page, frame.cx, frame.cy, p.x, p.y, nodes[i].x, nodes[i].y, colour[i],
                                  0.45 * spec.stroke_width, std::max(a, 0.24), false);
    }
    const bool fitted = spec.show_values && common::leaf_names_crowd(nodes, common::LeafNames::Around, 7, 8, spec.w,
                                                                     spec.h, frame.cx, frame.cy);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const common::TreeNode& node = nodes[i];
        const bool leaf = node.children.empty();
        page += "<circle cx=\"";
        kit::put_f2(page, node.x);
        page += "\" cy=\"";
        kit::put_f2(page, node.y);
        page += "\" r=\"";
        // The root of the share makes the varying part of the radius grow with the square root of
        // subtree size: the largest subtree gets 5.9, one a quarter its size 3.5.
        kit::put_f2(page, leaf ? 1.5 : std::sqrt(static_cast<double>(size[i]) / largest) * 4.8 + 1.1);
        page += "\" fill=\"";
        kit::put_hex_color(page, colour[i]);
        page += "\" fill-opacity=\"0.92\" data-idx=\"";
        kit::put_int(page, static_cast<std::int32_t>(i));
        page += "\"/>";
        if (!leaf || !spec.show_values) continue;
        // The distance of 8 and the font size of 7 are those the crowding test above was given and
        // must change together with it.
        common::open_ray_label(page, node.x, node.y, frame.cx, frame.cy, 8, 3);
        page += " font-family=\"Arial,sans-serif\" font-size=\"7\" fill=\"";
        kit::put_hex_color(page, colour[i]);
        page += '"';
        page += common::leaf_name_class(fitted);
        page += '>';
        kit::escape_xml(page, node.label);
        page += "</text>";
    }
    common::svg_footer(page, spec, page_id, fitted);
    return page;
}

std::string render(const DendrogramSpec& spec) {
    std::optional<common::DendrogramTree> tree = common::tree_for(spec);
    if (!tree) return {};
    const SpiralFrame frame = assign_positions_spiral(tree->nodes, spec.w, spec.h);
    return render_impl(spec, tree->nodes, frame);
}

}  // namespace tarn::dendrogram::genealogy
