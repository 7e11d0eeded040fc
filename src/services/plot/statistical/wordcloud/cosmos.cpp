#include "services/plot/statistical/wordcloud/cosmos.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>
#include <cmath>
#include <utility>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/wordcloud/box_grid.h"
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

// A circle's attributes from its centre on, without the closing quote of the last.
void circle_attrs(std::string& svg, const CosmosNode& node, double r, std::string_view fill, std::string_view opacity,
                  std::string_view filter) {
    svg += "cx=\"";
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
    svg += '"';
}

void circle(std::string& svg, const CosmosNode& node, double r, std::string_view fill, std::string_view opacity,
            std::string_view filter) {
    svg += "<circle ";
    circle_attrs(svg, node, r, fill, opacity, filter);
    svg += "/>";
}

// A node's name as it is written: its size, baseline and ink, and whether
// it stands clear of the names before it.
struct Name {
    double font = 0, baseline = 0;
    double x = 0;                                 // the name's centre: its node's, moved in from an edge
    std::size_t drawn = std::string_view::npos;  // bytes of the word drawn (`fit_word`)
    std::uint32_t ink = 0;
    bool shown = true;
};

// The width a fitted name draws: the word's, or that of its first `shown`
// bytes and an ellipsis (as wide as any other character).
double drawn_width(std::string_view word, std::size_t shown, double font) {
    return shown >= word.size() ? common::text_box_width(word, font, 0)
                                : common::text_box_width(word.substr(0, shown), font, 0.55 * font);
}

// Node i's word, frequency and share, as its mark's tooltip reads them.
void tooltip(std::string& svg, const WordCloudSpec& spec, const CosmosLayout& lay, std::size_t i) {
    const double f = spec.frequencies[i];
    marks::tooltip_attrs(svg, static_cast<std::int32_t>(i), spec.words[i], f, f / lay.total_eff * 100);
}

void name_text(std::string& svg, const WordCloudSpec& spec, const CosmosLayout& lay, std::size_t i,
               const Name& name) {
    svg += "<text";
    tooltip(svg, spec, lay, i);
    svg += " x=\"";
    kit::put_f2(svg, name.x);
    svg += "\" y=\"";
    kit::put_f2(svg, name.baseline);
    svg += "\" text-anchor=\"middle\" font-family=\"'Segoe UI',Arial,sans-serif\" font-size=\"";
    kit::put_f2(svg, name.font);
    svg += "\" font-weight=\"600\" fill=\"";
    kit::put_hex_color(svg, name.ink);
    svg += "\" fill-opacity=\"0.88\" style=\"cursor:pointer\">";
    common::put_fitted_word(svg, spec.words[i], name.drawn);
    svg += "</text>";
}

// A node's glows, core and spark as `paint_points` reads them: the reach of
// each (squared for the outer glow) and the node's hue.
struct Glow {
    double x, y, outer2, mid, core, spark;
    std::uint32_t hue;
};

// What the glows `near` (in node order) paint at each of the `count` points
// (xs[p], ys[p]), into painted[p], drawn as `render` draws them: each node's
// glows, core and spark over the ground in turn. The points are read glow by
// glow, each point's paint in the same order as alone.
void paint_points(std::span<const Glow> glows, std::span<const std::uint32_t> near, std::uint32_t ground,
                  const double* xs, const double* ys, std::uint32_t* painted, int count) {
    for (int p = 0; p < count; ++p) painted[p] = ground;
    for (const std::uint32_t j : near) {
        const Glow& o = glows[j];
        for (int p = 0; p < count; ++p) {
            const double d2 = (xs[p] - o.x) * (xs[p] - o.x) + (ys[p] - o.y) * (ys[p] - o.y);
            if (d2 > o.outer2) continue;
            const double d = std::sqrt(d2);
            std::uint32_t at = kit::blend_colour(o.hue, 0.04, painted[p]);
            if (d <= o.mid) at = kit::blend_colour(o.hue, 0.12, at);
            if (d <= o.core) at = kit::blend_colour(o.hue, 0.88, at);
            if (d <= o.spark) at = kit::blend_colour(0xffffff, 0.94, at);
            painted[p] = at;
        }
    }
}

// The nodes' outer glows, to find those that reach a name's box without a
// scan over every node.
struct GlowMap {
    std::vector<double> x, y, reach;
    std::vector<Glow> glows;
    std::vector<std::uint32_t> found;
    common::ReachGrid grid;

    GlowMap(const CosmosLayout& lay, const WordCloudSpec& spec)
        : x(columns(lay, &CosmosNode::x)), y(columns(lay, &CosmosNode::y)), reach(reaches(lay)), grid(x, y, reach) {
        glows.reserve(lay.n);
        for (std::size_t j = 0; j < lay.n; ++j) {
            const CosmosNode& o = lay.nodes[j];
            glows.push_back({o.x, o.y, 7.84 * o.r * o.r, 1.5 * o.r, o.r, std::max(0.22 * o.r, 1.0),
                             tarn::common::palette_color(spec.palette, j)});
        }
    }

