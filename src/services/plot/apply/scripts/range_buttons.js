import {twAlongPlot} from "./kit/strip.js";
(function(){
if(window.__twrb__)return;
window.__twrb__=1;
var svg=document.querySelector('svg');
if(!svg)return;
var marks=Array.prototype.slice.call(svg.querySelectorAll('[data-idx]'));
if(marks.length<3)return;
marks.sort(function(a,b){return parseInt(a.getAttribute('data-idx'),10)-parseInt(b.getAttribute('data-idx'),10);});
var n=marks.length,DAY=86400000;
var dates=marks.map(function(m){
var l=m.getAttribute('data-lbl');
var t=l===null?NaN:Date.parse(l);
return isNaN(t)?null:t;
});
var dated=dates.every(function(t){return t!==null;})&&dates[0]<dates[n-1];
var ref=dates[n-1];
function show(lo){
marks.forEach(function(m,i){m.style.transition='opacity .12s';m.style.setProperty('opacity',i>=lo?'1':'0.06','important');});
Array.prototype.forEach.call(svg.querySelectorAll('.tw-xt'),function(t,i){
t.style.transition='opacity .12s';
t.style.setProperty('opacity',i>=lo&&i<=n-1?'1':'0.12','important');
});
}
function firstAtOrAfter(t){
for(var i=0;i<n;i++)if(dates[i]>=t)return i;
return n-1;
}
function days(D){
if(dated)return firstAtOrAfter(ref-D*DAY);
return Math.max(0,n-1-Math.round((n-1)*D/365));
}
function ytd(){
if(!dated)return days(365);
return firstAtOrAfter(Date.UTC(new Date(ref).getUTCFullYear(),0,1));
}
var bar=document.createElement('div');
bar.style.cssText='display:flex;gap:6px;padding:4px 0;font-family:system-ui,sans-serif;font-size:11px;flex-wrap:wrap';
var defs=[['1M',function(){return days(30);}],['6M',function(){return days(182);}],['YTD',ytd],
['1Y',function(){return days(365);}],['All',function(){return 0;}]];
var buttons=[];
function activate(b){
buttons.forEach(function(o){o.setAttribute('data-act','0');o.style.background='#fff';o.style.color='#475569';});
b.setAttribute('data-act','1');
b.style.background='#4f46e5';
b.style.color='#fff';
}
defs.forEach(function(d){
var b=document.createElement('button');
b.type='button';
b.textContent=d[0];
b.style.cssText='padding:3px 10px;border:1px solid #cbd5e1;border-radius:5px;background:#fff;color:#475569;cursor:pointer;font-size:11px;font-weight:600;transition:background .12s,color .12s';
b.setAttribute('data-act','0');
b.addEventListener('pointerenter',function(){if(b.getAttribute('data-act')!=='1')b.style.background='#f1f5f9';});
b.addEventListener('pointerleave',function(){if(b.getAttribute('data-act')!=='1')b.style.background='#fff';});
b.addEventListener('click',function(){activate(b);show(d[1]());});
buttons.push(b);
bar.appendChild(b);
});
(svg.parentElement||document.body).appendChild(bar);
twAlongPlot(bar,svg);
activate(buttons[4]);
show(0);
})();
