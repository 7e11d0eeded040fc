// The page start and end, node colours, the radial link writer, and the
// renderer of the vertical, horizontal and compact forms.
#include "services/plot/statistical/dendrogram/common.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/dendrogram/compact.h"

namespace tarn::dendrogram::common {
namespace {

constexpr std::uint32_t ABOVE_CUT = 0x64748b;

struct Margins {
    double left;
    double right;
    double top;
    double bottom;
};
constexpr Margins WIDE{20, 40, 32, 48};
constexpr Margins COMPACT{16, 16, 28, 36};

void put_point(std::string& out, double x, double y) {
    kit::put_f2(out, x);
    out += ',';
    kit::put_f2(out, y);
}

}  // namespace

void svg_header(std::string& out, const DendrogramSpec& spec, std::uint64_t page_id, double title_x) {
    hover::html_prefix(out, spec.title, page_id);
    tarn::common::svg_open(out, spec.w, spec.h);
    if (spec.title.empty()) return;
    out += "<text x=\"";
    kit::put_f2(out, title_x);
    out += "\" y=\"18\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"13\" font-weight=\"700\" "
           "fill=\"#1a202c\" class=\"tw-ttl\">";
    kit::escape_xml(out, spec.title);
    out += "</text>";
}

void svg_footer(std::string& out, const DendrogramSpec& spec, std::uint64_t page_id) {
    out += "</svg>";
    hover::html_suffix(out, page_id, hover::slots_to_json(spec.hj));
}

std::uint32_t node_colour(const TreeNode& node, const std::vector<std::uint32_t>& pal) {
    return node.above_cut ? ABOVE_CUT : tarn::common::palette_color(pal, node.cluster);
}

void open_ray_label(std::string& out, double x, double y, double fx, double fy, double distance, double drop) {
    const double dx = x - fx;
    const double dy = y - fy;
    const double d = std::max(std::sqrt(dx * dx + dy * dy), 1.0);
    out += "<text x=\"";
    kit::put_f2(out, x + distance * dx / d);
    out += "\" y=\"";
    kit::put_f2(out, y + distance * dy / d + drop);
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
    put_point(out, fx, fy);
    if (arc) {
        const double r = std::sqrt((fx - cx) * (fx - cx) + (fy - cy) * (fy - cy));
        const double from = std::atan2(fy - cy, fx - cx);
        const double to = std::atan2(ty - cy, tx - cx);
        // The run as the layout has it when it passes its angles: the plain
        // difference of the directions turns the wrong way round for a link
        // whose ends lie on either side of the leftward direction.
        const double run = angles ? angles->to - angles->from : to - from;
        out += " A";
        put_point(out, r, r);
        out += " 0 ";
        out += std::fabs(run) > std::numbers::pi ? '1' : '0';
        out += ',';
        out += run > 0 ? '1' : '0';
        out += ' ';
        put_point(out, cx + r * std::cos(to), cy + r * std::sin(to));
    }
    out += " L";
    put_point(out, tx, ty);
    out += "\"/>";
}

std::string render_impl(const DendrogramSpec& spec, bool horizontal, bool compact) {
    const Margins m = compact ? COMPACT : WIDE;
    const double width = spec.w;
    const double height = spec.h;
    std::optional<DendrogramTree> tree = tree_for(spec);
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
    auto shown = [&](std::size_t id) { return hidden.empty() || !hidden[id]; };

    const std::uint64_t page_id = hover::next_chart_id();
    std::string page;
    page.reserve(tarn::common::page_reserve(nodes.size(), 180, 4096));
    svg_header(page, spec, page_id, width * 0.5);

    const std::string stroke = kit::fmt_f2(spec.stroke_width);
    for (std::size_t c = 0; c < nodes.size(); ++c) {
        if (!nodes[c].parent || !shown(c)) continue;
        const TreeNode& p = nodes[*nodes[c].parent];
        page += "<path fill=\"none\" stroke=\"";
        kit::put_hex_color(page, node_colour(nodes[c], spec.pal));
        page += "\" stroke-width=\"";
        page += stroke;
        page += "\" stroke-opacity=\"0.8\" d=\"M";
        put_point(page, p.x, p.y);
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

    const std::string_view font_size = compact ? "8.50" : "10.00";
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!shown(i)) continue;
        const TreeNode& node = nodes[i];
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
        page += "\" fill=\"#374151\">";
        kit::escape_xml(page, node.label);
        page += "</text>";
    }
    svg_footer(page, spec, page_id);
    return page;
}

}  // namespace tarn::dendrogram::common
