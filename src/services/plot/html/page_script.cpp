#include "services/plot/html/page_script.h"

namespace tarn::hover {

// The page script runs inside the self-running function the shell opens; `wrap`
// (the chart wrapper), `svg` (the chart) and `data` (the hover slots) are
// already defined there. Everything below stays local to that function: the
// script defines no window globals, and each chart of a document keeps its own
// state while sharing the one tooltip element `tw-tip`.
//
// Texts from hover data and mark attributes reach the tooltip as text nodes;
// only a slot's `html` field is inserted as markup. Optional page parts (the
// overlay, the control panel, `data-tw`, legend items) may be missing: the
// features that need them then do nothing.
const std::string_view PAGE_SCRIPT_MARKS =

    // Shared helpers and the chart's marks.
    R"JS(var ov=wrap.querySelector('.tw-sel-ov'),cp=wrap.querySelector('.tw-cpanel');
var slots=Array.isArray(data)?data:[],marks=Array.prototype.slice.call(svg.querySelectorAll('[data-idx]'));
var EASE='cubic-bezier(.4,0,.2,1)',STYLED=['stroke','strokeWidth','transition','transform','transformOrigin','transformBox','opacity','display','filter'];
var saved=new WeakMap(),legendHidden=new Set(),gone=new Set();
function attr(e,n){return e.getAttribute(n);}
function num(s){return parseFloat(s);}
function str(v){return v==null?'':String(v);}
function node(tag,cls,text){var e=document.createElement(tag);if(cls)e.className=cls;if(text!=null)e.textContent=text;return e;}
function save(e){if(!saved.has(e)){var o={};STYLED.forEach(function(p){o[p]=e.style[p];});saved.set(e,o);}}
function restore(e){var o=saved.get(e);if(o)STYLED.forEach(function(p){e.style[p]=o[p];});}
function shrink(e,d){e.style.transformBox='fill-box';e.style.transformOrigin='center';e.style.transition='transform '+d+' '+EASE+',opacity '+d;e.style.transform='scale(0,0)';e.style.opacity='0';}
function displayed(e){for(var n=e;n&&n!==svg;n=n.parentNode){if(legendHidden.has(n)||gone.has(n)||(n.style&&n.style.display==='none'))return false;}return true;}
)JS";

// A mark that links two marks (`data-src` and `data-tgt` hold their indices)
// and has no name of its own is named by theirs, "source -> target" with a
// right arrow: the page carries each name once, on its own mark, however many
// links it has.
// Named before anything reads a name (the accessible names, the card, the
// page's methods), so every reader sees the link's name as if it were written.
const std::string_view PAGE_SCRIPT_LINK_NAMES =
    R"JS((function(){var named=Object.create(null),links=[];
marks.forEach(function(m){if(m.hasAttribute('data-src')&&m.hasAttribute('data-tgt')){if(attr(m,'data-lbl')===null)links.push(m);}else{var l=attr(m,'data-lbl');if(l!==null)named[attr(m,'data-idx')]=l;}});
links.forEach(function(m){var s=named[attr(m,'data-src')],t=named[attr(m,'data-tgt')];if(s!==undefined||t!==undefined)m.setAttribute('data-lbl',str(s)+' \u2192 '+str(t));});})();
)JS";

const std::string_view PAGE_SCRIPT_REST =

    // Accessible names and keyboard navigation between marks.
    R"JS(marks.forEach(function(m,i){m.setAttribute('tabindex',i?'-1':'0');if(!attr(m,'role'))m.setAttribute('role','img');
