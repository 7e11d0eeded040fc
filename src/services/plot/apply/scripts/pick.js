// Shift-click marks to rank them: unselected marks fade and a badge above the
// plot lists the selected values, largest first, with arrows sized by the gaps.
import {twPlotBoxOrUsual} from "../../html/scripts/kit/box.js";
(function(){
if(window.__tw_pick__)return;window.__tw_pick__=1;
var svg=document.querySelector('svg');if(!svg)return;
var marks=[].slice.call(svg.querySelectorAll('[data-idx]'));if(marks.length<2)return;
var NS='http://www.w3.org/2000/svg';
var badge=document.createElementNS(NS,'g');badge.setAttribute('id','tw-pick-g');svg.appendChild(badge);
var box=twPlotBoxOrUsual(svg),L=box.l,T=box.t,PW=box.w,PH=box.h;
var sel=new Map();
function value(m){var v=m.getAttribute('data-v');if(v===null)v=m.getAttribute('data-y');return v===null?0:parseFloat(v);}
function num(a){return parseFloat(a)||0;}
function centre(m){if(m.tagName.toLowerCase()==='rect')return num(m.getAttribute('x'))+num(m.getAttribute('width'))/2;
var c=m.getAttribute('cx');return c!==null?num(c):num(m.getAttribute('x'));}
function label(m){var x=centre(m),mid=T+PH/2,best=null,dist=Infinity;
svg.querySelectorAll('text').forEach(function(t){if(!(num(t.getAttribute('y'))>mid))return;var d=Math.abs(num(t.getAttribute('x'))-x);if(d<dist){dist=d;best=t;}});
return best&&dist<60?best.textContent:'#'+m.getAttribute('data-idx');}
function order(a,b){var an=a.v!==a.v,bn=b.v!==b.v;if(an||bn)return an-bn;return b.v-a.v;}
function redraw(){var chosen=new Set(sel.values());
marks.forEach(function(m){m.style.transition='opacity .15s';m.style.opacity=chosen.size&&!chosen.has(m)?'0.18':'';});
while(badge.firstChild)badge.removeChild(badge.firstChild);if(sel.size<2)return;
var items=[];sel.forEach(function(m){items.push({m:m,v:value(m)});});items.sort(order);
var top=Math.abs(items[0].v),text='';
items.forEach(function(it,i){if(i){var d=top<=1e-9?0:(items[i-1].v-it.v)/top;text+=' '+(d>0.4?'>>>':d>0.15?'>>':'>')+' ';}
text+=label(it.m)+' ('+it.v.toFixed(2)+')';});
var w=Math.min(0.92*PW,Math.max(110,7*text.length+28)),cx=L+PW/2,y=T-8;
var rect=document.createElementNS(NS,'rect');
[['x',cx-w/2],['y',y-20],['width',w],['height',24],['rx',12],['fill','rgba(15,23,42,.92)'],['stroke','#818cf8'],['stroke-width','1.5']].forEach(function(a){rect.setAttribute(a[0],a[1]);});
var t=document.createElementNS(NS,'text');
[['x',cx],['y',y],['text-anchor','middle'],['font-size','11'],['font-weight','600'],['fill','#f1f5f9'],['font-family','system-ui,sans-serif']].forEach(function(a){t.setAttribute(a[0],a[1]);});
t.textContent=text;badge.appendChild(rect);badge.appendChild(t);}
marks.forEach(function(m){m.style.cursor='pointer';
m.addEventListener('click',function(e){if(!e.shiftKey)return;e.preventDefault();e.stopPropagation();
var k=m.getAttribute('data-idx');if(sel.has(k))sel.delete(k);else sel.set(k,m);redraw();});});
})();
