// A bracket between the marks of two indices with their absolute and percentage difference.
(function(){
var cfg=window.__tw_annotate_gap__;if(!cfg)return;
var svg=document.querySelector('svg');if(!svg)return;
var NS='http://www.w3.org/2000/svg';
var r=(svg.getAttribute('data-tw')||'').split(',').map(Number);var pT=r[1]||36;
function num(el,a){return parseFloat(el.getAttribute(a))||0;}
function mark(i){var q='"'+i+'"';
var bar=svg.querySelector('rect[data-idx='+q+'][data-v]');
if(bar)return {x:num(bar,'x')+num(bar,'width')/2,y:num(bar,'y'),v:parseFloat(bar.getAttribute('data-v'))};
var pt=svg.querySelector('[data-idx='+q+'][data-x][data-y]');
return pt?{x:num(pt,'cx'),y:num(pt,'cy'),v:parseFloat(pt.getAttribute('data-y'))}:null;}
var a=mark(cfg.i1),b=mark(cfg.i2);if(!a||!b)return;
var topY=Math.max(pT+16,Math.min(a.y,b.y)-18);
var g=document.createElementNS(NS,'g');
function line(x1,y1,x2,y2){var l=document.createElementNS(NS,'line');
l.setAttribute('x1',x1);l.setAttribute('y1',y1);l.setAttribute('x2',x2);l.setAttribute('y2',y2);
l.setAttribute('stroke',cfg.c);l.setAttribute('stroke-width','1.3');g.appendChild(l);}
line(a.x,topY,a.x,a.y);line(b.x,topY,b.x,b.y);line(a.x,topY,b.x,topY);
var delta=b.v-a.v,pct=a.v!==0?delta/Math.abs(a.v)*100:0;
var t=document.createElementNS(NS,'text');
t.setAttribute('x',(a.x+b.x)/2);t.setAttribute('y',topY-6);t.setAttribute('text-anchor','middle');t.setAttribute('font-size','11');
t.setAttribute('font-weight','800');t.setAttribute('fill',cfg.c);
t.textContent=(delta>=0?'+':'')+delta.toFixed(2)+' ('+(pct>=0?'+':'')+pct.toFixed(1)+'%)';
g.appendChild(t);svg.appendChild(g);
})();
