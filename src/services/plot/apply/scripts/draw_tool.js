// Sketch board over the chart's picture: a floating toolbar, freehand strokes,
// texts, selection with moving, an eraser and the download of the annotated
// picture. Configuration: window.__tw_draw_cfg__ = {color: "#rrggbb"}.
(function(){
if(window.__tw_draw_init__)return;window.__tw_draw_init__=1;
var cfg=window.__tw_draw_cfg__||{};
var color=(cfg&&typeof cfg.color==='string'&&cfg.color)?cfg.color:'#ff0000';
var svg=document.querySelector('svg');if(!svg)return;
var box=svg.parentElement||document.body;
if(!box.style.position||box.style.position==='static')box.style.position='relative';
var NS='http://www.w3.org/2000/svg';
function mk(tag){return document.createElementNS(NS,tag);}
function attrs(e,a){for(var k in a)e.setAttribute(k,a[k]);return e;}
var layer=attrs(mk('g'),{id:'tw-draw-layer'});svg.appendChild(layer);
var band=attrs(mk('rect'),{fill:'rgba(99,102,241,.08)',stroke:'#818cf8','stroke-width':'1','stroke-dasharray':'4 2','pointer-events':'none'});
band.style.display='none';layer.appendChild(band);
var WIDTHS=[1,1.5,2.5,4,6,9],wi=2,mode='draw',stroke=null,last=null,dpath='',erasing=false;
var sel=[],frames=[],bandStart=null,input=null,drag=null,barDrag=null,collapsed=false,vertical=false;
function el(tag,style,text,title){var e=document.createElement(tag);if(style)e.setAttribute('style',style);if(text)e.textContent=text;if(title)e.title=title;return e;}
var BTN='cursor:pointer;min-width:26px;height:26px;border:1px solid rgba(255,255,255,.12);border-radius:5px;font-size:12px;background:rgba(255,255,255,.07);color:#e2e8f0;display:inline-flex;align-items:center;justify-content:center;padding:0 4px;flex-shrink:0';
var bar=el('div','position:absolute;top:6px;right:6px;z-index:9999;background:rgba(10,10,18,.93);border:1px solid rgba(255,255,255,.14);border-radius:9px;font-family:system-ui;box-shadow:0 4px 20px rgba(0,0,0,.5)');
var head=el('div','display:flex;justify-content:space-between;align-items:center;padding:4px 8px;cursor:move;border-bottom:1px solid rgba(255,255,255,.07)');
var grip=el('span','color:#94a3b8;font-size:11px;letter-spacing:-2px','\u22ee\u22ee');
var colBtn=el('button','border:none;background:none;color:#94a3b8;font-size:13px;cursor:pointer;padding:0 2px','\u25c2','Collapse');colBtn.type='button';
head.appendChild(grip);head.appendChild(colBtn);
var body=el('div','display:flex;flex-wrap:wrap;gap:5px;padding:7px 8px 8px;align-items:center');
var seps=[];
function btn(t,title){var b=el('button',BTN,t,title);b.type='button';body.appendChild(b);return b;}
function sep(){var s=el('div','width:1px;height:20px;background:rgba(255,255,255,.1)');s.className='tw-dr-sep';body.appendChild(s);seps.push(s);}
var bDraw=btn('\u270f','Draw (freehand)'),bText=btn('T','Text'),bSel=btn('\u2196','Select / Move'),bErase=btn('\u232b','Eraser');sep();
var picker=el('input','width:26px;height:26px;padding:0;border:none;background:none;cursor:pointer',null,'Color');picker.type='color';picker.value=color;body.appendChild(picker);
var bThin=btn('\u2212','Thinner');
var wd=el('span','color:#94a3b8;font-size:10px;min-width:26px;text-align:center');body.appendChild(wd);
var bThick=btn('+','Thicker');sep();
var bClear=btn('\u2715','Clear all'),bSave=btn('\u2b07','Save SVG');sep();
var bLay=btn('\u21d5','Toggle layout');
bar.appendChild(head);bar.appendChild(body);box.appendChild(bar);
// The toolbar stands in a strip of its own above the picture, where it
// covers none of the chart's texts in any window (it wraps its buttons in a
// narrow one); the strip follows its height, collapsed or wrapped, until it
// is laid out upright or dragged away.
var roomAbove=parseFloat(getComputedStyle(box).paddingTop)||0,moved=false;
// The strip's room holds over a padding a layout method gave the card (a
// rule of its own that would win over a plain one).
function makeRoom(){if(!moved&&!vertical)box.style.setProperty('padding-top',(roomAbove+bar.offsetHeight+12)+'px','important');}
makeRoom();
if(window.ResizeObserver)new ResizeObserver(makeRoom).observe(bar);
function showWidth(){wd.textContent=WIDTHS[wi]+'px';}
showWidth();
function marks(){return layer.querySelectorAll('[data-tw-draw="1"]');}
function shift(e){var m=/translate\(\s*([-\d.e]+)[\s,]+([-\d.e]+)\s*\)/.exec(e.getAttribute('transform')||'');return m?{x:+m[1],y:+m[2]}:{x:0,y:0};}
function bbox(e){var b;try{b=e.getBBox();}catch(_){b={x:0,y:0,width:0,height:0};}var t=shift(e);return{x:b.x+t.x,y:b.y+t.y,w:b.width,h:b.height};}
function within(b,p,g){return p.x>=b.x-g&&p.x<=b.x+b.w+g&&p.y>=b.y-g&&p.y<=b.y+b.h+g;}
function pt(e){var r=svg.getBoundingClientRect(),vb=svg.viewBox&&svg.viewBox.baseVal,W,H;
if(vb&&vb.width>0&&vb.height>0){W=vb.width;H=vb.height;}else{W=parseFloat(svg.getAttribute('width'))||r.width;H=parseFloat(svg.getAttribute('height'))||r.height;}
return{x:(e.clientX-r.left)*W/(r.width||1),y:(e.clientY-r.top)*H/(r.height||1)};}
function drawFrames(){frames.forEach(function(f){if(f.parentNode)f.parentNode.removeChild(f);});frames=[];
sel.forEach(function(m){var b=bbox(m);var f=attrs(mk('rect'),{x:b.x-3,y:b.y-3,width:Math.max(6,b.w+6),height:Math.max(6,b.h+6),fill:'rgba(99,102,241,.12)',stroke:'#818cf8','stroke-width':'1.2','stroke-dasharray':'4 3','pointer-events':'none'});layer.appendChild(f);frames.push(f);});}
function clearSel(){sel=[];drawFrames();}
function addSel(m){if(sel.indexOf(m)<0)sel.push(m);}
function closeInput(){if(!input)return;var i=input;input=null;if(i.parentNode)i.parentNode.removeChild(i);}
function setMode(m){mode=m;
[[bDraw,'draw'],[bText,'text'],[bSel,'select'],[bErase,'erase']].forEach(function(p){p[0].style.background=p[1]===m?'rgba(99,102,241,.45)':'rgba(255,255,255,.07)';});
svg.style.cursor=m==='text'?'text':m==='select'?'default':'crosshair';
if(m!=='text')closeInput();if(m!=='select')clearSel();}
function remove(m){if(m.parentNode)m.parentNode.removeChild(m);var k=sel.indexOf(m);if(k>=0){sel.splice(k,1);drawFrames();}}
function commit(i,p){if(input!==i)return;var v=i.value.trim();closeInput();if(!v)return;
var t=attrs(mk('text'),{x:p.x,y:p.y,'font-size':'13','font-weight':'600',fill:color,'data-tw-draw':'1'});t.textContent=v;layer.appendChild(t);}
function openInput(e,p){closeInput();var i=el('input','position:fixed;z-index:99999;font-size:13px;border:1px solid #6366f1;border-radius:3px;background:#0a0f1c;padding:2px 6px;min-width:80px;outline:none;font-family:system-ui');
i.type='text';i.style.left=e.clientX+'px';i.style.top=e.clientY+'px';i.style.color=color;input=i;document.body.appendChild(i);
function stop(ev){ev.stopPropagation();}
i.addEventListener('keydown',function(ev){ev.stopPropagation();if(ev.key==='Enter'){ev.preventDefault();commit(i,p);}else if(ev.key==='Escape'){ev.preventDefault();if(input===i)closeInput();}});
i.addEventListener('keyup',stop);i.addEventListener('keypress',stop);
i.addEventListener('blur',function(){setTimeout(function(){if(input===i)commit(i,p);},180);});
i.focus();}
function eraseAt(p){var ms=marks();for(var k=ms.length-1;k>=0;k--)if(within(bbox(ms[k]),p,6))remove(ms[k]);}
function hit(p){var ms=marks();for(var k=ms.length-1;k>=0;k--)if(within(bbox(ms[k]),p,4))return ms[k];return null;}
function endStroke(){stroke=null;last=null;erasing=false;}
document.addEventListener('mousedown',function(e){if(input&&e.target!==input&&!bar.contains(e.target))closeInput();},true);
svg.addEventListener('mousedown',function(e){if(e.button!==0)return;var p=pt(e);
if(mode==='draw'){e.preventDefault();stroke=attrs(mk('path'),{fill:'none','stroke-linecap':'round','stroke-linejoin':'round',stroke:color,'stroke-width':WIDTHS[wi],'data-tw-draw':'1'});
dpath='M'+p.x+','+p.y;last=p;stroke.setAttribute('d',dpath);layer.appendChild(stroke);}
else if(mode==='text'){e.preventDefault();openInput(e,p);}
else if(mode==='erase'){e.preventDefault();erasing=true;eraseAt(p);}
else if(mode==='select'){e.preventDefault();var m=hit(p);
if(m){if(!e.shiftKey)sel=[];addSel(m);drawFrames();drag={from:p,moved:false,marks:sel.slice()};}
else{if(!e.shiftKey)clearSel();bandStart=p;attrs(band,{x:p.x,y:p.y,width:0,height:0});band.style.display='';}}});
svg.addEventListener('mousemove',function(e){if(!stroke&&!erasing)return;var p=pt(e);
if(stroke){dpath+=' Q'+last.x+','+last.y+' '+(last.x+p.x)/2+','+(last.y+p.y)/2;last=p;stroke.setAttribute('d',dpath);}
else eraseAt(p);});
svg.addEventListener('mouseup',endStroke);svg.addEventListener('mouseleave',endStroke);
window.addEventListener('mousemove',function(e){
if(barDrag){var r=box.getBoundingClientRect();bar.style.right='auto';bar.style.left=Math.max(0,e.clientX-r.left-barDrag.x)+'px';bar.style.top=Math.max(0,e.clientY-r.top-barDrag.y)+'px';return;}
if(drag){var p=pt(e),dx=p.x-drag.from.x,dy=p.y-drag.from.y;if(!drag.moved&&Math.abs(dx)<=1&&Math.abs(dy)<=1)return;drag.moved=true;
drag.marks.forEach(function(m){var t=shift(m);m.setAttribute('transform','translate('+(t.x+dx)+','+(t.y+dy)+')');});drag.from=p;drawFrames();return;}
if(bandStart){var q=pt(e);attrs(band,{x:Math.min(q.x,bandStart.x),y:Math.min(q.y,bandStart.y),width:Math.abs(q.x-bandStart.x),height:Math.abs(q.y-bandStart.y)});}});
document.addEventListener('mouseup',function(e){barDrag=null;drag=null;endStroke();if(!bandStart)return;
var q=pt(e),b={x:Math.min(q.x,bandStart.x),y:Math.min(q.y,bandStart.y),w:Math.abs(q.x-bandStart.x),h:Math.abs(q.y-bandStart.y)};bandStart=null;band.style.display='none';
if(b.w<=3&&b.h<=3)return;var ms=marks();
for(var k=0;k<ms.length;k++){var m=bbox(ms[k]);if(m.x<=b.x+b.w&&m.x+m.w>=b.x&&m.y<=b.y+b.h&&m.y+m.h>=b.y)addSel(ms[k]);}drawFrames();});
document.addEventListener('keydown',function(e){if((e.key==='Delete'||e.key==='Backspace')&&sel.length&&!input){e.preventDefault();sel.forEach(function(m){if(m.parentNode)m.parentNode.removeChild(m);});clearSel();}});
bDraw.addEventListener('click',function(){setMode('draw');});
bText.addEventListener('click',function(){setMode(mode==='text'?'draw':'text');});
bSel.addEventListener('click',function(){setMode('select');});
bErase.addEventListener('click',function(){setMode('erase');});
picker.addEventListener('input',function(){color=picker.value;});
picker.addEventListener('change',function(){color=picker.value;});
bThin.addEventListener('click',function(){if(wi>0)wi--;showWidth();});
bThick.addEventListener('click',function(){if(wi<WIDTHS.length-1)wi++;showWidth();});
bClear.addEventListener('click',function(){var ms=marks();for(var k=0;k<ms.length;k++)ms[k].parentNode.removeChild(ms[k]);clearSel();});
bSave.addEventListener('click',function(){var c=svg.cloneNode(true);var aux=c.querySelectorAll('#tw-draw-layer > :not([data-tw-draw])');for(var k=0;k<aux.length;k++)aux[k].parentNode.removeChild(aux[k]);
var u=URL.createObjectURL(new Blob([new XMLSerializer().serializeToString(c)],{type:'image/svg+xml'}));
var a=document.createElement('a');a.href=u;a.download='chart-annotated.svg';a.style.display='none';document.body.appendChild(a);a.click();
setTimeout(function(){if(a.parentNode)a.parentNode.removeChild(a);URL.revokeObjectURL(u);},100);});
bLay.addEventListener('click',function(){vertical=!vertical;body.style.flexDirection=vertical?'column':'';body.style.flexWrap=vertical?'nowrap':'wrap';
seps.forEach(function(s){s.style.width=vertical?'100%':'1px';s.style.height=vertical?'1px':'20px';});bLay.textContent=vertical?'\u21d4':'\u21d5';});
colBtn.addEventListener('click',function(){collapsed=!collapsed;body.style.display=collapsed?'none':'flex';colBtn.textContent=collapsed?'\u25b8':'\u25c2';});
head.addEventListener('mousedown',function(e){if(e.target===colBtn||e.button!==0)return;e.preventDefault();var r=bar.getBoundingClientRect();barDrag={x:e.clientX-r.left,y:e.clientY-r.top};moved=true;});
setMode('draw');
})();
