// Each bar's value, fixed to d decimals, above the labels claimed before it.
(function(){
var cfg=window.__tw_value_labels__;if(!cfg)return;
var svg=document.querySelector('svg');if(!svg)return;
var NS='http://www.w3.org/2000/svg';
function val(b){var s=b.getAttribute('data-v');return parseFloat(s!==null&&s!==''?s:b.getAttribute('data-y'));}
svg.querySelectorAll('rect[data-idx][data-v],rect[data-idx][data-y]').forEach(function(b){
var v=val(b);if(isNaN(v))return;
var prior=window.__twStackClaim(b.getAttribute('data-idx'),16);
var t=document.createElementNS(NS,'text');
t.setAttribute('x',parseFloat(b.getAttribute('x'))+parseFloat(b.getAttribute('width'))/2);
t.setAttribute('y',parseFloat(b.getAttribute('y'))-prior-4);
t.setAttribute('text-anchor','middle');t.setAttribute('font-size','11');t.setAttribute('font-weight','700');
t.setAttribute('fill',cfg.c);t.textContent=v.toFixed(cfg.d);svg.appendChild(t);
});
})();