var l=attr(m,'data-lbl'),v=attr(m,'data-v'),x=attr(m,'data-x'),y=attr(m,'data-y'),a;
if(l!==null||v!==null)a=(l||'')+(v!==null?' '+v:'');else if(x!==null||y!==null)a='x '+(x||'')+', y '+(y||'');else a='Data point '+(i+1);
m.setAttribute('aria-label',a.trim());});
if(marks.length)svg.addEventListener('keydown',function(e){var cur=marks.indexOf(document.activeElement),n=marks.length,to;if(cur<0)return;
switch(e.key){case 'ArrowRight':case 'ArrowDown':to=(cur+1)%n;break;case 'ArrowLeft':case 'ArrowUp':to=(cur+n-1)%n;break;case 'Home':to=0;break;case 'End':to=n-1;break;default:return;}
e.preventDefault();marks[cur].setAttribute('tabindex','-1');marks[to].setAttribute('tabindex','0');marks[to].focus();});
)JS"

    // The tooltip element, shared by every chart of the document.
    R"JS(var tip=document.getElementById('tw-tip');
if(!tip){tip=document.createElement('div');tip.id='tw-tip';(document.body||document.documentElement).appendChild(tip);}
tip.setAttribute('role','status');tip.setAttribute('aria-live','polite');tip.setAttribute('aria-atomic','true');
)JS"

    // Listeners on the document and on the shared card would keep the chart
    // alive once the page has taken it out (a web app's update puts a new
    // chart in its place): they leave with it, and so does its card.
    R"JS(var outside=[];
function listen(t,type,fn){t.addEventListener(type,fn);outside.push([t,type,fn]);}
var watch=window.MutationObserver?new MutationObserver(function(){if(wrap.isConnected){watchChain();return;}
watch.disconnect();outside.forEach(function(l){l[0].removeEventListener(l[1],l[2]);});outside=[];
if(tip._twOwner===wrap){tip.classList.remove('tw-vis');tip._twOwner=null;}}):null;
function watchChain(){watch.disconnect();for(var n=wrap.parentNode;n;n=n.parentNode)watch.observe(n,{childList:true});}
if(watch)watchChain();
)JS"

    // Slot of a mark index: the hover data's, else one made from the mark's
    // data attributes.
    R"JS(function markOf(i){var all=svg.querySelectorAll('[data-idx]');for(var k=0;k<all.length;k++)if(attr(all[k],'data-idx')===i)return all[k];return null;}
function kvRows(m,kv){for(var k=0;k<m.attributes.length;k++){var a=m.attributes[k];if(a.name.indexOf('data-kv-')===0)kv.push([a.name.slice(8),a.value]);}}
function getSlot(i){if(Object.prototype.hasOwnProperty.call(slots,i)&&slots[i]!==null&&typeof slots[i]==='object')return slots[i];
var m=markOf(i);if(!m)return null;
var L=attr(m,'data-lbl'),V=attr(m,'data-v'),X=attr(m,'data-x'),Y=attr(m,'data-y'),Z=attr(m,'data-z'),R=attr(m,'data-r'),C=attr(m,'data-c'),kv=[];
if(L!==null&&V!==null){kv.push(['Valeur',String(Math.round(num(V)))]);kvRows(m,kv);return {title:L,kv:kv};}
if(X!==null){var xn=num(X);kv.push(['X',isNaN(xn)?X:xn.toFixed(2)]);}
if(Y!==null)kv.push(['Valeur',num(Y).toFixed(2)]);else if(V!==null){kv.push(['Valeur',num(V).toFixed(3)]);if(R)kv.push(['Ligne',R]);if(C)kv.push(['Colonne',C]);}
if(Z!==null)kv.push(['Z',num(Z).toFixed(2)]);
kvRows(m,kv);
return {title:L?L:(V!==null&&R!==null?R+' \u00d7 '+str(C):'Point '+(Number(i)+1)),kv:kv};}
)JS"

    // The tooltip card of a slot, built as elements.
    R"JS(function media(tag,cls,src){var e=node(tag,cls);e.setAttribute('src',src);return e;}
