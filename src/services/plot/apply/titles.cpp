#include "services/plot/apply/titles.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kit/json.h"
#include "kit/json_string.h"
#include "kit/numread.h"
#include "kit/page_values.h"
#include "services/plot/apply/page_steps.h"
#include "services/plot/apply/page_text.h"
#include "services/plot/html/page.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/page_script_helpers.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::apply {

namespace {

// The configuration of the fitting of a changed title: the first of several
// changes knows how the title was drawn, with the text the title was drawn
// with where a new one replaced it, or word that the page had none.
std::string title_fit_config(const std::string* drawn, bool added) {
    if (added) return "{\"added\":true}";
    if (!drawn) return {};
    std::string cfg = "{\"drawn\":";
    kit::put_json_str(cfg, *drawn);
    cfg += '}';
    return cfg;
}

// What a title step writes first on the page, by which a later title finds it.
constexpr std::string_view TITLE_STEP_MARK = "window.__tw_title_fit__=window.__tw_title_fit__||{";

// A title step written by an earlier version of the module carries that
// version's fitting (and finds no picture kit before it), which a new text
// would otherwise keep: the step goes again at the end of the page, as the
// current one, with the setting it was written with. A page whose step is
// current stays byte for byte as it is.
std::string renew_title_step(std::string page) {
    const std::size_t mark = page.find(TITLE_STEP_MARK);
    static constexpr std::string_view OPEN = "<script>", CLOSE = "</script>";
    if (mark == std::string::npos || mark < OPEN.size() ||
        std::string_view(page).substr(mark - OPEN.size(), OPEN.size()) != OPEN)
        return page;
    // The setting's object, read as JSON up to its end (a title text may
    // hold anything).
    const std::size_t value = mark + TITLE_STEP_MARK.size() - 1;
    const std::size_t close = page.find(CLOSE, value);
    if (close == std::string::npos) return page;
    json::Reader reader(std::string_view(page).substr(value, close - value));
    if (!reader.skip_value()) return page;
    const std::size_t body = value + reader.pos();
    if (body >= close || page[body] != ';') return page;
    // The step's script without its element's tags.
    static const std::string current = [] {
        const std::string script = step_script(Step::TitleFit);
        return script.substr(OPEN.size(), script.size() - OPEN.size() - CLOSE.size());
    }();
    if (std::string_view(page).substr(body + 1, close - body - 1) == current) return page;
    std::string setting = page.substr(value, body - value);
    page.erase(mark - OPEN.size(), close + CLOSE.size() - (mark - OPEN.size()));
    return put_step(std::move(page), Step::TitleFit, {{"window.__tw_title_fit__", std::move(setting)}});
}

// A generous width of `text` in ems, for any sans-serif face at any weight:
// each character is taken as wide as the widest of its kind (a letter
// outside ASCII, a CJK one among them, as a whole em and more).
double wide_ems(std::string_view text) {
    double ems = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            if ((c & 0xC0) != 0x80) ems += 1.1;  // one character per lead byte
        } else if (c == ' ') ems += 0.35;
        else if (std::string_view("iljI!.,:;'|").find(static_cast<char>(c)) != std::string_view::npos) ems += 0.4;
        else if (std::string_view("mwMW").find(static_cast<char>(c)) != std::string_view::npos) ems += 1.05;
        else if ((c >= 'A' && c <= 'Z') || c == '@' || c == '%' || c == '&') ems += 0.85;
        else ems += 0.7;
    }
    return ems;
}

