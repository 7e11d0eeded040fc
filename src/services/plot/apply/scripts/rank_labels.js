// A rank label on every bar, 6 pixels above it, outside the label stack.
(function(){
var cfg=window.__tw_rank_labels__;if(!cfg)return;
var svg=document.querySelector('svg');if(!svg)return;
var NS='http://www.w3.org/2000/svg';
function val(b){var s=b.getAttribute('data-v');var v=parseFloat(s!==null&&s!==''?s:b.getAttribute('data-y'));return isNaN(v)?0:v;}
var bars=Array.prototype.slice.call(svg.querySelectorAll('rect[data-idx][data-v],rect[data-idx][data-y]'));
if(!bars.length)return;
var pairs=bars.map(function(b,k){return {b:b,v:val(b),k:k};});
pairs.sort(function(a,b){return (cfg.asc?a.v-b.v:b.v-a.v)||(a.k-b.k);});
pairs.forEach(function(e,r){
var b=e.b;var t=document.createElementNS(NS,'text');
t.setAttribute('x',parseFloat(b.getAttribute('x'))+parseFloat(b.getAttribute('width'))/2);
t.setAttribute('y',parseFloat(b.getAttribute('y'))-6);
t.setAttribute('text-anchor','middle');t.setAttribute('font-size','10.5');t.setAttribute('font-weight','700');
t.setAttribute('fill','#475569');t.textContent='#'+(r+1);svg.appendChild(t);
});
})();