function card(s){var f=document.createDocumentFragment(),t=str(s.title),av=str(s.avatar),img=str(s.image),kv=Array.isArray(s.kv)?s.kv:[];
if(t||av){var h=node('div',av?'tw-head tw-head-av':'tw-head');if(av){var a=media('img','tw-avatar',av);a.alt='';a.setAttribute('loading','lazy');h.appendChild(a);}h.appendChild(node('span',null,t));f.appendChild(h);}
if(str(s.subtitle))f.appendChild(node('div','tw-subtitle',str(s.subtitle)));
if(kv.length){var b=node('div','tw-body');kv.forEach(function(p){var r=node('div','tw-row');p=Array.isArray(p)?p:[];r.appendChild(node('span','tw-key',str(p[0])));r.appendChild(node('span','tw-val',str(p[1])));b.appendChild(r);});f.appendChild(b);}
if(!img&&s.imgIdx!=null){try{if(typeof _hsImgs!=='undefined'&&_hsImgs)img=str(_hsImgs[s.imgIdx]);}catch(x){}}
if(img){var im=media('img',null,img);im.alt='';im.setAttribute('loading','lazy');f.appendChild(im);}
if(str(s.video)){var vd=media('video',null,str(s.video));vd.controls=true;vd.muted=true;vd.setAttribute('muted','');vd.setAttribute('playsinline','');f.appendChild(vd);}
if(str(s.html)){var hb=node('div','tw-html');hb.innerHTML=str(s.html);f.appendChild(hb);}
return f;}
)JS"

    // Placement near the pointer, kept inside the viewport; showing the card
    // of the current index with a navigation bar when several marks are hit.
    // The card is the document's, so it remembers the chart that filled it
    // last: only that chart hides it, and a pin holds only while the card is
    // still the pinning chart's.
    R"JS(function placeTip(px,py){var w=tip.offsetWidth||220,h=tip.offsetHeight||60,sx=window.pageXOffset,sy=window.pageYOffset,de=document.documentElement;
var vw=de.clientWidth||window.innerWidth,vh=window.innerHeight||de.clientHeight,x=px+16,y=py-14;
if(x+w>sx+vw-6)x=px-w-16;if(x<sx+4)x=sx+4;if(y<sy+6)y=py+20;if(y+h>sy+vh-6)y=sy+vh-h-6;
tip.style.left=x+'px';tip.style.top=y+'px';}
var list=[],pos=0,last=null,pinned=false;
function owns(){return tip._twOwner===wrap;}
function held(){if(pinned&&!owns())pinned=false;return pinned;}
function hideTip(){if(owns())tip.classList.remove('tw-vis','tw-pin');}
function clearTip(){list=[];pos=0;hideTip();}
function navButton(d,off,sign){var b=node('span','tw-nav-btn'+(off?' tw-nav-dis':''),sign);b.setAttribute('data-d',String(d));
b.addEventListener('click',function(e){e.stopPropagation();if(off)return;var p=pos+d;if(p>=0&&p<list.length){pos=p;renderTip();}});return b;}
function renderTip(){var s=list.length?getSlot(list[pos]):null;if(!s){hideTip();return;}
tip._twOwner=wrap;tip.textContent='';tip.appendChild(card(s));
if(list.length>1){var nav=node('div','tw-nav');nav.appendChild(navButton(-1,pos===0,'\u2039'));nav.appendChild(node('span','tw-nav-ctr',(pos+1)+' / '+list.length));nav.appendChild(navButton(1,pos===list.length-1,'\u203a'));tip.appendChild(nav);}
tip.classList.add('tw-vis');tip.classList.toggle('tw-pin',pinned);if(last)placeTip(last.x,last.y);}
)JS"

    // Keyboard focus shows the focused mark's card at its top centre.
    R"JS(svg.addEventListener('focusin',function(e){var m=e.target;if(marks.indexOf(m)<0)return;list=[attr(m,'data-idx')];pos=0;renderTip();
