#include "services/plot/html/page_script.h"

namespace tarn::hover {

// Interim page behaviour: accessible marks and a tooltip card per mark, from the
// hover slot or, without one, from the mark's label and value. One self-running
// function; it defines no window globals.
const std::string_view PAGE_SCRIPT_BODY =
    R"JS(var marks=svg.querySelectorAll('[data-idx]');)JS"
    R"JS(marks.forEach(function(m,i){m.setAttribute('tabindex',i?'-1':'0');if(!m.getAttribute('role'))m.setAttribute('role','img');});)JS"
    "\n"
    R"JS(var tip=document.getElementById('tw-tip');if(!tip){tip=document.createElement('div');tip.id='tw-tip';document.body.appendChild(tip);})JS"
    R"JS(tip.setAttribute('role','status');tip.setAttribute('aria-live','polite');tip.setAttribute('aria-atomic','true');)JS"
    "\n"
    R"JS(function esc(s){return String(s).replace(/&/g,'&amp;').replace(/</g,'&lt;').replace(/"/g,'&quot;');})JS"
    "\n"
    R"JS(function slot(i){if(data[i])return data[i];var el=svg.querySelector('[data-idx="'+i+'"]');if(!el)return null;)JS"
    R"JS(var l=el.getAttribute('data-lbl'),v=el.getAttribute('data-v'),kv=[];if(v!==null)kv.push(['Valeur',v]);)JS"
    R"JS(return {title:l||('Point '+(i+1)),kv:kv};})JS"
    "\n"
    R"JS(function card(s){var h='';if(s.title)h+='<div class="tw-head"><span>'+esc(s.title)+'</span></div>';)JS"
    R"JS(if(s.kv&&s.kv.length){h+='<div class="tw-body">';s.kv.forEach(function(p){)JS"
    R"JS(h+='<div class="tw-row"><span class="tw-key">'+esc(p[0])+'</span><span class="tw-val">'+esc(p[1])+'</span></div>';});h+='</div>';})JS"
    R"JS(return h;})JS"
    "\n"
    R"JS(function hide(){tip.classList.remove('tw-vis');})JS"
    "\n"
    R"JS(wrap.addEventListener('mousemove',function(e){var t=e.target&&e.target.closest?e.target.closest('[data-idx]'):null;)JS"
    R"JS(if(!t||!wrap.contains(t)){hide();return;}var s=slot(+t.getAttribute('data-idx'));if(!s){hide();return;})JS"
    R"JS(tip.innerHTML=card(s);tip.style.left=(e.pageX+16)+'px';tip.style.top=(e.pageY-14)+'px';tip.classList.add('tw-vis');});)JS"
    "\n"
    R"JS(wrap.addEventListener('mouseleave',hide);)JS"
    "\n"
    "})();</script>";

}  // namespace tarn::hover
