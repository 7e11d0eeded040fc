#include "services/plot/statistical/sankey/basic.h"

#include <cmath>

#include "kit/large_buffer.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/sankey/layout.h"

namespace tarn::sankey::basic {
namespace {

constexpr std::int32_t LEFT = 8;
constexpr std::int32_t TOP = 40;
constexpr double MIN_BAR_HEIGHT = 4.0;

// A ribbon end's share of its node's height: a total below 1 (or NaN) divides
// by 1, so small weights leave part of the bar uncovered.
double divisor_of(double total) { return std::isnan(total) ? 1.0 : std::max(total, 1.0); }

}  // namespace

std::string render_impl(const SankeySpec& spec, bool minimal, bool sorted) {
    const std::size_t n = spec.labels.size();
    const std::size_t m = spec.edge_count();
    if (n == 0 || m == 0) return {};

    const std::span<const std::int32_t> sources(spec.sources.data(), m);
    const std::span<const std::int32_t> targets(spec.targets.data(), m);
    const std::span<const double> weights(spec.weights.data(), m);
    const std::int32_t inner_width = kit::wrap_sub(spec.width, 16);
    const std::int32_t inner_height = kit::wrap_sub(spec.height, 52);
    const layout::SankeyLayout lay =
        sorted ? layout::compute_layout_sorted(n, sources, targets, weights, LEFT, TOP, inner_width, inner_height,
                                               spec.node_width, spec.node_pad)
               : layout::compute_layout(n, sources, targets, weights, LEFT, TOP, inner_width, inner_height,
                                        spec.node_width, spec.node_pad);

    const std::uint64_t id = hover::next_chart_id();
    std::string page;
    kit::reserve_large(page, 8192 + 200 * n + 400 * m);
    hover::html_prefix(page, spec.title, id);
    common::svg_open(page, spec.width, spec.height);
    common::svg_title(page, spec.title, spec.width / 2, 24);

    // Every edge from a node counts in its out-total and every edge into it in
    // its in-total, also an edge whose other end is not a node; each sum runs
    // once, in edge order.
    auto valid = [n](std::int32_t i) { return i >= 0 && static_cast<std::size_t>(i) < n; };
    std::vector<double> out_total(n, 0.0), in_total(n, 0.0);
    for (std::size_t k = 0; k < m; ++k) {
        if (valid(sources[k])) out_total[static_cast<std::size_t>(sources[k])] += weights[k];
        if (valid(targets[k])) in_total[static_cast<std::size_t>(targets[k])] += weights[k];
    }
    std::vector<double> out_offset(n, 0.0), in_offset(n, 0.0);
    const std::string_view ribbon_head =
        minimal ? "\" fill-opacity=\"0.2\" stroke=\"" : "\" fill-opacity=\"0.45\" d=\"";
    for (std::size_t k = 0; k < m; ++k) {
        if (!valid(sources[k]) || !valid(targets[k])) continue;
        const auto s = static_cast<std::size_t>(sources[k]);
        const auto t = static_cast<std::size_t>(targets[k]);
        const double w = weights[k];
        const double ts = lay.height[s] * w / divisor_of(out_total[s]);
        const double tt = w * lay.height[t] / divisor_of(in_total[t]);
        const double ys = lay.y[s] + out_offset[s];
        out_offset[s] += ts;
        const double yt = lay.y[t] + in_offset[t];
        in_offset[t] += tt;
        const std::uint32_t colour = common::palette_color(spec.palette, s);
        page += "<path fill=\"";
        kit::put_hex_color(page, colour);
        page += ribbon_head;
        if (minimal) {
            kit::put_hex_color(page, colour);
            page += "\" stroke-width=\"1.5\" d=\"";
        }
        layout::sankey_link_path(page, spec.node_width, lay.x[s], ys, lay.x[t], yt, ts, tt);
        page += "\" data-src=\"";
        kit::put_int(page, sources[k]);
        page += "\" data-tgt=\"";
        kit::put_int(page, targets[k]);
        page += "\"/>";
    }

    for (std::size_t i = 0; i < n; ++i) {
        page += "<rect x=\"";
        kit::put_f2(page, lay.x[i]);
        page += "\" y=\"";
        kit::put_f2(page, lay.y[i]);
        page += "\" width=\"";
        kit::put_int(page, spec.node_width);
        page += "\" height=\"";
        kit::put_f2(page, std::max(lay.height[i], MIN_BAR_HEIGHT));
        page += "\" fill=\"";
        kit::put_hex_color(page, common::palette_color(spec.palette, i));
        page += "\" rx=\"2\" data-idx=\"";
        kit::put_uint(page, i);
        page += "\"/><text x=\"";
        kit::put_f2(page, lay.x[i] + spec.node_width + 4);
        page += "\" y=\"";
        kit::put_f2(page, lay.y[i] + lay.height[i] * 0.5 + 4);
        page += "\" font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#374151\">";
        kit::escape_xml(page, spec.labels[i]);
        page += "</text>";
    }
    page += "</svg>";
    hover::html_suffix(page, id, hover::slots_to_json(spec.hover));
    return page;
}

}  // namespace tarn::sankey::basic
