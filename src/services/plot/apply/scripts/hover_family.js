// Hovering a hierarchy element keeps its ancestors and descendants; hovering a
// flow node or link keeps what it is connected to. Everything else fades.
(function(){
if(window.__tw_hf__)return;window.__tw_hf__=1;
if(!document.querySelector('svg'))return;
var paths=[].slice.call(document.querySelectorAll('[data-path]'));
var links=[].slice.call(document.querySelectorAll('[data-src][data-tgt]'));
var affected=[].slice.call(document.querySelectorAll('[data-idx],[data-src][data-tgt]'));
if(!paths.length&&!links.length)return;
function fade(keep){affected.forEach(function(e){e.style.transition='opacity .18s';e.style.opacity=keep.has(e)?'1':'0.1';});}
function reset(){affected.forEach(function(e){e.style.transition='opacity .18s';e.style.opacity='';});}
paths.forEach(function(el){
el.addEventListener('mouseenter',function(){var h=el.getAttribute('data-path'),keep=new Set();
paths.forEach(function(p){var q=p.getAttribute('data-path');if(q===h||q.indexOf(h)===0||h.indexOf(q)===0)keep.add(p);});fade(keep);});
el.addEventListener('mouseleave',reset);});
if(!links.length)return;
var nodes=[].slice.call(document.querySelectorAll('[data-idx]')).filter(function(e){return !e.hasAttribute('data-src');});
var adj=new Map();
function edge(a,b){if(!adj.has(a))adj.set(a,[]);adj.get(a).push(b);}
links.forEach(function(l){var s=l.getAttribute('data-src'),t=l.getAttribute('data-tgt');edge(s,t);edge(t,s);});
nodes.forEach(function(n){
n.addEventListener('mouseenter',function(){var start=n.getAttribute('data-idx'),seen=new Set([start]),queue=[start];
while(queue.length){var cur=queue.shift();(adj.get(cur)||[]).forEach(function(x){if(!seen.has(x)){seen.add(x);queue.push(x);}});}
var keep=new Set();
links.forEach(function(l){if(seen.has(l.getAttribute('data-src'))&&seen.has(l.getAttribute('data-tgt')))keep.add(l);});
nodes.forEach(function(x){if(seen.has(x.getAttribute('data-idx')))keep.add(x);});fade(keep);});
n.addEventListener('mouseleave',reset);});
links.forEach(function(l){
l.addEventListener('mouseenter',function(){var s=l.getAttribute('data-src'),t=l.getAttribute('data-tgt'),keep=new Set([l]);
nodes.forEach(function(x){var i=x.getAttribute('data-idx');if(i===s||i===t)keep.add(x);});fade(keep);});
l.addEventListener('mouseleave',reset);});
})();
