/*
 * Turns a word list into a page of glowing, linked words. The words are sized, fitted to the
 * picture's width and placed as boxes, whose centres become the nodes and are searched for near
 * neighbours. One SVG string then collects the filters, the title, the lines and the nodes, in
 * that order, and is wrapped into the page at the end. The placing order k indexes the centres and
 * neighbour lists, while the rank each placed word carries indexes the prepared words and values.
 */
#include "services/plot/statistical/wordcloud/neuron.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/wordcloud/common.h"
#include "services/plot/statistical/wordcloud/word_marks.h"

namespace tarn::wordcloud::neuron {
namespace {

// Both filters blur the shape and lay the sharp original over the blur; their regions are wider
// than the shape's box to give the glow room. The ids must stay the same as the names used in
// `render`.
constexpr std::string_view DEFS =
    "<defs>"
    "<filter id=\"nrngf\" x=\"-60%\" y=\"-60%\" width=\"320%\" height=\"320%\">"
    "<feGaussianBlur stdDeviation=\"4\" result=\"b\"/>"
    "<feMerge><feMergeNode in=\"b\"/><feMergeNode in=\"SourceGraphic\"/></feMerge></filter>"
    "<filter id=\"nrnwf\" x=\"-80%\" y=\"-80%\" width=\"360%\" height=\"360%\">"
    "<feGaussianBlur stdDeviation=\"2.5\" result=\"b\"/>"
    "<feMerge><feMergeNode in=\"b\"/><feMergeNode in=\"SourceGraphic\"/></feMerge></filter>"
    "</defs>";

// `opacity` and `filter` go into the markup unescaped, so they must be plain text; `filter` is the
// bare id, without the #.
void circle(std::string& svg, double cx, double cy, double r, std::uint32_t colour, std::string_view opacity,
            std::string_view filter) {
    svg += "<circle cx=\"";
    kit::put_f2(svg, cx);
    svg += "\" cy=\"";
    kit::put_f2(svg, cy);
    svg += "\" r=\"";
    kit::put_f2(svg, r);
    svg += "\" fill=\"";
    kit::put_hex_color(svg, colour);
    svg += "\" fill-opacity=\"";
    svg += opacity;
    svg += "\" filter=\"url(#";
    svg += filter;
    svg += ")\"/>";
}

}  // namespace

void put_synapse_opacity(std::string& out, double d2, std::int32_t width, std::int32_t height) {
    const double fade = 0.45 * static_cast<double>(std::max(width, height));
    const double opacity = std::max(0.04, 1 - std::max(std::sqrt(d2), 1.0) / fade);
    if (opacity > 0.22)
        out += "0.22";
    else
        kit::put_f2(out, opacity);
}

void render(std::string& page, const WordCloudSpec& spec) {
    // Cleared first, so the early return below leaves no earlier page behind.
    page.clear();
    std::optional<common::PreparedWords> prepared = common::prepare(spec);
    if (!prepared) return;
    common::PreparedWords& p = *prepared;
    // A word too wide for the picture at its size is set smaller, or cut.
    const common::FittedWords fitted =
        common::fit_words(p, spec.width - 4.0, common::WORD_PAD, spec.min_font);
    // A word that finds no free spot is left out, so m may be below the number of words and k may
    // differ from the rank.
    const std::vector<common::PlacedWord> placed =
        common::place_words(fitted.drawn.empty() ? p.words : fitted.drawn, p.sizes, static_cast<double>(spec.width), static_cast<double>(spec.height),
                            p.top, common::accept_all());
    const std::size_t m = placed.size();
    std::vector<double> xs(m), ys(m);
    for (std::size_t k = 0; k < m; ++k) {
        xs[k] = placed[k].x + 0.5 * placed[k].w;
        ys[k] = placed[k].y + 0.5 * placed[k].h;
    }
    const std::vector<common::NearestTwo> near = common::nearest_two(xs, ys);

    std::string svg;
    svg.reserve(marks::reserve_bytes(m, 800, 4096));
    tarn::common::svg_open(svg, spec.width, spec.height);
    svg += DEFS;
    common::svg_title(svg, spec.width, spec.title);

    svg += "<g id=\"nrn-edges\">";
    for (std::size_t k = 0; k < m; ++k) {
        const std::uint32_t synapse_colour = tarn::common::palette_color(spec.palette, placed[k].rank);
        // Two nodes that are each other's neighbours get the line twice, once from each end, and
        // the strokes add up: two at 0.22 cover about 0.39.
        for (std::uint32_t e = 0; e < near[k].count; ++e) {
            const std::uint32_t q = near[k].node[e];
            svg += "<line x1=\"";
            kit::put_f2(svg, xs[k]);
            svg += "\" y1=\"";
            kit::put_f2(svg, ys[k]);
            svg += "\" x2=\"";
            kit::put_f2(svg, xs[q]);
            svg += "\" y2=\"";
            kit::put_f2(svg, ys[q]);
            svg += "\" stroke=\"";
            kit::put_hex_color(svg, synapse_colour);
            svg += "\" stroke-width=\"0.6\" stroke-opacity=\"";
            put_synapse_opacity(svg, near[k].d2[e], spec.width, spec.height);
            svg += "\"/>";
        }
    }
    // SVG paints in document order, so the nodes come after all the lines and cover them.
    svg += "</g><g id=\"nrn-nodes\">";
    const std::uint32_t ground = common::ground_of(spec);
    for (std::size_t k = 0; k < m; ++k) {
        const std::size_t rank = placed[k].rank;
        const double size = placed[k].size;
        // Size 20 gives r = 11, a halo of 17.6 and a core of 3.85; below a size of about 7.3 the
        // floor of 4 keeps the glow visible.
        const double r = std::max(0.55 * size, 4.0);
        const std::uint32_t colour = tarn::common::palette_color(spec.palette, p.source_index[rank]);
        circle(svg, xs[k], ys[k], 1.6 * r, colour, "0.07", "nrngf");
        circle(svg, xs[k], ys[k], 0.35 * r, colour, "0.9", "nrnwf");
        svg += "<text";
        // The tooltip gets the whole word, even where the text drawn below is cut.
        marks::tooltip_attrs(svg, static_cast<std::int32_t>(rank), p.words[rank], p.values[rank],
                             marks::share(p.values[rank], p.total));
        svg += " x=\"";
        kit::put_f2(svg, xs[k]);
        svg += "\" y=\"";
        // y is the text's baseline, so it sits below the centre to bring the letters' middle onto
        // the node: 7.2 lower at size 20.
        kit::put_f2(svg, ys[k] + 0.36 * size);
        svg += "\" text-anchor=\"middle\" font-family=\"'Segoe UI',Arial,sans-serif\" font-size=\"";
        kit::put_f2(svg, size);
        svg += "\" font-weight=\"700\" fill=\"";
        // The word stands on its node's glow and the blurred spark under
        // its middle, and on the glows of neighbouring nodes where they
        // meet (ties placed close together): together they tint the ground
        // about this deep.
        common::put_word_ink(svg, kit::blend_colour(colour, 0.24, ground), colour);
        svg += "\" filter=\"url(#nrnwf)\" style=\"cursor:pointer\">";
        common::put_fitted_word(svg, p.words[rank], fitted.shown.empty() ? std::string_view::npos : fitted.shown[rank]);
        svg += "</text>";
    }
    svg += "</g></svg>";
    common::finalize_with_bg(page, spec, svg, common::background_of(spec));
}

}  // namespace tarn::wordcloud::neuron