var r=m.getBoundingClientRect();placeTip(r.left+r.width/2+window.pageXOffset,r.top+window.pageYOffset);});
svg.addEventListener('focusout',function(e){if(marks.indexOf(e.target)<0)return;pinned=false;clearTip();});
)JS"

    // Hover: every mark of this chart under the pointer, top first, at most
    // once per animation frame. Leaving the chart hides the card, unless it is
    // pinned; the pointer reaches a card only while it is pinned (it passes
    // through a card that follows it).
    R"JS(function pt(e){return {x:e.pageX,y:e.pageY,cx:e.clientX,cy:e.clientY};}
function hitsAt(cx,cy){var els=document.elementsFromPoint?document.elementsFromPoint(cx,cy):[],out=[];
for(var k=0;k<els.length;k++){if(tip.contains(els[k]))continue;var m=null,n=els[k];
while(n&&n!==wrap){if(!m&&n.nodeType===1&&n.hasAttribute('data-idx'))m=n;n=n.parentNode;}
if(n!==wrap||!m||!svg.contains(m))continue;var i=attr(m,'data-idx');if(out.indexOf(i)<0)out.push(i);}
return out;}
function sameHits(a,b){if(a.length!==b.length)return false;for(var k=0;k<a.length;k++)if(a[k]!==b[k])return false;return true;}
var start=null,frame=0;
wrap.addEventListener('mousemove',function(e){if(start||held())return;last=pt(e);if(frame)return;
frame=requestAnimationFrame(function(){frame=0;if(start||held()||!last)return;var h=hitsAt(last.cx,last.cy);
if(!h.length){clearTip();return;}
if(sameHits(h,list)&&tip.classList.contains('tw-vis')){placeTip(last.x,last.y);return;}
list=h;pos=0;renderTip();});});
wrap.addEventListener('mouseleave',function(){if(held())return;
if(frame){cancelAnimationFrame(frame);frame=0;}last=null;clearTip();});
)JS"

    // View box and tick labels: zooming animates the view box and relabels
    // numeric axes; restoring puts both back as loaded.
    R"JS(var vb0=attr(svg,'viewBox'),tween=0,ticks=null;
