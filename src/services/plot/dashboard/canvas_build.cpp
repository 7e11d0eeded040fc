/*
 * Turns a canvas into one HTML page. build sorts the elements into three strings: a back SVG, a
 * run of HTML blocks for charts and pictures, and a front SVG. It then joins them in that order
 * between the style sheet and the scripts. Hover tips and groups add their styles and scripts only
 * when the canvas uses them. dev takes the finished page and inserts the editor script.
 */
#include "services/plot/dashboard/canvas_build.h"

#include <cmath>
#include <string_view>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/dashboard/html_util.h"
#include "services/plot/dashboard/render.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/html/plot_box_kit.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::dashboard {

namespace {

#include "services/plot/dashboard/scripts/canvas_editor_js.inc"
#include "services/plot/dashboard/scripts/canvas_group_js.inc"

constexpr std::string_view SVG_NS = "http://www.w3.org/2000/svg";

constexpr std::string_view PULSE_CSS =
    "@keyframes tw-sat-pulse{0%,100%{filter:none;transform:scale(1)}50%{filter:drop-shadow(0 0 14px "
    "rgba(99,102,241,0.5));transform:scale(1.04)}}\n";

// The page's own rules for its window (no margin, no scrolling, the picture
// centred) hold only where the canvas is the page itself: embedded in another
// page (an app's component, a notebook cell) the canvas leaves that page's
// layout and scrolling as they are.
constexpr std::string_view ALONE_SELECTOR =
    ":root:has(>body>#tw-canvas-root,>body>.tw-cv-tips>#tw-canvas-root),"
    "body:has(>#tw-canvas-root,>.tw-cv-tips>#tw-canvas-root)";

// Alone, the picture is scaled about its middle to fit the window. Embedded,
// it is scaled from its top left corner to the width its host gives it, and
// takes up only its scaled size there, so the host lays it out whole and
// scrolls to its bottom; its size is written on the picture itself, which the
// host may share with another canvas. The script finds its own picture: a page
// may hold more than one.
constexpr std::string_view FIT_SCRIPT_TAIL =
    ",me=document.currentScript,p=me&&me.previousElementSibling,"
    "root=p&&(p.id==='tw-canvas-root'?p:p.querySelector('#tw-canvas-root'))||"
    "document.getElementById('tw-canvas-root'),host=root.parentNode;"
    "if(host.classList.contains('tw-cv-tips'))host=host.parentNode;"
    "var alone=host===document.body,st=root.style;function fit(){if(alone){var "
    "vw=window.innerWidth||document.documentElement.clientWidth||W;var "
    "vh=window.innerHeight||document.documentElement.clientHeight||H;var "
    "s=Math.min(vw/W,vh/H,1);if(!isFinite(s)||s<=0)s=1;st.transform='scale('+s+')';return;}"
    "st.width=W+'px';st.height=H+'px';st.transform='none';st.margin='0';var cs=getComputedStyle(host),"
    "aw=host.clientWidth-(parseFloat(cs.paddingLeft)||0)-(parseFloat(cs.paddingRight)||0),s=Math.min(aw/W,1);"
    "if(!isFinite(s)||s<=0)s=1;st.transformOrigin='0 0';st.transform='scale('+s+')';"
    "st.marginRight=(W*s-W)+'px';st.marginBottom=(H*s-H)+'px';}fit();window."
    "addEventListener('resize',fit,{passive:true});})();</script>";

// The comparison alone would let infinity through, which is why the finite test is there.
bool usable(double v) { return std::isfinite(v) && v > 0.0; }

// Whether the page needs the group script: a group on a chart, text, line,
// circle or rectangle (groups on other kinds alone do not count).
bool has_hover_groups(const Canvas& canvas) {
    for (const El& el : canvas.elements) {
        // Stays null for kinds not asked about. A picture with a group still gets its group
        // attribute from open_block, but does not by itself bring in the script.
        const std::string* group = nullptr;
        if (auto* e = el.as<El::Chart>()) group = &e->group;
        else if (auto* e = el.as<El::Text>()) group = &e->group;
        else if (auto* e = el.as<El::Line>()) group = &e->group;
        else if (auto* e = el.as<El::Circle>()) group = &e->group;
        else if (auto* e = el.as<El::Rect>()) group = &e->group;
        if (group != nullptr && !group->empty()) return true;
    }
    return false;
}

void px(std::string& out, std::string_view name, double v) {
    out += name;
    out += ':';
    kit::put_fixed(out, v, 2);
    out += "px;";
}

void num_attr(std::string& out, std::string_view name, double v) {
    out += ' ';
    out += name;
    out += "=\"";
    kit::put_fixed(out, v, 2);
    out += '"';
}

// The opening line of a chart or picture block (without its line break).
template <class K>
void open_block(std::string& out, const K& e) {
    // The style attribute opened here stays open until the quote after the opacity, so any new CSS
    // property has to be added before that point.
    out += "<div style=\"position:absolute;";
    px(out, "left", e.x);
    px(out, "top", e.y);
    px(out, "width", e.w);
    px(out, "height", e.h);
    out += "overflow:hidden;";
    if (const std::string_view clip = html_util::clip_path_css(e.clip); !clip.empty()) {
        out += "clip-path:";
        out += clip;
        out += ";-webkit-clip-path:";
        out += clip;
        out += ';';
    }
    // Turns of at most 0.001 either way, and opacities from 0.9999 up, are left out, so a plain
    // block carries no transform or opacity. Either property would also create a stacking context
    // in the browser.
    if (std::fabs(e.rotation) > 0.001) {
        out += "transform:";
        tarn::common::put_rotate_style(out, e.rotation, tarn::common::TurnNumber::Fixed4);
        out += ";transform-origin:center;";
    }
    if (e.opacity < 0.9999) {
        out += "opacity:";
        kit::put_fixed(out, e.opacity, 4);
        out += ';';
    }
    out += '"';
    if (!e.group.empty()) {
        out += " data-tw-grp=\"";
        kit::escape_xml(out, e.group);
        out += '"';
    }
    // The name attribute is what a named custom_css rule in build selects on. The data values
    // repeat the block's box as placed, before any rotation.
    if (!e.name.empty()) {
        out += " data-tw-name=\"";
        kit::escape_xml(out, e.name);
        out += '"';
        num_attr(out, "data-tw-x", e.x);
        num_attr(out, "data-tw-y", e.y);
        num_attr(out, "data-tw-w", e.w);
        num_attr(out, "data-tw-h", e.h);
    }
    out += ">\n";
}

// The picture is stretched to the block's width and height without keeping its proportions, unlike
// a chart, which is scaled evenly.
void image_block(std::string& out, const El::Image& e) {
    open_block(out, e);
    out += "<img src=\"";
    kit::escape_xml(out, e.src);
    out += "\" style=\"width:100%;height:100%;display:block;object-fit:fill;\" draggable=\"false\"/>\n</div>\n";
}

void chart_block(std::string& out, const El::Chart& e) {
    // The frame keeps the chart's native size and is shrunk or enlarged by a transform, so the
    // page inside lays itself out as it would alone. Without a usable native size, the block's own
    // size is taken.
    const double fw = usable(e.native_w) ? e.native_w : e.w;
    const double fh = usable(e.native_h) ? e.native_h : e.h;
    // Divisors for the scale: at least 1 when neither the native size nor the block's size is
    // usable, so a zero-sized block does not divide by zero.
    const double bw = usable(fw) ? fw : (e.w > 1.0 ? e.w : 1.0);
    const double bh = usable(fh) ? fh : (e.h > 1.0 ? e.h : 1.0);
    // The smaller ratio fits the chart whole. A native 800 by 400 chart in a 400 by 300 block has
    // ratios 0.5 and 0.75, so the scale is 0.5, the drawn size is 400 by 200, and the offsets are
    // 0 and 50.
    const double s0 = std::fmin(e.w / bw, e.h / bh);
    const double s = usable(s0) ? s0 : 1.0;
    const double ox = (e.w - bw * s) * 0.5;
    const double oy = (e.h - bh * s) * 0.5;
    open_block(out, e);
    out += "<iframe scrolling=\"no\" allowtransparency=\"true\" style=\"position:absolute;";
    // The offsets are in block units and the size in native units. This works because the
    // transform scales about the frame's top left corner and leaves its position alone.
    px(out, "left", ox);
    px(out, "top", oy);
    px(out, "width", fw);
    px(out, "height", fh);
    out += "border:none;background:transparent;display:block;overflow:hidden;transform:scale(";
    kit::put_fixed(out, s, 8);
    out += ");transform-origin:top left;\" srcdoc=\"";
    kit::html_attr_esc(out, e.html);  // a srcdoc attribute: & < > and " as entities
    out += "\"></iframe>\n</div>\n";
}

// One layer's definitions and drawing.
struct LayerText {
    std::string defs;
    std::string body;
};

// Leaves the defs element open: the caller appends the definitions and closes it before writing
// the body. Pointer events are off on the SVG so that the front layer, which covers the whole
// canvas, does not keep the mouse from the charts below.
void svg_open(std::string& out, std::string_view z, const Canvas& c) {
    out += "<svg class=\"tw-cv\" style=\"z-index:";
    out += z;
    out += ";pointer-events:none\" width=\"";
    kit::put_uint(out, c.width);
    out += "\" height=\"";
    kit::put_uint(out, c.height);
    out += "\" xmlns=\"";
    out += SVG_NS;
    out += "\">\n<defs>";
}

}  // namespace

