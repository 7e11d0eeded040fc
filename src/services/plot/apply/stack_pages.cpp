#include "services/plot/apply/stack_pages.h"

#include <cmath>
#include <optional>

#include "kit/numfmt.h"
#include "kit/numread.h"
#include "kit/text.h"
#include "services/plot/html/chart_iframe.h"
#include "services/plot/html/page_edit.h"

namespace tarn::apply {

namespace {

struct StackKind {
    std::string_view container;
    std::string_view direction;
    std::string_view frame_rule;
};
constexpr StackKind HSTACK{"tw-hstack", "row", "flex:1;border:none;min-width:0;"};
constexpr StackKind VSTACK{"tw-vstack", "column", "border:none;width:100%;"};

std::string stack(const StackKind& k, std::string_view first, std::string_view second, std::int32_t gap) {
    std::string out;
    out.reserve(first.size() + second.size() + (first.size() + second.size()) / 16 + 512);
    out += "<!DOCTYPE html><html><head><meta charset='utf-8'><style>body{margin:0;background:#0a0a0f;}.";
    out += k.container;
    out += "{display:flex;flex-direction:";
    out += k.direction;
    out += ";gap:";
    kit::put_int(out, gap);
    out += "px;width:100%;box-sizing:border-box;}.";
    out += k.container;
    out += ">iframe{";
    out += k.frame_rule;
    out += "}</style></head><body><div class='";
    out += k.container;
    out += "'>";
    for (std::string_view page : {first, second}) {
        out += "<iframe srcdoc=\"";
        pages::put_srcdoc(out, page);
        out += "\" scrolling='no'></iframe>";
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
    const std::size_t open = other.find("<svg");
    const std::size_t close = other.rfind(CLOSE);
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return page;
    const std::string_view svg = other.substr(open, close + CLOSE.size() - open);
    const std::size_t gt = svg.find('>');
    const std::size_t inner_end = close - open;
    if (gt == std::string_view::npos || gt + 1 > inner_end) return page;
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
