import {twPlotBoxOrUsual} from "../../html/scripts/kit/box.js";
import {twAlongPlot} from "./kit/strip.js";
(function(){
var cfg=window.__tw_frames__;
if(!cfg)return;
if(window.__twfr__)return;
window.__twfr__=1;
var svg=document.querySelector('svg');
if(!svg)return;
var box=twPlotBoxOrUsual(svg),pT=box.t,pH=box.h;
var frames=cfg.f||[],period=+cfg.s||600,labels=cfg.l||[],N=frames.length;
if(N<2)return;
var marks=Array.prototype.slice.call(svg.querySelectorAll('[data-idx][data-v]'));
if(!marks.length)return;
marks.sort(function(a,b){return parseInt(a.getAttribute('data-idx'),10)-parseInt(b.getAttribute('data-idx'),10);});
var gMax=0;
// The scale is set by the finite values; the others move no mark.
frames.forEach(function(fr){(fr||[]).forEach(function(v){if(v>gMax&&isFinite(v))gMax=v;});});
if(!(gMax>0))return;
var cur=0,playing=false,timer=null;
var bar=document.createElement('div');
bar.style.cssText='display:flex;align-items:center;gap:6px;padding:4px 0;font-family:system-ui,sans-serif;font-size:12px;';
var BTN='width:28px;height:28px;border:1px solid #e2e8f0;border-radius:6px;cursor:pointer;font-size:13px;display:flex;align-items:center;justify-content:center;padding:0;flex-shrink:0';
function button(text,title,bg,fg,noBorder){
var b=document.createElement('button');
b.type='button';
b.textContent=text;
b.title=title;
b.style.cssText=BTN;
b.style.background=bg;
b.style.color=fg;
if(noBorder)b.style.border='none';
bar.appendChild(b);
return b;
}
var prev=button('\u23ee','Previous frame','#fff','#374151');
var play=button('\u25b6','Play / Pause','#4f46e5','#fff',true);
var next=button('\u23ed','Next frame','#fff','#374151');
var slider=document.createElement('input');
slider.type='range';
slider.min='0';
slider.max=String(N-1);
slider.step='1';
slider.value='0';
slider.style.cssText='flex:1;min-width:0;accent-color:#6366f1;cursor:pointer;height:4px';
bar.appendChild(slider);
var lab=document.createElement('span');
lab.style.cssText='min-width:88px;color:var(--tw-ink-accent,#4f46e5);font-weight:700;font-size:11px;text-align:center';
function labelOf(fi){var t=labels[fi];return typeof t==='string'&&t?t:'Frame '+(fi+1)+'/'+N;}
lab.textContent=labelOf(0);
bar.appendChild(lab);
function show(fi){
var fr=frames[fi]||[],d=Math.round(period*0.42);
for(var i=0;i<marks.length&&i<fr.length;i++){
var v=fr[i],h=Math.max(1,v/gMax*pH);
// A value without a number form leaves its mark as it stands.
if(!isFinite(h))continue;
var m=marks[i];
m.style.transition='y '+d+'ms ease-out,height '+d+'ms ease-out';
m.setAttribute('y',pT+pH-h);
m.setAttribute('height',h);
m.setAttribute('data-v',v);
}
var ticks=svg.querySelectorAll('.tw-yt'),nT=ticks.length;
for(var j=0;j<nT;j++){
var fj=nT>1?j/(nT-1):0,tv=fj*gMax;
ticks[j].textContent=tv>=1000?String(Math.round(tv)):tv.toFixed(1);
}
lab.textContent=labelOf(fi);
slider.value=String(fi);
}
function pause(){playing=false;play.textContent='\u25b6';if(timer!==null){clearInterval(timer);timer=null;}}
function start(){
playing=true;
play.textContent='\u23f8';
timer=setInterval(function(){cur=(cur+1)%N;show(cur);},period);
}
play.addEventListener('click',function(){if(playing)pause();else start();});
prev.addEventListener('click',function(){pause();cur=(cur-1+N)%N;show(cur);});
next.addEventListener('click',function(){pause();cur=(cur+1)%N;show(cur);});
slider.addEventListener('input',function(){pause();cur=parseInt(slider.value,10)||0;show(cur);});
var parent=svg.parentElement||document.body;
parent.insertBefore(bar,svg.nextSibling);
twAlongPlot(bar,svg);
})();
