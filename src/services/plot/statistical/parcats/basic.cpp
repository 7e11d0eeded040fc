#include "services/plot/statistical/parcats/basic.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/card_ink.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/parcats/common.h"
#include "services/plot/statistical/sankey/layout.h"

namespace tarn::parcats::basic {

namespace {

// Label room: trunc(max((node width - 6) / 6, 1)) bytes.
std::size_t label_bytes(std::int32_t node_width) {
    return static_cast<std::size_t>(std::max((static_cast<double>(node_width) - 6) / 6, 1.0));
}

// The least room between two columns' nodes.
constexpr double NODE_GAP = 4;

// The least node width whose name shows a letter: label_bytes gives 1.
constexpr std::int32_t LEAST_NAMED_WIDTH = 12;

}  // namespace

std::string render_impl(const ParcatsSpec& spec, bool highlight) {
    const std::optional<common::ParcatsFlows> prepared = common::prepare(spec);
    if (!prepared) return {};
    const common::ParcatsFlows& f = *prepared;
    const std::size_t nodes = f.labels.size();
    const std::size_t links = f.counts.size();
    const std::int32_t inner_width = kit::wrap_sub(spec.width, 20);
    const std::int32_t inner_height = kit::wrap_sub(spec.height, 52);
    // The flow layout keeps a gap under every node of the whole chart, not
    // of one column: many axes would leave their nodes no height at all and
    // stack them far below the picture. The gap then shrinks so that the
    // gaps take half the band at most.
    std::int32_t gap = spec.node_padding;
    if (nodes > 0 && static_cast<double>(nodes) * gap > inner_height / 2.0)
        gap = std::max<std::int32_t>(0, kit::sat_i32(std::floor(inner_height / (2.0 * static_cast<double>(nodes)))));
    const auto lay_out = [&](std::int32_t width) {
        return sankey::layout::compute_layout_impl(nodes, f.sources, f.targets, f.counts, 10, 40, inner_width,
                                                   inner_height, width, gap, false);
    };
    sankey::layout::SankeyLayout layout = lay_out(spec.node_width);
    // Columns closer than their nodes are wide (many axes) would draw each
    // column's nodes, and their names, over the next one's: the nodes then
    // take half the column step.
    std::int32_t node_width = spec.node_width;
    if (layout.column_count > 1) {
        const double step = static_cast<double>(kit::wrap_sub(inner_width, node_width)) /
                            static_cast<double>(layout.column_count - 1);
        if (step < node_width + NODE_GAP) {
            node_width = std::max<std::int32_t>(
                1, kit::sat_i32(std::floor(inner_width / (2.0 * static_cast<double>(layout.column_count) - 1))));
            layout = lay_out(node_width);
        }
    }

    // Totals out of each source and into each target, and the heaviest link
    // leaving each node.
    std::vector<double> out_total(nodes, 0), in_total(nodes, 0), best(nodes, 0);
    for (std::size_t l = 0; l < links; ++l) {
        out_total[static_cast<std::size_t>(f.sources[l])] += f.counts[l];
        in_total[static_cast<std::size_t>(f.targets[l])] += f.counts[l];
        double& b = best[static_cast<std::size_t>(f.sources[l])];
        b = std::max(b, f.counts[l]);
    }

    std::string page;
    page.reserve(tarn::common::page_reserve(
        kit::sat_add_u64(kit::sat_mul_u64(nodes, 200), kit::sat_mul_u64(links, 400)), 1, 8192));
    const std::uint64_t id = hover::next_chart_id();
    hover::html_prefix(page, spec.title, id);
    tarn::common::svg_open(page, spec.width, spec.height);
    tarn::common::svg_title(page, spec.title, spec.width / 2, 24);

    std::vector<double> used_out(nodes, 0), used_in(nodes, 0);
    for (std::size_t l = 0; l < links; ++l) {
        const std::size_t s = static_cast<std::size_t>(f.sources[l]);
        const std::size_t t = static_cast<std::size_t>(f.targets[l]);
        const double w = f.counts[l];
        const double hs = layout.height[s] * w / std::max(out_total[s], 1.0);
        const double ht = layout.height[t] * w / std::max(in_total[t], 1.0);
        const double ys = layout.y[s] + used_out[s];
        const double yt = layout.y[t] + used_in[t];
        used_out[s] += hs;
        used_in[t] += ht;
        page += "<path data-idx=\"";
        kit::put_uint(page, l);
        page += "\" data-y=\"";
        kit::put_f2(page, w);
        page += "\" fill=\"";
        kit::put_hex_color(page, tarn::common::palette_color(spec.palette, s));
        if (!highlight) {
            page += "\" fill-opacity=\"0.45";
        } else if (w >= best[s]) {
            page += "\" fill-opacity=\"0.78\" stroke=\"#fff\" stroke-width=\"0.75\" stroke-opacity=\"0.6";
        } else {
            page += "\" fill-opacity=\"0.10";
        }
        page += "\" d=\"";
        sankey::layout::sankey_link_path(page, node_width, layout.x[s], ys, layout.x[t], yt, hs, ht);
        page += "\"/>";
    }

    const std::size_t cut = label_bytes(node_width);
    // A node too narrow for one letter of its name (many axes) is named in
    // its tooltip only.
    const bool named = node_width >= LEAST_NAMED_WIDTH;
    for (std::size_t i = 0; i < nodes; ++i) {
        const double h = layout.height[i];
        page += "<rect x=\"";
        kit::put_f2(page, layout.x[i]);
        page += "\" y=\"";
        kit::put_f2(page, layout.y[i]);
        page += "\" width=\"";
        kit::put_int(page, node_width);
        page += "\" height=\"";
        kit::put_f2(page, std::max(h, 4.0));
        page += "\" fill=\"";
        const std::uint32_t colour = tarn::common::palette_color(spec.palette, i);
        kit::put_hex_color(page, colour);
        page += "\" rx=\"3\" data-idx=\"";
        kit::put_uint(page, i);
        const bool shown = named && h > 13;
        // A name not drawn whole is the node's tooltip.
        if (!shown || f.labels[i].size() > cut) {
            page += "\" data-lbl=\"";
            kit::escape_xml(page, f.labels[i]);
        }
        page += "\"/>";
        if (!shown) continue;
        page += "<text x=\"";
        kit::put_f2(page, layout.x[i] + node_width / 2.0);
        page += "\" y=\"";
        kit::put_f2(page, layout.y[i] + h / 2 + 3.5);
        page += "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"";
        tarn::common::put_fill_ink(page, colour, 0xffffff, "#fff");
        page += "\" pointer-events=\"none\">";
        kit::escape_xml(page, kit::utf8_cut(f.labels[i], cut));
        page += "</text>";
    }
    page += "</svg>";
    hover::html_suffix(page, id, "[]");
    return page;
}

}  // namespace tarn::parcats::basic
