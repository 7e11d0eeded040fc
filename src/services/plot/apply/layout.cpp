#include "services/plot/apply/layout.h"

#include <utility>

#include "kit/numfmt.h"
#include "services/plot/apply/page_text.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/methods/format.h"

namespace tarn::apply {

namespace {

std::string angle_rule(std::string_view cls, std::int32_t angle) {
    return "." + std::string(cls) + "{transform-box:fill-box;transform-origin:center;transform:rotate(" +
           std::to_string(angle) + "deg)}";
}

// Bars of a horizontal chart share one left edge; bars of a vertical chart
// stand side by side. (A short first bar of a vertical chart is wider than it
// is tall, so its shape alone tells nothing; it decides only for one bar.)
constexpr std::string_view BAR_GAP_SCRIPT =
    "(function(){if(window.__twbg__)return;window.__twbg__=1;var gap=window.__tw_bar_gap__;if(gap==null)return;"
    "var svg=document.querySelector('svg');if(!svg)return;"
    "var r=(svg.getAttribute('data-tw')||'').split(',').map(Number);"
    "var pL=r[0]||50,pT=r[1]||36,pW=r[2]||700,pH=r[3]||360;"
    "var bars=svg.querySelectorAll('rect[data-idx][data-v]');var n=bars.length;if(!n)return;"
    "var x0=bars[0].getAttribute('x'),hz=n>1?Array.prototype.every.call(bars,function(b){"
    "return b.getAttribute('x')===x0;}):Number(bars[0].getAttribute('width'))>Number(bars[0].getAttribute('height'));"
    "var maxV=0;"
    "bars.forEach(function(b){var v=parseFloat(b.getAttribute('data-v'))||0;if(v>maxV)maxV=v;});if(maxV<=0)return;"
    "var ticks=svg.querySelectorAll('.tw-xt');bars.forEach(function(b,i){var v=parseFloat(b.getAttribute('data-v'))"
    "||0;if(hz){var slot=pH/n,bh=slot*(1-gap);b.setAttribute('y',pT+i*slot+(slot-bh)/2);b.setAttribute('height',bh);"
    "b.setAttribute('x',pL);b.setAttribute('width',Math.max(1,v/maxV*pW));"
    "if(i<ticks.length)ticks[i].setAttribute('y',pT+i*slot+slot/2+4);}"
    "else{var slot2=pW/n,bw=slot2*(1-gap);b.setAttribute('x',pL+i*slot2+(slot2-bw)/2);"
    "b.setAttribute('width',Math.max(1,bw));var h=v/maxV*pH;b.setAttribute('y',pT+pH-h);b.setAttribute('height',h);"
    "if(i<ticks.length)ticks[i].setAttribute('x',pL+i*slot2+slot2/2);}});})()";

constexpr std::string_view MARGIN_SCRIPT =
    "(function(){if(window.__twmg__)return;window.__twmg__=1;var m=Number(window.__tw_margin_px__)||0;if(m<=0)return;"
    "var svg=document.querySelector('svg');if(!svg)return;var tw=svg.getAttribute('data-tw');if(!tw)return;"
    "var r=tw.split(',').map(Number);var pL=r[0],pT=r[1],pW=r[2],pH=r[3];if(2*m>=pW||2*m>=pH)return;"
    "var nL=pL+m,nT=pT+m,nW=pW-2*m,nH=pH-2*m,sx=nW/pW,sy=nH/pH;"
    "function X(x){return nL+(x-pL)*sx;}function Y(y){return nT+(y-pT)*sy;}"
    "function num(el,a){return parseFloat(el.getAttribute(a))||0;}"
    "svg.querySelectorAll('[data-idx]').forEach(function(el){var t=el.tagName.toLowerCase();"
    "if(t==='rect'){el.setAttribute('x',X(num(el,'x')));el.setAttribute('y',Y(num(el,'y')));"
    "el.setAttribute('width',num(el,'width')*sx);el.setAttribute('height',num(el,'height')*sy);}"
    "else if(t==='circle'){el.setAttribute('cx',X(num(el,'cx')));el.setAttribute('cy',Y(num(el,'cy')));}"
    "else if(t==='line'){el.setAttribute('x1',X(num(el,'x1')));el.setAttribute('x2',X(num(el,'x2')));"
    "el.setAttribute('y1',Y(num(el,'y1')));el.setAttribute('y2',Y(num(el,'y2')));}});"
    "svg.querySelectorAll('.tw-xt').forEach(function(el){el.setAttribute('x',X(num(el,'x')));"
    "if(num(el,'y')>pT+pH-2)el.setAttribute('y',Y(pT+pH)+8);});"
    "svg.querySelectorAll('.tw-yt').forEach(function(el){el.setAttribute('y',Y(num(el,'y')));"
    "if(num(el,'x')<pL+2)el.setAttribute('x',X(pL)-6);});"
    "svg.querySelectorAll('.tw-gl').forEach(function(el){el.setAttribute('x1',X(num(el,'x1')));"
    "el.setAttribute('x2',X(num(el,'x2')));el.setAttribute('y1',Y(num(el,'y1')));el.setAttribute('y2',Y(num(el,'y2')));});"
    "svg.querySelectorAll('.tw-ax-x,.tw-ax-y').forEach(function(el){['x1','x2'].forEach(function(a){"
    "if(el.hasAttribute(a))el.setAttribute(a,X(num(el,a)));});['y1','y2'].forEach(function(a){"
    "if(el.hasAttribute(a))el.setAttribute(a,Y(num(el,a)));});});"
    "svg.setAttribute('data-tw',[nL,nT,nW,nH].join(','));})()";

}  // namespace

std::string apply_axis_label_angle(std::string page, std::optional<std::int32_t> x_angle,
                                   std::optional<std::int32_t> y_angle) {
    std::string rules;
    if (x_angle) rules += angle_rule("tw-xt", *x_angle);
    if (y_angle) rules += angle_rule("tw-yt", *y_angle);
    return hover::inject_style(std::move(page), rules);
}

std::string apply_rotate_labels(std::string page, std::int32_t angle) {
    return hover::inject_style(std::move(page), angle_rule("tw-xt", angle));
}

std::string apply_set_size(std::string page, std::optional<std::int32_t> width, std::optional<std::int32_t> height) {
    const std::size_t start = page.find("<svg");
    if (start == std::string::npos) return page;
    const std::size_t end = page.find('>', start);
    if (end == std::string::npos) return page;
    std::string tag = page.substr(start, end - start);
    if (width) tag = replace_attr(tag, "width", std::to_string(*width));
    if (height) tag = replace_attr(tag, "height", std::to_string(*height));
    page.replace(start, end - start, tag);
    return page;
}

std::string apply_set_margin(std::string page, std::int32_t px) {
    const std::string p = std::to_string(px);
    page = hover::inject_style(std::move(page), "body{padding:" + p + "px!important;box-sizing:border-box}" +
                                                    std::string(hover::WRAPPER_SELECTORS) + ",.c3w{margin:" + p +
                                                    "px!important}");
    double gap = static_cast<double>(px) / 80.0;
    if (gap < 0) gap = 0;
    if (gap > 0.7) gap = 0.7;
    std::string script = "<script>window.__tw_margin_px__=" + p + ";window.__tw_bar_gap__=";
    kit::put_fixed(script, gap, 4);
    script += ";";
    script += MARGIN_SCRIPT;
    script += ";";
    script += BAR_GAP_SCRIPT;
    script += ";</script></body>";
    return hover::inject_before_body(std::move(page), script);
}

std::string apply_set_padding(std::string page, std::int32_t px) {
    return hover::inject_style(std::move(page), std::string(hover::WRAPPER_SELECTORS) + ",.c3w{padding:" +
                                                    std::to_string(px) + "px!important;box-sizing:border-box}");
}

std::string apply_scale(std::string page, double factor) {
    return hover::inject_style(std::move(page), "svg{transform:scale(" + methods::num(factor) +
                                                                     ");transform-origin:top left}");
}

std::string apply_border_radius(std::string page, std::int32_t px) {
    return hover::inject_style(
        std::move(page),
        std::string(hover::WRAPPER_SELECTORS) + ",.c3w{border-radius:" + std::to_string(px) +
            "px!important;overflow:hidden}");
}

std::string apply_responsive(std::string page) {
    return hover::inject_style(std::move(page),
                                     "svg{width:100%!important;height:auto!important}");
}

std::string apply_bar_gap(std::string page, double ratio) {
    if (ratio < 0) ratio = 0;
    if (ratio > 0.95) ratio = 0.95;
    std::string script = "<script>window.__tw_bar_gap__=";
    kit::put_fixed(script, ratio, 4);
    script += ";";
    script += BAR_GAP_SCRIPT;
    script += "</script></body>";
    return hover::inject_before_body(std::move(page), script);
}

}  // namespace tarn::apply
