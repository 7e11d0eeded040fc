// The layout editor of a dashboard's dev page: named elements are dragged
// into place and named chart and picture blocks resized by a corner handle;
// the changes, summed per name since the page was loaded, are offered as the
// `nudge`/`resize` lines of a canvas named `cv` and as the layout file
// "canvas_layout.json". Names reach the panel as text nodes and the generated
// lines as JSON string literals, which Python reads as the same strings.
// Pages embedded in chart frames have no canvas root: the editor does nothing
// there.
(function(){
if(window.__twcvdev__)return;window.__twcvdev__=true;
var root=document.getElementById('tw-canvas-root');if(!root)return;
var deltas=new Map();
function entry(n){var d=deltas.get(n);if(!d){d={dx:0,dy:0,dw:0,dh:0};deltas.set(n,d);}return d;}
function el(tag,css,text){var e=document.createElement(tag);if(css)e.style.cssText=css;if(text!=null)e.textContent=text;return e;}
// Pointer movement in canvas pixels: the page scales the canvas down to fit.
function scale(){var w=root.offsetWidth;var s=w?root.getBoundingClientRect().width/w:1;return s>0&&isFinite(s)?s:1;}

var panel=el('div','position:fixed;bottom:16px;right:16px;z-index:99999;width:320px;background:linear-gradient(160deg,#151a2e,#0b0e18);color:#e2e8f0;border-radius:16px;box-shadow:0 12px 32px rgba(0,0,0,.45);font:12px -apple-system,BlinkMacSystemFont,"Segoe UI",Roboto,sans-serif;overflow:hidden');
panel.className='tw-dev-panel';
panel.appendChild(el('div','height:3px;background:linear-gradient(90deg,#6366f1,#22d3ee)'));
var head=el('div','display:flex;align-items:center;gap:8px;padding:10px 14px;cursor:move;user-select:none');
head.appendChild(el('span','width:8px;height:8px;border-radius:50%;background:#22d3ee;flex-shrink:0'));
head.appendChild(el('span','flex:1;font-weight:700;font-size:13px','Canvas dev mode'));
var closer=el('span','cursor:pointer;color:#94a3b8;font-size:14px;padding:0 4px','\u2715');
closer.className='tw-dev-close';
head.appendChild(closer);panel.appendChild(head);
panel.appendChild(el('div','padding:0 14px 6px;color:#94a3b8;white-space:pre-line','Drag any named element to move it.\nDrag the corner handle to resize charts/images.'));
var status=el('div','padding:0 14px 6px;min-height:16px;color:#a5b4fc');status.className='tw-dev-status';panel.appendChild(status);
var changes=el('div','margin:0 14px 6px;max-height:110px;overflow:auto;color:#cbd5e1');changes.className='tw-dev-changes';panel.appendChild(changes);
var code=el('pre','margin:0 14px 8px;max-height:110px;overflow:auto;background:rgba(255,255,255,.06);border-radius:8px;padding:8px;font:11px ui-monospace,Menlo,Consolas,monospace;white-space:pre');
code.className='tw-dev-code';panel.appendChild(code);
var bar=el('div','display:flex;gap:6px;padding:0 14px 12px');panel.appendChild(bar);
function button(label){var b=el('button','flex:1;cursor:pointer;border:none;border-radius:8px;padding:6px 0;background:rgba(99,102,241,.25);color:#e2e8f0;font-weight:600;font-size:11px;font-family:inherit',label);bar.appendChild(b);return b;}
var copy=button('Copy Python'),download=button('Download JSON'),reset=button('Reset');
document.body.appendChild(panel);

function fixed1(v){return (Math.round(v*10)/10).toFixed(1);}
function lines(){var out=[];deltas.forEach(function(d,n){var q=JSON.stringify(n);
if(d.dx||d.dy)out.push('cv.nudge('+q+', '+fixed1(d.dx)+', '+fixed1(d.dy)+')');
if(d.dw||d.dh)out.push('cv.resize('+q+', '+fixed1(d.dw)+', '+fixed1(d.dh)+')');});return out.join('\n');}
function refresh(){changes.textContent='';
if(!deltas.size)changes.appendChild(el('div',null,'no changes yet'));
deltas.forEach(function(d,n){var row=el('div','padding:1px 0');row.appendChild(el('b',null,n));
var t='  dx='+Math.round(d.dx)+' dy='+Math.round(d.dy);if(d.dw||d.dh)t+='  dw='+Math.round(d.dw)+' dh='+Math.round(d.dh);
row.appendChild(document.createTextNode(t));changes.appendChild(row);});
var c=lines();code.textContent=c||'# drag elements to generate code';}
refresh();
function layout(){var out={};deltas.forEach(function(d,n){Object.defineProperty(out,n,{value:{dx:d.dx,dy:d.dy,dw:d.dw,dh:d.dh},enumerable:true,writable:true,configurable:true});});return JSON.stringify(out,null,2);}

// The panel: dragged by its header, closed by its cross.
var dragged=false;
(function(){var sx,sy,ox,oy,on=false;
head.addEventListener('pointerdown',function(e){if(e.button!==0||e.target===closer||e.target===folder)return;on=true;sx=e.clientX;sy=e.clientY;var r=panel.getBoundingClientRect();ox=r.left;oy=r.top;head.setPointerCapture(e.pointerId);e.preventDefault();});
head.addEventListener('pointermove',function(e){if(!on)return;dragged=true;panel.style.left=(ox+e.clientX-sx)+'px';panel.style.top=(oy+e.clientY-sy)+'px';panel.style.right='auto';panel.style.bottom='auto';});
head.addEventListener('pointerup',function(){on=false;});})();
closer.addEventListener('click',function(){panel.style.display='none';shut=true;handle.style.display='none';});

// Open in its corner, the panel would lie over the canvas's boxes in a
// window the canvas fills: there it folds to a small handle in a corner
// that covers none (the first of the four that does not), and opens on a
// click on it, until folded again by its own fold control. It is laid out
// again when the window changes size, after the canvas is fitted to it.
var shut=false,byHand=null;
var handle=el('button','position:fixed;z-index:99999;display:none;align-items:center;gap:6px;padding:6px 10px;border:none;border-radius:16px;cursor:pointer;background:linear-gradient(160deg,#151a2e,#0b0e18);color:#e2e8f0;box-shadow:0 6px 16px rgba(0,0,0,.35);font:600 11px -apple-system,BlinkMacSystemFont,"Segoe UI",Roboto,sans-serif');
handle.type='button';handle.className='tw-dev-open';handle.title='Open the canvas dev panel';
handle.appendChild(el('span','width:8px;height:8px;border-radius:50%;background:#22d3ee'));
handle.appendChild(document.createTextNode('dev'));
document.body.appendChild(handle);
var folder=el('span','cursor:pointer;color:#94a3b8;font-size:14px;padding:0 4px','\u2013');
folder.className='tw-dev-fold';folder.title='Fold to a handle';
head.insertBefore(folder,closer);
function boxes(){return Array.prototype.filter.call(root.querySelectorAll('[data-tw-name]'),function(e){
return !e.closest('.tw-dev-panel');}).map(function(e){return e.getBoundingClientRect();}).filter(function(r){return r.width>0&&r.height>0;});}
function coversBox(r){return boxes().some(function(b){return r.left<b.right&&b.left<r.right&&r.top<b.bottom&&b.top<r.bottom;});}
var CORNERS=[['bottom','right'],['bottom','left'],['top','right'],['top','left']];
function toCorner(e,c,gap){['top','right','bottom','left'].forEach(function(k){e.style[k]='auto';});e.style[c[0]]=gap;e.style[c[1]]=gap;}
function showHandle(){
panel.style.display='none';handle.style.display='flex';
for(var i=0;i<CORNERS.length;i++){toCorner(handle,CORNERS[i],'12px');if(!coversBox(handle.getBoundingClientRect()))return;}
toCorner(handle,CORNERS[0],'12px');}
function showPanel(){handle.style.display='none';panel.style.display='';}
function lay(){
if(shut)return;
if(byHand!==null){if(byHand)showHandle();else showPanel();return;}
showPanel();
if(!dragged&&coversBox(panel.getBoundingClientRect()))showHandle();}
handle.addEventListener('click',function(){byHand=false;showPanel();});
folder.addEventListener('click',function(e){e.stopPropagation();byHand=true;showHandle();});
addEventListener('resize',function(){requestAnimationFrame(lay);});
lay();
copy.addEventListener('click',function(){var c=lines();if(navigator.clipboard&&navigator.clipboard.writeText){
navigator.clipboard.writeText(c).then(function(){copy.textContent='Copied!';setTimeout(function(){copy.textContent='Copy Python';},1200);},function(){});}});
download.addEventListener('click',function(){var blob=new Blob([layout()],{type:'application/json'});var a=document.createElement('a');
a.href=URL.createObjectURL(blob);a.download='canvas_layout.json';document.body.appendChild(a);a.click();
setTimeout(function(){URL.revokeObjectURL(a.href);a.remove();},0);});
reset.addEventListener('click',function(){location.reload();});

// The translation an SVG element was given here, at the front of its transform.
var LEAD=/^translate\(([-0-9.eE]+),([-0-9.eE]+)\)\s*/;
function svgShift(e){var t=e.getAttribute('transform')||'',m=LEAD.exec(t);return m?{x:parseFloat(m[1]),y:parseFloat(m[2]),rest:t.slice(m[0].length)}:{x:0,y:0,rest:t};}
function setSvgShift(e,x,y,rest){e.setAttribute('transform','translate('+x+','+y+')'+(rest?' '+rest:''));}

var handles=[];
function placeHandle(h){var b=h.block;h.node.style.left=(b.offsetLeft+b.offsetWidth-8)+'px';h.node.style.top=(b.offsetTop+b.offsetHeight-8)+'px';}

Array.prototype.forEach.call(root.querySelectorAll('[data-tw-name]'),function(t){var name=t.getAttribute('data-tw-name');if(!name)return;
var isBlock=t.localName==='div';
t.addEventListener('mouseenter',function(){var g=t.getAttribute('data-tw-grp');status.textContent=name+(g?'  \u00b7  linked group: '+g:'');});
t.addEventListener('mouseleave',function(){status.textContent='';});
t.style.cursor='move';
if(isBlock){Array.prototype.forEach.call(t.querySelectorAll('iframe'),function(f){f.style.pointerEvents='none';});}
else t.style.pointerEvents='all';
var sx,sy,start,on=false,mx=0,my=0;
t.addEventListener('pointerdown',function(e){if(e.button!==0)return;on=true;mx=my=0;sx=e.clientX;sy=e.clientY;
start=isBlock?{x:parseFloat(t.style.left)||0,y:parseFloat(t.style.top)||0}:svgShift(t);
t.setPointerCapture(e.pointerId);e.preventDefault();e.stopPropagation();});
t.addEventListener('pointermove',function(e){if(!on)return;var s=scale();mx=(e.clientX-sx)/s;my=(e.clientY-sy)/s;
if(isBlock){t.style.left=(start.x+mx)+'px';t.style.top=(start.y+my)+'px';handles.forEach(function(h){if(h.block===t)placeHandle(h);});}
else setSvgShift(t,start.x+mx,start.y+my,start.rest);});
function end(){if(!on)return;on=false;if(mx||my){var d=entry(name);d.dx+=mx;d.dy+=my;refresh();}}
t.addEventListener('pointerup',end);t.addEventListener('pointercancel',end);
if(!isBlock||!t.hasAttribute('data-tw-w')||!t.hasAttribute('data-tw-h'))return;
var node=el('div','position:absolute;width:13px;height:13px;z-index:10001;cursor:nwse-resize;background:#6366f1;border:2px solid #fff;border-radius:3px;box-sizing:border-box');
node.className='tw-dev-handle';node.setAttribute('data-tw-for',name);root.appendChild(node);
var h={node:node,block:t};handles.push(h);placeHandle(h);
var hx,hy,w0,h0,hon=false,dw=0,dh=0;
node.addEventListener('pointerdown',function(e){if(e.button!==0)return;hon=true;hx=e.clientX;hy=e.clientY;w0=t.offsetWidth;h0=t.offsetHeight;dw=dh=0;
node.setPointerCapture(e.pointerId);e.preventDefault();e.stopPropagation();});
node.addEventListener('pointermove',function(e){if(!hon)return;var s=scale();
var w=Math.max(8,w0+(e.clientX-hx)/s),hh=Math.max(8,h0+(e.clientY-hy)/s);dw=w-w0;dh=hh-h0;
t.style.width=w+'px';t.style.height=hh+'px';placeHandle(h);});
function hend(){if(!hon)return;hon=false;if(dw||dh){var d=entry(name);d.dw+=dw;d.dh+=dh;refresh();}}
node.addEventListener('pointerup',hend);node.addEventListener('pointercancel',hend);});
})();
