#include "services/plot/statistical/wordcloud/cosmos.h"

#include <algorithm>

#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/wordcloud/common.h"
#include "services/plot/statistical/wordcloud/cosmos_layout.h"
#include "services/plot/statistical/wordcloud/word_marks.h"

namespace tarn::wordcloud::cosmos {
namespace {

// The unused gradient is part of the picture as it has always been written.
constexpr std::string_view DEFS =
    "<defs>"
    "<radialGradient id=\"csbg\" cx=\"50%\" cy=\"50%\" r=\"72%\">"
    "<stop offset=\"0%\" stop-color=\"#f8fafc\"/><stop offset=\"100%\" stop-color=\"#ffffff\"/></radialGradient>"
    "<filter id=\"cs-outer\" x=\"-150%\" y=\"-150%\" width=\"500%\" height=\"500%\" "
    "color-interpolation-filters=\"sRGB\"><feGaussianBlur stdDeviation=\"6\" result=\"blur\"/>"
    "<feMerge><feMergeNode in=\"blur\"/><feMergeNode in=\"SourceGraphic\"/></feMerge></filter>"
    "<filter id=\"cs-mid\" x=\"-80%\" y=\"-80%\" width=\"360%\" height=\"360%\" "
    "color-interpolation-filters=\"sRGB\"><feGaussianBlur stdDeviation=\"3\" result=\"blur\"/>"
    "<feMerge><feMergeNode in=\"blur\"/><feMergeNode in=\"SourceGraphic\"/></feMerge></filter>"
    "<filter id=\"cs-core\" x=\"-60%\" y=\"-60%\" width=\"320%\" height=\"320%\" "
    "color-interpolation-filters=\"sRGB\"><feGaussianBlur stdDeviation=\"1.6\" result=\"blur\"/>"
    "<feMerge><feMergeNode in=\"blur\"/><feMergeNode in=\"SourceGraphic\"/></feMerge></filter>"
    "</defs>";

void xy(std::string& svg, double x, double y) {
    kit::put_f2(svg, x);
    svg += ' ';
    kit::put_f2(svg, y);
}

void circle(std::string& svg, const CosmosNode& node, double r, std::string_view fill, std::string_view opacity,
            std::string_view filter) {
    svg += "<circle cx=\"";
    kit::put_f2(svg, node.x);
    svg += "\" cy=\"";
    kit::put_f2(svg, node.y);
    svg += "\" r=\"";
    kit::put_f2(svg, r);
    svg += "\" fill=\"";
    svg += fill;
    svg += "\" fill-opacity=\"";
    svg += opacity;
    if (!filter.empty()) {
        svg += "\" filter=\"url(#";
        svg += filter;
        svg += ')';
    }
    svg += "\"/>";
}

}  // namespace

void render(std::string& page, const WordCloudSpec& spec) {
    page.clear();
    const CosmosLayout lay = layout({.word_count = spec.words.size(),
                                     .frequencies = spec.frequencies,
                                     .width = spec.width,
                                     .height = spec.height,
                                     .has_title = !spec.title.empty(),
                                     .max_font = spec.max_font,
                                     .edges_i = spec.edges_i,
                                     .edges_j = spec.edges_j,
                                     .edges_w = spec.edges_w});
    if (lay.n == 0) return;

    std::string svg;
    svg.reserve(marks::reserve_bytes(lay.n, 700, 10240));
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"group\" width=\"";
    kit::put_int(svg, spec.width);
    svg += "\" height=\"";
    kit::put_int(svg, spec.height);
    svg += "\" viewBox=\"0 0 ";
    kit::put_int(svg, spec.width);
    svg += ' ';
    kit::put_int(svg, spec.height);
    svg += '"';
    kit::put_layout(svg, kit::LAYOUT_NONE);
    svg += '>';
    svg += DEFS;
    svg += "<rect class=\"tw-bg\" width=\"100%\" height=\"100%\"/><g id=\"cs-stars\" pointer-events=\"none\">";
    for (const CosmosStar& s : lay.stars) {
        svg += "<circle cx=\"";
        kit::put_f2(svg, s.cx);
        svg += "\" cy=\"";
        kit::put_f2(svg, s.cy);
        svg += "\" r=\"";
        kit::put_f2(svg, s.r);
        svg += "\" fill=\"#94a3b8\" fill-opacity=\"";
        kit::put_f2(svg, s.opacity);
        svg += "\"/>";
    }
    svg += "</g>";
    if (!spec.title.empty()) {
        svg += "<text x=\"";
        kit::put_int(svg, spec.width / 2);
        svg += "\" y=\"30\" text-anchor=\"middle\" font-family=\"'Segoe UI',Arial,sans-serif\" font-size=\"14\" "
               "font-weight=\"700\" fill=\"#1a202c\" letter-spacing=\"1.5\" class=\"tw-ttl\">";
        kit::escape_xml(svg, spec.title);
        svg += "</text>";
    }
    svg += "<g id=\"cs-edges\">";
    for (const CosmosLink& link : lay.links) {
        svg += "<path d=\"M ";
        xy(svg, lay.nodes[link.a].x, lay.nodes[link.a].y);
        svg += " Q ";
        xy(svg, link.qx, link.qy);
        svg += ' ';
        xy(svg, lay.nodes[link.b].x, lay.nodes[link.b].y);
        svg += "\" fill=\"none\" stroke=\"";
        kit::put_hex_color(svg, tarn::common::palette_color(spec.palette, link.colour));
        svg += "\" stroke-width=\"";
        kit::put_f2(svg, link.width);
        svg += "\" stroke-opacity=\"";
        kit::put_f2(svg, link.opacity);
        svg += "\"/>";
    }
    svg += "</g><g id=\"cs-nodes\">";
    std::string colour;
    for (std::size_t i = 0; i < lay.n; ++i) {
        const CosmosNode& node = lay.nodes[i];
        colour.clear();
        kit::put_hex_color(colour, tarn::common::palette_color(spec.palette, i));
        // The label size as written: 1.05 r + 5.5, raised to 8.5, lowered to
        // 0.8 max_font; for a max_font below 10.625 the upper bound wins.
        const double font = std::min(std::max(1.05 * node.r + 5.5, 8.5), 0.8 * spec.max_font);
        circle(svg, node, 2.8 * node.r, colour, "0.04", "cs-outer");
        circle(svg, node, 1.5 * node.r, colour, "0.12", "cs-mid");
        circle(svg, node, node.r, colour, "0.88", "cs-core");
        circle(svg, node, std::max(0.22 * node.r, 1.0), "#ffffff", "0.94", {});
        const double f = spec.frequencies[i];
        svg += "<text";
        marks::tooltip_attrs(svg, static_cast<std::int32_t>(i), spec.words[i], f, f / lay.total_eff * 100);
        svg += " x=\"";
        kit::put_f2(svg, node.x);
        svg += "\" y=\"";
        kit::put_f2(svg, node.y + node.r + font + 2);
        svg += "\" text-anchor=\"middle\" font-family=\"'Segoe UI',Arial,sans-serif\" font-size=\"";
        kit::put_f2(svg, font);
        svg += "\" font-weight=\"600\" fill=\"";
        svg += colour;
        svg += "\" fill-opacity=\"0.88\" style=\"cursor:pointer\">";
        kit::escape_xml(svg, spec.words[i]);
        svg += "</text>";
    }
    svg += "</g></svg>";
    common::finalize_with_bg(page, spec, svg, common::background_of(spec));
}

}  // namespace tarn::wordcloud::cosmos