// The number in attribute `name` of tag `tag` (absent where missing or not
// a number).
std::optional<double> tag_number(std::string_view tag, std::string_view name) {
    std::string key = " ";
    key += name;
    key += "=\"";
    const std::size_t at = tag.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t from = at + key.size(), close = tag.find('"', from);
    if (close == std::string_view::npos) return std::nullopt;
    std::optional<double> v = kit::read_decimal(tag.substr(from, close - from));
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

// Whether a new title text stands within the picture and clear of the
// drawing just where the builder drew the old one, so that it needs no
// fitting: the title is the builder's own (no style or step has resized or
// moved anything since), a line above the plot box in the page's first
// picture with nothing else above that box, and the text, however wide its
// face draws it, within the picture's width about its anchor.
bool title_fits_as_drawn(std::string_view page, std::string_view text) {
    static constexpr std::string_view CLASS = "class=\"tw-ttl\">", EDGE_KIT = "/*tw-picture-kit:";
    constexpr double EDGE = 4, PAD = 2;
    // Of the picture kit's sections, only the plot box (which every built page
    // holds) and the category labels move nothing.
    for (std::size_t at = page.find(EDGE_KIT); at != std::string_view::npos; at = page.find(EDGE_KIT, at + 1)) {
        const std::string_view section = page.substr(at + EDGE_KIT.size());
        if (!section.starts_with("labels*/") && !section.starts_with("box*/")) return false;
    }
    for (std::string_view moved : {"/*tw-overlay-kit*/", ".tw-ttl{"})
        if (page.find(moved) != std::string_view::npos) return false;
    const std::size_t svg = page.find("<svg");
    const std::size_t cls = page.find(CLASS);
    if (svg == std::string_view::npos || cls == std::string_view::npos || cls < svg) return false;
    const std::size_t svg_end = page.find('>', svg);
    const std::string_view picture = page.substr(svg, svg_end - svg);
    // The title is in the first picture itself, not in one it holds.
    const std::size_t inner = page.find("<svg", svg + 1), closed = page.find("</svg>", svg);
    if ((inner != std::string_view::npos && inner < cls) || closed == std::string_view::npos || closed < cls)
        return false;
    const std::string_view drawing = page.substr(svg, closed - svg);
    for (std::string_view header : {"data-legend", "tw-leg-grp", "tw-subtitle"})
        if (drawing.find(header) != std::string_view::npos) return false;
    const std::size_t open = page.rfind("<text", cls);
    if (open == std::string_view::npos || open < svg_end) return false;
    const std::string_view tag = page.substr(open, cls - open);
    if (tag.find(" transform=") != std::string_view::npos) return false;
    const std::optional<PlotRect> box = parse_plot_rect(page);
    const auto x = tag_number(tag, "x"), y = tag_number(tag, "y"), size = tag_number(tag, "font-size");
    // The picture's width in its own units: a viewBox from the origin.
    static constexpr std::string_view VIEW = " viewBox=\"0 0 ";
    const std::size_t view = picture.find(VIEW);
    if (view == std::string_view::npos) return false;
    const std::string_view sizes = picture.substr(view + VIEW.size());
    const std::optional<double> width = kit::read_decimal(sizes.substr(0, sizes.find(' ')));
    if (!box || !x || !y || !size || !width || !(*size > 0) || !(*width > 0)) return false;
    // Nothing but the title above the plot box.
    if (*y + 0.3 * *size + PAD > box->top || *y - *size < 0) return false;
    for (std::size_t t = page.find("<text", svg_end); t != std::string_view::npos && t < closed;
         t = page.find("<text", t + 1)) {
        if (t == open) continue;
        const std::size_t end = page.find('>', t);
        const std::optional<double> ty = tag_number(page.substr(t, end - t), "y");
        if (!ty || *ty < box->top) return false;
    }
    const double wide = wide_ems(text) * *size;
    const std::string_view anchor = tag.find("text-anchor=\"middle\"") != std::string_view::npos ? "middle"
                                    : tag.find("text-anchor=\"end\"") != std::string_view::npos  ? "end"
                                                                                                 : "start";
    const double left = anchor == "middle" ? *x - wide / 2 : anchor == "end" ? *x - wide : *x;
    return left >= EDGE && left + wide <= *width - EDGE;
}

enum class TextKind { Title, XLabel, YLabel };

// The text of the first element of the kind's class, or a new element made
// from the plot rectangle before the first `</svg>` of the page itself.
// `drawn`, where given, receives the text the element had, if there was one.
std::string set_text(std::string page, TextKind kind, std::string_view text,
                     std::optional<std::string>* drawn = nullptr) {
    const std::string_view cls = kind == TextKind::Title ? "tw-ttl" : kind == TextKind::XLabel ? "tw-xl" : "tw-yl";
    std::string was;
    if (replace_text_class_in(page, cls, text, &was)) {
        if (drawn) *drawn = std::move(was);
        return page;
    }
    const std::optional<PlotRect> r = parse_plot_rect(page);
    if (!r) return page;
    const std::size_t close = page.find("</svg>");
    if (close == std::string::npos) return page;
    std::string el = "<text x=\"";
    switch (kind) {
    case TextKind::Title:
        el += kit::num(r->left + r->width * 0.5);
        el +=
            "\" y=\"22\" text-anchor=\"middle\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"15\" "
            "font-weight=\"700\" fill=\"#1a202c\" class=\"tw-ttl\">";
        break;
    case TextKind::XLabel:
        el += kit::num(r->left + r->width * 0.5) + "\" y=\"" + kit::num(r->top + r->height + 42);
        el +=
            "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#6b7280\" "
            "class=\"tw-xl\">";
        break;
    case TextKind::YLabel: {
        const double x = std::max(r->left - 54, 14.0);
        const double y = r->top + r->height * 0.5;
        el += kit::num(x) + "\" y=\"" + kit::num(y) +
              "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#6b7280\"";
        tarn::common::attr_rotate(el, -90, x, y, tarn::common::TURN_SHORTEST_COMMAS);
        el += " class=\"tw-yl\">";
        break;
    }
    }
    el += escape_text(text);
    el += "</text>";
    page.insert(close, el);
    return page;
}

}  // namespace

