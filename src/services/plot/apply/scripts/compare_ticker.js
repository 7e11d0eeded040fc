// Runs inside a chart shown in a frame: Shift-click selects the chart, and a
// ticker on the host page ranks the selected charts by the sum of their values.
(function(){
if(window.__twcm__)return;window.__twcm__=1;
var fe=null;try{fe=window.frameElement;}catch(_){fe=null;}if(!fe)return;
var hd=fe.ownerDocument,hw=hd&&hd.defaultView;if(!hw)return;
var score=0;
document.querySelectorAll('[data-idx]').forEach(function(m){var v=m.getAttribute('data-v');if(v===null)v=m.getAttribute('data-y');
if(v===null)return;var n=parseFloat(v);if(n===n)score+=n;});
var tt=document.querySelector('.tw-ttl'),title=tt&&tt.textContent?tt.textContent:'Chart';
fe.setAttribute('data-tw-cmp-score',String(score));fe.setAttribute('data-tw-cmp-title',title);
if(!hw.__twCmpInit){hw.__twCmpInit=1;
var st=hd.createElement('style');
st.textContent='#tw-cmp-ticker{position:fixed;top:14px;left:50%;transform:translateX(-50%);background:rgba(15,23,42,.95);color:#f1f5f9;padding:10px 24px;border-radius:40px;font:600 14px/1 system-ui,sans-serif;z-index:99999;display:none;box-shadow:0 4px 24px rgba(0,0,0,.4);white-space:nowrap}.tw-cmp-sel{outline:3px solid #818cf8!important;outline-offset:2px!important}';
(hd.head||hd.documentElement).appendChild(st);
var tk=hd.createElement('div');tk.id='tw-cmp-ticker';(hd.body||hd.documentElement).appendChild(tk);
hw.__twCmpUpdate=function(){var t=hd.getElementById('tw-cmp-ticker');if(!t)return;
var fs=[].slice.call(hd.querySelectorAll('iframe[data-tw-cmp-sel]'));if(fs.length<2){t.style.display='none';return;}
var items=fs.map(function(f){return{s:parseFloat(f.getAttribute('data-tw-cmp-score')),t:f.getAttribute('data-tw-cmp-title')||''};});
items.sort(function(a,b){var an=a.s!==a.s,bn=b.s!==b.s;if(an||bn)return an-bn;return b.s-a.s;});
var top=Math.abs(items[0].s),parts=[];
function span(text,colour){var s=hd.createElement('span');s.style.color=colour;s.textContent=text;return s;}
items.forEach(function(it,i){if(i){var d=top<=1e-9?0:Math.abs(items[i-1].s-it.s)/top;
parts.push(hd.createTextNode(' '),span(d>0.5?'>>>':d>0.2?'>>':'>','#64748b'),hd.createTextNode(' '));}
parts.push(span(it.t||'C'+(i+1),'#a5b4fc'));});
while(t.firstChild)t.removeChild(t.firstChild);parts.forEach(function(p){t.appendChild(p);});t.style.display='block';};}
document.addEventListener('click',function(e){if(!e.shiftKey)return;e.preventDefault();
if(fe.hasAttribute('data-tw-cmp-sel')){fe.removeAttribute('data-tw-cmp-sel');fe.classList.remove('tw-cmp-sel');}
else{fe.setAttribute('data-tw-cmp-sel','1');fe.classList.add('tw-cmp-sel');}
if(typeof hw.__twCmpUpdate==='function')hw.__twCmpUpdate();});
})();