function parseVB(s){if(!s)return null;var p=String(s).trim().split(/[\s,]+/).map(Number);return p.length===4&&p.every(isFinite)?p:null;}
function initVB(){return parseVB(vb0)||parseVB(attr(svg,'viewBox'))||[0,0,800,500];}
function ease(t){var lo=0,hi=1,u=t;for(var k=0;k<24;k++){u=(lo+hi)/2;var x=3*(1-u)*(1-u)*u*.4+3*(1-u)*u*u*.2+u*u*u;if(x<t)lo=u;else hi=u;}return 3*(1-u)*u*u+u*u*u;}
function animateVB(to,ms,text){var from=parseVB(attr(svg,'viewBox'))||initVB(),id=++tween,t0=null,end=text||to.join(' ');
if(!window.requestAnimationFrame){svg.setAttribute('viewBox',end);return;}
requestAnimationFrame(function step(ts){if(id!==tween)return;if(t0===null)t0=ts;var t=Math.min(1,(ts-t0)/ms),k=ease(t);
if(t>=1){svg.setAttribute('viewBox',end);return;}
svg.setAttribute('viewBox',from.map(function(f,j){return f+(to[j]-f)*k;}).join(' '));requestAnimationFrame(step);});}
function recordAxis(cls,axis){var out=[];svg.querySelectorAll('.'+cls).forEach(function(t){var raw=attr(t,axis),p=num(raw);if(isFinite(p))out.push({el:t,raw:raw,p:p,v:num(t.textContent),text:t.textContent});});return out;}
function fitAxis(l){if(l.length<2)return null;var a=l[0],b=l[l.length-1];if(!isFinite(a.v)||!isFinite(b.v)||a.p===b.p)return null;
var s=(b.v-a.v)/(b.p-a.p);return function(p){return a.v+(p-a.p)*s;};}
function recordTicks(){if(ticks)return;ticks={x:recordAxis('tw-xt','x'),y:recordAxis('tw-yt','y')};ticks.fx=fitAxis(ticks.x);ticks.fy=fitAxis(ticks.y);}
function relabel(b){if(ticks.fx){var n=ticks.x.length;ticks.x.forEach(function(t,i){var x=b[0]+(i+.5)/n*b[2];t.el.setAttribute('x',x);t.el.textContent=ticks.fx(x).toFixed(2);});}
if(ticks.fy){var m=ticks.y.length;ticks.y.forEach(function(t,j){var y=b[1]+b[3]-(j+.5)/m*b[3];t.el.setAttribute('y',y);t.el.textContent=ticks.fy(y).toFixed(2);});}}
function zoomTo(b){recordTicks();relabel(b);animateVB(b,500);}
function restoreView(){if(ticks){['x','y'].forEach(function(a){ticks[a].forEach(function(t){t.el.setAttribute(a,t.raw);t.el.textContent=t.text;});});}
var b=parseVB(vb0);if(b)animateVB(b,450,vb0);else{tween++;if(vb0===null)svg.removeAttribute('viewBox');else svg.setAttribute('viewBox',vb0);}}
function toUser(M,x,y){var p;if(window.DOMPoint)p=new DOMPoint(x,y);else{p=svg.createSVGPoint();p.x=x;p.y=y;}return p.matrixTransform(M);}
function screenInverse(){var m=svg.getScreenCTM?svg.getScreenCTM():null;if(!m)return null;try{return m.inverse();}catch(x){return null;}}
function userBox(m,M){var r=m.getBoundingClientRect();
if(M&&(r.width||r.height)){var a=toUser(M,r.left,r.top),b=toUser(M,r.right,r.bottom);return {x0:Math.min(a.x,b.x),y0:Math.min(a.y,b.y),x1:Math.max(a.x,b.x),y1:Math.max(a.y,b.y)};}
try{var bb=m.getBBox();return {x0:bb.x,y0:bb.y,x1:bb.x+bb.width,y1:bb.y+bb.height};}catch(x){return null;}}
)JS"

    // Entrance animation, replayed after a selection or zoom is undone. A
    // document of more marks than the entrance plays for holds the still rules
    // (entrance.h): its marks do not animate, and a delay written on each of
    // them would only cost the browser another style pass over every mark.
    // Only such a page is asked whether its first mark animates.
    R"JS(function still(){if(marks.length<=1000)return false;var a=getComputedStyle(marks[0]).animationName;return !a||a==='none';}
function stagger(step){if(still())return;var d=Math.min(step,650/Math.max(marks.length,1));marks.forEach(function(m,i){m.style.animationDelay=(i*d)+'ms';});}
function replay(){marks.forEach(function(m){m.style.animation='none';});
requestAnimationFrame(function(){requestAnimationFrame(function(){marks.forEach(function(m){m.style.animation='';});stagger(14);});});}
var fade=0;
function resetMarks(){fade++;gone.clear();marks.forEach(function(m){if(!legendHidden.has(m))restore(m);});}
)JS"

    // Box selection: the marks whose centres fall in the dragged box stay,
    // outlined; the rest shrink away; the view zooms onto them and the
    // control panel shows their count and statistics.
    R"JS(function stat(letter,v){var n=v.length,mean=0,sq=0;v.forEach(function(x){mean+=x;});mean/=n;v.forEach(function(x){sq+=(x-mean)*(x-mean);});
