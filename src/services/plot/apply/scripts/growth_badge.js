// The total change from the first bar to the last (data-idx order), in the plot's top right corner.
(function(){
var cfg=window.__tw_growth_badge__;if(!cfg)return;
var svg=document.querySelector('svg');if(!svg)return;
var NS='http://www.w3.org/2000/svg';
var r=(svg.getAttribute('data-tw')||'').split(',').map(Number);
var pL=r[0]||50,pT=r[1]||36,pW=r[2]||700;
function val(b){var s=b.getAttribute('data-v');var v=parseFloat(s!==null&&s!==''?s:b.getAttribute('data-y'));return isNaN(v)?0:v;}
var bars=Array.prototype.slice.call(svg.querySelectorAll('rect[data-idx][data-v],rect[data-idx][data-y]'));
if(bars.length<2)return;
var pos=bars.map(function(b,k){return {b:b,p:parseInt(b.getAttribute('data-idx'),10),k:k};});
pos.sort(function(a,b){return (a.p-b.p)||(a.k-b.k);});
var a=val(pos[0].b),z=val(pos[pos.length-1].b);if(a===0)return;
var pct=(z-a)/Math.abs(a)*100;
var bw=110,bh=30,bx=pL+pW-bw-6,by=pT+6;
var g=document.createElementNS(NS,'g');
var box=document.createElementNS(NS,'rect');
box.setAttribute('x',bx);box.setAttribute('y',by);box.setAttribute('width',bw);box.setAttribute('height',bh);box.setAttribute('rx','7');
box.setAttribute('fill',cfg.c);box.setAttribute('opacity','0.12');box.setAttribute('stroke',cfg.c);box.setAttribute('stroke-width','1.2');
g.appendChild(box);
var t=document.createElementNS(NS,'text');
t.setAttribute('x',bx+55);t.setAttribute('y',by+19);t.setAttribute('text-anchor','middle');t.setAttribute('font-size','13');
t.setAttribute('font-weight','800');t.setAttribute('fill',cfg.c);t.textContent=(pct>=0?'+':'')+pct.toFixed(1)+'% total';
g.appendChild(t);svg.appendChild(g);
})();
