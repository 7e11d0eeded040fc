import {twRotate, twBarRule} from "../../html/scripts/kit/box.js";
(function(){
if(window.__twdev__)return;
window.__twdev__=1;
var svg=document.querySelector('svg');
if(!svg)return;
var NS='http://www.w3.org/2000/svg';
var st={leg:[0,0],ttl:[0,0],rx:0,ry:0,colors:{},bg:null,font:null,op:null,factors:{},mode:'move'};
function mk(tag,css,text){
var e=document.createElement(tag);
if(css)e.style.cssText=css;
if(text!==undefined)e.textContent=text;
return e;
}
var panel=mk('div','position:fixed;bottom:12px;right:12px;z-index:99999;max-width:calc(100vw - 24px);background:rgba(10,10,18,.96);border:1px solid rgba(99,102,241,.45);border-radius:10px;font-family:ui-monospace,monospace;font-size:11px;color:#e2e8f0;width:320px;box-shadow:0 8px 32px rgba(0,0,0,.6);user-select:none');
var head=mk('div','display:flex;align-items:center;justify-content:space-between;padding:8px 12px;border-bottom:1px solid rgba(99,102,241,.2);cursor:move');
head.appendChild(mk('span','color:#818cf8;font-weight:700;letter-spacing:.5px;font-size:11px','DEV MODE'));
var close=mk('button','background:none;border:none;color:#94a3b8;cursor:pointer;font-size:13px;padding:0 2px;line-height:1;font-family:inherit','x');
close.type='button';
var fold=mk('button',close.style.cssText+';margin-left:auto;margin-right:8px','\u25be');
fold.type='button';
fold.title='Collapse';
head.appendChild(fold);
head.appendChild(close);
panel.appendChild(head);
var tabRow=mk('div','display:flex;flex-wrap:wrap;border-bottom:1px solid rgba(99,102,241,.15)');
panel.appendChild(tabRow);
var NAMES=['MOVE','ROTATE','SCALE','COLOR','BG','STYLE'],MODES=['move','rotate','scale','color','bg','style'];
var tabs=[],sections=[];
NAMES.forEach(function(nm,k){
var t=mk('button','flex:1 1 33%;padding:6px 3px;border:none;background:none;color:#94a3b8;cursor:pointer;font-size:9.5px;font-family:inherit;font-weight:600;letter-spacing:.2px;border-bottom:2px solid transparent;margin-bottom:-1px',nm);
t.type='button';
t.addEventListener('click',function(){showTab(k);});
tabRow.appendChild(t);
tabs.push(t);
var s=mk('div','padding:10px 12px;display:none');
panel.appendChild(s);
sections.push(s);
});
var RESET='padding:4px 10px;background:rgba(239,68,68,.12);border:1px solid rgba(239,68,68,.3);border-radius:5px;color:#f87171;cursor:pointer;font-size:10px;font-family:inherit';
var LBL='color:#94a3b8;font-size:10px;min-width:60px';
var RNG='flex:1;accent-color:#6366f1;cursor:pointer;height:3px';
var NUM='width:44px;background:rgba(30,41,59,.8);border:1px solid rgba(99,102,241,.3);border-radius:4px;color:#e2e8f0;font-size:10px;padding:2px 4px;font-family:inherit;text-align:center';
function resetButton(text){var b=mk('button',RESET,text);b.type='button';return b;}
function input(type,min,max,step,value,css){
var i=mk('input',css);
i.type=type;
i.min=String(min);
i.max=String(max);
i.step=String(step);
i.value=String(value);
return i;
}
// A labelled range and number input that mirror each other.
function twinRow(css,label,min,max,step,value,apply){
var row=mk('div',css);
row.appendChild(mk('span',LBL,label));
var r=input('range',min,max,step,value,RNG),nb=input('number',min,max,step,value,NUM);
r.addEventListener('input',function(){nb.value=r.value;apply(r.value);});
nb.addEventListener('input',function(){r.value=nb.value;apply(nb.value);});
row.appendChild(r);
row.appendChild(nb);
return row;
}
var moveInfo=mk('div','color:#94a3b8;font-size:10px;line-height:1.6;white-space:pre','Drag legend and title\nin the chart');
sections[0].appendChild(moveInfo);
var ROW='display:flex;align-items:center;gap:8px;margin-bottom:10px';
sections[1].appendChild(twinRow(ROW,'X labels',-90,90,1,0,function(v){st.rx=parseInt(v,10)||0;rotateX();refresh();}));
sections[1].appendChild(twinRow(ROW,'Y labels',-90,90,1,0,function(v){st.ry=parseInt(v,10)||0;rotateY();refresh();}));
var INFO='color:#94a3b8;font-size:10px;margin-bottom:8px;line-height:1.5;white-space:pre';
var BADGES='display:flex;flex-wrap:wrap;gap:4px;margin-bottom:8px;min-height:20px';
sections[2].appendChild(mk('div',INFO,'Click a bar and drag\nup/down to rescale it'));
var scaleBadges=mk('div',BADGES);
sections[2].appendChild(scaleBadges);
var scaleReset=resetButton('Reset all');
sections[2].appendChild(scaleReset);
sections[3].appendChild(mk('div',INFO,'Click any element\nto pick its color'));
var colorBadges=mk('div',BADGES);
sections[3].appendChild(colorBadges);
var colorReset=resetButton('Reset all');
sections[3].appendChild(colorReset);
sections[4].appendChild(mk('div','color:#94a3b8;font-size:10px;margin-bottom:8px;line-height:1.5','Chart background'));
var bgRow=mk('div','display:flex;align-items:center;gap:8px');
var bgInput=mk('input','width:36px;height:26px;border:1px solid rgba(99,102,241,.3);border-radius:5px;background:none;cursor:pointer;padding:0');
bgInput.type='color';
bgInput.value='#ffffff';
var bgReset=resetButton('Reset');
bgRow.appendChild(bgInput);
bgRow.appendChild(bgReset);
sections[4].appendChild(bgRow);
var fontStyle=null;
sections[5].appendChild(twinRow('display:flex;align-items:center;gap:8px;margin-bottom:14px','Font size',8,28,1,12,function(v){
var p=parseInt(v,10);
if(isNaN(p))return;
st.font=p;
if(!fontStyle){fontStyle=document.createElement('style');document.head.appendChild(fontStyle);}
fontStyle.textContent='svg text{font-size:'+p+'px!important}';
refresh();
}));
sections[5].appendChild(twinRow('display:flex;align-items:center;gap:8px','Opacity',0.1,1,0.05,1,function(v){
var o=parseFloat(v);
if(isNaN(o))return;
st.op=o;
svg.querySelectorAll('[data-idx]').forEach(function(e){e.style.setProperty('opacity',String(o),'important');});
refresh();
}));
var codeSec=mk('div','padding:8px 12px;border-top:1px solid rgba(99,102,241,.15)');
var code=mk('pre','background:rgba(30,41,59,.8);border-radius:6px;padding:8px;margin:0 0 8px 0;color:#94a3b8;font-size:10px;overflow-x:auto;white-space:pre;line-height:1.5;max-height:140px;overflow-y:auto');
var copy=mk('button','width:100%;padding:6px;background:#4f46e5;color:#fff;border:none;border-radius:6px;cursor:pointer;font-size:11px;font-weight:600;font-family:inherit','Copy Python');
copy.type='button';
codeSec.appendChild(code);
codeSec.appendChild(copy);
panel.appendChild(codeSec);
// Picture units per rendered pixel.
function scale(){
var r=svg.getBoundingClientRect(),vb=(svg.getAttribute('viewBox')||'').split(' ');
function dim(i,attr,rendered){
var v=vb.length>=4?parseFloat(vb[i]):NaN;
if(v>0)return v;
var a=parseFloat(svg.getAttribute(attr));
if(a>0)return a;
return rendered;
}
var w=dim(2,'width',r.width),h=dim(3,'height',r.height);
return [r.width?w/r.width:1,r.height?h/r.height:1];
}
function translateOf(el){
var m=/translate\(\s*(-?[\d.]+)(?:\s*,\s*|\s+)(-?[\d.]+)\s*\)/.exec(el.getAttribute('transform')||'');
return m?[parseFloat(m[1]),parseFloat(m[2])]:[0,0];
}
function setTranslate(el,x,y){
var t=el.getAttribute('transform')||'',tr='translate('+x+','+y+')';
var rest=t.replace(/translate\([^)]*\)\s*/,'').trim();
el.setAttribute('transform',rest?tr+' '+rest:tr);
}
function wrap(nodes){
var g=document.createElementNS(NS,'g');
g.setAttribute('transform','translate(0,0)');
nodes[0].parentNode.insertBefore(g,nodes[0]);
nodes.forEach(function(n){g.appendChild(n);});
return g;
}
var legend=svg.querySelector('.tw-leg-grp');
if(!legend){
var items=Array.prototype.slice.call(svg.querySelectorAll('g[data-legend]'));
if(items.length)legend=wrap(items);
}
var titleEl=svg.querySelector('.tw-ttl'),title=titleEl?wrap([titleEl]):null;
function moveText(){
var lines=[];
if(st.leg[0]||st.leg[1])lines.push('legend  dx='+st.leg[0]+'  dy='+st.leg[1]);
if(st.ttl[0]||st.ttl[1])lines.push('title   dx='+st.ttl[0]+'  dy='+st.ttl[1]);
moveInfo.textContent=lines.length?lines.join('\n'):'Drag legend and title\nin the chart';
}
function draggable(el,off){
el.style.cursor='move';
el.addEventListener('pointerdown',function(e){
if(e.button!==0||st.mode!=='move')return;
e.preventDefault();
e.stopPropagation();
var s0=translateOf(el),px=e.clientX,py=e.clientY,k=scale();
function mv(ev){
var x=Math.round(s0[0]+(ev.clientX-px)*k[0]),y=Math.round(s0[1]+(ev.clientY-py)*k[1]);
setTranslate(el,x,y);
off[0]=x;
off[1]=y;
moveText();
refresh();
}
function up(ev){
document.removeEventListener('pointermove',mv);
document.removeEventListener('pointerup',up);
// The click that ends a drag is not a click on the legend or title.
if(ev.clientX!==px||ev.clientY!==py)window.addEventListener('click',swallow,true);
setTimeout(function(){window.removeEventListener('click',swallow,true);},0);
}
document.addEventListener('pointermove',mv);
document.addEventListener('pointerup',up);
});
}
function swallow(e){e.stopPropagation();e.preventDefault();window.removeEventListener('click',swallow,true);}
if(legend)draggable(legend,st.leg);
if(title)draggable(title,st.ttl);
function rotateX(){
svg.querySelectorAll('.tw-xt').forEach(function(t){
if(!st.rx){t.removeAttribute('transform');t.setAttribute('text-anchor','middle');return;}
t.setAttribute('transform',twRotate(st.rx,t.getAttribute('x'),t.getAttribute('y')));
t.setAttribute('text-anchor',st.rx>0?'end':'start');
});
}
function rotateY(){
svg.querySelectorAll('.tw-yt').forEach(function(t){
if(!st.ry){t.removeAttribute('transform');t.setAttribute('text-anchor','end');return;}
t.setAttribute('transform',twRotate(st.ry,t.getAttribute('x'),t.getAttribute('y')));
t.setAttribute('text-anchor','middle');
});
}
var bars=Array.prototype.slice.call(svg.querySelectorAll(twBarRule()));
bars.sort(function(a,b){return parseInt(a.getAttribute('data-idx'),10)-parseInt(b.getAttribute('data-idx'),10);});
var initial=bars.map(function(b){
return {h:parseFloat(b.getAttribute('height'))||1,y:parseFloat(b.getAttribute('y'))||0};
});
function factor(i){var f=st.factors[i];return f===undefined?1:f;}
function placeholder(box){box.appendChild(mk('span','color:#94a3b8;font-size:9px','no overrides'));}
function fillScaleBadges(){
scaleBadges.textContent='';
var any=false;
bars.forEach(function(b,i){
var f=factor(i);
if(Math.abs(f-1)<0.01)return;
any=true;
var name=b.getAttribute('data-lbl')||'#'+i;
scaleBadges.appendChild(mk('span','background:rgba(99,102,241,.18);border:1px solid rgba(99,102,241,.4);border-radius:4px;padding:1px 5px;font-size:9px;color:#a5b4fc',name+': x'+f.toFixed(2)));
});
if(!any)placeholder(scaleBadges);
}
function barHandles(){
bars.forEach(function(b,i){
b.style.cursor=st.mode==='scale'?'ns-resize':'';
if(st.mode!=='scale'||b.__twds__)return;
b.__twds__=1;
b.addEventListener('pointerdown',function(e){
if(e.button!==0||st.mode!=='scale')return;
e.preventDefault();
e.stopPropagation();
var py=e.clientY,h0=parseFloat(b.getAttribute('height'))||initial[i].h,y0=parseFloat(b.getAttribute('y'))||0,k=scale();
function mv(ev){
var nh=Math.max(2,h0+(py-ev.clientY)*k[1]);
b.setAttribute('height',nh);
b.setAttribute('y',y0+h0-nh);
st.factors[i]=nh/initial[i].h;
fillScaleBadges();
refresh();
}
function up(){document.removeEventListener('pointermove',mv);document.removeEventListener('pointerup',up);}
document.addEventListener('pointermove',mv);
document.addEventListener('pointerup',up);
});
});
}
scaleReset.addEventListener('click',function(){
st.factors={};
bars.forEach(function(b,i){b.setAttribute('height',initial[i].h);b.setAttribute('y',initial[i].y);});
fillScaleBadges();
refresh();
});
var picker=mk('input','position:fixed;left:-9999px;top:-9999px');
picker.type='color';
document.body.appendChild(picker);
var pickIdx=null;
function marksOf(i){return svg.querySelectorAll('[data-idx=\''+i+'\']');}
function fillColorBadges(){
colorBadges.textContent='';
var keys=Object.keys(st.colors);
keys.forEach(function(i){
var c=st.colors[i];
colorBadges.appendChild(mk('span','background:'+c+'22;border:1px solid '+c+';border-radius:4px;padding:1px 5px;font-size:9px;color:'+c,'#'+i));
});
if(!keys.length)placeholder(colorBadges);
}
svg.addEventListener('click',function(e){
if(st.mode!=='color')return;
var el=e.target&&e.target.closest?e.target.closest('[data-idx]'):null;
if(!el)return;
var i=parseInt(el.getAttribute('data-idx'),10);
if(isNaN(i))return;
pickIdx=i;
picker.click();
});
function pick(){
if(pickIdx===null)return;
var c=picker.value;
st.colors[pickIdx]=c;
marksOf(pickIdx).forEach(function(m){
m.style.setProperty('fill',c,'important');
m.style.setProperty('stroke',c,'important');
m.style.filter='drop-shadow(0 0 6px '+c+')';
});
fillColorBadges();
refresh();
}
picker.addEventListener('input',pick);
picker.addEventListener('change',pick);
colorReset.addEventListener('click',function(){
Object.keys(st.colors).forEach(function(i){
marksOf(i).forEach(function(m){m.style.removeProperty('fill');m.style.removeProperty('stroke');m.style.filter='';});
});
st.colors={};
fillColorBadges();
refresh();
});
function bgRect(){return svg.querySelector('.tw-bg');}
bgInput.addEventListener('input',function(){
st.bg=bgInput.value;
var r=bgRect();
if(r)r.setAttribute('fill',st.bg);
refresh();
});
bgReset.addEventListener('click',function(){
st.bg=null;
var r=bgRect();
if(r)r.setAttribute('fill','#ffffff');
refresh();
});
function codeText(){
var L=[];
if(st.leg[0]||st.leg[1])L.push('.legend_offset('+st.leg[0]+', '+st.leg[1]+')');
if(st.ttl[0]||st.ttl[1])L.push('.title_offset('+st.ttl[0]+', '+st.ttl[1]+')');
if(st.rx)L.push('.x_labels_rotation('+st.rx+')');
if(st.ry)L.push('.y_labels_rotation('+st.ry+')');
if(bars.length&&bars.some(function(b,i){return Math.abs(factor(i)-1)>0.01;}))
L.push('.bar_scale(['+bars.map(function(b,i){return factor(i).toFixed(3);}).join(', ')+'])');
Object.keys(st.colors).map(Number).sort(function(a,b){return a-b;}).forEach(function(i){
L.push('.highlight('+i+', \''+st.colors[i]+'\')');
});
if(st.bg!==null)L.push('.set_bg(\''+st.bg+'\')');
if(st.font!==null)L.push('.set_font_size('+st.font+')');
if(st.op!==null)L.push('.set_opacity('+st.op+')');
if(!L.length)return '# move elements to generate code';
return 'chart\n'+L.map(function(l){return '    '+l;}).join('\n')+'\n    .dev()';
}
function refresh(){code.textContent=codeText();}
function showTab(k){
tabs.forEach(function(t,j){
t.style.color=j===k?'#818cf8':'#94a3b8';
t.style.borderBottomColor=j===k?'#6366f1':'transparent';
});
sections.forEach(function(s,j){s.style.display=j===k?'block':'none';});
st.mode=MODES[k];
barHandles();
}
var grab=null;
head.addEventListener('pointerdown',function(e){
if(e.target===close||e.target===fold)return;
var r=panel.getBoundingClientRect();
grab=[e.clientX-r.left,e.clientY-r.top];
e.preventDefault();
});
document.addEventListener('pointermove',function(e){
if(!grab)return;
panel.style.left=(e.clientX-grab[0])+'px';
panel.style.top=(e.clientY-grab[1])+'px';
panel.style.bottom='auto';
panel.style.right='auto';
});
document.addEventListener('pointerup',function(){grab=null;});
close.addEventListener('click',function(){panel.style.display='none';});
copy.addEventListener('click',function(){
var text=code.textContent;
function done(){
copy.textContent='Copied!';
copy.style.background='#047857';
setTimeout(function(){copy.textContent='Copy Python';copy.style.background='#4f46e5';},1500);
}
if(navigator.clipboard&&navigator.clipboard.writeText){
navigator.clipboard.writeText(text).then(done,done);
}else done();
});
// Folded to its head, the panel leaves the window's corner to the chart.
var folded=null;
function setFolded(on){
if(on===!!folded)return;
var rest=Array.prototype.slice.call(panel.children,1);
if(on){folded=rest.map(function(c){return c.style.display;});rest.forEach(function(c){c.style.display='none';});}
else{rest.forEach(function(c,k){c.style.display=folded[k];});folded=null;}
fold.textContent=on?'\u25b8':'\u25be';
fold.title=on?'Expand':'Collapse';
}
fold.addEventListener('click',function(){setFolded(!folded);});
document.body.appendChild(panel);
showTab(0);
fillScaleBadges();
fillColorBadges();
refresh();
// Where the panel stands: open in a corner of the window's foot (the right,
// else the left) where it covers none of the page (the chart's card with
// its tool strip, a button beside it); else there folded to its head; else,
// where even its head would cover the page (a picture grown to fill the
// window, a window that scrolls under a panel fixed to it), folded under
// the card in the page's flow, the window scrolling down to it where it
// cannot yet. It stands again when the window or the card changes size; a
// panel the user dragged stays where it was put, and one the user folded
// or unfolded keeps that.
var card=svg.parentElement||document.body,byHand=false,foldedByHand=null;
function scrolls(axis){
var se=document.scrollingElement||document.documentElement,o=getComputedStyle(document.documentElement)['overflow'+axis];
var more=axis==='X'?se.scrollWidth>innerWidth+1:se.scrollHeight>innerHeight+1;
return more&&!/hidden|clip/.test(o);
}
// Whether the panel fixed to the window lies over the page at any scroll.
function covers(){
var p=panel.getBoundingClientRect(),down=scrolls('Y'),across=scrolls('X');
var near=Array.prototype.slice.call(card.parentNode.children).concat(Array.prototype.slice.call(document.body.children));
var page=[card].concat(near.filter(function(e){
if(e===panel||e===picker||/^(SCRIPT|STYLE)$/.test(e.tagName)||e.contains(card))return false;
var cs=getComputedStyle(e);
return cs.display!=='none'&&cs.visibility!=='hidden'&&parseFloat(cs.opacity)>0;
}));
return page.some(function(e){
var r=e.getBoundingClientRect();
if(!(r.width>0&&r.height>0))return false;
var x=p.left<r.right&&r.left<p.right,y=p.top<r.bottom&&r.top<p.bottom;
return (x||across)&&(y||down);
});
}
var opened=false;
// Fixed to the window's corner on `side` ('right' or 'left'), or in the
// page's flow under the card (side null).
function dock(side){
if(opened&&side){document.documentElement.style.removeProperty('overflow-y');opened=false;}
var at=side?{position:'fixed',bottom:'12px',right:side==='right'?'12px':'auto',left:side==='left'?'12px':'auto',
top:'auto',margin:'0'}:{position:'relative',bottom:'auto',right:'auto',left:'auto',top:'auto',margin:'8px auto 12px'};
Object.keys(at).forEach(function(k){panel.style[k]=at[k];});
var into=side?document.body:card.parentNode;
if(panel.parentNode!==into||(!side&&panel.nextSibling))into.appendChild(panel);
}
// Open in the right corner, else in the left, else folded in either.
function place(){
if(byHand||panel.style.display==='none')return;
var tries=foldedByHand===null?[false,true]:[foldedByHand];
for(var i=0;i<tries.length;i++){
setFolded(tries[i]);
for(var k=0;k<2;k++){dock(k?'left':'right');if(!covers())return;}
}
dock(null);
if(foldedByHand===null)setFolded(true);
var se=document.scrollingElement||document.documentElement;
if(panel.getBoundingClientRect().bottom+se.scrollTop>innerHeight+0.5&&!scrolls('Y')){
document.documentElement.style.setProperty('overflow-y','auto','important');
opened=true;
}
}
fold.addEventListener('click',function(){foldedByHand=!!folded;place();});
// Dragged out of the page's flow, it floats where it is let go.
head.addEventListener('pointerdown',function(e){
if(e.target===close||e.target===fold)return;
byHand=true;
if(getComputedStyle(panel).position==='fixed')return;
var r=panel.getBoundingClientRect();
document.body.appendChild(panel);
panel.style.position='fixed';
panel.style.margin='0';
panel.style.left=r.left+'px';
panel.style.top=r.top+'px';
});
place();
addEventListener('resize',place);
if(window.ResizeObserver)new ResizeObserver(function(){place();}).observe(card);
})();
