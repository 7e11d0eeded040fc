// A box-and-whisker glyph of all bar values, right of the plot.
(function(){
var cfg=window.__tw_box_annotate__;if(!cfg)return;
var svg=document.querySelector('svg');if(!svg)return;
var NS='http://www.w3.org/2000/svg';
var r=(svg.getAttribute('data-tw')||'').split(',').map(Number);
var pL=r[0]||50,pT=r[1]||36,pW=r[2]||700,pH=r[3]||360;
function val(b){var s=b.getAttribute('data-v');var v=parseFloat(s!==null&&s!==''?s:b.getAttribute('data-y'));return isNaN(v)?0:v;}
var bars=svg.querySelectorAll('rect[data-idx][data-v],rect[data-idx][data-y]');
if(!bars.length)return;
var vs=Array.prototype.map.call(bars,val).sort(function(a,b){return a-b;});
var n=vs.length,maxV=vs[n-1];if(maxV<=0)return;
function q(p){var k=p*(n-1),lo=Math.floor(k),hi=Math.ceil(k);return lo===hi?vs[lo]:vs[lo]+(vs[hi]-vs[lo])*(k-lo);}
function yOf(v){return pT+pH-(v/maxV)*pH;}
var mn=vs[0],q1=q(0.25),md=q(0.5),q3=q(0.75),mx=maxV;
var bx=pL+pW+24;
var g=document.createElementNS(NS,'g');
function line(x1,y1,x2,y2,w){var l=document.createElementNS(NS,'line');
l.setAttribute('x1',x1);l.setAttribute('y1',y1);l.setAttribute('x2',x2);l.setAttribute('y2',y2);
l.setAttribute('stroke',cfg.c);l.setAttribute('stroke-width',w);g.appendChild(l);}
line(bx,yOf(mn),bx,yOf(q1),'1.5');
line(bx,yOf(q3),bx,yOf(mx),'1.5');
var box=document.createElementNS(NS,'rect');
box.setAttribute('x',bx-9);box.setAttribute('y',yOf(q3));box.setAttribute('width','18');
box.setAttribute('height',Math.max(1,yOf(q1)-yOf(q3)));box.setAttribute('fill',cfg.c);box.setAttribute('opacity','0.18');
box.setAttribute('stroke',cfg.c);box.setAttribute('stroke-width','1.5');g.appendChild(box);
line(bx-9,yOf(md),bx+9,yOf(md),'2');
line(bx-6,yOf(mn),bx+6,yOf(mn),'1.5');
line(bx-6,yOf(mx),bx+6,yOf(mx),'1.5');
svg.appendChild(g);
var vb=(svg.getAttribute('viewBox')||'').trim().split(/[\s,]+/).map(Number);
if(vb.length===4&&vb.every(function(x){return !isNaN(x);})&&bx+30>vb[2]){
svg.setAttribute('viewBox','0 0 '+(bx+34)+' '+vb[3]);svg.setAttribute('width',bx+34);
}
})();
