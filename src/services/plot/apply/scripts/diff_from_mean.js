// Each bar's difference from the mean of all bars.
(function(){
var cfg=window.__tw_diff_from_mean__;if(!cfg)return;
var svg=document.querySelector('svg');if(!svg)return;
var NS='http://www.w3.org/2000/svg';
function val(b){var s=b.getAttribute('data-v');var v=parseFloat(s!==null&&s!==''?s:b.getAttribute('data-y'));return isNaN(v)?0:v;}
var bars=Array.prototype.slice.call(svg.querySelectorAll('rect[data-idx][data-v],rect[data-idx][data-y]'));
if(bars.length<2)return;
var sum=0;bars.forEach(function(b){sum+=val(b);});var mean=sum/bars.length;
bars.forEach(function(b){
var prior=window.__twStackClaim(b.getAttribute('data-idx'),15);
var diff=val(b)-mean,up=diff>=0;
var t=document.createElementNS(NS,'text');
t.setAttribute('x',parseFloat(b.getAttribute('x'))+parseFloat(b.getAttribute('width'))/2);
t.setAttribute('y',parseFloat(b.getAttribute('y'))-prior-4);
t.setAttribute('text-anchor','middle');t.setAttribute('font-size','10.5');t.setAttribute('font-weight','700');
t.setAttribute('fill',up?cfg.pc:cfg.nc);t.textContent=(up?'+':'')+diff.toFixed(1);svg.appendChild(t);
});
})();
