import {twAlongPlot} from "./kit/strip.js";
(function(){
if(window.__twrs__)return;
window.__twrs__=1;
var svg=document.querySelector('svg');
if(!svg)return;
var marks=Array.prototype.filter.call(svg.querySelectorAll('[data-idx]'),function(m){
return m.hasAttribute('data-v')||m.hasAttribute('data-x');
});
if(marks.length<3)return;
marks.sort(function(a,b){return parseInt(a.getAttribute('data-idx'),10)-parseInt(b.getAttribute('data-idx'),10);});
var n=marks.length;
var bar=document.createElement('div');
bar.style.cssText='display:flex;align-items:center;gap:8px;padding:4px 0;font-family:system-ui,sans-serif;font-size:11px;color:var(--tw-ink-soft,#64748b);box-sizing:border-box;width:100%';
function handle(v){
var h=document.createElement('input');
h.type='range';
h.min='0';
h.max=String(n-1);
h.step='1';
h.value=String(v);
h.style.cssText='flex:1;width:0;min-width:0;accent-color:#6366f1;cursor:pointer;height:4px';
return h;
}
var lo=handle(0),hi=handle(n-1);
var lab=document.createElement('span');
lab.style.cssText='min-width:48px;text-align:center;font-weight:700;color:var(--tw-ink-accent,#4f46e5);font-size:11px;white-space:nowrap';
bar.appendChild(document.createTextNode('\u25c4'));
bar.appendChild(lo);
bar.appendChild(lab);
bar.appendChild(hi);
bar.appendChild(document.createTextNode('\u25ba'));
function update(){
var a=parseInt(lo.value,10),b=parseInt(hi.value,10);
var l=Math.min(a,b),h=Math.max(a,b);
lab.textContent=l+'\u2013'+h;
marks.forEach(function(m,i){m.style.transition='opacity .12s';m.style.setProperty('opacity',i>=l&&i<=h?'1':'0.06','important');});
Array.prototype.forEach.call(svg.querySelectorAll('.tw-xt'),function(t,i){
t.style.transition='opacity .12s';
t.style.setProperty('opacity',i>=l&&i<=h?'1':'0.12','important');
});
}
lo.addEventListener('input',update);
hi.addEventListener('input',update);
(svg.parentElement||document.body).appendChild(bar);
twAlongPlot(bar,svg);
update();
})();
