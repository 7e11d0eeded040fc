// Canvas charts keep their pointer handlers on the canvas itself: each canvas
// is replaced by a copy without handlers that carries the same pixels.
(function(){
var cs=document.querySelectorAll('canvas[id^="twcv"]');
for(var i=0;i<cs.length;i++){var c=cs[i],n=c.cloneNode(true);
try{var g=n.getContext('2d');if(g&&c.width&&c.height)g.drawImage(c,0,0);}catch(_){}
if(c.parentNode)c.parentNode.replaceChild(n,c);}
})();