cp.appendChild(document.createTextNode(' \u00b7 '+letter+'\u0304 '));cp.appendChild(node('b',null,mean.toFixed(2)));cp.appendChild(document.createTextNode(' \u00b1'+Math.sqrt(sq/n).toFixed(2)));}
function clearSelection(){if(cp)cp.style.display='none';restoreView();resetMarks();replay();}
function select(x0,y0,x1,y1){var M=screenInverse();if(!M)return;var a=toUser(M,x0,y0),b=toUser(M,x1,y1);
var rx0=Math.min(a.x,b.x),ry0=Math.min(a.y,b.y),rx1=Math.max(a.x,b.x),ry1=Math.max(a.y,b.y),picked=[],rest=[],bx0=Infinity,by0=Infinity,bx1=-Infinity,by1=-Infinity;
marks.forEach(function(m){if(!displayed(m))return;var bx=userBox(m,M);if(!bx){rest.push(m);return;}var cx=(bx.x0+bx.x1)/2,cy=(bx.y0+bx.y1)/2;
if(cx>=rx0&&cx<=rx1&&cy>=ry0&&cy<=ry1){picked.push(m);bx0=Math.min(bx0,bx.x0);by0=Math.min(by0,bx.y0);bx1=Math.max(bx1,bx.x1);by1=Math.max(by1,bx.y1);}else rest.push(m);});
if(!picked.length)return;
var gen=++fade;
picked.forEach(function(m){save(m);m.style.stroke='#6366F1';m.style.strokeWidth='2.5';});
rest.forEach(function(m){save(m);gone.add(m);shrink(m,'.28s');setTimeout(function(){if(gen===fade)m.style.display='none';},300);});
var w=bx1-bx0||1,h=by1-by0||1,vb=initVB(),L=bx0-vb[0],T=by0-vb[1],R=vb[0]+vb[2]-bx1,B=vb[1]+vb[3]-by1;
var pl=Math.max(.12*w,L>0?.7*L:.12*w),pr=Math.max(.08*w,R>0?.5*R:.08*w),ptop=Math.max(.12*h,T>0?.7*T:.12*h),pb=Math.max(.2*h,B>0?.8*B:.2*h);
zoomTo([bx0-pl,by0-ptop,w+pl+pr,h+ptop+pb]);
if(!cp)return;cp.textContent='';var c=node('span',null,picked.length+' pts');c.style.color='#6366F1';c.style.fontWeight='bold';cp.appendChild(c);
var xs=[],ys=[];picked.forEach(function(m){var x=num(attr(m,'data-x')),y=num(attr(m,'data-y'));if(isFinite(x)&&isFinite(y)){xs.push(x);ys.push(y);}});
if(xs.length){stat('x',xs);stat('y',ys);}
var close=node('span','tw-cls-x','\u2715');close.addEventListener('click',function(e){e.stopPropagation();clearSelection();});cp.appendChild(close);cp.style.display='block';}
)JS"

    // Press, drag and release: a drag of 8 pixels or more selects a box, a
    // shorter one is a click that pins (or unpins) the tooltip. Form controls
    // that other page features put in the wrapper keep their own presses.
    R"JS(wrap.addEventListener('mousedown',function(e){var t=e.target;if(e.button!==0||(cp&&cp.contains(t))||tip.contains(t)||(t.closest&&t.closest('input,select,textarea,button')))return;e.preventDefault();
start={cx:e.clientX,cy:e.clientY,moved:false};
if(ov)ov.style.cssText='display:none;position:absolute;pointer-events:none;border:2px solid #6366F1;background:rgba(99,102,241,.12);box-sizing:border-box;border-radius:3px;z-index:10';});
listen(document,'mousemove',function(e){if(!start)return;var dx=e.clientX-start.cx,dy=e.clientY-start.cy;
if(!start.moved){if(Math.abs(dx)<8&&Math.abs(dy)<8)return;start.moved=true;pinned=false;clearTip();}
if(!ov)return;var r=wrap.getBoundingClientRect();ov.style.left=(Math.min(start.cx,e.clientX)-r.left)+'px';ov.style.top=(Math.min(start.cy,e.clientY)-r.top)+'px';
ov.style.width=Math.abs(dx)+'px';ov.style.height=Math.abs(dy)+'px';ov.style.display='block';});
listen(document,'mouseup',function(e){if(!start)return;var s=start;start=null;if(ov)ov.style.display='none';
if(!s.moved){var h=hitsAt(e.clientX,e.clientY);if(h.length){pinned=true;list=h;pos=0;last=pt(e);renderTip();}else{pinned=false;clearTip();}return;}
var x0=Math.min(s.cx,e.clientX),y0=Math.min(s.cy,e.clientY),x1=Math.max(s.cx,e.clientX),y1=Math.max(s.cy,e.clientY);
if(x1-x0<8&&y1-y0<8)return;select(x0,y0,x1,y1);});
)JS"

    // Double-click zoom onto one mark; a second double click or Escape undoes it.
    R"JS(var markZoom=false;
