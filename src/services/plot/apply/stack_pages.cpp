/*
 * Builds one page out of two finished ones. Stacking escapes both pages whole into the srcdoc of
 * two frames in a flex container, and states the natural size of the result from the sizes of its
 * charts. Composing instead cuts the drawing out of the other page's svg and injects it as a
 * blended group; when it can't find that drawing it hands the page back as it came.
 */
#include "services/plot/apply/stack_pages.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "kit/numfmt.h"
#include "kit/numread.h"
#include "kit/text.h"
#include "services/plot/html/chart_iframe.h"
#include "services/plot/html/page_edit.h"

namespace tarn::apply {

namespace {

// What differs between the two layouts: the class name, used for both the div and its style rules,
// the flex direction, and the style of each frame.
struct StackKind {
    std::string_view container;
    std::string_view direction;
    std::string_view frame_rule;
};
// In a row, flex:1 shares the width equally and min-width:0 lets a frame shrink below its default
// width; in a column each frame takes the full width.
constexpr StackKind HSTACK{"tw-hstack", "row", "flex:1;border:none;min-width:0;"};
constexpr StackKind VSTACK{"tw-vstack", "column", "border:none;width:100%;"};

// Each frame keeps its chart's proportions (a frame without a size would be
// 150 pixels high and cut the chart), and the document declares its natural
// size, so that it embeds whole in turn: frames `cell` pixels wide, the
// widest chart's width, side by side or one above the other.
std::pair<std::uint32_t, std::uint32_t> stack_size(bool row, pages::FrameSize a, pages::FrameSize b, std::int32_t gap) {
    // Worked in double, so the products can't wrap. Charts of 900x500 and 600x400 with gap 10 give
    // cell 900 and heights 500 and 600: a row is 1810x600, a column 900x1110.
    const double cell = std::max(a.first, b.first);
    // The divisor is at least 1, so a chart of width zero doesn't divide by zero.
    const double ha = std::ceil(cell * a.second / std::max(a.first, 1u));
    const double hb = std::ceil(cell * b.second / std::max(b.first, 1u));
    const double g = std::max(gap, 0);
    if (row) return {kit::sat_u32(cell * 2 + g), kit::sat_u32(std::max(ha, hb))};
    return {kit::sat_u32(cell), kit::sat_u32(ha + hb + g)};
}

std::string stack(const StackKind& k, std::string_view first, std::string_view second, std::int32_t gap) {
    const pages::FrameSize dims[] = {pages::frame_dims(first), pages::frame_dims(second)};
    const auto [width, height] = stack_size(k.direction == HSTACK.direction, dims[0], dims[1], gap);
    std::string out;
    // An estimate only: a sixteenth more for the characters that escaping lengthens, and 512 for
    // the fixed markup.
    out.reserve(first.size() + second.size() + (first.size() + second.size()) / 16 + 512);
    out += "<!DOCTYPE html><html><head><meta charset='utf-8'><meta name=\"tw-size\" content=\"";
    kit::put_uint(out, width);
    out += 'x';
    kit::put_uint(out, height);
    out += "\"><style>body{margin:0;background:#0a0a0f;}.";
    out += k.container;
    out += "{display:flex;flex-direction:";
    out += k.direction;
    out += ";gap:";
    // A negative gap is invalid CSS and is ignored by the browser, which agrees with the zero that
    // stack_size counts for it.
    kit::put_int(out, gap);
    out += "px;width:100%;box-sizing:border-box;}.";
    out += k.container;
    out += ">iframe{";
    out += k.frame_rule;
    out += "}</style></head><body><div class='";
    out += k.container;
    out += "'>";
    for (int i = 0; i < 2; ++i) {
        out += "<iframe srcdoc=\"";
        pages::put_srcdoc(out, i == 0 ? first : second);
        // The ratio gives the frame its height from whatever width the layout leaves it.
        out += "\" scrolling='no' style='aspect-ratio:";
        kit::put_uint(out, dims[i].first);
        out += '/';
        kit::put_uint(out, dims[i].second);
        out += "'></iframe>";
    }
    out += "</div></body></html>";
    return out;
}

// The number written after the first `name="` of the svg element text, up to
// the next double quote; `fallback` when missing or not a whole finite number.
double svg_size(std::string_view svg, std::string_view marker, double fallback) {
    const std::size_t at = svg.find(marker);
    if (at == std::string_view::npos) return fallback;
    const std::size_t start = at + marker.size();
    const std::size_t end = svg.find('"', start);
    if (end == std::string_view::npos) return fallback;
    const std::optional<double> v = kit::read_decimal(svg.substr(start, end - start));
    return v && std::isfinite(*v) ? *v : fallback;
}

}  // namespace

std::string apply_hstack(std::string_view first, std::string_view second, std::int32_t gap) {
    return stack(HSTACK, first, second, gap);
}

std::string apply_vstack(std::string_view first, std::string_view second, std::int32_t gap) {
    return stack(VSTACK, first, second, gap);
}

std::string apply_compose(std::string page, std::string_view other, std::string_view blend) {
    constexpr std::string_view CLOSE = "</svg>";
    // First opening and last closing tag, so svg elements nested in the root stay whole.
    const std::size_t open = other.find("<svg");
    const std::size_t close = other.rfind(CLOSE);
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return page;
    const std::string_view svg = other.substr(open, close + CLOSE.size() - open);
    const std::size_t gt = svg.find('>');
    const std::size_t inner_end = close - open;
    // Holds when the first '>' is the one that ends the closing tag, so the opening tag never
    // ended; an empty svg passes and gives an empty group.
    if (gt == std::string_view::npos || gt + 1 > inner_end) return page;
    // The root tag is left out and its viewBox with it, so the copied shapes are drawn in the
    // coordinates of the receiving picture, without rescaling.
    const std::string_view inner = svg.substr(gt + 1, inner_end - gt - 1);

    std::string fragment;
    fragment.reserve(inner.size() + blend.size() + 128);
    fragment += "<g style=\"mix-blend-mode:";
    kit::escape_xml(fragment, blend);
    fragment += ";pointer-events:none;\" width=\"";
    kit::put_shortest(fragment, svg_size(svg, "width=\"", 900));
    fragment += "\" height=\"";
    kit::put_shortest(fragment, svg_size(svg, "height=\"", 500));
    fragment += "\">";
    fragment += inner;
    fragment += "</g></svg>";
    return hover::inject_before_svg_close(std::move(page), fragment);
}

}  // namespace tarn::apply
