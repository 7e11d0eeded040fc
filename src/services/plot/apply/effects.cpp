/*
 * Adds visual effects to a finished page through SVG definitions, style rules and, for textures, a
 * script. Glow, bloom and texture need two cooperating parts: a definition placed right after the
 * opening svg tag, and a rule or script that refers to it by id, so the ids on both sides must
 * stay equal. Shadow and outline need only a style rule. Functions offered for both page types
 * share a template, and overloads of the insertion helpers pick the right way to edit each.
 */
#include "services/plot/apply/effects.h"

#include <utility>

#include "kit/page_values.h"
#include "kit/text.h"
#include "services/plot/html/page.h"
#include "services/plot/html/page_edit.h"

namespace tarn::apply {

namespace {

// Unused name slots are empty views, which the lookup must skip. `size` is the side of the square
// tile in the units of the drawing, and `extra` holds further attributes of the pattern element.
struct Pattern {
    std::string_view names[4];
    int size;
    std::string_view tile;
    std::string_view extra;
};

// The tile is a flat bar along its top edge; only the 45 degree transform in the table makes it
// diagonal. The fallback for unknown names has no transform and so draws horizontal lines.
constexpr std::string_view DIAGONAL_TILE = "<rect width=\"12\" height=\"1.4\" fill=\"#000\"/>";

// clang-format off
constexpr Pattern PATTERNS[] = {
    {{"dots", "dotted"}, 10, "<circle cx=\"5\" cy=\"5\" r=\"1.1\" fill=\"#000\"/>", ""},
    {{"diagonal", "diag"}, 12, DIAGONAL_TILE, " patternTransform=\"rotate(45)\""},
    {{"grid", "waffle"}, 12, "<path d=\"M12,0L0,0L0,12\" stroke=\"#000\" stroke-width=\"0.6\" fill=\"none\"/>", ""},
    {{"crosshatch", "hatch", "hatching", "cross"}, 12,
     "<path d=\"M0,0L12,12M12,0L0,12\" stroke=\"#000\" stroke-width=\"0.6\" fill=\"none\"/>", ""},
    {{"noise", "grain", "static"}, 10,
     "<circle cx=\"2\" cy=\"2\" r=\"0.5\" fill=\"#000\"/><circle cx=\"7\" cy=\"4.5\" r=\"0.45\" fill=\"#000\"/>"
     "<circle cx=\"4\" cy=\"8\" r=\"0.4\" fill=\"#000\"/>", ""},
};
// clang-format on
constexpr Pattern UNKNOWN_PATTERN{{}, 12, DIAGONAL_TILE, ""};

// Each filled mark gets a copy holding the pattern, placed directly after it so that it covers its
// own mark but not those drawn later. The copy loses data-idx and class, so rules and scripts that
// select marks by them pass it over, and it ignores the pointer so that hovering still reaches the
// mark. The shallow clone leaves children behind. Marks with fill `none` are skipped, as a pattern
// would fill their outline.
constexpr std::string_view TEXTURE_SCRIPT =
    "(function(){var cfg=window.__tw_texture__;if(!cfg)return;var svg=document.querySelector('svg');if(!svg)return;"
    "var marks=Array.prototype.slice.call(svg.querySelectorAll('[data-idx]'));"
    "var SHAPES={rect:1,circle:1,path:1,polygon:1,ellipse:1};marks.forEach(function(el){"
    "if(!SHAPES[el.tagName.toLowerCase()])return;if(el.getAttribute('fill')==='none')return;"
    "if(!el.parentNode)return;var c=el.cloneNode(false);c.removeAttribute('data-idx');c.removeAttribute('class');"
    "c.setAttribute('fill','url(#tw-texture-pat)');c.setAttribute('opacity',cfg.op);"
    "c.style.pointerEvents='none';el.parentNode.insertBefore(c,el.nextSibling);});})();";

// NaN fails both comparisons and is returned unchanged.
double clamp01(double v) {
    if (v < 0) return 0;
    if (v > 1) return 1;
    return v;
}

}  // namespace

// Works on the first `<svg` in the text and takes the next `>` as the end of its tag, so no
// attribute value in that tag may contain one. Without an svg tag the page comes back unchanged.
std::string insert_after_svg_open_here(std::string page, std::string_view fragment) {
    const std::size_t svg = page.find("<svg");
    if (svg == std::string::npos) return page;
    const std::size_t gt = page.find('>', svg);
    if (gt == std::string::npos) return page;
    page.insert(gt + 1, fragment);
    return page;
}

html::Page insert_after_svg_open_here(html::Page page, std::string_view fragment) {
    // A page that records holds no embedded page: the page is all there is.
    if (page.records()) page.insert_after_svg_open(fragment);
    else page.edit([fragment](std::string text) { return insert_after_svg_open_here(std::move(text), fragment); });
    return page;
}

template <class P>
P apply_glow_on(P page, std::string_view color) {
    std::string defs =
        "<defs><filter id=\"tw-glow-f\" x=\"-60%\" y=\"-60%\" width=\"220%\" height=\"160%\">"
        "<feDropShadow dx=\"0\" dy=\"0\" stdDeviation=\"4\" flood-color=\"";
    // Escaped because the colour lands inside a quoted attribute, which a raw quote would end.
    kit::escape_xml(defs, color);
    defs += "\" flood-opacity=\"0.85\"/></filter></defs>";
    page = insert_after_svg_open_here(std::move(page), defs);
    return hover::inject_style(std::move(page), "svg [data-idx]{filter:url(#tw-glow-f)}");
}

std::string apply_glow(std::string page, std::string_view color) { return apply_glow_on(std::move(page), color); }
html::Page apply_glow(html::Page page, std::string_view color) { return apply_glow_on(std::move(page), color); }

std::string apply_neon_bloom(std::string page, std::string_view color) {
    // The flood colour is cut to the mark's shape, blurred at three widths and stacked under the
    // mark, with the widest blur merged twice to strengthen the outer halo. The large region is
    // needed because a filter clips whatever falls outside it. sRGB is set because filters
    // otherwise blend in linear RGB, which would change the look of the blur.
    std::string defs =
        "<defs><filter id=\"tw-bloom\" x=\"-180%\" y=\"-180%\" width=\"560%\" height=\"560%\" "
        "color-interpolation-filters=\"sRGB\"><feFlood flood-color=\"";
    kit::escape_xml(defs, color);
    defs +=
        "\" flood-opacity=\"1\" result=\"fc\"/><feComposite in=\"fc\" in2=\"SourceGraphic\" operator=\"in\" "
        "result=\"col\"/><feGaussianBlur in=\"col\" stdDeviation=\"16\" result=\"o3\"/><feGaussianBlur in=\"col\" "
        "stdDeviation=\"7\" result=\"o2\"/><feGaussianBlur in=\"col\" stdDeviation=\"2.5\" result=\"o1\"/><feMerge>"
        "<feMergeNode in=\"o3\"/><feMergeNode in=\"o3\"/><feMergeNode in=\"o2\"/><feMergeNode in=\"o1\"/>"
        "<feMergeNode in=\"SourceGraphic\"/></feMerge></filter></defs>";
    page = insert_after_svg_open_here(std::move(page), defs);
    // Reaches beyond the data marks to stroked paths, filled circles and lines, so parts of the
    // chart without data-idx can bloom too.
    return hover::inject_style(
        std::move(page), "svg [data-idx],svg path[stroke]:not([stroke=\"none\"]),svg circle[fill]:not("
                                        "[fill=\"none\"]),svg line[stroke]{filter:url(#tw-bloom)}");
}

template <class P>
P apply_shadow_on(P page, std::int32_t blur, std::string_view color) {
    // The downward offset is half the blur in whole pixels: a blur of 25 gives an offset of 12px.
    // The negative spread pulls the shadow in by 8px on each side.
    const std::string rules = "body>:first-child{box-shadow:0 " + std::to_string(blur / 2) + "px " +
                              std::to_string(blur) + "px -8px " + kit::style_text(color) + " !important}";
    return hover::inject_style(std::move(page), rules);
}

std::string apply_shadow(std::string page, std::int32_t blur, std::string_view color) {
    return apply_shadow_on(std::move(page), blur, color);
}
html::Page apply_shadow(html::Page page, std::int32_t blur, std::string_view color) {
    return apply_shadow_on(std::move(page), blur, color);
}

template <class P>
P apply_outline_on(P page, std::string_view color, double width) {
    const std::string rules = "svg [data-idx]{stroke:" + kit::style_text(color) +
                              " !important;stroke-width:" + kit::num(width) + "px !important}";
    return hover::inject_style(std::move(page), rules);
}

std::string apply_outline(std::string page, std::string_view color, double width) {
    return apply_outline_on(std::move(page), color, width);
}
html::Page apply_outline(html::Page page, std::string_view color, double width) {
    return apply_outline_on(std::move(page), color, width);
}

std::string apply_pattern_overlay(std::string page, std::string_view pattern, double opacity) {
    // Stays in place when no name matches, including for an empty `pattern`, which would otherwise
    // match the unused name slots.
    const Pattern* chosen = &UNKNOWN_PATTERN;
    for (const Pattern& p : PATTERNS)
        for (std::string_view name : p.names)
            if (!name.empty() && name == pattern) chosen = &p;
    const std::string size = std::to_string(chosen->size);
    std::string defs = "<defs><pattern id=\"tw-texture-pat\" width=\"" + size + "\" height=\"" + size +
                       "\" patternUnits=\"userSpaceOnUse\"";
    defs += chosen->extra;
    defs += '>';
    defs += chosen->tile;
    defs += "</pattern></defs>";
    page = insert_after_svg_open_here(std::move(page), defs);
    // The opacity is limited to the range 0 to 1, so 1.7 is written as 1. The global must come
    // before the script, which returns at once without it.
    std::string script = "<script>window.__tw_texture__={\"op\":" + kit::num(clamp01(opacity)) + "};";
    script += TEXTURE_SCRIPT;
    script += "</script></body>";
    return hover::inject_before_body(std::move(page), script);
}

}  // namespace tarn::apply
