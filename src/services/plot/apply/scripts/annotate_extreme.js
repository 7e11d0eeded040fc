// Recolours and labels the highest (mode max) or lowest (mode min) bar; the first of equal bars wins.
(function(){
var cfg=window.__tw_annotate_extreme__;if(!cfg)return;
var svg=document.querySelector('svg');if(!svg)return;
var NS='http://www.w3.org/2000/svg';
function val(b){var s=b.getAttribute('data-v');return parseFloat(s!==null&&s!==''?s:b.getAttribute('data-y'));}
var bars=svg.querySelectorAll('rect[data-idx][data-v],rect[data-idx][data-y]');if(!bars.length)return;
var best=bars[0],bv=val(best);
for(var i=1;i<bars.length;i++){var v=val(bars[i]);if(cfg.mode==='min'?v<bv:v>bv){best=bars[i];bv=v;}}
best.style.setProperty('fill',cfg.c,'important');
var t=document.createElementNS(NS,'text');
t.setAttribute('x',parseFloat(best.getAttribute('x'))+parseFloat(best.getAttribute('width'))/2);
t.setAttribute('y',parseFloat(best.getAttribute('y'))-8);
t.setAttribute('text-anchor','middle');t.setAttribute('font-size','11');t.setAttribute('font-weight','700');
t.setAttribute('fill',cfg.c);t.textContent=typeof cfg.lbl==='string'&&cfg.lbl!==''?cfg.lbl:String(bv);
svg.appendChild(t);
})();
