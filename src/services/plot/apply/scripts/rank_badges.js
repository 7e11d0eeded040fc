// Numbered badges on the n highest bars; bars whose value is not a number rank last.
(function(){
var cfg=window.__tw_rank_badges__;if(!cfg)return;
var svg=document.querySelector('svg');if(!svg)return;
var NS='http://www.w3.org/2000/svg';
function val(b){var s=b.getAttribute('data-v');return parseFloat(s!==null&&s!==''?s:b.getAttribute('data-y'));}
var bars=Array.prototype.slice.call(svg.querySelectorAll('rect[data-idx][data-v],rect[data-idx][data-y]')).map(function(b,k){return {b:b,v:val(b),k:k};});
bars.sort(function(a,b){var an=isNaN(a.v),bn=isNaN(b.v);if(an||bn)return (an-bn)||(a.k-b.k);return (b.v-a.v)||(a.k-b.k);});
bars.slice(0,cfg.n).forEach(function(e,r){
var b=e.b;var prior=window.__twStackClaim(b.getAttribute('data-idx'),26);
var x=parseFloat(b.getAttribute('x'))+parseFloat(b.getAttribute('width'))/2;
var y=Math.max(12,parseFloat(b.getAttribute('y'))-prior-12);
var g=document.createElementNS(NS,'g');
var c=document.createElementNS(NS,'circle');
c.setAttribute('cx',x);c.setAttribute('cy',y);c.setAttribute('r','10');c.setAttribute('fill',cfg.c);
c.setAttribute('stroke','#fff');c.setAttribute('stroke-width','1.5');g.appendChild(c);
var t=document.createElementNS(NS,'text');
t.setAttribute('x',x);t.setAttribute('y',y+1);t.setAttribute('text-anchor','middle');t.setAttribute('dominant-baseline','middle');
t.setAttribute('font-size','10');t.setAttribute('font-weight','800');t.setAttribute('fill','#fff');
t.textContent=String(r+1);g.appendChild(t);svg.appendChild(g);
});
})();
