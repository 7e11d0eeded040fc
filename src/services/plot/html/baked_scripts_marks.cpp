// Baked scripts that work on the data marks and tick labels: value labels,
// bar corner rounding and the axis-tick classifier every constructed chart
// carries.
#include "services/plot/html/baked_scripts.h"

namespace tarn::html {

// Formats: absent/true/empty: three decimals; ".{d}f", ".{d}%", ".{d}e",
// ".{d}g", ".{d}s" (K, M, B, T steps); anything else: the plain number.
const std::string_view VALUE_LABEL_SCRIPT =
    R"JS((function(){if(window.__twt__)return;window.__twt__=1;var C=window.__tw_text__||{};var pos=C.position||'auto';var ang=Number(C.angle)||0;var fs=Number(C.font_size)||11;var col=C.color||'#1f2937';var ff=C.font_family||'system-ui,Arial,sans-serif';var F=C.format;var um=Number(C.uniform_min)||0;var umode=C.uniform_mode||'';function fmt(v,f){if(f===undefined||f===null||f===true||f==='true'||f==='')return String(Math.round(v*1000)/1000);var m=/^\.(\d+)(.)$/.exec(String(f));if(!m)return String(v);var d=Math.min(parseInt(m[1],10),100);switch(m[2]){case 'f':return v.toFixed(d);case '%':return (v*100).toFixed(d)+'%';case 'e':return v.toExponential(d);case 'g':return v.toPrecision(Math.max(d,1));case 's':var a=Math.abs(v),k=0;while(a>=1000&&k<4){a/=1000;k++;}return (v<0?-a:a).toFixed(d)+['','K','M','B','T'][k];default:return String(v);}}var NS='http://www.w3.org/2000/svg';var els=document.querySelectorAll('svg [data-v]');for(var i=0;i<els.length;i++){var el=els[i];var tag=el.tagName.toLowerCase();if(tag==='text'||el.getAttribute('data-tw-text'))continue;el.setAttribute('data-tw-text','1');var v=parseFloat(el.getAttribute('data-v'));if(!isFinite(v))continue;if(!el.ownerSVGElement)continue;var bb;try{bb=el.getBBox();}catch(_){continue;}if(!bb)continue;var p=pos;if(p==='auto')p=(tag==='rect'&&bb.height>1.6*fs)?'inside':'outside';var cx=bb.x+bb.width/2,x=cx,y,anc='middle';if(tag==='rect'){if(p==='inside'){y=bb.y+bb.height/2+fs/3;}else if(p==='outside'&&bb.width>1.5*bb.height&&bb.x>50){x=bb.x+bb.width+6;y=bb.y+bb.height/2+fs/3;anc='start';}else{y=bb.y-4;}}else{y=bb.y-6;}var t=document.createElementNS(NS,'text');t.setAttribute('x',x);t.setAttribute('y',y);t.setAttribute('text-anchor',anc);t.setAttribute('font-family',ff);t.setAttribute('font-size',fs);t.setAttribute('fill',col);t.setAttribute('pointer-events','none');t.setAttribute('class','tw-vt');if(ang!==0)t.setAttribute('transform',window.__twKit__.twRotate(ang,x,y));t.textContent=fmt(v,F);el.parentNode.appendChild(t);if(um>0&&umode==='hide'){try{if(t.getComputedTextLength()>bb.width)t.style.display='none';}catch(_){}}}})())JS";

// A radius the browser cannot use as a length (a negative number, "abc", a
// percentage of nothing) leaves the bar with the corners it was drawn with,
// instead of an invalid attribute the browser reports on every bar.
const std::string_view BAR_ROUNDING_SCRIPT =
    R"JS((function(){var R=window.__tw_bar_r__;if(R===undefined||R===null||window.__twbr__)return;window.__twbr__=1;var pct=typeof R==='string'&&R.slice(-1)==='%';function usable(r){if(typeof r==='number')return isFinite(r)&&r>=0;return !(window.CSS&&CSS.supports)||CSS.supports('rx',String(r));}var els=document.querySelectorAll(window.__twKit__.twBarRule('mark'));for(var i=0;i<els.length;i++){var el=els[i],r=R;if(pct){var bb;try{bb=el.getBBox();}catch(_){continue;}r=Math.min(bb.width,bb.height)*parseFloat(R)/100;}if(!usable(r))continue;el.setAttribute('rx',r);el.setAttribute('ry',r);}})())JS";

const std::string_view AXIS_TICK_CLASSIFIER_SCRIPT =
    R"JS((function(){if(window.__twac__)return;window.__twac__=1;var K=window.__twKit__;var ss=document.querySelectorAll('svg[data-tw]');for(var k=0;k<ss.length;k++){var s=ss[k];var b=K.twPlotBox(s);if(!b)continue;var pL=b.l,pT=b.t,pW=b.w,pH=b.h;var bX=pT+pH,lX=pL;var ts=s.querySelectorAll('text');for(var i=0;i<ts.length;i++){var t=ts[i];if(t.hasAttribute('class')||t.hasAttribute('data-idx')||t.hasAttribute('data-series'))continue;var tx=parseFloat(t.getAttribute('x')),ty=parseFloat(t.getAttribute('y'));if(!isFinite(tx)||!isFinite(ty))continue;if(ty>=bX-2&&ty<=bX+30&&tx>=pL-5&&tx<=pL+pW+5)t.setAttribute('class','tw-xt');else if((ty>=pT-4&&ty<=pT+pH+4&&tx>=lX-80&&tx<=lX+2)||(t.getAttribute('text-anchor')==='end'&&tx<lX&&ty>=pT-2&&ty<=pT+pH+12))t.setAttribute('class','tw-yt');}}})())JS";

}  // namespace tarn::html