// A new text of the title may be wider than the old one: the page's own
// title gets the fitting script (a frame's titles are its own).
std::string apply_title(std::string page, std::string_view text) {
    // Without a title, one is added only where the page can take it, and an
    // added title always lengthens the page.
    std::optional<std::string> drawn;
    const std::size_t before = page.size();
    std::string out = set_text(std::move(page), TextKind::Title, text, &drawn);
    if (drawn ? *drawn == text : out.size() == before) return out;
    // A text that stands where the old one stood, clear of everything,
    // needs nothing more than itself.
    if (drawn && title_fits_as_drawn(out, text)) return out;
    // A title changed before already has its fitting, which knows how the
    // title was drawn: only the text changes.
    if (hover::own_text_holds(out, TITLE_STEP_MARK)) return renew_title_step(std::move(out));
    return put_step(std::move(out), Step::TitleFit,
                    {{"window.__tw_title_fit__", title_fit_config(drawn ? &*drawn : nullptr, !drawn)}});
}
std::string apply_x_label(std::string page, std::string_view text) {
    return set_text(std::move(page), TextKind::XLabel, text);
}
std::string apply_y_label(std::string page, std::string_view text) {
    return set_text(std::move(page), TextKind::YLabel, text);
}

namespace {

std::string subtitle_config(std::string_view text) {
    std::string cfg;
    kit::put_json_str(cfg, text);
    return cfg;
}

}  // namespace

// The subtitle belongs to the title of the page itself, so its script goes
// into that page, never into the chart pages it embeds in frames: a
// dashboard's subtitle stands under the dashboard's title, a facet page's
// under its heading. A page that is only frames of other pages and has no
// title of its own (a comparison, stacked or tab page) gives it to each
// frame, under that frame's title.
std::string apply_subtitle(std::string page, std::string_view text) {
    return put_step(std::move(page), Step::Subtitle, {{"window.__tw_subtitle__", subtitle_config(text)}});
}

html::Page apply_subtitle(html::Page page, std::string_view text) {
    return put_step(std::move(page), Step::Subtitle, {{"window.__tw_subtitle__", subtitle_config(text)}});
}

namespace {

// The caption stands centred under what the page's body shows first (its
// first element that is drawn at all, past the heading of a page of frames),
// which moves into a column with it. A chart's region, which the body
// centres, keeps its own width there; a layout of frames (a comparison, tab
// or stack page) fills the width it filled before, as its frames are sized
// from it, and its caption stands centred under the frames themselves (a
// facet grid keeps to the left). A picture that the page itself scales to the
// window about its middle (the dashboard's) keeps its layout: the caption
// follows the box it is drawn in. A caption past the bottom of a window that
// cannot scroll lets the window scroll down to it. The caption is the page's
// own: the charts a page embeds in frames, sized to their pictures, get none
// (it would stand cut at their bottom edges, one under every frame).
std::string caption_script(std::string_view text) {
    std::string script = "<script>window.__tw_caption__=";
    kit::put_json_str(script, text);
    script +=
        ";(function(){var b=document.body;if(!b)return;"
        "function drawn(e){while(e&&(/^(SCRIPT|STYLE|TEMPLATE)$/.test(e.tagName)||"
        "getComputedStyle(e).display==='none'))e=e.nextElementSibling;return e;}"
        "var c=drawn(b.firstElementChild);if(!c)return;"
        "if(c.classList.contains('tw-ttl'))c=drawn(c.nextElementSibling)||c;"
        "var d=document.createElement('div');d.className='tw-caption';d.textContent=window.__tw_caption__;"
        "var f=c.querySelector('#tw-canvas-root');"
        "if(f){d.style.cssText='position:fixed;left:0;right:0;z-index:2';b.appendChild(d);"
        "var put=function(){d.style.top=f.getBoundingClientRect().bottom+'px';};put();"
        "addEventListener('resize',put,{passive:true});return;}"
        "var w=document.createElement('div');"
        "w.setAttribute('style','display:flex;flex-direction:column;align-items:safe center;width:100%');"
        "var framed=c.getAttribute('role')!=='main'&&c.querySelector('iframe');if(framed)w.style.alignItems='stretch';"
        "c.parentNode.insertBefore(w,c);w.appendChild(c);w.appendChild(d);"
        "if(framed){var l=Infinity,r=-Infinity;c.querySelectorAll('iframe').forEach(function(e){"
        "var x=e.getBoundingClientRect();if(x.width>0){l=Math.min(l,x.left);r=Math.max(r,x.right);}});"
        "var o=w.getBoundingClientRect();if(r>l&&(l>o.left+1||r<o.right-1)){d.style.alignSelf='flex-start';"
        "d.style.marginLeft=(l-o.left)+'px';d.style.width=(r-l)+'px';}}"
        "var h=document.documentElement,s=getComputedStyle(b);"
        "if(d.getBoundingClientRect().bottom>innerHeight+0.5&&"
        "(getComputedStyle(h).overflowY==='hidden'||s.overflowY==='hidden')){"
        "var v=s.flexDirection.indexOf('column')===0?'justify-content':'align-items';"
        "if(s.getPropertyValue(v)==='center')b.style.setProperty(v,'safe center','important');"
        "b.style.setProperty('overflow','visible','important');h.style.setProperty('overflow','auto','important');}"
        "})();</script>";
    return script;
}

// The caption stands on the page under the picture: the page's soft text
// colour where a background gave one, else a slate grey that reads on white.
constexpr std::string_view CAPTION_STYLE =
    ".tw-caption{text-align:center;font-size:11px;color:var(--tw-ink-soft,#64748b);margin:6px 0 0;"
    "font-family:-apple-system,Arial,sans-serif}";

}  // namespace

