// Each bar's percentage change from the bar before it, bars taken in data-idx order.
(function(){
var cfg=window.__tw_delta_labels__;if(!cfg)return;
var svg=document.querySelector('svg');if(!svg)return;
var NS='http://www.w3.org/2000/svg';
function val(b){var s=b.getAttribute('data-v');return parseFloat(s!==null&&s!==''?s:b.getAttribute('data-y'));}
var bars=Array.prototype.slice.call(svg.querySelectorAll('rect[data-idx][data-v],rect[data-idx][data-y]'));
var pos=bars.map(function(b,k){return {b:b,p:parseInt(b.getAttribute('data-idx'),10),k:k};});
pos.sort(function(a,b){return (a.p-b.p)||(a.k-b.k);});
for(var i=1;i<pos.length;i++){
var w=val(pos[i-1].b),v=val(pos[i].b);if(w===0||isNaN(w))continue;
var pct=(v-w)/Math.abs(w)*100,up=pct>=0,b=pos[i].b;
var prior=window.__twStackClaim(b.getAttribute('data-idx'),15);
var t=document.createElementNS(NS,'text');
t.setAttribute('x',parseFloat(b.getAttribute('x'))+parseFloat(b.getAttribute('width'))/2);
t.setAttribute('y',parseFloat(b.getAttribute('y'))-prior-4);
t.setAttribute('text-anchor','middle');t.setAttribute('font-size','10.5');t.setAttribute('font-weight','700');
t.setAttribute('fill',up?cfg.pc:cfg.nc);t.textContent=(up?'+':'')+pct.toFixed(1)+'%';svg.appendChild(t);
}
})();
