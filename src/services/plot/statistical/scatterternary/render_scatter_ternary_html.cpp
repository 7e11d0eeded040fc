/*
 * Draws one circle per row at the place its three components take in the triangle and returns the
 * finished page. Grid and outline are written first, so the marks lie over them. Bubble rows are
 * formatted one by one because radius and colour change from row to row; the other variants share
 * one preformatted tail, and only the labeled one adds text. Rows that do not compose are skipped
 * but counted, and the count goes to a note before the axis labels.
 */
#include "services/plot/statistical/scatterternary/render_scatter_ternary_html.h"

#include <algorithm>
#include <cstddef>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/scatterternary/common.h"

namespace tarn::scatterternary {
namespace {

// A limit in bytes, not characters, so a label in a multi-byte script shows fewer than 14
// characters.
constexpr std::size_t LABEL_BYTES = 14;
// Has to equal the font-size written into the text element below, since the overlap boxes are
// measured with it.
constexpr double LABEL_PX = 9.5;

// Stops inside the open r attribute, so the caller must append the radius next and then close the
// quote. data-idx is the row's input index; skipped rows leave gaps in it.
void circle_start(std::string& svg, std::size_t i, const common::Position& p) {
    svg += "<circle data-idx=\"";
    kit::put_uint(svg, i);
    svg += "\" cx=\"";
    kit::put_f2(svg, p.x);
    svg += "\" cy=\"";
    kit::put_f2(svg, p.y);
    svg += "\" r=\"";
}

}  // namespace

std::string render_scatter_ternary_html(const TernarySpec& spec) {
    const std::size_t n = std::min({spec.x.size(), spec.y.size(), spec.z.size()});
    if (n == 0) return {};
    const common::TernaryGeometry g = common::geometry_of(spec);
    const bool labeled = spec.variant == ScatterTernaryVariant::Labeled;
    std::string svg;
    svg.reserve(4096 + (labeled ? 140 : 96) * n);
    common::open_svg(svg, spec);
    common::gridlines(svg, g);
    common::triangle_outline(svg, g);
    std::size_t left_out = 0;

    if (spec.variant == ScatterTernaryVariant::Bubble) {
        // Sizes count only when there is one for each of the n rows; a shorter list is ignored as
        // a whole.
        const bool sized = spec.color_values.size() >= n;
        double lo = 0, hi = 0;
        if (sized) {
            const auto [min_it, max_it] = std::minmax_element(spec.color_values.begin(), spec.color_values.begin() + n);
            lo = *min_it;
            hi = *max_it;
        }
        // Equal sizes make hi - lo zero; the floor avoids 0 / 0 and gives such bubbles the radius
        // point_size.
        const double range = std::max(hi - lo, 1e-9);
        for (std::size_t i = 0; i < n; ++i) {
            if (!common::composes(spec.x[i], spec.y[i], spec.z[i])) {
                ++left_out;
                continue;
            }
            const common::Position p = common::place(g, spec.x[i], spec.y[i], spec.z[i]);
            // Linear from point_size at lo to 4.5 times that at hi: with point_size 4 and sizes
            // from 5 to 45, size 25 gives 20 / 40 * 14 + 4 = 11.
            const double r = sized ? (spec.color_values[i] - lo) / range * (4.5 * spec.point_size - spec.point_size) +
                                         spec.point_size
                                   : spec.point_size;
            const std::uint32_t colour = tarn::common::palette_color(spec.palette, i);
            circle_start(svg, i, p);
            kit::put_f2(svg, r);
            svg += "\" fill=\"";
            kit::put_hex_color(svg, colour);
            svg += "\" fill-opacity=\"0.68\" stroke=\"";
            kit::put_hex_color(svg, colour);
            svg += "\" stroke-width=\"1\"/>";
        }
    } else {
        // The same colour and radius for every row: formatted once.
        std::string tail;
        kit::put_f2(tail, spec.point_size);
        tail += "\" fill=\"";
        kit::put_hex_color(tail, tarn::common::palette_color(spec.palette, 0));
        tail += "\" fill-opacity=\"0.75\" stroke=\"#fff\" stroke-width=\"0.8\"/>";
        // A label that would run into one written before it is left to its
        // point's tooltip.
        tarn::common::NamesKeptClear clear(spec.width, spec.height);
        for (std::size_t i = 0; i < n; ++i) {
            if (!common::composes(spec.x[i], spec.y[i], spec.z[i])) {
                ++left_out;
                continue;
            }
            const common::Position p = common::place(g, spec.x[i], spec.y[i], spec.z[i]);
            circle_start(svg, i, p);
            svg += tail;
            // The circle is already written here, so a missing or refused label costs only the
            // text.
            if (!labeled || i >= spec.labels.size()) continue;
            // The box takes the same anchor and cut text as the element below; change both
            // together.
            if (!clear.keep(tarn::common::name_box(kit::utf8_cut(spec.labels[i], LABEL_BYTES), p.x + spec.point_size + 3,
                                                   p.y + 3, 1, LABEL_PX)))
                continue;
            svg += "<text x=\"";
            kit::put_f2(svg, p.x + spec.point_size + 3);
            svg += "\" y=\"";
            kit::put_f2(svg, p.y + 3);
            svg += "\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"9.5\" fill=\"#374151\">";
            kit::escape_xml(svg, kit::utf8_cut(spec.labels[i], LABEL_BYTES));
            svg += "</text>";
        }
    }
    common::left_out_note(svg, g, left_out, n);
    const bool fitted = common::axis_labels(svg, g, spec);
    return common::finalize(std::move(svg), spec, fitted);
}

}  // namespace tarn::scatterternary
