#include "services/plot/apply/axes.h"

#include <utility>

#include "kit/json_string.h"
#include "services/plot/html/page.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/methods/format.h"

namespace tarn::apply {

namespace {

#include "services/plot/apply/scripts/category_labels_js.inc"
#include "services/plot/apply/scripts/legend_js.inc"

constexpr std::string_view BLOCKS[] = {
    ".tw-ax-x,.tw-xt,.tw-xl{display:none}",
    ".tw-ax-y,.tw-yt,.tw-yl{display:none}",
    ".tw-ax-x,.tw-ax-y,.tw-xt,.tw-yt,.tw-xl,.tw-yl{display:none}",
    ".tw-ax-x,.tw-ax-y{display:none!important}",
    ".tw-gl{display:block!important;opacity:1!important}",
    ".tw-gl{display:none!important}",
    "line.tw-gl{stroke-dasharray:4 4!important;stroke-opacity:.4!important}",
    "g[data-legend]{display:none!important}",
    "g[data-legend]{display:block!important;visibility:visible!important}",
};

constexpr std::string_view LOG_SCRIPT =
    "<script>(function(){if(window.__twlg__)return;window.__twlg__=1;var svg=document.querySelector('svg');if(!svg)"
    "return;var r=(svg.getAttribute('data-tw')||'').split(',').map(Number);var pT=r[1]||36,pH=r[3]||360;"
    "var bars=svg.querySelectorAll('rect[data-idx][data-v],rect[data-idx][data-y]');if(!bars.length)return;"
    "var vals=[];bars.forEach(function(b){var s=b.getAttribute('data-v');if(s==null||s==='')s=b.getAttribute('data-y');"
    "vals.push(parseFloat(s)||0);});var minV=Infinity,maxV=0;vals.forEach(function(v){if(v>0&&v<minV)minV=v;"
    "if(v>maxV)maxV=v;});if(!isFinite(minV)||maxV<=0||minV>=maxV)return;"
    "var lmin=Math.log10(minV),lmax=Math.log10(maxV),lr=(lmax-lmin)||1;bars.forEach(function(b,i){"
    "var v=vals[i];var lv=v>0?Math.log10(v):lmin;var f=(lv-lmin)/lr;var hh=Math.max(1,f*pH);"
    "b.setAttribute('height',hh);b.setAttribute('y',pT+pH-hh);});var yt=svg.querySelectorAll('.tw-yt'),"
    "nT=yt.length;yt.forEach(function(t,j){var f=nT>1?j/(nT-1):0;var v=Math.pow(10,lmin+f*lr);"
    "t.setAttribute('y',pT+pH-f*pH+4);t.textContent=v>=1000?String(Math.round(v)):v.toPrecision(2);});})();"
    "</script></body>";

constexpr std::string_view NICE_SCRIPT =
    ";var ts=Array.prototype.slice.call(document.querySelectorAll('.tw-xt'));if(ts.length<2)return;"
    "ts.sort(function(a,b){return parseFloat(a.getAttribute('x'))-parseFloat(b.getAttribute('x'));});"
    "function rd(t){var s=t.textContent.trim();var v=parseFloat(s);return s.indexOf('k')>=0?v*1000:v;}"
    "function wr(v){if(v===0)return '0';if(v>=10000)return Math.round(v/1000)+'k';return String(Math.round(v));}"
    "if(step!==null){ts.forEach(function(t,i){t.textContent=wr(i*step);});return;}"
    "var maxV=rd(ts[ts.length-1]);if(!(maxV>0))return;var raw=maxV/(ts.length-1);"
    "var mag=Math.pow(10,Math.floor(Math.log10(raw)));var nice=Math.round(raw/mag)*mag||mag;"
    "ts.forEach(function(t){t.textContent=wr(Math.round(rd(t)/nice)*nice);});})();</script></body>";

// Bars that already lie down stay as they are: those that share one left edge
// (twHorizontal, as the legend reads them), and those of one thickness that
// differ in length, which is how bars lie on both sides of a middle line
// (diverging bars, population pyramids) without a common left edge.
constexpr std::string_view FLIP_SCRIPT =
    "var svg=document.querySelector('svg');if(!svg)"
    "return;var tw=svg.getAttribute('data-tw');if(!tw)return;var r=tw.split(',').map(Number);"
    "var pL=r[0],pT=r[1],pW=r[2],pH=r[3];var bars=svg.querySelectorAll('rect[data-idx][data-v]');"
    "var bl=Array.prototype.slice.call(bars);if(twHorizontal(bl))return;"
    "if(bl.length>1){var h0=twNum(bl[0],'height'),w0=twNum(bl[0],'width');"
    "if(bl.every(function(b){return Math.abs(twNum(b,'height')-h0)<=0.5;})&&"
    "bl.some(function(b){return Math.abs(twNum(b,'width')-w0)>0.5;}))return;}"
    "if(!bars.length){var rs=svg.querySelectorAll('rect[data-idx]');if(!rs.length)return;var k=pH/pW;"
    "rs.forEach(function(e){var x=parseFloat(e.getAttribute('x')),y=parseFloat(e.getAttribute('y')),"
    "w=parseFloat(e.getAttribute('width')),h=parseFloat(e.getAttribute('height'));"
    "if([x,y,w,h].some(function(v){return isNaN(v);}))return;var rx=x-pL,ry=y-pT;"
    "e.setAttribute('x',pL+ry);e.setAttribute('y',pT+rx*k);e.setAttribute('width',h);e.setAttribute('height',w*k);});"
    "svg.querySelectorAll('text').forEach(function(t){var x=parseFloat(t.getAttribute('x')),"
    "y=parseFloat(t.getAttribute('y'));if(isNaN(x)||isNaN(y))return;"
    "if(x<pL||x>pL+pW||y<pT||y>pT+pH)return;t.setAttribute('x',pL+(y-pT));t.setAttribute('y',pT+(x-pL)*k);});return;}"
    "var n=bars.length,vals=[],ymax=0,ymin=0;bars.forEach(function(b){var v=parseFloat(b.getAttribute('data-v'))||0;"
    "vals.push(v);if(v>ymax)ymax=v;if(v<ymin)ymin=v;});var rg=ymax-ymin;if(rg<1e-12)rg=1;"
    "var slot=pH/n,bh=Math.max(2,slot*0.7);bars.forEach(function(b,i){b.setAttribute('x',pL);"
    "b.setAttribute('y',pT+i*slot+(slot-bh)/2);b.setAttribute('width',Math.max(1,(vals[i]-ymin)/rg*pW));"
    "b.setAttribute('height',bh);});var xt=svg.querySelectorAll('.tw-xt');"
    "for(var i=0;i<Math.min(n,xt.length);i++){xt[i].setAttribute('y',pT+i*slot+slot/2+4);"
    "xt[i].setAttribute('x',pL-8);xt[i].setAttribute('text-anchor','end');}"
    "var yt=svg.querySelectorAll('.tw-yt'),nT=yt.length;yt.forEach(function(t,j){var f=nT>1?j/(nT-1):0;"
    "var v=ymin+f*rg;t.setAttribute('x',pL+f*pW);t.setAttribute('y',pT+pH+16);t.setAttribute('text-anchor','middle');"
    "t.textContent=Math.abs(v)>=1000?String(Math.round(v)):v.toFixed(2);});"
    "var gl=svg.querySelectorAll('.tw-gl'),G=gl.length;gl.forEach(function(l,g){var f=G===1?0.5:(g+1)/(G+1);"
    "l.setAttribute('x1',pL+f*pW);l.setAttribute('x2',pL+f*pW);l.setAttribute('y1',pT);l.setAttribute('y2',pT+pH);});"
    "})();</script></body>";

}  // namespace

template <class P>
P apply_axis_style_on(P page, AxisStyle which) {
    return hover::inject_style(std::move(page), BLOCKS[static_cast<int>(which)]);
}

std::string apply_axis_style(std::string page, AxisStyle which) { return apply_axis_style_on(std::move(page), which); }
html::Page apply_axis_style(html::Page page, AxisStyle which) { return apply_axis_style_on(std::move(page), which); }

std::string apply_grid_only(std::string page, bool horizontal) {
    page = apply_axis_style(std::move(page), AxisStyle::ShowGrid);
    const std::string_view a = horizontal ? "x1" : "y1";
    const std::string_view b = horizontal ? "x2" : "y2";
    std::string script =
        "<script>(function(){var svg=document.querySelector('svg');if(!svg)return;"
        "svg.querySelectorAll('line.tw-gl').forEach(function(l){l.style.setProperty('display',"
        "l.getAttribute('";
    script += a;
    script += "')===l.getAttribute('";
    script += b;
    script += "')?'none':'block','important');});})();</script></body>";
    return hover::inject_before_body(std::move(page), script);
}

template <class P>
P apply_legend_on(P page, std::string_view position) {
    if (position == "none") return apply_axis_style(std::move(page), AxisStyle::NoLegend);
    if (position != "top" && position != "bottom" && position != "left") position = "right";
    std::string script = "<script>window.__tw_legend_pos__=";
    kit::put_json_str(script, position);
    // The first legend script of a page is the one that acts.
    script += ";(function(){if(window.__twleg__)return;window.__twleg__=1;";
    script += CATEGORY_LABELS_JS;
    script += LEGEND_JS;
    script += "})();</script></body>";
    return hover::inject_before_body(std::move(page), script);
}

std::string apply_legend(std::string page, std::string_view position) {
    return apply_legend_on(std::move(page), position);
}
html::Page apply_legend(html::Page page, std::string_view position) {
    return apply_legend_on(std::move(page), position);
}

template <class P>
P apply_log_scale_on(P page) {
    return hover::inject_before_body(std::move(page), LOG_SCRIPT);
}

std::string apply_nice_x_axis(std::string page, std::optional<double> step) {
    std::string script = "<script>(function(){var step=" + (step ? methods::num(*step) : std::string("null"));
    script += NICE_SCRIPT;
    return hover::inject_before_body(std::move(page), script);
}

std::string apply_log_scale(std::string page) { return apply_log_scale_on(std::move(page)); }
html::Page apply_log_scale(html::Page page) { return apply_log_scale_on(std::move(page)); }

std::string apply_flip(std::string page) {
    std::string script = "<script>(function(){if(window.__twfl__)return;window.__twfl__=1;";
    script += CATEGORY_LABELS_JS;
    script += FLIP_SCRIPT;
    return hover::inject_before_body(std::move(page), script);
}

}  // namespace tarn::apply
