#include "services/plot/post_pass/annotate.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::annotate {

std::string ann_escape(std::string_view text) { return kit::ann_escape(text); }

namespace {

using chart_input::Annotation;

constexpr std::string_view DEFAULT_COLOUR = "#ef4444";
constexpr std::string_view FONT = "Arial,sans-serif";

// The values every element of one annotation shares. Colour, fill and dash are
// request texts written into attributes, so they are attribute-escaped; valid
// colours and dash patterns are unchanged by it.
struct Style {
    std::string colour;
    double width;
    std::string dash;  // empty: no dash attribute
    double opacity;
    bool frac;
};

Style style_of(const Annotation& a) {
    Style s;
    s.colour = kit::html_attr_esc(a.color ? std::string_view(*a.color) : DEFAULT_COLOUR);
    s.width = a.stroke_width.value_or(1.5);
    if (a.dash && !a.dash->empty()) s.dash = kit::html_attr_esc(*a.dash);
    s.opacity = a.opacity.value_or(1.0);
    s.frac = a.frac.value_or(false);
    return s;
}

// A coordinate: a percentage of the picture when `frac`, else user units.
void attr_coord(std::string& out, std::string_view name, double v, bool frac) {
    common::attr_open(out, name);
    if (frac) {
        kit::put_f2(out, v * 100.0);
        out += '%';
    } else {
        kit::put_shortest(out, v);
    }
    out += '"';
}

void stroke_attrs(std::string& out, const Style& s) {
    common::attr_raw(out, "stroke", s.colour);
    common::attr_shortest(out, "stroke-width", s.width);
}

// Dash, then opacity: the optional attributes, in this order.
void dash_attr(std::string& out, const Style& s) {
    if (!s.dash.empty()) common::attr_raw(out, "stroke-dasharray", s.dash);
}

void opacity_attr(std::string& out, const Style& s) {
    if (std::fabs(s.opacity - 1.0) < 1e-6) return;
    common::attr_f2(out, "opacity", s.opacity);
}

// The stroke, dash and opacity of a rule or an outline, and the element's end.
void stroked_end(std::string& out, const Style& s) {
    stroke_attrs(out, s);
    dash_attr(out, s);
    opacity_attr(out, s);
    out += "/>";
}

void text_body(std::string& out, const Annotation& a) {
    out += '>';
    if (a.text) out += ann_escape(*a.text);
    out += "</text>";
}

void draw_line(std::string& out, const Annotation& a, const Style& s, std::string_view marker_id) {
    out += "<line";
    attr_coord(out, "x1", a.x.value_or(0.0), s.frac);
    attr_coord(out, "y1", a.y.value_or(0.0), s.frac);
    attr_coord(out, "x2", a.x2.value_or(1.0), s.frac);
    attr_coord(out, "y2", a.y2.value_or(1.0), s.frac);
    stroke_attrs(out, s);
    dash_attr(out, s);
    opacity_attr(out, s);
    if (!marker_id.empty()) {
        common::attr_open(out, "marker-end");
        out += "url(#";
        out += marker_id;
        out += ")\"";
    }
    out += "/>";
}

void draw_arrow(std::string& out, const Annotation& a, const Style& s) {
    std::string id = "tw-ar-";
    kit::put_uint(id, out.size());
    out += "<defs><marker";
    common::attr_raw(out, "id", id);
    common::attr_raw(out, "viewBox", "0 0 10 10");
    common::attr_raw(out, "refX", "9");
    common::attr_raw(out, "refY", "5");
    common::attr_raw(out, "markerWidth", "6");
    common::attr_raw(out, "markerHeight", "6");
    common::attr_raw(out, "orient", "auto");
    out += "><path";
    common::attr_raw(out, "d", "M0,0 L10,5 L0,10 z");
    common::attr_raw(out, "fill", s.colour);
    out += "/></marker></defs>";
    draw_line(out, a, s, id);
}

void draw_rect(std::string& out, const Annotation& a, const Style& s) {
    double x = a.x.value_or(0.0), y = a.y.value_or(0.0);
    double w = std::max(0.0, a.x2.value_or(1.0) - x);
    double h = std::max(0.0, a.y2.value_or(1.0) - y);
    out += "<rect";
    attr_coord(out, "x", x, s.frac);
    attr_coord(out, "y", y, s.frac);
    attr_coord(out, "width", w, s.frac);
    attr_coord(out, "height", h, s.frac);
    common::attr_raw(out, "fill", a.fill ? kit::html_attr_esc(*a.fill) : std::string("none"));
    stroked_end(out, s);
}

void draw_text(std::string& out, const Annotation& a, const Style& s) {
    out += "<text";
    attr_coord(out, "x", a.x.value_or(0.5), s.frac);
    attr_coord(out, "y", a.y.value_or(0.5), s.frac);
    common::attr_shortest(out, "font-size", a.font_size.value_or(13.0));
    common::attr_raw(out, "font-family", FONT);
    common::attr_raw(out, "fill", s.colour);
    opacity_attr(out, s);
    text_body(out, a);
}

// The label of a full-width rule, after its position.
void rule_label(std::string& out, const Annotation& a, const Style& s) {
    common::attr_shortest(out, "font-size", a.font_size.value_or(11.0));
    common::attr_raw(out, "fill", s.colour);
    common::attr_raw(out, "font-family", FONT);
    text_body(out, a);
}

void draw_hline(std::string& out, const Annotation& a, const Style& s) {
    double y = a.y.value_or(0.5);
    out += "<line";
    common::attr_raw(out, "x1", "0");
    common::attr_raw(out, "x2", "100%");
    attr_coord(out, "y1", y, s.frac);
    attr_coord(out, "y2", y, s.frac);
    stroked_end(out, s);
    if (!a.text) return;
    out += "<text";
    common::attr_raw(out, "x", "6");
    attr_coord(out, "y", y, s.frac);
    common::attr_raw(out, "dy", "-3");
    rule_label(out, a, s);
}

void draw_vline(std::string& out, const Annotation& a, const Style& s) {
    double x = a.x.value_or(0.5);
    out += "<line";
    common::attr_raw(out, "y1", "0");
    common::attr_raw(out, "y2", "100%");
    attr_coord(out, "x1", x, s.frac);
    attr_coord(out, "x2", x, s.frac);
    stroked_end(out, s);
    if (!a.text) return;
    out += "<text";
    attr_coord(out, "x", x, s.frac);
    common::attr_raw(out, "y", "14");
    common::attr_raw(out, "dx", "4");
    rule_label(out, a, s);
}

void draw_line_only(std::string& out, const Annotation& a, const Style& s) { draw_line(out, a, s, {}); }

struct KindEntry {
    std::string_view kind;
    void (*draw)(std::string&, const Annotation&, const Style&);
};

constexpr KindEntry KINDS[] = {
    {"line", draw_line_only}, {"arrow", draw_arrow}, {"rect", draw_rect},
    {"text", draw_text},      {"hline", draw_hline}, {"vline", draw_vline},
};

// The markup of every annotation of a kind that draws, in request order.
std::string annotation_markup(const chart_input::ChartOpts& opts) {
    std::string markup;
    if (!opts.annotations) return markup;
    for (const Annotation& a : *opts.annotations) {
        for (const KindEntry& k : KINDS) {
            if (k.kind != a.kind) continue;
            k.draw(markup, a, style_of(a));
            break;
        }
    }
    return markup;
}

constexpr std::string_view SVG_CLOSE = "</svg>";

std::string annotations_group(std::string_view markup) {
    std::string group = "<g class=\"tw-annotations\" pointer-events=\"none\">";
    group += markup;
    group += "</g>";
    return group;
}

// The annotations group before the page's last `</svg>`.
std::string with_markup(std::string page, std::string_view markup) {
    std::size_t close = page.rfind(SVG_CLOSE);
    if (close == std::string::npos) return page;
    page.insert(close, annotations_group(markup));
    return page;
}

// Whether a step's text could hold or complete a `</svg>` standing after
// the text as built's last one: such a page is searched as a whole.
bool may_close_svg(std::string_view text) {
    if (text.find(SVG_CLOSE) != std::string_view::npos) return true;
    for (std::size_t k = 1; k < SVG_CLOSE.size(); ++k)
        if (text.starts_with(SVG_CLOSE.substr(k)) || text.ends_with(SVG_CLOSE.substr(0, k))) return true;
    return false;
}

// On a page that records: the group recorded before the last `</svg>` of the
// text as built, when no step's text after it could hold a later one.
bool record_markup(html::Page& page, std::string_view markup) {
    const std::size_t close = page.built().rfind(SVG_CLOSE);
    if (close == std::string::npos) return false;
    bool later = false;
    page.steps_after(close, [&later](std::string_view text) { later = later || may_close_svg(text); });
    if (later) return false;
    return page.replace_built(close, 0, annotations_group(markup));
}

}  // namespace

std::string apply_annotations(std::string page, const chart_input::ChartOpts& opts) {
    const std::string markup = annotation_markup(opts);
    if (markup.empty()) return page;
    return with_markup(std::move(page), markup);
}

void apply_annotations(html::Page& page, const chart_input::ChartOpts& opts) {
    const std::string markup = annotation_markup(opts);
    if (markup.empty()) return;
    if (page.records() && record_markup(page, markup)) return;
    page.edit([&markup](std::string text) { return with_markup(std::move(text), markup); });
}

}  // namespace tarn::annotate
