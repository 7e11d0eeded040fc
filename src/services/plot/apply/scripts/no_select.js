// Keeps the page's drag-to-select overlay hidden whenever the page shows it.
(function(){
var o=document.querySelector('.tw-sel-ov');if(!o)return;
var opts={attributes:true,attributeFilter:['style']};
var mo=new MutationObserver(function(){if(o.style.display!=='none'){mo.disconnect();o.style.display='none';mo.observe(o,opts);}});
mo.observe(o,opts);
})();