    static std::vector<double> columns(const CosmosLayout& lay, double CosmosNode::*field) {
        std::vector<double> out(lay.n);
        for (std::size_t j = 0; j < lay.n; ++j) out[j] = lay.nodes[j].*field;
        return out;
    }
    static std::vector<double> reaches(const CosmosLayout& lay) {
        std::vector<double> out(lay.n);
        for (std::size_t j = 0; j < lay.n; ++j) out[j] = 2.8 * lay.nodes[j].r;
        return out;
    }
};

// The most glows read under a name: those drawn last. Below them, 64 glows
// or more let through at most 0.96^64 (7 %) of what lies under them, and a
// picture that crowded (tens of thousands of words) is read in time.
constexpr std::size_t MOST_GLOWS_READ = 64;

// What a node's name below it stands on: the darkest and the lightest of
// what the nodes paint at points over its letters, and whether a later
// node's glow of 0.12 or more reaches over them. Only the nodes whose outer
// glow reaches the name's box are read, the last `MOST_GLOWS_READ` of them.
struct UnderName {
    std::uint32_t darkest, lightest;
    bool covered;
};

UnderName under_name(GlowMap& map, std::uint32_t ground, std::size_t i, const CosmosNode& node,
                     std::string_view word, double font) {
    const double y = node.y + node.r + 0.65 * font + 2;
    const tarn::common::NameBox box = tarn::common::name_box(word, node.x, y, 0, font);
    map.grid.meeting(box.x0, box.x1, y - 0.3 * font, y + 0.3 * font, map.found, MOST_GLOWS_READ);
    constexpr int ACROSS = 3;
    constexpr int POINTS = 3 * ACROSS;
    double xs[POINTS], ys[POINTS];
    for (int row = 0; row < 3; ++row) {
        for (int k = 0; k < ACROSS; ++k) {
            xs[row * ACROSS + k] = box.x0 + (box.x1 - box.x0) * (k + 0.5) / ACROSS;
            ys[row * ACROSS + k] = y + (row - 1) * 0.3 * font;
        }
    }
    bool covered = false;
    const double y0 = y - 0.3 * font, y1 = y + 0.3 * font;
    for (const std::uint32_t j : map.found) {
        if (j <= i) continue;
        const Glow& o = map.glows[j];
        const double dx = std::max({box.x0 - o.x, 0.0, o.x - box.x1}), dy = std::max({y0 - o.y, 0.0, o.y - y1});
        if (dx * dx + dy * dy < o.mid * o.mid) {
            covered = true;
            break;
        }
    }
    std::uint32_t painted[POINTS];
    paint_points(map.glows, map.found, ground, xs, ys, painted, POINTS);
    std::uint32_t darkest = painted[0], lightest = painted[0];
    double least = kit::contrast_ratio(painted[0], 0x000000), most = least;
    for (int p = 1; p < POINTS; ++p) {
        const double l = kit::contrast_ratio(painted[p], 0x000000);
        if (l < least) least = l, darkest = painted[p];
        if (l > most) most = l, lightest = painted[p];
    }
    return {darkest, lightest, covered};
}

