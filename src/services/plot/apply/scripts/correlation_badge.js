// Pearson's r of the points' x and y values, in the plot's top right corner.
(function(){
var cfg=window.__tw_correlation_badge__;if(!cfg)return;
var svg=document.querySelector('svg');if(!svg)return;
var NS='http://www.w3.org/2000/svg';
var r=(svg.getAttribute('data-tw')||'').split(',').map(Number);
var pL=r[0]||50,pT=r[1]||36,pW=r[2]||700;
var pts=svg.querySelectorAll('circle[data-idx][data-x][data-y]');var n=pts.length;if(n<2)return;
var xs=[],ys=[],mx=0,my=0;
Array.prototype.forEach.call(pts,function(p){var x=parseFloat(p.getAttribute('data-x'))||0,y=parseFloat(p.getAttribute('data-y'))||0;xs.push(x);ys.push(y);mx+=x;my+=y;});
mx/=n;my/=n;
var sxy=0,sxx=0,syy=0;
for(var i=0;i<n;i++){var dx=xs[i]-mx,dy=ys[i]-my;sxy+=dx*dy;sxx+=dx*dx;syy+=dy*dy;}
var den=Math.sqrt(sxx*syy),rr=den>0?sxy/den:0;
var bw=86,bh=30,bx=pL+pW-bw-6,by=pT+6;
var g=document.createElementNS(NS,'g');
var box=document.createElementNS(NS,'rect');
box.setAttribute('x',bx);box.setAttribute('y',by);box.setAttribute('width',bw);box.setAttribute('height',bh);box.setAttribute('rx','7');
box.setAttribute('fill',cfg.c);box.setAttribute('opacity','0.12');box.setAttribute('stroke',cfg.c);box.setAttribute('stroke-width','1.2');
g.appendChild(box);
var t=document.createElementNS(NS,'text');
t.setAttribute('x',bx+43);t.setAttribute('y',by+19);t.setAttribute('text-anchor','middle');t.setAttribute('font-size','13');
t.setAttribute('font-weight','800');t.setAttribute('fill',cfg.c);t.textContent='r = '+rr.toFixed(2);
g.appendChild(t);svg.appendChild(g);
})();