function undoMarkZoom(){markZoom=false;restoreView();resetMarks();replay();}
svg.addEventListener('dblclick',function(e){if(markZoom){e.stopPropagation();undoMarkZoom();return;}
var m=e.target;while(m&&m!==svg&&!(m.nodeType===1&&m.hasAttribute('data-idx')))m=m.parentNode;if(!m||m===svg)return;
e.stopPropagation();var i=attr(m,'data-idx'),bx=userBox(m,screenInverse());if(!bx)return;markZoom=true;fade++;
marks.forEach(function(k){if(legendHidden.has(k))return;save(k);if(attr(k,'data-idx')===i){k.style.display='';k.style.opacity='1';k.style.filter='drop-shadow(0 0 6px rgba(99,102,241,.45))';}else{gone.add(k);k.style.display='none';}});
var bw=bx.x1-bx.x0,bh=bx.y1-bx.y0,pad=1.5*Math.max(bw,bh)+30,vb=initVB();
zoomTo([Math.max(bx.x0-pad,vb[0]),Math.max(bx.y0-pad,vb[1]),Math.min(bw+2*pad,vb[2]),Math.min(bh+2*pad,vb[3])]);});
listen(document,'keydown',function(e){if(e.key!=='Escape')return;if(markZoom)undoMarkZoom();pinned=false;clearTip();});
)JS"

    // Legend toggling, then a rescale of the value axis over what stays shown.
    // Areas drawn as paths (path[data-series]) do not follow a new scale, so a
    // picture holding them keeps its own.
    // Value grid lines stand across the value axis: when the chart's first one
    // is upright its values run along x (horizontal bars), and the rescale
    // moves x positions, widths, the `tw-xt` value ticks and the upright grid
    // lines standing at those ticks; otherwise it works along y.
    R"JS(var gl0=svg.querySelector('line.tw-gl'),alongX=!!gl0&&attr(gl0,'x1')===attr(gl0,'x2')&&attr(gl0,'y1')!==attr(gl0,'y2'),atTick=[];
