// Baked scripts that work on the data marks and tick labels: value labels,
// bar corner rounding and the axis-tick classifier every constructed chart
// carries.
#include "services/plot/html/baked_scripts.h"

namespace tarn::html {

namespace {
#include "services/plot/html/scripts/value_labels_js.inc"
}  // namespace

// The value labels the text methods send too (html/scripts/value_labels.js),
// without the line breaks that frame the embedded text.
const std::string_view VALUE_LABEL_SCRIPT = VALUE_LABELS_JS.substr(1, VALUE_LABELS_JS.size() - 2);

// A radius the browser cannot use as a length (a negative number, "abc", a
// percentage of nothing) leaves the bar with the corners it was drawn with,
// instead of an invalid attribute the browser reports on every bar.
const std::string_view BAR_ROUNDING_SCRIPT =
    R"JS((function(){var R=window.__tw_bar_r__;if(R===undefined||R===null||window.__twbr__)return;window.__twbr__=1;var pct=typeof R==='string'&&R.slice(-1)==='%';function usable(r){if(typeof r==='number')return isFinite(r)&&r>=0;return !(window.CSS&&CSS.supports)||CSS.supports('rx',String(r));}var els=document.querySelectorAll(window.__twKit__.twBarRule('mark'));for(var i=0;i<els.length;i++){var el=els[i],r=R;if(pct){var bb;try{bb=el.getBBox();}catch(_){continue;}r=Math.min(bb.width,bb.height)*parseFloat(R)/100;}if(!usable(r))continue;el.setAttribute('rx',r);el.setAttribute('ry',r);}})())JS";

const std::string_view AXIS_TICK_CLASSIFIER_SCRIPT =
    R"JS((function(){if(window.__twac__)return;window.__twac__=1;var K=window.__twKit__;var ss=document.querySelectorAll('svg[data-tw]');for(var k=0;k<ss.length;k++){var s=ss[k];var b=K.twPlotBox(s);if(!b)continue;var pL=b.l,pT=b.t,pW=b.w,pH=b.h;var bX=pT+pH,lX=pL;var ts=s.querySelectorAll('text');for(var i=0;i<ts.length;i++){var t=ts[i];if(t.hasAttribute('class')||t.hasAttribute('data-idx')||t.hasAttribute('data-series'))continue;var tx=parseFloat(t.getAttribute('x')),ty=parseFloat(t.getAttribute('y'));if(!isFinite(tx)||!isFinite(ty))continue;if(ty>=bX-2&&ty<=bX+30&&tx>=pL-5&&tx<=pL+pW+5)t.setAttribute('class','tw-xt');else if((ty>=pT-4&&ty<=pT+pH+4&&tx>=lX-80&&tx<=lX+2)||(t.getAttribute('text-anchor')==='end'&&tx<lX&&ty>=pT-2&&ty<=pT+pH+12))t.setAttribute('class','tw-yt');}}})())JS";

}  // namespace tarn::html
