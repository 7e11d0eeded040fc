// Hover groups of a dashboard page: while the pointer is over a member of a
// group, every other grouped element fades to 0.12 and the group's link lines
// glow, its anchor dots grow and its other members pulse (the glow and pulse
// only for groups of at most 40 members). One group is active at a time.
(function(){
var root=document.getElementById('tw-canvas-root');if(!root)return;
var GROUPED='.tw-hvl[data-tw-grp],.tw-anch[data-tw-grp],div[data-tw-grp],rect[data-tw-grp],text[data-tw-grp],path.tw-wedge[data-tw-grp]';
var HITS='.tw-hvh,div[data-tw-grp],rect[data-tw-grp],text[data-tw-grp],.tw-anch[data-tw-grp],path.tw-wedge[data-tw-grp]';
var SATELLITES='div[data-tw-grp],rect[data-tw-grp],text[data-tw-grp],path.tw-wedge[data-tw-grp]';
var active=null;
function grp(e){return e.getAttribute('data-tw-grp');}
function all(sel){return Array.prototype.slice.call(root.querySelectorAll(sel));}
function parts(g){return {links:all('.tw-hvl[data-tw-grp]').filter(function(e){return grp(e)===g;}),
anchors:all('.tw-anch[data-tw-grp]').filter(function(e){return grp(e)===g;}),
sats:all(SATELLITES).filter(function(e){return grp(e)===g;})};}
function activate(g){if(active===g)return;if(active!==null)deactivate(active);active=g;
all(GROUPED).forEach(function(e){if(grp(e)!==g){e.style.transition='opacity .18s ease';e.style.opacity='0.12';}});
var p=parts(g);if(p.links.length+p.anchors.length+p.sats.length>40)return;
p.links.forEach(function(e){var c=e.getAttribute('stroke')||'#6366f1',sw=parseFloat(e.getAttribute('data-sw'));if(!isFinite(sw))sw=1.2;
e.style.filter='drop-shadow(0 0 4px '+c+') drop-shadow(0 0 10px '+c+'80)';e.setAttribute('stroke-opacity','1');e.setAttribute('stroke-width',String(2.2*sw));});
p.anchors.forEach(function(e){var c=e.getAttribute('fill')||'#6366f1';e.style.transformBox='fill-box';e.style.transformOrigin='center';
e.style.transition='transform .15s ease,filter .15s ease';e.style.transform='scale(1.9)';e.style.filter='drop-shadow(0 0 8px '+c+'a0)';});
p.sats.forEach(function(e){e.style.animation='tw-sat-pulse 1.4s ease-in-out infinite';e.style.transformOrigin='center center';e.style.transformBox='fill-box';});}
function deactivate(g){active=null;var p=parts(g);
all(GROUPED).forEach(function(e){e.style.opacity='';});
p.links.forEach(function(e){e.style.filter='';e.setAttribute('stroke-opacity',e.getAttribute('data-op')||'0.29');e.setAttribute('stroke-width',e.getAttribute('data-sw')||'1.2');});
p.anchors.forEach(function(e){e.style.transform='';e.style.filter='';});
p.sats.forEach(function(e){e.style.animation='';});}
all(HITS).forEach(function(t){var g=grp(t);if(!g)return;t.style.cursor='pointer';
t.addEventListener('mouseenter',function(){activate(g);});
t.addEventListener('mouseleave',function(ev){var to=ev.relatedTarget;
for(var n=to;n&&n.nodeType===1;n=n.parentNode){if(grp(n)===g)return;}
if(active===g)deactivate(g);});});
})();
