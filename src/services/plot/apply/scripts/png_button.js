(function(){
if(window.__twpng__)return;
window.__twpng__=1;
var host=document.querySelector('.chart-container')||document.body;
if(!host)return;
if(getComputedStyle(host).position==='static')host.style.position='relative';
var b=document.createElement('button');
b.type='button';
b.textContent='\ud83d\udcf7';
b.title='Download PNG';
b.style.cssText='position:absolute;bottom:8px;right:8px;z-index:300;background:#075985;color:#fff;border:none;border-radius:6px;width:32px;height:32px;font-size:14px;cursor:pointer;opacity:0.9;transition:opacity .2s;display:flex;align-items:center;justify-content:center';
b.addEventListener('pointerenter',function(){b.style.opacity='1';});
b.addEventListener('pointerleave',function(){b.style.opacity='0.9';});
b.addEventListener('click',function(e){
e.preventDefault();
e.stopPropagation();
var svg=document.querySelector('svg');
if(!svg)return;
var box=svg.getBoundingClientRect();
var w=Math.round(box.width)||800,h=Math.round(box.height)||600;
// The page's style sheet does not travel with the picture: the background
// rectangle takes the colour it shows on the page.
var copy=svg.cloneNode(true),bgs=svg.querySelectorAll('.tw-bg'),copies=copy.querySelectorAll('.tw-bg');
for(var i=0;i<bgs.length;i++)copies[i].setAttribute('fill',getComputedStyle(bgs[i]).fill);
var text=new XMLSerializer().serializeToString(copy);
if(text.indexOf('xmlns=')<0)text=text.replace('<svg','<svg xmlns=\'http://www.w3.org/2000/svg\'');
var url=URL.createObjectURL(new Blob([text],{type:'image/svg+xml;charset=utf-8'}));
var img=new Image();
img.onload=function(){
var r=window.devicePixelRatio||1;
var cv=document.createElement('canvas');
cv.width=w*r;
cv.height=h*r;
var ctx=cv.getContext('2d');
ctx.scale(r,r);
ctx.fillStyle='#ffffff';
ctx.fillRect(0,0,w,h);
ctx.drawImage(img,0,0,w,h);
URL.revokeObjectURL(url);
var a=document.createElement('a');
a.download='chart.png';
a.href=cv.toDataURL('image/png');
a.style.display='none';
document.body.appendChild(a);
a.click();
setTimeout(function(){try{a.remove();}catch(err){}},150);
};
img.onerror=function(){URL.revokeObjectURL(url);};
img.src=url;
});
host.appendChild(b);
// Pinned to the page's corner, the button may come to lie over the chart's
// card (a window no wider than the card) or over what stands beside it (a
// panel laid under the card): it then stands under the card, at its right,
// in the page's flow. It stands again when the window, the card or the page
// changes size.
var pic=document.querySelector('svg'),card=pic&&pic.parentElement;
if(host!==document.body||!card||card===document.body)return;
var PINNED=b.style.cssText;
function over(e){
if(e===b||/^(SCRIPT|STYLE)$/.test(e.tagName)||(e!==card&&e.contains(card)))return false;
var p=b.getBoundingClientRect(),c=e.getBoundingClientRect();
return c.width>0&&c.height>0&&p.left<c.right&&c.left<p.right&&p.top<c.bottom&&c.top<p.bottom;
}
function place(){
if(b.parentNode!==host){b.style.cssText=PINNED;host.appendChild(b);}
if(!over(card)&&!Array.prototype.some.call(card.parentNode.children,over))return;
b.style.cssText=PINNED+';position:relative;bottom:auto;right:auto;margin:6px 8px 6px auto';
card.parentNode.insertBefore(b,card.nextSibling);
}
place();
addEventListener('resize',place);
if(window.ResizeObserver){var watch=new ResizeObserver(place);watch.observe(card);watch.observe(host);}
})();
