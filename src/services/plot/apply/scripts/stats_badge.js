// A panel of six statistics of every mark's value, in the plot's top right corner.
(function(){
var cfg=window.__tw_stats_badge__;if(!cfg)return;
var svg=document.querySelector('svg');if(!svg)return;
var NS='http://www.w3.org/2000/svg';
var r=(svg.getAttribute('data-tw')||'').split(',').map(Number);
var pL=r[0]||50,pT=r[1]||36,pW=r[2]||700;
var marks=svg.querySelectorAll('[data-idx][data-v],[data-idx][data-y]');if(!marks.length)return;
var vs=[];
Array.prototype.forEach.call(marks,function(m){var s=m.getAttribute('data-v');var v=parseFloat(s!==null&&s!==''?s:m.getAttribute('data-y'));if(!isNaN(v))vs.push(v);});
var n=vs.length;if(!n)return;
var sum=0;vs.forEach(function(v){sum+=v;});var mean=sum/n;
var s=vs.slice().sort(function(a,b){return a-b;});
var med=n%2?s[(n-1)/2]:(s[n/2-1]+s[n/2])/2;
var sq=0;vs.forEach(function(v){sq+=(v-mean)*(v-mean);});var sd=Math.sqrt(sq/n);
var rows=[['n',String(n)],['mean',mean.toFixed(2)],['median',med.toFixed(2)],['std',sd.toFixed(2)],['min',s[0].toFixed(2)],['max',s[n-1].toFixed(2)]];
var bw=118,bh=rows.length*15+10,bx=pL+pW-bw-6,by=pT+6;
var g=document.createElementNS(NS,'g');
var box=document.createElementNS(NS,'rect');
box.setAttribute('x',bx);box.setAttribute('y',by);box.setAttribute('width',bw);box.setAttribute('height',bh);box.setAttribute('rx','7');
box.setAttribute('fill','#0f172a');box.setAttribute('opacity','0.92');box.setAttribute('stroke',cfg.c);box.setAttribute('stroke-width','1.2');
g.appendChild(box);
rows.forEach(function(row,i){
var y=by+16+i*15;
var k=document.createElementNS(NS,'text');
k.setAttribute('x',bx+8);k.setAttribute('y',y);k.setAttribute('font-size','10.5');k.setAttribute('font-weight','600');
k.setAttribute('fill','#94a3b8');k.textContent=row[0];g.appendChild(k);
var v=document.createElementNS(NS,'text');
v.setAttribute('x',bx+bw-8);v.setAttribute('y',y);v.setAttribute('text-anchor','end');v.setAttribute('font-size','10.5');
v.setAttribute('font-weight','800');v.setAttribute('fill',cfg.c);v.textContent=row[1];g.appendChild(v);
});
svg.appendChild(g);
})();
