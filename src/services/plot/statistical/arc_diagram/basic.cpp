/*
 * Writes the arc diagram page into one string, front to back: prefix, title, arcs, baseline, nodes
 * with their names, and the hover data last. SVG paints in document order, so the circles lie over
 * the arc ends. Positions derive from the node step and baseline worked out first, and one page
 * id, taken once, ties prefix and suffix together. The flags change strokes, bend side, arrowheads
 * and node size within the same pass.
 */
#include "services/plot/statistical/arc_diagram/basic.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/curves.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/palette_texts.h"
#include "services/plot/statistical/common/svg_document.h"

namespace tarn::arc_diagram::basic {

std::string render_impl(const ArcDiagramSpec& spec, ArcDiagramFlags flags) {
    const std::size_t n = spec.labels.size();
    // Returning here keeps a page id from being used up, and lets the code below rely on at least
    // one node, as n - 1 does.
    if (n == 0) return {};
    const std::size_t m = std::min(spec.edges_i.size(), spec.edges_j.size());

    // Sizes in 64 bits: a width or height at either end of the 32-bit range
    // gives a far-off picture, never an overflow.
    const std::int64_t w = spec.w;
    const std::int64_t h = spec.h;
    // Leaves 20 px free on each side: 6 nodes in a width of 900 stand 172 apart. A single node
    // would divide by zero, so its step is 0 and it sits at x 20.
    const double step = n == 1 ? 0.0 : static_cast<double>(w - 40) / static_cast<double>(n - 1);
    const std::int64_t base = (h - 90) / 2 + 30;
    const double base_f = static_cast<double>(base);
    const double max_arc = static_cast<double>(h - 90) / 2.2;
    // Starting at 1 keeps the divisor above zero and leaves lists of small weights unscaled: if
    // the largest is 0.5, it counts as half of the full width.
    double max_w = 1.0;
    for (double v : spec.edges_w) {
        if (v > max_w) max_w = v;  // NaN never compares greater
    }
    auto x_of = [step](std::size_t i) { return 20.0 + static_cast<double>(i) * step; };
    const common::PaletteTexts colour_of(spec.pal);

    const std::uint64_t id = hover::next_chart_id();
    std::string page;
    page.reserve(common::page_reserve(kit::sat_add_u64(n, kit::sat_mul_u64(m, 2)), 100, 4096));
    hover::html_prefix(page, spec.title, id);
    // A row of nodes is wider than a phone: the picture scales to the window.
    common::svg_open(page, spec.w, spec.h);
    if (!spec.title.empty()) {
        page += "<text x=\"";
        kit::put_int(page, w / 2);
        page +=
            "\" y=\"20\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"13\" "
            "font-weight=\"700\" fill=\"#1a202c\" class=\"tw-ttl\">";
        kit::escape_xml(page, spec.title);
        page += "</text>";
    }

    const std::string base_text = kit::fmt_f2(base_f);
    for (std::size_t k = 0; k < m; ++k) {
        const std::int32_t a = spec.edges_i[k];
        const std::int32_t b = spec.edges_j[k];
        // The sign tests come before the casts, since a negative index cast to size_t would turn
        // into a huge number.
        if (a == b || a < 0 || b < 0 || static_cast<std::size_t>(a) >= n || static_cast<std::size_t>(b) >= n) continue;
        const double wt = k < spec.edges_w.size() ? spec.edges_w[k] : 1.0;
        double sw = flags.minimal ? 0.6 : 1.2;
        if (flags.weighted) {
            // Maps weights to strokes of 0.5 to 4.5 px: weight 3 with a largest of 6 gives 2.5.
            // Negative weights are raised to 0.5 below, and NaN is caught first because std::max
            // would pass it on.
            const double scaled = wt / max_w * 4.0 + 0.5;
            sw = std::isnan(scaled) ? 0.5 : std::max(scaled, 0.5);
        }
        const double xa = x_of(static_cast<std::size_t>(a));
        const double xb = x_of(static_cast<std::size_t>(b));
        // Distance of the control point from the baseline, half the span up to a cap. At height
        // 400 the cap is about 140.9, so nodes 172 apart get 86 and nodes 516 apart get the cap. A
        // quadratic curve reaches only half its control point's distance, here 43 for the first
        // pair.
        const double bend = std::min(std::fabs(xb - xa) * 0.5, max_arc);
        const double mx = (xa + xb) * 0.5;
        // The side depends on the position in the edge list, so a skipped edge still counts and
        // does not shift the sides of later ones. SVG's y grows downwards, hence plus for below.
        const double cy = flags.bilateral && k % 2 == 1 ? base_f + bend : base_f - bend;
        const std::string& c = colour_of[static_cast<std::size_t>(a)];
        page += "<path fill=\"none\" stroke=\"";
        page += c;
        page += "\" stroke-width=\"";
        kit::put_f2(page, sw);
        page += flags.minimal ? "\" stroke-opacity=\"0.35\" d=\"M" : "\" stroke-opacity=\"0.65\" d=\"M";
        kit::put_f2(page, xa);
        page += ',';
        page += base_text;
        page += 'Q';
        kit::put_f2(page, mx);
        page += ',';
        kit::put_f2(page, cy);
        page += ' ';
        kit::put_f2(page, xb);
        page += ',';
        page += base_text;
        page += "\"/>";
        if (flags.directed) {
            // A quadratic curve arrives along the line from its control point to its end, so this
            // is the arc's direction at the target. The head is then placed node_r back along that
            // line, short of the node's centre.
            const double angle = std::atan2(base_f - cy, xb - mx);
            common::push_arrowhead(page, c, xb - std::cos(angle) * spec.node_r, base_f - std::sin(angle) * spec.node_r,
                                   angle, 8.0);
        }
    }

    page += "<line x1=\"20\" y1=\"";
    kit::put_int(page, base);
    page += "\" x2=\"";
    kit::put_int(page, w - 20);
    page += "\" y2=\"";
    kit::put_int(page, base);
    page += "\" stroke=\"#6b7280\" stroke-width=\"1\"/>";

    const std::int64_t label_y = base + kit::sat_i32(spec.node_r) + 14;
    // Names centred under their nodes may run into their neighbours, or the
    // first and last past the picture's sides (2 px kept clear): the page
    // then fits them.
    const auto past_side = [&](std::size_t i) {
        const common::NameBox b = common::name_box(spec.labels[i], x_of(i), 0, 0, 10);
        return b.x0 < 2 || b.x1 > static_cast<double>(w) - 2;
    };
    // One crowded or overhanging name is enough to put all names in the fitted class; only then is
    // the fitting code added after the picture.
    const bool fitted =
        common::names_crowd_across(spec.labels, step, 10) || past_side(0) || past_side(n - 1);
    const std::string radius = kit::fmt_f2(flags.minimal ? std::max(0.6 * spec.node_r, 2.0) : spec.node_r);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string x = kit::fmt_f2(x_of(i));
        page += "<circle cx=\"";
        page += x;
        page += "\" cy=\"";
        kit::put_int(page, base);
        page += "\" r=\"";
        page += radius;
        page += "\" fill=\"";
        page += colour_of[i];
        page += flags.minimal ? "\" stroke=\"none\" data-idx=\"" : "\" stroke=\"#fff\" stroke-width=\"1.5\" data-idx=\"";
        // The node's index, which is also the position of its entry in the hover slots written by
        // the suffix.
        kit::put_uint(page, i);
        page += "\"/><text x=\"";
        page += x;
        page += "\" y=\"";
        kit::put_int(page, label_y);
        page += "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#374151\"";
        page += fitted ? " class=\"tw-nm\">" : ">";
        kit::escape_xml(page, spec.labels[i]);
        page += "</text>";
    }
    page += "</svg>";
    if (fitted) common::put_name_fit(page, ".tw-nm");
    hover::html_suffix(page, id, hover::slots_to_json(spec.hj));
    return page;
}

}  // namespace tarn::arc_diagram::basic
