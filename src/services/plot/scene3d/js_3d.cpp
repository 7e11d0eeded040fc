/*
 * Assembles the whole page as one string: a head with the style and the tick script, a container
 * holding canvas, overlay box and export button, then one script. That script declares the data
 * and texts as variables, adds the caller's `extra`, and ends with the viewer, which needs those
 * declarations before it. The container id ties the parts together: canvas, box and button use it
 * with the suffixes c, t and x. Calls share the page counter and the tick script, which is built
 * once.
 */
#include "services/plot/scene3d/js_3d.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "services/plot/html/picture_ink.h"
#include "services/plot/scene3d/scene.h"
#include "services/plot/statistical/common/number_list.h"

namespace tarn::js_3d {

std::atomic<std::uint32_t> ID3D{0};

namespace {

// The viewer, embedded from viewer.js when the library is built.
#include "services/plot/scene3d/viewer_js.inc"
#include "services/plot/html/scripts/kit/ticks_js.inc"

// The viewer writes its tick texts by the kit's rule for value axes, the one
// section it imports: the page's head holds it, so it runs before the viewer
// and a method that brings the section finds it there.
static_assert(VIEWER_JS_KIT == "ticks", "the 3D page's head holds the kit sections the viewer imports");
// Built on the first call and kept for the life of the process; initialisation of a local static
// is thread-safe, so concurrent first pages build it once.
const std::string& ticks_section() {
    static const std::string script = hover::kit_section_script(KIT_TICKS_JS);
    return script;
}

// Breaks off inside the `.c3w` rule, right after `background:`, so that the page's colour can
// follow; PAGE_STYLE_REST starts with the brace that closes the rule. The three pieces must stay
// adjacent and in this order.
constexpr std::string_view PAGE_HEAD =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
    "body{margin:0;background:transparent;display:flex;justify-content:center;padding:16px 0}"
    ".c3w{position:relative;display:inline-block;user-select:none;cursor:grab;border-radius:12px;overflow:hidden;"
    "background:";
constexpr std::string_view PAGE_STYLE_REST =
    "}.c3w:active{cursor:grabbing}"
    ".c3x{position:absolute;top:8px;right:8px;z-index:101;width:28px;height:28px;border-radius:8px;border:none;"
    "cursor:pointer;display:none;align-items:center;justify-content:center;background:rgba(15,23,42,.55);"
    "color:#cbd5e1;opacity:.45;transition:opacity .15s,background .15s;font-size:14px}"
    ".c3x.v{display:flex}"
    ".c3x:hover{opacity:1;background:rgba(15,23,42,.85);color:#f1f5f9}"
    ".c3t{position:absolute;z-index:99;pointer-events:none;opacity:0;transition:opacity .15s,transform .15s;"
    "transform:translateY(4px) scale(.97);background:rgba(11,14,24,.92);color:#f1f5f9;"
    "-webkit-backdrop-filter:blur(8px);backdrop-filter:blur(8px);"
    "font:12px -apple-system,BlinkMacSystemFont,'Segoe UI',Roboto,sans-serif;border-radius:10px;padding:10px 14px;"
    "min-width:140px;box-shadow:0 8px 24px rgba(0,0,0,.5),0 0 0 1px rgba(255,255,255,.08)}"
    ".c3t.v{opacity:1;transform:translateY(0) scale(1)}"
    ".c3t.p{pointer-events:auto;cursor:default}"
    ".c3t b{font-size:13px;display:block;margin-bottom:6px;color:#e2e8f0}"
    ".c3t span{color:#64748b;margin-right:6px;font-size:11px}"
    ".c3t .tv{color:#f8fafc;font-weight:600}"
    "</style>";

constexpr std::string_view PALETTE =
    "var PAL=['#636efa','#ef553b','#00cc96','#ab63fa','#ffa15a','#19d3f3','#ff6692','#b6e880','#ff97ff','#fecb52'];";

// Caller text reaches the script through here. Since `js_esc` also escapes `<`, a label containing
// a closing script tag cannot end the element early.
void put_quoted(std::string& out, std::string_view s) {
    out += '\'';
    js_esc(out, s);
    out += '\'';
}

}  // namespace

std::string_view viewer_script() { return VIEWER_JS; }

std::string render_3d_html_impl(std::uint8_t kind, std::string_view title, std::span<const double> x,
                                std::span<const double> y, std::span<const double> z, std::string_view x_title,
                                std::string_view y_title, std::string_view z_title, std::span<const double> categories,
                                std::span<const std::string> category_labels, std::int32_t width, std::int32_t height,
                                const std::optional<std::string>& background, std::string_view scene,
                                std::string_view extra) {
    // Surplus coordinates are ignored: lengths 5, 5 and 3 give 3 points, and the lists below are
    // cut to that length.
    const std::size_t n = std::min({x.size(), y.size(), z.size()});
    if (n == 0) return {};

    std::string cid = "c3d";
    // Relaxed order is enough, because the number only has to be unique and publishes no other
    // data. The first page gets "c3d0".
    kit::put_uint(cid, ID3D.fetch_add(1, std::memory_order_relaxed));

    std::string_view bg = "transparent";
    if (background && *background != "none" && *background != "transparent") bg = *background;
    // Resolved to one of five fixed keys, so "skyline" becomes "tower" and an unknown name
    // "default"; that is why SCENE can be written below without escaping.
    const std::string_view scene_name = scene3d::Scene3DVariant::from_str(scene).name();

    std::string out;
    out.reserve(n * 40 + 24000 + VIEWER_JS.size() + extra.size());
    out += PAGE_HEAD;
    // A colour stays as it is; only what could end the rule or the style
    // element is escaped.
    out += kit::css_safe(bg);
    out += PAGE_STYLE_REST;
    out += ticks_section();
    out += "</head><body>";

    out += "<div id=\"";
    out += cid;
    out += "\" class=\"c3w\" style=\"width:";
    kit::put_int(out, width);
    // With the width capped at 100%, the ratio lets the height shrink along: 900 by 560 shown 450
    // wide is 280 high.
    out += "px;max-width:100%;aspect-ratio:";
    kit::put_int(out, width);
    out += '/';
    kit::put_int(out, height);
    out += "\"><canvas id=\"";
    out += cid;
    out += "c\" role=\"img\" aria-label=\"";
    if (title.empty()) out += "3D chart";
    else kit::escape_xml(out, title);
    out += '"';
    // The view is drawn by its script, with no plot box for the layout methods.
    kit::put_layout(out, kit::LAYOUT_NONE);
    out += " style=\"width:100%;height:100%\"></canvas><div id=\"";
    out += cid;
    out += "t\" class=\"c3t\"></div><button id=\"";
    out += cid;
    out += "x\" class=\"c3x\" title=\"Export PNG\">&#10515;</button></div>";

    // The function wrapper keeps W, X, PAL and the other variables local, so several such scripts
    // in one document do not overwrite each other.
    out += "<script>(function(){var W=";
    kit::put_int(out, width);
    out += ",H=";
    kit::put_int(out, height);
    out += ",cid='";
    out += cid;
    out += "',M=";
    kit::put_uint(out, kind);
    out += ",BG=";
    put_quoted(out, bg);
    out += ",SCENE='";
    out += scene_name;
    out += "',CMAP='jet';var X=[";
    common::put_coordinate_list(out, x.first(n));
    out += "],Y=[";
    common::put_coordinate_list(out, y.first(n));
    out += "],Z=[";
    common::put_coordinate_list(out, z.first(n));
    out += "],C=[";
    // All or nothing: with fewer values than points C stays an empty list, never a partial one.
    if (categories.size() >= n) {
        for (std::size_t i = 0; i < n; ++i) {
            if (i) out += ',';
            // Halves round away from zero, so 2.5 is written as 3.
            kit::put_int(out, kit::sat_i32(std::round(categories[i])));
        }
    }
    out += "];";
    out += PALETTE;
    out += "var CL=[";
    for (std::size_t i = 0; i < category_labels.size(); ++i) {
        if (i) out += ',';
        put_quoted(out, category_labels[i]);
    }
    out += "];var xl=";
    put_quoted(out, x_title);
    out += ",yl=";
    put_quoted(out, y_title);
    out += ",zl=";
    put_quoted(out, z_title);
    out += ",ttl=";
    put_quoted(out, title);
    out += ';';
    // Must be complete statements, since the viewer follows directly. The 3D bar chart passes its
    // block lists here, starting with `var BN=` and ending in a semicolon.
    out += extra;
    out += VIEWER_JS;
    out += "})();</script></body></html>";
    return out;
}

}  // namespace tarn::js_3d