std::string apply_caption(std::string page, std::string_view text) {
    page = hover::inject_style(std::move(page), CAPTION_STYLE);
    return hover::inject_before_own_body(std::move(page), caption_script(text) + "</body>");
}

html::Page apply_caption(html::Page page, std::string_view text) {
    page = hover::inject_style(std::move(page), CAPTION_STYLE);
    // A page that records has no frames: its first `</body>` is its own.
    if (page.records()) page.insert_before_body(caption_script(text));
    else
        page.edit([text](std::string t) {
            return hover::inject_before_own_body(std::move(t), caption_script(text) + "</body>");
        });
    return page;
}

template <class P>
P apply_watermark_on(P page, std::string_view text, double opacity) {
    if (opacity < 0) opacity = 0;
    if (opacity > 1) opacity = 1;
    page = hover::inject_style(
        std::move(page),
        ".tw-watermark{position:fixed;top:50%;left:50%;transform:translate(-50%,-50%) rotate(-28deg);"
                       "font-size:42px;font-weight:800;letter-spacing:.08em;color:rgba(148,163,184," +
                       kit::num(opacity) +
                       ");pointer-events:none;z-index:1;white-space:nowrap;user-select:none;"
                       "font-family:-apple-system,Arial,sans-serif}");
    std::string div = "<div class=\"tw-watermark\">";
    for (char c : text) {
        if (c == '&') div += "&amp;";
        else if (c == '<') div += "&lt;";
        else div += c;
    }
    div += "</div></body>";
    return hover::inject_before_body(std::move(page), div);
}

std::string apply_watermark(std::string page, std::string_view text, double opacity) {
    return apply_watermark_on(std::move(page), text, opacity);
}
html::Page apply_watermark(html::Page page, std::string_view text, double opacity) {
    return apply_watermark_on(std::move(page), text, opacity);
}

namespace {

// The 3D viewer's setting for the title colour.
std::string title_color_config(std::string_view color) {
    std::string cfg = "{\"titleColor\":";
    kit::put_json_str(cfg, color);
    cfg += '}';
    return cfg;
}

}  // namespace

html::Page apply_title_color(html::Page page, std::string_view color) {
    if (page.scene3d()) return apply_3d_cfg(std::move(page), title_color_config(color));
    return hover::inject_style(std::move(page), ".tw-ttl{fill:" + kit::style_text(color) + "!important}");
}

std::string apply_title_color(std::string page, std::string_view color) {
    if (page.find("class=\"c3w\"") != std::string::npos) return apply_3d_cfg(std::move(page), title_color_config(color));
    return hover::inject_style(std::move(page),
                                     ".tw-ttl{fill:" + kit::style_text(color) + "!important}");
}

// Every document's title takes the size, each held within its own picture
// (a facet frame's title within its frame).
std::string apply_title_size(std::string page, std::int32_t px) {
    page = hover::inject_style(std::move(page), ".tw-ttl{font-size:" + std::to_string(px) + "px!important}");
    return put_step(std::move(page), Step::TitleSizeFit);
}

std::string apply_no_title(std::string page) {
    return hover::inject_style(std::move(page), ".tw-ttl{display:none!important}");
}

std::string apply_show_title(std::string page) {
    return hover::inject_style(
        std::move(page), ".tw-ttl{display:block!important;visibility:visible!important;opacity:1!"
                                        "important;fill:#e2e8f0!important;paint-order:stroke;stroke:rgba(0,0,0,.6);"
                                        "stroke-width:.6px}");
}

}  // namespace tarn::apply