if(alongX){var xt0=Array.prototype.slice.call(svg.querySelectorAll('.tw-xt'));svg.querySelectorAll('line.tw-gl').forEach(function(g){if(attr(g,'x1')!==attr(g,'x2'))return;
for(var k=0;k<xt0.length;k++)if(num(attr(xt0[k],'x'))===num(attr(g,'x1'))){atTick.push([g,k]);return;}});}
function tickText(lv){return lv>=1000?lv.toFixed(0):lv.toFixed(2);}
function rescale(){var box=window.__twKit__.twPlotBox(svg);if(!box||svg.querySelector('path[data-series]'))return;
var L=box.l,T=box.t,W=box.w,H=box.h,vals=[];
var pts=alongX?[]:Array.prototype.filter.call(svg.querySelectorAll('[data-pts]'),displayed),bars=Array.prototype.filter.call(svg.querySelectorAll('circle[data-y],rect[data-y],rect[data-v]'),displayed);
function valueOf(e){return num(e.hasAttribute('data-y')?attr(e,'data-y'):attr(e,'data-v'));}
pts.forEach(function(e){attr(e,'data-pts').split(',').forEach(function(s){var v=num(s);if(isFinite(v))vals.push(v);});});
bars.forEach(function(e){var v=valueOf(e);if(isFinite(v))vals.push(v);});
if(!vals.length)return;var mn=0,mx=-Infinity;vals.forEach(function(v){if(v<mn)mn=v;if(v>mx)mx=v;});
var rng=mx-mn;if(rng<1e-12)rng=1;
if(alongX){rescaleX(L,W,bars,valueOf,mn,rng);return;}
function Y(v){return T+Math.round((1-(v-mn)/rng)*H);}
pts.forEach(function(e){if(e.localName!=='polyline')return;var v=attr(e,'data-pts').split(',').map(num),step=W/Math.max(v.length-1,1),out=[];
v.forEach(function(y,i){if(isFinite(y))out.push((L+Math.round(i*step))+','+Y(y));});e.setAttribute('points',out.join(' '));});
var base=Y(0);
bars.forEach(function(e){var v=valueOf(e);if(!isFinite(v))return;var y=Y(v);if(e.localName==='circle'){e.setAttribute('cy',y);return;}
if(v>=0){e.setAttribute('y',y);e.setAttribute('height',Math.max(1,base-y));}else{e.setAttribute('y',base);e.setAttribute('height',Math.max(1,y-base));}});
var yt=svg.querySelectorAll('.tw-yt'),c=yt.length;if(c<2)return;
for(var i=0;i<c;i++){var lv=mn+i/(c-1)*rng;yt[i].textContent=tickText(lv);yt[i].setAttribute('y',Y(lv)+3);}
var gl=svg.querySelectorAll('.tw-gl');for(var j=0;j<gl.length&&j<c-1;j++){var gy=Y(mn+(j+1)/(c-1)*rng);gl[j].setAttribute('y1',gy);gl[j].setAttribute('y2',gy);}}
function rescaleX(L,W,bars,valueOf,mn,rng){function X(v){return L+Math.round((v-mn)/rng*W);}
var base=X(0);
bars.forEach(function(e){var v=valueOf(e);if(!isFinite(v))return;var x=X(v);if(e.localName==='circle'){e.setAttribute('cx',x);return;}
if(v>=0){e.setAttribute('x',base);e.setAttribute('width',Math.max(1,x-base));}else{e.setAttribute('x',x);e.setAttribute('width',Math.max(1,base-x));}});
var xt=svg.querySelectorAll('.tw-xt'),c=xt.length;if(c<2)return;
function level(i){return mn+i/(c-1)*rng;}
for(var i=0;i<c;i++){xt[i].textContent=tickText(level(i));xt[i].setAttribute('x',X(level(i)));}
atTick.forEach(function(p){if(p[1]>=c)return;var gx=X(level(p[1]));p[0].setAttribute('x1',gx);p[0].setAttribute('x2',gx);});}
function toggleSeries(it){var s=attr(it,'data-series');if(s===null)return;var els=[];
svg.querySelectorAll('[data-series]').forEach(function(e){if(!e.hasAttribute('data-legend')&&attr(e,'data-series')===s)els.push(e);});
if(attr(it,'data-hidden')==='1'){els.forEach(function(e){legendHidden.delete(e);restore(e);});it.style.opacity='';it.removeAttribute('data-hidden');}
else{els.forEach(function(e){save(e);legendHidden.add(e);shrink(e,'.3s');setTimeout(function(){if(legendHidden.has(e))e.style.display='none';},320);});it.style.opacity='0.3';it.setAttribute('data-hidden','1');}
rescale();}
svg.querySelectorAll('[data-legend]').forEach(function(it){it.style.cursor='pointer';it.addEventListener('click',function(){toggleSeries(it);});
it.addEventListener('keydown',function(e){if(e.key==='Enter'||e.key===' '){e.preventDefault();toggleSeries(it);}});});
stagger(18);
)JS"
    "})();</script>";

}  // namespace tarn::hover
