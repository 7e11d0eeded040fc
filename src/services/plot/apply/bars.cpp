#include "services/plot/apply/bars.h"

#include <utility>

#include "kit/json_string.h"
#include "kit/numfmt.h"
#include "kit/page_values.h"
#include "services/plot/apply/kit_sections.h"
#include "services/plot/apply/page_steps.h"
#include "services/plot/html/baked_scripts.h"
#include "services/plot/html/page.h"
#include "services/plot/html/page_edit.h"

namespace tarn::apply {

namespace {

// The kit's sections the scripts of bars here take: the plot box section's,
// whose twPlotBox, twPlotBoxOrUsual and twBarRule they read by hand (a script
// written here imports nothing).
constexpr std::string_view BARS_KIT = "box";

// A step is at least one pixel longer than the cut, so the cuts of a bar are
// bounded by its length: a tiny step (or one below the floating-point
// resolution of the bar's position) would add cuts without end.
constexpr std::string_view CUT_SCRIPT =
    "(function(){var cfg=window.__tw_cut_bars__;if(!cfg)return;var svg=document.querySelector('svg');if(!svg)return;"
    "var pH=window.__twKit__.twPlotBoxOrUsual(svg).h;"
    "var bars=svg.querySelectorAll(window.__twKit__.twBarRule('value'));if(!bars.length)return;"
    "var gh=cfg.gp>0?cfg.gp:2,step=Math.max(cfg.sp>0?cfg.sp:Math.max(6,pH/12),gh+1),col=cfg.c||'#ffffff';"
    "var NS='http://www.w3.org/2000/svg';var g=document.createElementNS(NS,'g');g.setAttribute('id','tw-cut-layer');"
    "function num(el,a){return parseFloat(el.getAttribute(a))||0;}"
    "bars.forEach(function(b){var x=num(b,'x'),y=num(b,'y'),w=num(b,'width'),h=num(b,'height');if(!(w>0))return;"
    "for(var p=y+step;p<y+h-1;p+=step){var c=document.createElementNS(NS,'rect');c.setAttribute('x',x);"
    "c.setAttribute('y',p);c.setAttribute('width',w);c.setAttribute('height',gh);c.setAttribute('fill',col);"
    "c.setAttribute('pointer-events','none');g.appendChild(c);}});svg.appendChild(g);})();";

constexpr std::string_view STRIPE_SCRIPT =
    "(function(){var svg=document.querySelector('svg');if(!svg)return;"
    "var bars=svg.querySelectorAll(window.__twKit__.twBarRule('mark'));if(!bars.length)return;"
    "var xt=svg.querySelectorAll('.tw-xt'),yt=svg.querySelectorAll('.tw-yt');var n=bars.length;"
    "var catX=Math.abs(xt.length-n)<=Math.abs(yt.length-n);var ticks=catX?yt:xt;if(ticks.length<2)return;"
    "var pos=[];ticks.forEach(function(t){var v=parseFloat(t.getAttribute(catX?'y':'x'));if(isFinite(v))pos.push(v);});"
    "pos.sort(function(a,b){return a-b;});if(pos.length<2)return;"
    "var box=window.__twKit__.twPlotBox(svg)||{l:36,t:36,w:400,h:300},L=box.l,T=box.t,W=box.w,H=box.h;"
    "var NS='http://www.w3.org/2000/svg';for(var i=1;i<pos.length-1;i++){var s=document.createElementNS(NS,'rect');"
    "s.setAttribute('fill','#ffffff');s.setAttribute('pointer-events','none');"
    "if(catX){s.setAttribute('x',L);s.setAttribute('y',pos[i]-1);s.setAttribute('width',W);s.setAttribute('height',2);}"
    "else{s.setAttribute('x',pos[i]-1);s.setAttribute('y',T);s.setAttribute('width',2);s.setAttribute('height',H);}"
    "svg.appendChild(s);}})();";

}  // namespace

std::string apply_cut_bars(std::string page, std::optional<double> step, std::int32_t gap,
                           std::optional<std::string_view> color) {
    const double s = step && *step > 0 ? *step : 0.0;
    const std::int32_t g = gap >= 1 ? gap : 1;
    std::string script = "<script>window.__tw_cut_bars__={sp:" + kit::num(s) + ",gp:" + std::to_string(g) + ",c:";
    kit::put_json_str(script, color.value_or("#ffffff"));
    script += "};";
    script += CUT_SCRIPT;
    script += "</script>";
    return put_with_kit(std::move(page), kit_of_imports(BARS_KIT), script);
}

std::string apply_segment_bars(std::string page) {
    if (page.find("</body>") == std::string::npos) return page;
    static const std::string script = "<script>" + std::string(STRIPE_SCRIPT) + "</script>";
    return put_with_kit(std::move(page), kit_of_imports(BARS_KIT), script);
}

// The page-wide rounding script: a radius the browser cannot use (negative,
// not a length) leaves the bars as drawn.
std::string apply_corner_radius_bars(std::string page, std::string_view radius) {
    std::string script = "<script>" + html::corner_radius_assignment(radius);
    script += html::BAR_ROUNDING_SCRIPT;
    script += "</script>";
    static const unsigned sections = kit_of_imports(BARS_KIT);
    return put_with_kit(std::move(page), sections, script);
}

namespace {

constexpr std::string_view CAMERA = "var yaw=";
constexpr std::string_view ZOOM = ",zoom=";

// The camera statement of a 3D page turned to `mode`, up to its zoom.
std::string camera_for(std::string_view mode) {
    if (mode.size() >= 3) {
        const std::string_view p = mode.substr(0, 3);
        if (p == "fr_" || p == "en_" || p == "fr-" || p == "en-") mode.remove_prefix(3);
    }
    double yaw = 0.785, pitch = 0.6;
    if (mode == "horizontal" || mode == "side" || mode == "h") pitch = 0.08;
    else if (mode == "vertical" || mode == "top" || mode == "bird" || mode == "v") pitch = 1.48;
    else if (mode == "front" || mode == "flat") yaw = 0.05, pitch = 0.18;
    std::string camera(CAMERA);
    kit::put_fixed(camera, yaw, 4);
    camera += ",pitch=";
    kit::put_fixed(camera, pitch, 4);
    return camera;
}

}  // namespace

// On a page that records, the camera statement is rewritten where it stands
// when no step's text lies in it.
html::Page apply_orient3d(html::Page page, std::string_view mode) {
    if (page.records()) {
        bool fits = false;
        const std::size_t at = page.find_built(CAMERA, fits);
        if (fits) {
            if (at == std::string::npos) return page;
            const std::size_t zoom = page.built().find(ZOOM, at);
            if (zoom != std::string::npos && page.untouched(at, zoom + ZOOM.size()) &&
                page.replace_built(at, zoom - at, camera_for(mode)))
                return page;
        }
    }
    page.edit([mode](std::string text) { return apply_orient3d(std::move(text), mode); });
    return page;
}

std::string apply_orient3d(std::string page, std::string_view mode) {
    const std::size_t at = page.find(CAMERA);
    if (at == std::string::npos) return page;
    const std::size_t zoom = page.find(ZOOM, at);
    if (zoom == std::string::npos) return page;
    page.replace(at, zoom - at, camera_for(mode));
    return page;
}

}  // namespace tarn::apply
