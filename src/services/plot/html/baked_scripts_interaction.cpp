// Page-wide interaction scripts baked in by the `Chart` constructor: the
// animation stagger, the cross-hair, wheel zoom with drag panning, and the
// download button. Each does nothing when its target is missing.
#include "services/plot/html/baked_scripts.h"

namespace tarn::html {

// The delay follows a mark's place in document order, not the value of its `data-idx`: the third
// match waits 60 ms. The query spans every svg of the document, so the count runs on from one
// chart into the next. Only marks parsed before the script runs are reached.
const std::string_view STAGGER_SCRIPT =
    "(function(){if(window.__twa__)return;window.__twa__=1;"
    "var els=document.querySelectorAll('svg [data-idx]');"
    "for(var i=0;i<els.length;i++)els[i].style.animationDelay=i*30+'ms';})();";

// Works on the first svg of the document. The flag is set before that svg is looked up, so a run
// that comes too early also blocks later ones: the script must stand behind the svg. Both lines
// are appended last, hence drawn over the marks, and ignore pointer events so that hovering and
// clicking still reach what lies beneath. They stay hidden until the pointer first moves.
const std::string_view CROSSHAIR_SCRIPT =
    R"JS((function(){if(window.__twc__)return;window.__twc__=1;var s=document.querySelector('svg');if(!s)return;var NS='http://www.w3.org/2000/svg';function line(){var l=document.createElementNS(NS,'line');l.setAttribute('stroke','#6366f1');l.setAttribute('stroke-width','1');l.setAttribute('stroke-dasharray','4,4');l.setAttribute('opacity','0.5');l.setAttribute('pointer-events','none');l.style.display='none';s.appendChild(l);return l;}var v=line(),h=line();s.addEventListener('mousemove',function(e){var r=s.getBoundingClientRect();var x=e.clientX-r.left,y=e.clientY-r.top;v.setAttribute('x1',x);v.setAttribute('y1',0);v.setAttribute('x2',x);v.setAttribute('y2',r.height);h.setAttribute('x1',0);h.setAttribute('y1',y);h.setAttribute('x2',r.width);h.setAttribute('y2',y);v.style.display='';h.style.display='';});s.addEventListener('mouseleave',function(){v.style.display='none';h.style.display='none';});})())JS";

// The view is the box vx, vy, vw, vh; each gesture changes it and put() writes it back. A wheel
// step scales the box about the pointer: with vx 0, vw 800, the pointer at 400 and factor 0.88, vx
// becomes 48 and vw 704, so 400 stays under the pointer. The wheel listener is non-passive because
// preventDefault has no effect in a passive one. Move and release are heard on the window, so a
// drag goes on outside the svg and still ends there.
const std::string_view ZOOM_SCRIPT =
    R"JS((function(){if(window.__twz__)return;window.__twz__=1;var s=document.querySelector('svg');if(!s)return;if(!s.getAttribute('viewBox')){var W=Number(s.getAttribute('width'))||800,H=Number(s.getAttribute('height'))||600;s.setAttribute('viewBox','0 0 '+W+' '+H);}var b=s.getAttribute('viewBox').trim().split(/\s+/).map(Number);var ox=b[0]||0,oy=b[1]||0,ow=b[2]||800,oh=b[3]||600;var vx=ox,vy=oy,vw=ow,vh=oh;s.style.cursor='grab';function put(){s.setAttribute('viewBox',vx+' '+vy+' '+vw+' '+vh);}function at(e){var r=s.getBoundingClientRect();return{x:(e.clientX-r.left)/r.width*vw+vx,y:(e.clientY-r.top)/r.height*vh+vy};}s.addEventListener('wheel',function(e){e.preventDefault();var f=e.deltaY<0?0.88:1.14;var p=at(e);vx=p.x+(vx-p.x)*f;vy=p.y+(vy-p.y)*f;vw=vw*f;vh=vh*f;put();},{passive:false});var drag=false,lx=0,ly=0;s.addEventListener('mousedown',function(e){if(e.button!==0)return;drag=true;lx=e.clientX;ly=e.clientY;s.style.cursor='grabbing';e.preventDefault();});window.addEventListener('mouseup',function(){drag=false;s.style.cursor='grab';});window.addEventListener('mousemove',function(e){if(!drag)return;var r=s.getBoundingClientRect();vx-=(e.clientX-lx)/r.width*vw;vy-=(e.clientY-ly)/r.height*vh;lx=e.clientX;ly=e.clientY;put();});s.addEventListener('dblclick',function(){vx=ox;vy=oy;vw=ow;vh=oh;put();s.style.cursor='grab';});})())JS";

// A statically positioned container is made relative, otherwise the absolutely placed button would
// be laid out against some outer box. The download serialises the live document, so it carries
// whatever scripts have changed in the markup by then. The object URL is released 100 ms after the
// click, not at once, to let the download start. If building the blob or link throws, the markup
// is written into a new window instead.
const std::string_view EXPORT_BUTTON_SCRIPT =
    R"JS((function(){if(window.__twe__)return;window.__twe__=1;var c=document.querySelector('.chart-container')||document.querySelector('.c3w')||document.body;if(!c)return;if(getComputedStyle(c).position==='static')c.style.position='relative';var b=document.createElement('button');b.textContent='\u2b07';b.title='Download chart';b.setAttribute('style','position:absolute;top:8px;right:8px;z-index:300;background:#6366f1;color:#fff;border:none;border-radius:6px;width:32px;height:32px;font-size:16px;cursor:pointer;opacity:0.6;transition:opacity .2s');b.addEventListener('mouseenter',function(){b.style.opacity='1';});b.addEventListener('mouseleave',function(){b.style.opacity='0.6';});b.addEventListener('click',function(e){e.preventDefault();e.stopPropagation();try{var h='<!DOCTYPE html>\n'+document.documentElement.outerHTML;var u=URL.createObjectURL(new Blob([h],{type:'text/html;charset=utf-8'}));var a=document.createElement('a');a.href=u;a.download='chart.html';a.rel='noopener';a.style.display='none';document.body.appendChild(a);a.click();setTimeout(function(){try{a.remove();URL.revokeObjectURL(u);}catch(_){}},100);}catch(err){try{var w=window.open('','_blank');w.document.write(document.documentElement.outerHTML);}catch(_){}}});c.appendChild(b);})())JS";

}  // namespace tarn::html
