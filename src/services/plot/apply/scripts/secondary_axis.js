import {twPlotBoxOrUsual, twRotate} from "../../html/scripts/kit/box.js";
(function(){
var cfg=window.__tw_sec_y__;
if(!cfg)return;
var svg=document.querySelector('svg');
if(!svg)return;
var NS='http://www.w3.org/2000/svg';
var K=window.__twKit__,box=twPlotBoxOrUsual(svg),pL=box.l,pT=box.t,pW=box.w,pH=box.h;
var vals=cfg.v||[],col=cfg.c,n=vals.length;
// The axis keeps its colour; its texts take a readable ink of its hue.
var O=K.overlay&&K.overlay(),ink=O?O.labelInk(col,cfg.own):col;
if(!n)return;
// The scale spans the finite values; a value without a number form draws no point.
var mn=Infinity,mx=-Infinity;
for(var k=0;k<n;k++){var v=vals[k];if(isFinite(v)){if(v<mn)mn=v;if(v>mx)mx=v;}}
if(mn>mx){mn=0;mx=1;}
if(mx===mn)mx=mn===0?1:mn+Math.abs(mn);
var marks=Array.prototype.slice.call(svg.querySelectorAll('[data-idx]'));
marks.sort(function(a,b){return parseInt(a.getAttribute('data-idx'),10)-parseInt(b.getAttribute('data-idx'),10);});
function add(tag,attrs,text){
var e;
if(O&&O.el)e=O.el(tag,attrs);
else{e=document.createElementNS(NS,tag);for(var a in attrs)e.setAttribute(a,attrs[a]);}
if(text!==undefined)e.textContent=text;
svg.appendChild(e);
return e;
}
var ax=pL+pW;
add('line',{x1:ax,y1:pT,x2:ax,y2:pT+pH,stroke:col,'stroke-width':'1.5',opacity:'0.8'});
for(var i=0;i<=5;i++){
var f=i/5,tv=mn+f*(mx-mn),y=pT+pH-f*pH;
add('line',{x1:ax,y1:y,x2:ax+5,y2:y,stroke:col,'stroke-width':'1'});
add('text',{x:ax+8,y:y+4,'font-size':'10',fill:ink,'text-anchor':'start'},
Math.abs(tv)>=1000?Math.round(tv).toLocaleString():tv.toFixed(1));
}
var pts=[];
for(var j=0;j<n&&j<marks.length;j++){
var m=marks[j],tag=m.tagName.toLowerCase(),x;
if(tag==='rect')x=parseFloat(m.getAttribute('x'))+parseFloat(m.getAttribute('width'))/2;
else if(tag==='circle')x=parseFloat(m.getAttribute('cx'));
else x=pL+(j+0.5)*pW/n;
var py=pT+pH-((vals[j]-mn)/(mx-mn))*pH;
if(isFinite(x)&&isFinite(py))pts.push([x,py]);
}
if(!pts.length)return;
var txt=pts.map(function(p){return p[0]+','+p[1];}).join(' ');
add('polyline',{points:txt,fill:'none',stroke:'#fff','stroke-width':'4.5','stroke-linecap':'round','stroke-linejoin':'round',opacity:'0.85'});
add('polyline',{points:txt,fill:'none',stroke:col,'stroke-width':'2','stroke-linecap':'round','stroke-linejoin':'round'});
pts.forEach(function(p){add('circle',{cx:p[0],cy:p[1],r:'3.5',fill:col,stroke:'#fff','stroke-width':'1.5'});});
if(typeof cfg.l==='string'&&cfg.l){
var vb=svg.getAttribute('viewBox'),ps=vb?vb.split(' '):[];
if(ps.length===4&&parseFloat(ps[2])<ax+60){
svg.setAttribute('viewBox','0 0 '+(ax+60)+' '+ps[3]);
svg.setAttribute('width',ax+60);
}
var tx=ax+42,ty=pT+pH/2;
add('text',{x:tx,y:ty,'text-anchor':'middle','font-size':'11',fill:ink,transform:twRotate(-90,tx,ty)},cfg.l);
}
})();
