(function(){
if(window.__twlasso__)return;
window.__twlasso__=1;
var svg=document.querySelector('svg');
if(!svg)return;
var pts=svg.querySelectorAll('circle[data-idx]');
if(pts.length<2)return;
var NS='http://www.w3.org/2000/svg';
var box=document.createElementNS(NS,'rect');
box.setAttribute('fill','rgba(99,102,241,0.08)');
box.setAttribute('stroke','#6366f1');
box.setAttribute('stroke-width','1.5');
box.setAttribute('stroke-dasharray','5,3');
box.style.display='none';
box.style.pointerEvents='none';
svg.appendChild(box);
var dragging=false,sx=0,sy=0;
function toSvg(e){
var r=svg.getBoundingClientRect();
var vb=(svg.getAttribute('viewBox')||'').split(' ');
var vx=parseFloat(vb[0])||0,vy=parseFloat(vb[1])||0;
var vw=parseFloat(vb[2])||r.width,vh=parseFloat(vb[3])||r.height;
return [(e.clientX-r.left)/r.width*vw+vx,(e.clientY-r.top)/r.height*vh+vy];
}
function setBox(x,y,w,h){
box.setAttribute('x',x);
box.setAttribute('y',y);
box.setAttribute('width',w);
box.setAttribute('height',h);
}
function each(f){Array.prototype.forEach.call(pts,function(p){p.style.transition='opacity .15s';f(p);});}
svg.addEventListener('pointerdown',function(e){
if(!e.shiftKey)return;
e.preventDefault();
var p=toSvg(e);
sx=p[0];
sy=p[1];
dragging=true;
setBox(sx,sy,0,0);
box.style.display='';
});
svg.addEventListener('pointermove',function(e){
if(!dragging)return;
var p=toSvg(e);
setBox(Math.min(sx,p[0]),Math.min(sy,p[1]),Math.abs(p[0]-sx),Math.abs(p[1]-sy));
});
function end(){
if(!dragging)return;
dragging=false;
box.style.display='none';
var x=parseFloat(box.getAttribute('x')),y=parseFloat(box.getAttribute('y'));
var w=parseFloat(box.getAttribute('width')),h=parseFloat(box.getAttribute('height'));
if(w<5&&h<5){each(function(p){p.style.setProperty('opacity','1','important');p.style.strokeWidth='';});return;}
var hit=[],any=false;
Array.prototype.forEach.call(pts,function(p,i){
var cx=parseFloat(p.getAttribute('cx')),cy=parseFloat(p.getAttribute('cy'));
hit[i]=cx>=x&&cx<=x+w&&cy>=y&&cy<=y+h;
if(hit[i])any=true;
});
var k=0;
each(function(p){p.style.setProperty('opacity',!any||hit[k]?'1':'0.12','important');k++;});
}
svg.addEventListener('pointerup',end);
window.addEventListener('pointerup',end);
})();
