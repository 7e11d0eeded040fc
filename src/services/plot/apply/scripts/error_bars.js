// Whiskers of a fixed margin standing above each bar and the labels claimed
// before them. A margin that is not a number draws nothing and claims nothing.
(function(){
var cfg=window.__tw_error_bars__;if(!cfg||!isFinite(cfg.m))return;
var svg=document.querySelector('svg');if(!svg)return;
var NS='http://www.w3.org/2000/svg';
var r=(svg.getAttribute('data-tw')||'').split(',').map(Number);
var pT=r[1]||36,pH=r[3]||360;
function val(b){var s=b.getAttribute('data-v');var v=parseFloat(s!==null&&s!==''?s:b.getAttribute('data-y'));return isNaN(v)?0:v;}
var bars=Array.prototype.slice.call(svg.querySelectorAll('rect[data-idx][data-v],rect[data-idx][data-y]'));
if(!bars.length)return;
var maxV=0;bars.forEach(function(b){var v=val(b);if(v>maxV)maxV=v;});
if(maxV<=0)return;
var mPx=cfg.m/maxV*pH;
function line(x1,y1,x2,y2){var l=document.createElementNS(NS,'line');
l.setAttribute('x1',x1);l.setAttribute('y1',y1);l.setAttribute('x2',x2);l.setAttribute('y2',y2);
l.setAttribute('stroke',cfg.c);l.setAttribute('stroke-width','1.6');svg.appendChild(l);}
bars.forEach(function(b){
var prior=window.__twStackClaim(b.getAttribute('data-idx'),2*mPx+6);
var x=parseFloat(b.getAttribute('x'))+parseFloat(b.getAttribute('width'))/2,top=parseFloat(b.getAttribute('y'));
var y1=Math.min(top,top-prior-3),y0=Math.max(pT,y1-2*mPx);
if(y0>=y1)y0=Math.max(pT,y1-4);
line(x,y0,x,y1);line(x-5,y0,x+5,y0);line(x-5,y1,x+5,y1);
});
})();
