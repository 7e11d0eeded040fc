// A speech-bubble box with a free text above the mark of one index.
(function(){
var cfg=window.__tw_callout__;if(!cfg)return;
var svg=document.querySelector('svg');if(!svg)return;
var NS='http://www.w3.org/2000/svg';
var r=(svg.getAttribute('data-tw')||'').split(',').map(Number);var pT=r[1]||36;
function num(el,a){return parseFloat(el.getAttribute(a))||0;}
var q='"'+cfg.i+'"',x,y;
var bar=svg.querySelector('rect[data-idx='+q+'][data-v]');
if(bar){x=num(bar,'x')+num(bar,'width')/2;y=num(bar,'y');}
else{var pt=svg.querySelector('[data-idx='+q+'][data-x][data-y]');if(!pt)return;x=num(pt,'cx');y=num(pt,'cy');}
var tx=x,ty=Math.max(pT+28,y-42);
var g=document.createElementNS(NS,'g');
var l=document.createElementNS(NS,'line');
l.setAttribute('x1',x);l.setAttribute('y1',y-4);l.setAttribute('x2',tx);l.setAttribute('y2',ty+14);
l.setAttribute('stroke',cfg.c);l.setAttribute('stroke-width','1.3');g.appendChild(l);
var w=Math.max(40,cfg.t.length*6.2+16);
var box=document.createElementNS(NS,'rect');
box.setAttribute('x',tx-w/2);box.setAttribute('y',ty-14);box.setAttribute('width',w);box.setAttribute('height','22');
box.setAttribute('rx','5');box.setAttribute('fill',cfg.c);box.setAttribute('opacity','0.94');g.appendChild(box);
var t=document.createElementNS(NS,'text');
t.setAttribute('x',tx);t.setAttribute('y',ty+1);t.setAttribute('text-anchor','middle');t.setAttribute('font-size','10.5');
t.setAttribute('font-weight','700');t.setAttribute('fill','#fff');t.textContent=cfg.t;g.appendChild(t);
svg.appendChild(g);
})();