// The stars of a picture of this size as written. They depend on the size
// alone and make most of a small page's marks, so the last size's are kept:
// pages of one size (most pages are of the default one) write them once.
std::string_view star_marks(std::int32_t width, std::int32_t height) {
    struct Kept {
        std::int32_t width = -1, height = -1;
        std::string marks;
    };
    thread_local Kept kept;
    if (kept.width == width && kept.height == height) return kept.marks;
    kept.marks.clear();
    const std::vector<CosmosStar> stars = star_field(width, height);
    kept.marks.reserve(stars.size() * 80);
    for (const CosmosStar& s : stars) {
        kept.marks += "<circle cx=\"";
        kit::put_f2(kept.marks, s.cx);
        kept.marks += "\" cy=\"";
        kit::put_f2(kept.marks, s.cy);
        kept.marks += "\" r=\"";
        kit::put_f2(kept.marks, s.r);
        kept.marks += "\" fill=\"#94a3b8\" fill-opacity=\"";
        kit::put_f2(kept.marks, s.opacity);
        kept.marks += "\"/>";
    }
    kept.width = width;
    kept.height = height;
    return kept.marks;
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
    svg += star_marks(spec.width, spec.height);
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
    const std::uint32_t ground = common::ground_of(spec);
    // Each name's size and ink, and whether the names stand clear: of each
    // other, and of the glows of the nodes drawn after their own.
    std::vector<Name> names(lay.n);
    for (std::size_t i = 0; i < lay.n; ++i) {
        // The label size as written: 1.05 r + 5.5, raised to 8.5, lowered to
        // 0.8 max_font; for a max_font below 10.625 the upper bound wins.
        Name& name = names[i];
        name.font = std::min(std::max(1.05 * lay.nodes[i].r + 5.5, 8.5), 0.8 * spec.max_font);
        // A name wider than the picture is set smaller (not below the least
        // label size; cut there), and one reaching past a side moves in.
        const double room = spec.width - 4.0;
        const common::FittedWord fitted = common::fit_word(spec.words[i], name.font, room, room, 0, 8.5);
        name.font = fitted.size;
        name.drawn = fitted.shown;
        name.x = lay.nodes[i].x;
        const double half = drawn_width(spec.words[i], name.drawn, name.font) / 2;
        if (name.x - half < 2) name.x = std::min(2 + half, spec.width / 2.0);
        else if (name.x + half > spec.width - 2) name.x = std::max(spec.width - 2 - half, spec.width / 2.0);
        name.baseline = lay.nodes[i].y + lay.nodes[i].r + name.font + 2;
        // One reaching past the picture's foot stands above its node (as
        // high as the picture's top allows).
        const common::InkBand band = common::ink_band(spec.words[i]);
        if (name.baseline + band.below * name.font > spec.height - 2.0)
            name.baseline = std::max(lay.nodes[i].y - lay.nodes[i].r - 2 - band.below * name.font,
                                     band.above * name.font + 2);
    }
    bool crowded = false;
    {
        // The more frequent word keeps its name, by its letters' box (as the
        // network keeps its labels).
        tarn::common::NamesKeptClear kept(spec.width, spec.height);
        for (const std::uint32_t i : lay.order) {
            Name& name = names[i];
            const double x = name.x, half = drawn_width(spec.words[i], name.drawn, name.font) / 2;
            const common::InkBand band = common::ink_band(spec.words[i]);
            name.shown = kept.keep(
                {x - half, name.baseline - band.above * name.font, x + half, name.baseline + band.below * name.font});
            crowded = crowded || !name.shown;
        }
    }
    {
        // The ink of each name written (a crowd of thousands writes a few
        // hundred).
        GlowMap glows(lay, spec);
        for (std::size_t i = 0; i < lay.n; ++i) {
            Name& name = names[i];
            if (!name.shown) continue;
            const std::uint32_t hue = tarn::common::palette_color(spec.palette, i);
            CosmosNode at = lay.nodes[i];
            at.x = name.x;
            const UnderName under = under_name(glows, ground, i, at, std::string_view(spec.words[i]).substr(0, name.drawn), name.font);
            // Read against the darkest of its ground, or, where that asks for
            // a light ink, against the lightest. The links under the name tint
            // it a little deeper again, where they do (the darker, or the
            // lighter, of the two is read).
            const auto tinted = [&](std::uint32_t c, bool darker) {
                const std::uint32_t t = kit::blend_colour(hue, 0.14, c);
                return (kit::contrast_ratio(t, 0x000000) < kit::contrast_ratio(c, 0x000000)) == darker ? t : c;
            };
            const std::uint32_t dark = tinted(under.darkest, true);
            name.ink = kit::ink_on_fill(dark, hue, 0.88);
            if (kit::contrast_ratio(name.ink, 0x000000) > kit::contrast_ratio(dark, 0x000000))
                name.ink = kit::ink_on_fill(tinted(under.lightest, false), hue, 0.88);
            crowded = crowded || under.covered;
        }
    }
    // Names that stand clear are written with their nodes. Where they do
    // not, every name is written over all the nodes, in the order of their
    // nodes, and a name over one before it is left to its node's tooltip,
    // carried by the node's core.
    std::string colour;
    for (std::size_t i = 0; i < lay.n; ++i) {
        const CosmosNode& node = lay.nodes[i];
        colour.clear();
        kit::put_hex_color(colour, tarn::common::palette_color(spec.palette, i));
        circle(svg, node, 2.8 * node.r, colour, "0.04", "cs-outer");
        circle(svg, node, 1.5 * node.r, colour, "0.12", "cs-mid");
        if (crowded && !names[i].shown) {
            svg += "<circle";
            tooltip(svg, spec, lay, i);
            svg += ' ';
            circle_attrs(svg, node, node.r, colour, "0.88", "cs-core");
            svg += " style=\"cursor:pointer\"/>";
        } else {
            circle(svg, node, node.r, colour, "0.88", "cs-core");
        }
        circle(svg, node, std::max(0.22 * node.r, 1.0), "#ffffff", "0.94", {});
        if (!crowded) name_text(svg, spec, lay, i, names[i]);
    }
    if (crowded) {
        svg += "</g><g id=\"cs-names\">";
        for (std::size_t i = 0; i < lay.n; ++i)
            if (names[i].shown) name_text(svg, spec, lay, i, names[i]);
    }
    svg += "</g></svg>";
    common::finalize_with_bg(page, spec, svg, common::background_of(spec));
}

}  // namespace tarn::wordcloud::cosmos
