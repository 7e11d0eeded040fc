// Slices of an embedded plotting-library graph: hovering one keeps it (and the
// slices that contain it) and fades the others with their labels.
(function(){
if(window.__tw_fm__)return;window.__tw_fm__=1;
var slices=[];
function labels(s){var out=[];for(var c=s.firstElementChild;c;c=c.nextElementSibling)
if(c.tagName.toLowerCase()==='g'&&c.classList.contains('slicetext'))out=out.concat([].slice.call(c.querySelectorAll('text')));return out;}
function paint(s,keep){s.style.transition='opacity .25s';s.style.opacity=keep?'1':'0.07';labels(s).forEach(function(t){t.style.opacity=keep?'1':'0';});}
function focus(s){slices.forEach(function(x){paint(x,x===s||x.contains(s));});}
function reset(){slices.forEach(function(x){paint(x,true);});}
function setup(){var g=document.querySelector('.plotly-graph-div');if(!g)return;
var found=[].slice.call(g.querySelectorAll('g.slice'));if(found.length<3)return;slices=found;
slices.forEach(function(s){if(s.__twFm)return;s.__twFm=1;
s.addEventListener('pointerenter',function(e){e.stopPropagation();focus(s);},true);
s.addEventListener('pointerleave',function(){reset();},true);});}
setTimeout(setup,700);
var gd=document.querySelector('.plotly-graph-div');
if(gd&&typeof gd.on==='function')gd.on('plotly_afterplot',function(){setTimeout(setup,200);});
})();
