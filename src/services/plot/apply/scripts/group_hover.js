// Hovering an element fades every element of another group (data-group, else
// data-lbl) to window.__tw_group_dim__ (0.15 when unset or zero).
(function(){
if(window.__twgh__)return;window.__twgh__=1;
var dim=+window.__tw_group_dim__;if(!dim)dim=0.15;
if(!document.querySelector('svg'))return;
var els=[].slice.call(document.querySelectorAll('[data-group],[data-lbl]'));if(!els.length)return;
function group(e){return e.hasAttribute('data-group')?e.getAttribute('data-group'):e.hasAttribute('data-lbl')?e.getAttribute('data-lbl'):'';}
els.forEach(function(el){
el.addEventListener('mouseenter',function(){var g=group(el);els.forEach(function(o){if(group(o)!==g){o.style.transition='opacity .18s ease';o.style.opacity=String(dim);}});});
el.addEventListener('mouseleave',function(){els.forEach(function(o){o.style.opacity='';});});});
})();
