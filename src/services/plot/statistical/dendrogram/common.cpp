// The page start and end, node colours, ray labels and the radial link writer.
#include "services/plot/statistical/common/svg_point.h"
#include "services/plot/statistical/dendrogram/common.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/name_fit.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/bold_title.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_document.h"

namespace tarn::dendrogram::common {
namespace {

// Merge nodes above the cut join several groups, so they take this one fixed grey instead of the
// palette entry of any group.
constexpr std::uint32_t ABOVE_CUT = 0x64748b;

}  // namespace

void svg_header(std::string& out, const DendrogramSpec& spec, std::uint64_t page_id, double title_x) {
    hover::html_prefix(out, spec.title, page_id);
    tarn::common::svg_open(out, spec.w, spec.h);
    tarn::common::put_bold_title(out, spec.title, title_x);
}

std::size_t page_room(std::size_t nodes, std::uint64_t per_node) {
    return tarn::common::page_reserve(nodes, per_node, hover::SHELL_RESERVE + 8192);
}

// Callers pass the page id they gave svg_header, so that both halves of the page shell carry the
// same one. The name fitting is written after the closing svg tag, when the names it works on are
// already in the page.
void svg_footer(std::string& out, const DendrogramSpec& spec, std::uint64_t page_id, bool fit_leaves) {
    out += "</svg>";
    if (fit_leaves) tarn::common::put_name_fit(out, ".tw-nm");
    hover::html_suffix(out, page_id, hover::slots_to_json(spec.hj));
}

// Works on positions already laid out and returns at the first name in trouble: first each name is
// held against the picture's edges, then each leaf against the one before it in sorted order.
bool leaf_names_crowd(const std::vector<TreeNode>& nodes, LeafNames how, double font_px, double gap, double width,
                      double height, double cx, double cy) {
    std::vector<const TreeNode*> leaves;
    for (const TreeNode& node : nodes)
        if (node.children.empty()) leaves.push_back(&node);
    if (leaves.empty()) return false;
    const double line = 1.15 * font_px;
    for (const TreeNode* leaf : leaves) {
        const double w = tarn::common::name_width_bound(leaf->label, font_px);
        // A name under Down starts right of its leaf and runs rightwards, so the right edge is the
        // only one tested.
        if (how == LeafNames::Down && leaf->x + gap + w > width) return true;
        if (how == LeafNames::Across && (leaf->x - w / 2 < 0 || leaf->x + w / 2 > width)) return true;
        if (how == LeafNames::Around) {
            // The outer end of a name lies gap + w further along the ray. With the centre at (200,
            // 200), a leaf at (300, 200), gap 8 and w 40, it is (348, 200). Holding d to at least
            // 1 avoids a division by zero for a leaf on the centre.
            const double dx = leaf->x - cx, dy = leaf->y - cy, d = std::max(std::hypot(dx, dy), 1.0);
            const double ex = leaf->x + (gap + w) * dx / d, ey = leaf->y + (gap + w) * dy / d;
            if (ex < 0 || ex > width || ey < 0 || ey > height) return true;
        }
    }
    // Neighbours: leaves left to right, top to bottom, round the circle.
    const auto key = [&](const TreeNode* n) {
        return how == LeafNames::Across ? n->x : how == LeafNames::Down ? n->y : std::atan2(n->y - cy, n->x - cx);
    };
    std::sort(leaves.begin(), leaves.end(), [&](const TreeNode* a, const TreeNode* b) { return key(a) < key(b); });
    for (std::size_t i = 1; i < leaves.size(); ++i) {
        const TreeNode& a = *leaves[i - 1];
        const TreeNode& b = *leaves[i];
        if (how == LeafNames::Across) {
            const double room = std::fabs(b.x - a.x);
            // Centred names each need half their width on the facing side, plus 3 between them:
            // names 40 and 50 wide need 20 + 25 + 3 = 48. The comparison is strict, so a room of
            // exactly 48 still passes.
            if (tarn::common::name_width_bound(a.label, font_px) / 2 + tarn::common::name_width_bound(b.label, font_px) / 2 + 3 >
                room)
                return true;
        } else if (std::hypot(b.x - a.x, b.y - a.y) < line) {
            // Down and Around compare the distance between the two leaves with one line height
            // (11.5 for a 10 px font), whatever the width of the names.
            return true;
        }
    }
    return false;
}

std::uint32_t node_colour(const TreeNode& node, const std::vector<std::uint32_t>& pal) {
    return node.above_cut ? ABOVE_CUT : tarn::common::palette_color(pal, node.cluster);
}

// The stroke width comes as text, so a caller can format it once and reuse it for every link.
void open_link_line(std::string& out, const TreeNode& parent, const TreeNode& child, std::uint32_t colour,
                    std::string_view stroke) {
    out += "<line x1=\"";
    kit::put_f2(out, parent.x);
    out += "\" y1=\"";
    kit::put_f2(out, parent.y);
    out += "\" x2=\"";
    kit::put_f2(out, child.x);
    out += "\" y2=\"";
    kit::put_f2(out, child.y);
    out += "\" stroke=\"";
    kit::put_hex_color(out, colour);
    out += "\" stroke-width=\"";
    out += stroke;
    out += '"';
}

void open_ray_label(std::string& out, double x, double y, double fx, double fy, double distance, double drop) {
    const double dx = x - fx;
    const double dy = y - fy;
    // The floor of 1 keeps a point on the ray's foot from dividing by zero. With the foot at (0,
    // 0), the point (30, 40) and distance 10, d is 50 and the label stands at (36, 48), before the
    // drop.
    const double d = std::max(std::sqrt(dx * dx + dy * dy), 1.0);
    out += "<text x=\"";
    kit::put_f2(out, x + distance * dx / d);
    out += "\" y=\"";
    kit::put_f2(out, y + distance * dy / d + drop);
    // Each of the three texts begins with the quote that closes the y attribute. A point within 1
    // of the foot's vertical counts as above or below it and is centred.
    out += dx > 1 ? "\" text-anchor=\"start\"" : dx < -1 ? "\" text-anchor=\"end\"" : "\" text-anchor=\"middle\"";
}

void write_radial_link(std::string& out, double cx, double cy, double fx, double fy, double tx, double ty,
                       std::uint32_t colour, double stroke_width, double opacity, bool arc,
                       std::optional<LinkAngles> angles) {
    out += "<path fill=\"none\" stroke=\"";
    kit::put_hex_color(out, colour);
    out += "\" stroke-width=\"";
    kit::put_f2(out, stroke_width);
    out += "\" stroke-opacity=\"";
    kit::put_f2(out, opacity);
    out += "\" d=\"M";
    tarn::common::put_point(out, fx, fy);
    if (arc) {
        const double r = std::sqrt((fx - cx) * (fx - cx) + (fy - cy) * (fy - cy));
        const double from = std::atan2(fy - cy, fx - cx);
        const double to = std::atan2(ty - cy, tx - cx);
        // The run as the layout has it when it passes its angles: the plain
        // difference of the directions turns the wrong way round for a link
        // whose ends lie on either side of the leftward direction.
        const double run = angles ? angles->to - angles->from : to - from;
        out += " A";
        tarn::common::put_point(out, r, r);
        out += " 0 ";
        // The large-arc flag, then the sweep flag. For laid-out angles 3.0 and 3.4 the run is 0.4,
        // giving 0 and 1; atan2 sees the second end at about -2.88, and that difference of -5.88
        // would give 1 and 0, the long way round.
        out += std::fabs(run) > std::numbers::pi ? '1' : '0';
        out += ',';
        out += run > 0 ? '1' : '0';
        out += ' ';
        // The arc ends on the from-point's circle in the to-point's direction, so the line that
        // follows runs along the radius.
        tarn::common::put_point(out, cx + r * std::cos(to), cy + r * std::sin(to));
    }
    out += " L";
    tarn::common::put_point(out, tx, ty);
    out += "\"/>";
}

}  // namespace tarn::dendrogram::common