std::string build(const Canvas& c) {
    const std::uint64_t page_id = hover::next_chart_id();
    // These two flags are used at several places below, and their parts belong together: the tips
    // wrapper opened before the canvas must be closed after it under the same condition.
    const bool tips = !c.tips.empty();
    const bool groups = has_hover_groups(c);
    const std::string background = kit::css_safe(c.background);

    LayerText back, front;
    std::string frames;
    // An estimate to avoid regrowth while large chart pages are copied: the HTML, a quarter more
    // for escaped characters, and 600 bytes of markup per chart. A low guess costs a reallocation,
    // not correctness.
    std::size_t frame_bytes = 0;
    for (const El& el : c.elements)
        if (const El::Chart* chart = el.as<El::Chart>()) frame_bytes += chart->html.size() + chart->html.size() / 4 + 600;
    frames.reserve(frame_bytes);
    back.body.reserve(c.elements.size() * 120);
    front.body.reserve(c.elements.size() * 120);
    for (const El& el : c.elements) {
        if (const El::Chart* chart = el.as<El::Chart>()) {
            chart_block(frames, *chart);
        } else if (const El::Image* image = el.as<El::Image>()) {
            image_block(frames, *image);
        } else if (el.as<El::GradDef>()) {
            // The two definition kinds have fixed destinations, this one the back SVG and the
            // radial one the front, and do not go through the layer choice below.
            render::render_el(el, back.defs, back.body);
        } else if (el.as<El::RadialGradDef>()) {
            render::render_el(el, front.defs, front.body);
        } else {
            // Element kinds with no layer member compile to the front layer, so a new kind lands
            // there unless it declares one.
            const Layer layer = std::visit(
                [](const auto& e) {
                    if constexpr (requires { e.layer; }) return e.layer;
                    else return Layer::Fg;
                },
                el.v);
            LayerText& dest = layer == Layer::Bg ? back : front;
            render::render_el(el, dest.defs, dest.body);
        }
    }

    std::string page;
    page.reserve(frames.size() + back.body.size() + front.body.size() + back.defs.size() + front.defs.size() +
                 (tips ? 32768 : 0) + 8192);
    page += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<style>\n"
            "*{box-sizing:border-box}\n";
    page += ALONE_SELECTOR;
    page += "{margin:0;padding:0;overflow:hidden;background:";
    page += background;
    page += ";width:100%;height:100%;display:flex;align-items:center;justify-content:center}\n"
            "#tw-canvas-root{position:relative;width:";
    kit::put_uint(page, c.width);
    page += "px;height:";
    kit::put_uint(page, c.height);
    page += "px;flex-shrink:0;overflow:hidden;background:";
    page += background;
    page += ";transform-origin:center}\n.tw-cv{position:absolute;top:0;left:0}\n";
    if (groups) page += PULSE_CSS;
    if (tips) page += hover::TOOLTIP_STYLE;
    // Comes after the built-in rules so that it wins at equal specificity. A named entry is
    // wrapped in a selector: name "kpi" with "color:red" becomes [data-tw-name="kpi"]{color:red}.
    // An unnamed entry is written as it stands and must bring its own selectors. Inline styles
    // from open_block still win over a plain rule.
    for (const auto& [name, css] : c.custom_css) {
        if (!name.empty()) {
            page += "[data-tw-name=\"";
            page += kit::css_safe(name);
            page += "\"]{";
            page += css;
            page += "}\n";
        } else {
            page += css;
            page += '\n';
        }
    }
    page += "</style>\n</head>\n<body>\n";
    if (tips) {
        // The wrapper's id carries the page id that is later given to the hover script. With
        // display:contents it makes no box of its own, so the canvas is still laid out as a direct
        // child of the body.
        page += "<div id=\"twp";
        kit::put_uint(page, page_id);
        page += "\" class=\"tw-cv-tips\" style=\"display:contents\">";
    }
    page += "<div id=\"tw-canvas-root\">\n";
    svg_open(page, "0", c);
    page += back.defs;
    page += "</defs>\n";
    page += back.body;
    page += "</svg>\n";
    // Blocks have no z-index, so they are painted over the back SVG only because they follow it
    // here. The front SVG stays above them through its 9999.
    page += frames;
    svg_open(page, "9999", c);
    page += front.defs;
    page += "</defs>\n";
    page += front.body;
    page += "</svg>\n</div>\n";
    if (tips) page += "</div>";
    // This statement is completed by FIT_SCRIPT_TAIL, which starts with a comma and continues the
    // list of variables. The script finds its canvas as the element just before it, so nothing may
    // be put between the closing tags above and this script.
    page += "<script>(function(){var W=";
    kit::put_uint(page, c.width);
    page += ",H=";
    kit::put_uint(page, c.height);
    page += FIT_SCRIPT_TAIL;
    page += '\n';
    // Placed after the canvas markup, so the elements are already in the document when the script
    // runs.
    if (groups) {
        page += "<script>";
        page += CANVAS_GROUP_JS;
        page += "</script>\n";
    }
    if (tips) {
        // The page script reads the plot box by the kit's section.
        page += hover::plot_box_kit().text;
        hover::put_hover_script(page, page_id, hover::slots_to_json(c.tips));
        page += '\n';
    }
    // Custom scripts run last and in the order given, after the canvas and the built-in scripts.
    // Each has its own script element, so an exception in one does not stop the next.
    for (const std::string& js : c.custom_js) {
        page += "<script>";
        page += js;
        page += "</script>\n";
    }
    page += "</body>\n</html>";
    return page;
}

// Works on the finished text of build, so the editor needs no case of its own there and the page
// is otherwise the one build makes.
std::string dev(const Canvas& canvas) {
    std::string fragment = "<script>";
    fragment += CANVAS_EDITOR_JS;
    fragment += "</script></body>";
    return hover::inject_before_body(build(canvas), fragment);
}

}  // namespace tarn::dashboard
