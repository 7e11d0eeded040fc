// Each bar's share of the total of all bars, in percent.
(function(){
var cfg=window.__tw_pct_of_total__;if(!cfg)return;
var svg=document.querySelector('svg');if(!svg)return;
var NS='http://www.w3.org/2000/svg';
function val(b){var s=b.getAttribute('data-v');var v=parseFloat(s!==null&&s!==''?s:b.getAttribute('data-y'));return isNaN(v)?0:v;}
var bars=Array.prototype.slice.call(svg.querySelectorAll('rect[data-idx][data-v],rect[data-idx][data-y]'));
if(!bars.length)return;
var total=0;bars.forEach(function(b){total+=val(b);});
if(!(total>0))return;
bars.forEach(function(b){
var v=val(b);var prior=window.__twStackClaim(b.getAttribute('data-idx'),16);
var t=document.createElementNS(NS,'text');
t.setAttribute('x',parseFloat(b.getAttribute('x'))+parseFloat(b.getAttribute('width'))/2);
t.setAttribute('y',parseFloat(b.getAttribute('y'))-prior-4);
t.setAttribute('text-anchor','middle');t.setAttribute('font-size','11');t.setAttribute('font-weight','700');
t.setAttribute('fill',cfg.c);t.textContent=(v/total*100).toFixed(cfg.d)+'%';svg.appendChild(t);
});
})();
