// Called with the indices, their labels and the colour written after it: a
// dashed vertical line with a rotated label at the mark of each index.
(function(I,L,C){
var svg=document.querySelector('svg');if(!svg)return;
var NS='http://www.w3.org/2000/svg';
var r=(svg.getAttribute('data-tw')||'').split(',').map(Number);var pT=r[1]||36,pH=r[3]||360;
var first=new Map();
svg.querySelectorAll('[data-idx]').forEach(function(m){var k=parseInt(m.getAttribute('data-idx'),10);if(!first.has(k))first.set(k,m);});
I.forEach(function(k,p){
var m=first.get(k);if(!m)return;
var x=m.hasAttribute('cx')?parseFloat(m.getAttribute('cx')):(parseFloat(m.getAttribute('x'))||0)+(parseFloat(m.getAttribute('width'))||0)/2;
var l=document.createElementNS(NS,'line');
l.setAttribute('x1',x);l.setAttribute('y1',pT);l.setAttribute('x2',x);l.setAttribute('y2',pT+pH);
l.setAttribute('stroke',C);l.setAttribute('stroke-width','1.5');l.setAttribute('stroke-dasharray','4,3');l.setAttribute('opacity','0.85');
svg.appendChild(l);
var t=document.createElementNS(NS,'text');
t.setAttribute('x',x+4);t.setAttribute('y',pT+12);t.setAttribute('font-size','10.5');t.setAttribute('font-weight','700');
t.setAttribute('fill',C);t.setAttribute('transform','rotate(-90 '+(x+4)+' '+(pT+12)+')');
t.textContent=L[p]||'';svg.appendChild(t);
});
})
