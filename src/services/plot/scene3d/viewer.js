// The 3D viewer. It runs inside the page's own function, right after the
// declarations W, H, cid, M, BG, SCENE, CMAP, X, Y, Z, C, PAL, CL, xl, yl, zl,
// ttl and the builder's extra declarations (S, RG, TI, WIRE, MAP and the bar
// blocks BN, BX, BY, BZ0, BZ1, BHW, BHD, BCI, each optional).
// Texts from the page reach the tooltip as text nodes only.
import {twTicks as twTk} from "../html/scripts/kit/ticks.js";
var wrap=document.getElementById(cid),cv=document.getElementById(cid+'c'),tip=document.getElementById(cid+'t'),xb=document.getElementById(cid+'x');
var dpr=window.devicePixelRatio||1;
cv.width=Math.max(1,Math.round(W*dpr));cv.height=Math.max(1,Math.round(H*dpr));
var ctx=cv.getContext('2d');
var N=X.length,CU=C.length>=N;
// Bounds over all N points; a zero range counts as 1.
function bnd(a){var lo=Infinity,hi=-Infinity;for(var i=0;i<N;i++){var v=+a[i];if(v<lo)lo=v;if(v>hi)hi=v;}if(!(lo<=hi)){lo=0;hi=0;}var r=hi-lo;return [lo,r>0?r:1,r];}
var BXr=bnd(X),BYr=bnd(Y),BZr=bnd(Z);
// The texts of an axis's five ticks, lo to lo+span: one decimal where
// those read apart and are short, else the kit's one form for value axes
// (which writes 1e-9 steps and values of 1e12 so that they read).
function tickTexts(b){var t=[],k,one=Math.max(Math.abs(b[0]),Math.abs(b[0]+b[1]))<1e6;
for(k=0;k<5;k++){t.push((b[0]+b[1]*k/4).toFixed(1));if(k&&t[k]===t[k-1])one=false;}
if(one)return t;var w=twTk(b[0],b[0]+b[1],b[1]/4);for(k=0;k<5;k++)t[k]=w(b[0]+b[1]*k/4);return t;}
var TXs=tickTexts(BXr),TYs=tickTexts(BYr),TZs=tickTexts(BZr);
var NX=[],NY=[],NZ=[],NV=[];
for(var i0=0;i0<N;i0++){NX.push((X[i0]-BXr[0])/BXr[1]-0.5);NY.push((Y[i0]-BYr[0])/BYr[1]-0.5);NZ.push((Z[i0]-BZr[0])/BZr[1]-0.5);var nv=(Z[i0]-BZr[0])/BZr[1];NV.push(nv<0?0:nv>1?1:nv);}
function md(a,b){var r=a%b;return r<0?r+b:r;}
function cat(i){return CU?md(C[i],10):i%10;}
function pcol(i){return PAL[cat(i)];}
var dark=BG==='transparent'||BG==='#0e1117'||(BG.charAt(0)==='#'&&parseInt(BG.substr(1,2),16)<0x60);
// View state.
// The camera in one statement: later page edits rewrite the starting angles in it.
var yaw=0.785,pitch=0.6,zoom=1.0,TAU=6.2832,fov=0.8;
var panX=0,panY=0,velY=0,velP=0,autoR=false,pinned=false,pinI=-1;
var picks=[],hid={},vis=[],legOn=false,legPos='right',ttlCol=null,keys={},visGen=0;
function recomputeVis(){vis=[];for(var i=0;i<N;i++)vis.push(!hid[cat(i)]);visGen++;}
recomputeVis();
var mx=W/2,my=H/2,sc=0.34*Math.min(W,H);
var E=[0,0,0],F=[0,0,0],RV=[0,0,0],UV=[0,0,0],TF=1,ASP=W/H;
function cam(){var cy=Math.cos(yaw),sy=Math.sin(yaw),cp=Math.cos(pitch),sp=Math.sin(pitch);E=[zoom*cy*cp,zoom*sy*cp,zoom*sp];var l=Math.hypot(E[0],E[1],E[2])||1;F=[-E[0]/l,-E[1]/l,-E[2]/l];var rl=Math.max(Math.hypot(F[1],F[0]),1e-6);RV=[-F[1]/rl,F[0]/rl,0];UV=[F[1]*RV[2]-F[2]*RV[1],F[2]*RV[0]-F[0]*RV[2],F[0]*RV[1]-F[1]*RV[0]];TF=Math.tan(fov/2);ASP=W/H;}
// Projection of a normalised point: [screen x, screen y, depth], or null behind the eye.
function pj(x,y,z){var dx=x-E[0],dy=y-E[1],dz=z-E[2];var dp=dx*F[0]+dy*F[1]+dz*F[2];if(!(dp>=0.001))return null;var px=(dx*RV[0]+dy*RV[1]+dz*RV[2])/(dp*TF*ASP)+panX/sc,py=(dx*UV[0]+dy*UV[1]+dz*UV[2])/(dp*TF);py+=panY/sc;return [mx+px*sc,my-py*sc,dp];}
// Colours.
var CC={};
function rgb(h){var c=CC[h];if(!c){var s=String(h);c=CC[h]=[parseInt(s.substr(1,2),16)||0,parseInt(s.substr(3,2),16)||0,parseInt(s.substr(5,2),16)||0];}return c;}
function ch(v){return v<0?0:v>255?255:Math.round(v);}
function cadd(c,k){return [ch(c[0]+k),ch(c[1]+k),ch(c[2]+k)];}
function cmul(c,f){return [ch(c[0]*f),ch(c[1]*f),ch(c[2]*f)];}
function cmix(a,b,f){return [ch(a[0]+(b[0]-a[0])*f),ch(a[1]+(b[1]-a[1])*f),ch(a[2]+(b[2]-a[2])*f)];}
function cs(c,a){return a===undefined?'rgb('+c[0]+','+c[1]+','+c[2]+')':'rgba('+c[0]+','+c[1]+','+c[2]+','+a+')';}
var JET=[[0,0,0,143],[0.25,0,255,255],[0.5,0,255,0],[0.75,255,255,0],[1,255,0,0]];
function hx(v){var s=ch(v).toString(16);return s.length<2?'0'+s:s;}
function jet(t){t=t<0?0:t>1?1:(t||0);for(var k=1;k<JET.length;k++){if(t<=JET[k][0]||k===JET.length-1){var a=JET[k-1],b=JET[k],f=(t-a[0])/(b[0]-a[0]);return '#'+hx(a[1]+(b[1]-a[1])*f)+hx(a[2]+(b[2]-a[2])*f)+hx(a[3]+(b[3]-a[3])*f);}}return '#000000';}
// Drawing helpers.
// Gradients of a degenerate page (zero or negative size) fall back to no paint rather than throw.
var NOPAINT={addColorStop:function(){}};
function fin(a){for(var k=0;k<a.length;k++)if(!isFinite(a[k]))return false;return true;}
function radial(x0,y0,r0,x1,y1,r1){return fin(arguments)&&r0>=0&&r1>=0?ctx.createRadialGradient(x0,y0,r0,x1,y1,r1):NOPAINT;}
function linear(x0,y0,x1,y1){return fin(arguments)?ctx.createLinearGradient(x0,y0,x1,y1):NOPAINT;}
function poly(ps,fill,stroke,lw){ctx.beginPath();ctx.moveTo(ps[0][0],ps[0][1]);for(var k=1;k<ps.length;k++)ctx.lineTo(ps[k][0],ps[k][1]);ctx.closePath();if(fill){ctx.fillStyle=fill;ctx.fill();}if(stroke){ctx.strokeStyle=stroke;ctx.lineWidth=lw||0.5;ctx.stroke();}}
function pjs(pts){var out=[];for(var k=0;k<pts.length;k++){var p=pj(pts[k][0],pts[k][1],pts[k][2]);if(!p)return null;out.push(p);}return out;}
function seg(a,b,col,lw){var p=pj(a[0],a[1],a[2]),q=pj(b[0],b[1],b[2]);if(!p||!q)return;ctx.strokeStyle=col;ctx.lineWidth=lw;ctx.beginPath();ctx.moveTo(p[0],p[1]);ctx.lineTo(q[0],q[1]);ctx.stroke();}
function dot(x,y,r,fill){ctx.beginPath();ctx.arc(x,y,r,0,TAU);ctx.fillStyle=fill;ctx.fill();}
function hilite(x,y,r,a){dot(x,y,r,'rgba(255,255,255,'+a+')');}
function halo(x,y,r,col){var c=typeof col==='string'?rgb(col):col,g=radial(x,y,0.8*r,x,y,3.2*r);g.addColorStop(0,cs(c,0.35));g.addColorStop(1,cs(c,0));ctx.beginPath();ctx.arc(x,y,3.2*r,0,TAU);ctx.fillStyle=g;ctx.fill();ctx.beginPath();ctx.arc(x,y,r+2.5,0,TAU);ctx.strokeStyle='rgba(255,255,255,0.75)';ctx.lineWidth=1.5;ctx.stroke();}
function pick(x,y,i,r){picks.push([x,y,i,r]);}
// Background, title, environment and axes.
function background(){ctx.clearRect(0,0,W,H);if(BG==='transparent')return;if(dark){var g=radial(0.5*W,0.42*H,0,0.5*W,0.5*H,0.75*Math.max(W,H));g.addColorStop(0,'#131c2e');g.addColorStop(0.55,'#0d1117');g.addColorStop(1,'#060810');ctx.fillStyle=g;ctx.fillRect(0,0,W,H);glow(0.1*W,0.88*H,0.48*W,'rgba(99,102,241,0.04)');glow(0.9*W,0.1*H,0.4*W,'rgba(20,184,166,0.03)');}else{ctx.fillStyle=BG;ctx.fillRect(0,0,W,H);}}
function glow(x,y,r,col){if(!(r>0))return;var g=radial(x,y,0,x,y,r);g.addColorStop(0,col);g.addColorStop(1,'rgba(0,0,0,0)');ctx.fillStyle=g;ctx.fillRect(0,0,W,H);}
var FONT='-apple-system,BlinkMacSystemFont,"Segoe UI",Roboto,sans-serif';
function title(){if(!ttl)return;ctx.font='600 15px '+FONT;ctx.textAlign='center';ctx.textBaseline='top';ctx.fillStyle=ttlCol||'#ffffff';ctx.fillText(ttl,W/2,10);}
function lineCol(strong){return dark?'rgba(148,163,184,'+(strong?0.26:0.1)+')':'rgba(0,0,0,'+(strong?0.13:0.05)+')';}
function plane(P,fill){
if(fill){var c=pjs([P(-0.5,-0.5),P(0.5,-0.5),P(0.5,0.5),P(-0.5,0.5)]);if(c)poly(c,fill);}
for(var q=0;q<=10;q++){var f=q/10-0.5,st=q===0||q===5||q===10,col=lineCol(st),lw=st?0.85:0.55;seg(P(f,-0.5),P(f,0.5),col,lw);seg(P(-0.5,f),P(0.5,f),col,lw);}}
function environment(){
var wf=dark?'rgba(148,163,184,0.025)':'rgba(0,0,0,0.012)';
plane(function(a,b){return [a,0.5,b];},wf);
plane(function(a,b){return [-0.5,a,b];},wf);
var fl=pjs([[-0.5,-0.5,-0.5],[0.5,-0.5,-0.5],[0.5,0.5,-0.5],[-0.5,0.5,-0.5]]);
if(fl&&sc>0){var g=radial(mx,my,0,mx,my,0.6*sc);g.addColorStop(0,lineCol(false));g.addColorStop(1,'rgba(0,0,0,0)');poly(fl,g);}
plane(function(a,b){return [a,b,-0.5];},null);
var v=[-0.5,0.5];for(var a=0;a<2;a++)for(var b=0;b<2;b++){seg([-0.5,v[a],v[b]],[0.5,v[a],v[b]],lineCol(false),0.55);seg([v[a],-0.5,v[b]],[v[a],0.5,v[b]],lineCol(false),0.55);seg([v[a],v[b],-0.5],[v[a],v[b],0.5],lineCol(false),0.55);}}
function arrow(to,col){var p=pj(-0.5,-0.5,-0.5),q=pj(to[0],to[1],to[2]);if(!p||!q)return;ctx.globalAlpha=0.55;ctx.strokeStyle=col;ctx.lineWidth=1.1;ctx.beginPath();ctx.moveTo(p[0],p[1]);ctx.lineTo(q[0],q[1]);ctx.stroke();var an=Math.atan2(q[1]-p[1],q[0]-p[0]);ctx.globalAlpha=0.7;ctx.beginPath();ctx.moveTo(q[0],q[1]);ctx.lineTo(q[0]-7*Math.cos(an-0.42),q[1]-7*Math.sin(an-0.42));ctx.moveTo(q[0],q[1]);ctx.lineTo(q[0]-7*Math.cos(an+0.42),q[1]-7*Math.sin(an+0.42));ctx.stroke();ctx.globalAlpha=1;}
function label(t,p,dx,dy,al){if(!p)return;ctx.textAlign=al;ctx.fillText(t,p[0]+dx,p[1]+dy);}
function axes(){
arrow([0.56,-0.5,-0.5],'#f472b6');arrow([-0.5,0.56,-0.5],'#22d3ee');arrow([-0.5,-0.5,0.56],'#fbbf24');
ctx.font='8.5px -apple-system,sans-serif';ctx.textBaseline='middle';
var tc=dark?['rgba(244,114,182,0.55)','rgba(34,211,238,0.55)','rgba(251,191,36,0.55)']:['#6b7280','#6b7280','#6b7280'];
for(var k=0;k<5;k++){var f=k/4;
ctx.fillStyle=tc[0];label(TXs[k],pj(f-0.5,-0.5,-0.5),0,5,'center');
ctx.fillStyle=tc[1];label(TYs[k],pj(0.5,f-0.5,-0.5),0,5,'center');
ctx.fillStyle=tc[2];label(TZs[k],pj(0.5,-0.5,f-0.5),6,0,'left');}
ctx.font='700 10.5px -apple-system,sans-serif';
ctx.fillStyle='#f472b6';label(xl,pj(0,-0.5,-0.5),0,17,'center');
ctx.fillStyle='#22d3ee';label(yl,pj(0.5,0,-0.5),0,17,'center');
ctx.fillStyle='#fbbf24';label(zl,pj(-0.5,-0.5,0),-10,0,'right');}
// Shared bar shapes: cuboids and towers, drawn farthest first.
function shadowGlow(b,top,pre){if(SCENE!=='default'&&SCENE!=='tower')return;var hw=b.hw,hd=b.hd;if(pre){var s=pj(b.x,b.y,-0.5);if(!s)return;ctx.beginPath();ctx.ellipse(s[0],s[1]+2,Math.max(0,1.25*hw*sc),Math.max(0,0.55*hd*sc),0,0,TAU);ctx.fillStyle='rgba(0,0,0,'+(dark?0.28:0.16)+')';ctx.fill();return;}
var r=Math.max(3,0.95*Math.max(hw,hd)*sc),c=rgb(b.col),g=radial(top[0],top[1],0,top[0],top[1],3.4*r);g.addColorStop(0,cs(c,0.55));g.addColorStop(0.5,cs(c,0.18));g.addColorStop(1,cs(c,0));ctx.beginPath();ctx.arc(top[0],top[1],3.4*r,0,TAU);ctx.fillStyle=g;ctx.fill();dot(top[0],top[1],0.42*r,'rgba(255,255,255,0.92)');}
function cuboid(b){var x0=b.x-b.hw,x1=b.x+b.hw,y0=b.y-b.hd,y1=b.y+b.hd,c=rgb(b.col),o='rgba(0,0,0,0.18)';
var fr=pjs([[x0,y0,b.z0],[x1,y0,b.z0],[x1,y0,b.z1],[x0,y0,b.z1]]),rt=pjs([[x1,y0,b.z0],[x1,y1,b.z0],[x1,y1,b.z1],[x1,y0,b.z1]]),tp=pjs([[x0,y0,b.z1],[x1,y0,b.z1],[x1,y1,b.z1],[x0,y1,b.z1]]);
if(!fr||!rt||!tp)return false;poly(fr,cs(c),o,0.5);poly(rt,cs(cadd(c,-45)),o,0.5);poly(tp,cs(cadd(c,45)),o,0.5);return true;}
function tower(b){var r=Math.max(b.hw,b.hd),c=rgb(b.col),o='rgba(0,0,0,0.15)',bot=[],top=[];
for(var k=0;k<10;k++){var a=k/10*TAU,p=pj(b.x+r*Math.cos(a),b.y+r*Math.sin(a),b.z0),q=pj(b.x+r*Math.cos(a),b.y+r*Math.sin(a),b.z1);if(!p||!q)return false;bot.push(p);top.push(q);}
poly(bot.concat(top.slice().reverse()),cs(cadd(c,-35)),o,0.5);poly(top,cs(cadd(c,55)),o,0.5);return true;}
function sortedBars(bars){var list=[];for(var k=0;k<bars.length;k++){var b=bars[k],t=pj(b.x,b.y,b.z1);if(t)list.push([t[2],b,t]);}
list.sort(function(a,b){return b[0]-a[0];});
for(var k2=0;k2<list.length;k2++){var e=list[k2];shadowGlow(e[1],e[2],true);var ok=SCENE==='tower'?tower(e[1]):cuboid(e[1]);if(ok)shadowGlow(e[1],e[2],false);}
return list;}
// Environment bars: the samples resampled onto the scene's grid (cached until the samples change).
var envKey=null,envBars=[];
function envGrid(samples){var out=[];
function idw(gx,gy){var sw=0,sv=0;for(var k=0;k<samples.length;k++){var dx=gx-samples[k][0],dy=gy-samples[k][1],w=1/(dx*dx+dy*dy+0.0012);sw+=w;sv+=w*samples[k][2];}return sw>0?sv/sw:0;}
function bar(gx,gy,hw,hd,h){out.push({x:gx,y:gy,z0:-0.5,z1:h-0.5,hw:hw,hd:hd,col:jet(h)});}
var i,j;
if(SCENE==='radial'){for(i=0;i<12;i++){var rr=0.05+i/11*0.44;for(j=0;j<36;j++){var a=j/36*TAU,gx=rr*Math.cos(a),gy=rr*Math.sin(a);bar(gx,gy,Math.max(0.008,rr*TAU/36*0.42),Math.max(0.008,0.44/11*0.46),idw(gx,gy));}}}
else if(SCENE==='podium'){for(i=0;i<26;i++)for(j=0;j<26;j++){var px=i/25-0.5,py=j/25-0.5;bar(px,py,0.5/26*0.94,0.5/26*0.94,Math.round(idw(px,py)*6)/6);}}
else if(SCENE==='terrain'){for(i=0;i<28;i++)for(j=0;j<28;j++){var tx=i/27-0.5,ty=j/27-0.5;bar(tx,ty,0.5/28*0.92,0.5/28*0.92,idw(tx,ty));}}
else{for(i=0;i<15;i++)for(j=0;j<15;j++){var wx=i/14-0.5,wy=j/14-0.5;bar(wx,wy,0.5/15*0.6,0.5/15*0.6,idw(wx,wy));}}
return out;}
function envScene(){if(envKey!==visGen){var s=[];for(var i=0;i<N;i++)if(vis[i])s.push([NX[i],NY[i],NV[i]]);envBars=envGrid(s);envKey=visGen;}sortedBars(envBars);}
function frac(v){return v-Math.floor(v);}
function barBlocks(){var n=Math.max(0,+BN|0),k,xlo=Infinity,xhi=-Infinity,ylo=Infinity,yhi=-Infinity,zlo=Infinity,zhi=-Infinity;
for(k=0;k<n;k++){xlo=Math.min(xlo,BX[k]-BHW[k]);xhi=Math.max(xhi,BX[k]+BHW[k]);ylo=Math.min(ylo,BY[k]-BHD[k]);yhi=Math.max(yhi,BY[k]+BHD[k]);zlo=Math.min(zlo,BZ0[k],BZ1[k]);zhi=Math.max(zhi,BZ0[k],BZ1[k]);}
if(!(xlo<=xhi)){xlo=0;xhi=1;}if(!(ylo<=yhi)){ylo=-0.5;yhi=0.5;}if(!(zlo<=zhi)){zlo=0;zhi=1;}
var xr=xhi-xlo||1,yr=yhi-ylo||1,zr=zhi-zlo||1;
function nbx(k){return (BX[k]-xlo)/xr-0.5;}function nby(k){return (BY[k]-ylo)/yr-0.5;}
if(SCENE!=='default'){if(envKey!=='b'+visGen){var s=[];for(k=0;k<n;k++)s.push([nbx(k),nby(k),Math.min(1,Math.max(0,(BZ1[k]-zlo)/zr))]);envBars=envGrid(s);envKey='b'+visGen;}sortedBars(envBars);return;}
for(k=0;k<140;k++){var p=pj(frac(Math.sin(12.9898*k+4.1)*43758.5453)-0.5,frac(Math.sin(78.233*k+1.7)*12345.6789)-0.5,-0.5+0.04*Math.abs(Math.sin(5.37*k)));if(!p)continue;ctx.globalAlpha=0.3+0.25*Math.abs(Math.sin(2.13*k));dot(p[0],p[1],1+0.6*((7*k)%3),PAL[k%10]);}
ctx.globalAlpha=1;
var bars=[];for(k=0;k<n;k++)bars.push({x:nbx(k),y:nby(k),z0:(BZ0[k]-zlo)/zr-0.5,z1:(BZ1[k]-zlo)/zr-0.5,hw:BHW[k]/xr,hd:BHD[k]/yr,col:PAL[md(BCI[k]|0,10)]});
sortedBars(bars);}
// Visible points projected, farthest first.
function projected(){var list=[];for(var i=0;i<N;i++){if(!vis[i])continue;var p=pj(NX[i],NY[i],NZ[i]);if(p)list.push([p[0],p[1],p[2],i]);}list.sort(function(a,b){return b[2]-a[2];});return list;}
// Mode 0 with WebGL: point sprites on an off-screen canvas copied onto the page canvas.
var GL=null,glTried=false,glc=null,glP=null,glBuf=null,glCol=null,glN=0,glGen=-1,glU={};
var VS='attribute vec3 p;attribute vec3 c;uniform vec3 e,f,r,u;uniform float t,a,ps;uniform vec2 s,pn;varying vec3 vc;void main(){vec3 d=p-e;float dp=dot(d,f);vc=c;if(dp<0.001){gl_Position=vec4(2.0,2.0,2.0,1.0);gl_PointSize=1.0;return;}float x=dot(d,r)/(dp*t*a)+pn.x;float y=dot(d,u)/(dp*t)+pn.y;gl_Position=vec4(x*s.x,y*s.y,0.0,1.0);gl_PointSize=clamp(ps/dp,1.5,20.0);}';
var FS='precision mediump float;varying vec3 vc;void main(){float d=length(gl_PointCoord-vec2(0.5));float edge=smoothstep(0.5,0.42,d);if(edge<0.001)discard;float h=max(0.0,1.0-2.0*d);gl_FragColor=vec4(vc+0.22*h*h,edge*(0.88+0.12*h));}';
function glInit(){glTried=true;try{glc=document.createElement('canvas');glc.width=cv.width;glc.height=cv.height;var o={alpha:true,antialias:false,premultipliedAlpha:false};var g=glc.getContext('webgl',o)||glc.getContext('experimental-webgl',o);if(!g)return;
function sh(type,src){var s=g.createShader(type);g.shaderSource(s,src);g.compileShader(s);return s;}
var pr=g.createProgram();g.attachShader(pr,sh(g.VERTEX_SHADER,VS));g.attachShader(pr,sh(g.FRAGMENT_SHADER,FS));g.linkProgram(pr);if(!g.getProgramParameter(pr,g.LINK_STATUS))return;
glP=pr;glBuf=g.createBuffer();glCol=g.createBuffer();['e','f','r','u','t','a','ps','s','pn'].forEach(function(k){glU[k]=g.getUniformLocation(pr,k);});GL=g;}catch(err){GL=null;}}
// The buffers hold the points visible when they were built; a legend click rebuilds them.
function glBuffers(){var g=GL,pos=[],col=[];for(var i=0;i<N;i++){if(!vis[i])continue;var c=rgb(pcol(i));pos.push(NX[i],NY[i],NZ[i]);col.push(c[0]/255,c[1]/255,c[2]/255);}
glN=pos.length/3;g.bindBuffer(g.ARRAY_BUFFER,glBuf);g.bufferData(g.ARRAY_BUFFER,new Float32Array(pos),g.STATIC_DRAW);g.bindBuffer(g.ARRAY_BUFFER,glCol);g.bufferData(g.ARRAY_BUFFER,new Float32Array(col),g.STATIC_DRAW);glGen=visGen;}
function mode0gl(){var g=GL;if(glGen!==visGen)glBuffers();g.viewport(0,0,glc.width,glc.height);g.clearColor(0,0,0,0);g.clear(g.COLOR_BUFFER_BIT);g.enable(g.BLEND);g.blendFunc(g.SRC_ALPHA,g.ONE_MINUS_SRC_ALPHA);g.useProgram(glP);
g.uniform3fv(glU.e,E);g.uniform3fv(glU.f,F);g.uniform3fv(glU.r,RV);g.uniform3fv(glU.u,UV);g.uniform1f(glU.t,TF);g.uniform1f(glU.a,ASP);g.uniform1f(glU.ps,6*dpr);g.uniform2f(glU.s,2*sc/W,2*sc/H);g.uniform2f(glU.pn,panX/sc,panY/sc);
var lp=g.getAttribLocation(glP,'p'),lc=g.getAttribLocation(glP,'c');g.bindBuffer(g.ARRAY_BUFFER,glBuf);g.enableVertexAttribArray(lp);g.vertexAttribPointer(lp,3,g.FLOAT,false,0,0);g.bindBuffer(g.ARRAY_BUFFER,glCol);g.enableVertexAttribArray(lc);g.vertexAttribPointer(lc,3,g.FLOAT,false,0,0);
if(glN>0)g.drawArrays(g.POINTS,0,glN);ctx.drawImage(glc,0,0,W,H);glShown=true;glHits=null;
if(pinned&&pinI>=0&&vis[pinI]){var q=pj(NX[pinI],NY[pinI],NZ[pinI]);if(q)halo(q[0],q[1],glRadius(q[2]),pcol(pinI));}}
// The points WebGL drew, found under the pointer as the drawn ones are: their
// places on the canvas sorted once a view into squares of GLCELL pixels, at
// the first hover after the frame, so that a move reads the few points of
// the squares about it however many points there are.
var glShown=false,glHits=null,GLCELL=32;
// A sprite's radius in page pixels, as the vertex shader sizes it.
function glRadius(dp){return Math.min(20,Math.max(1.5,6*dpr/dp))/(2*dpr);}
function glIndex(){var cols=Math.ceil(W/GLCELL)+2,rows=Math.ceil(H/GLCELL)+2,px=new Float32Array(N),py=new Float32Array(N),pr=new Float32Array(N),at=new Int32Array(N).fill(-1),start=new Int32Array(cols*rows+1);
for(var i=0;i<N;i++){if(!vis[i])continue;var p=pj(NX[i],NY[i],NZ[i]);if(!p)continue;var cx=Math.floor(p[0]/GLCELL)+1,cy=Math.floor(p[1]/GLCELL)+1;if(cx<0||cy<0||cx>=cols||cy>=rows)continue;px[i]=p[0];py[i]=p[1];pr[i]=glRadius(p[2]);at[i]=cy*cols+cx;start[at[i]+1]++;}
for(var c=0;c<cols*rows;c++)start[c+1]+=start[c];var fill=start.slice(0,cols*rows),order=new Int32Array(start[cols*rows]);for(i=0;i<N;i++)if(at[i]>=0)order[fill[at[i]]++]=i;
return {cols:cols,rows:rows,start:start,order:order,x:px,y:py,r:pr};}
function glHit(x,y){if(!glHits)glHits=glIndex();var G=glHits,best=-1,bd=Infinity,cx=Math.floor(x/GLCELL)+1,cy=Math.floor(y/GLCELL)+1;
for(var b=Math.max(0,cy-1);b<=Math.min(G.rows-1,cy+1);b++)for(var a=Math.max(0,cx-1);a<=Math.min(G.cols-1,cx+1);a++){var c=b*G.cols+a;
for(var k=G.start[c];k<G.start[c+1];k++){var i=G.order[k],dx=G.x[i]-x,dy=G.y[i]-y,d=dx*dx+dy*dy,rr=(G.r[i]+10)*(G.r[i]+10);if(d<900&&d<rr&&(d<bd||(d===bd&&i>best))){bd=d;best=i;}}}return best;}
function mode0(){if(!glTried)glInit();if(GL){mode0gl();return;}
var l=projected();if(!l.length)return;var dmin=Infinity,dmax=-Infinity;for(var k=0;k<l.length;k++){dmin=Math.min(dmin,l[k][2]);dmax=Math.max(dmax,l[k][2]);}var dr=dmax-dmin||1;
for(k=0;k<l.length;k++){var x=l[k][0],y=l[k][1],i=l[k][3],dn=(l[k][2]-dmin)/dr,r=Math.max(4,Math.min(12,10-6*dn)),c=rgb(pcol(i));
ctx.beginPath();ctx.ellipse(x+1.5,y+0.4*r,1.2*r,0.3*r,0,0,TAU);ctx.globalAlpha=dark?0.12:0.08;ctx.fillStyle='rgba(0,0,0,0.5)';ctx.fill();ctx.globalAlpha=1;
if(pinned&&pinI===i)halo(x,y,r,pcol(i));
var g=radial(x-0.3*r,y-0.3*r,0,x,y,r);g.addColorStop(0,cs(cadd(c,70)));g.addColorStop(0.5,cs(c));g.addColorStop(1,cs(cadd(c,-30),0.8));dot(x,y,r,g);
hilite(x-0.28*r,y-0.28*r,0.25*r,0.55);ctx.beginPath();ctx.arc(x,y,r,0,TAU);ctx.strokeStyle='rgba(255,255,255,0.1)';ctx.lineWidth=0.5;ctx.stroke();pick(x,y,i,r);}}
function mode1(){var hw=Math.max(0.012,Math.min(0.4,0.85*0.5/Math.sqrt(Math.max(1,N)))),bars=[];
for(var i=0;i<N;i++)if(vis[i])bars.push({x:NX[i],y:NY[i],z0:-0.5,z1:NZ[i],hw:hw,hd:hw,col:pcol(i),i:i});
var l=sortedBars(bars);for(var k=0;k<l.length;k++){var t=l[k][2],b=l[k][1];if(pinned&&pinI===b.i)halo(t[0],t[1],4,PAL[0]);pick(t[0],t[1],b.i,6);}}
function mode2(){var pts=[];for(var i=0;i<N;i++)if(vis[i]){var p=pj(NX[i],NY[i],NZ[i]);pts.push([p,i,rgb(CU?PAL[md(C[i],10)]:PAL[0])]);}
if(pts.length===1){if(pts[0][0])pick(pts[0][0][0],pts[0][0][1],pts[0][1],5);return;}if(pts.length<2)return;
ctx.lineJoin='round';ctx.lineCap='round';
for(var pass=0;pass<2;pass++)for(var k=1;k<pts.length;k++){var a=pts[k-1],b=pts[k];if(!a[0]||!b[0])continue;var g=linear(a[0][0],a[0][1],b[0][0],b[0][1]);
if(pass===0){g.addColorStop(0,cs(a[2],0.18));g.addColorStop(1,cs(b[2],0.18));ctx.lineWidth=5;}else{g.addColorStop(0,cs(cadd(a[2],45)));g.addColorStop(1,cs(cadd(b[2],45)));ctx.lineWidth=2;}
ctx.strokeStyle=g;ctx.beginPath();ctx.moveTo(a[0][0],a[0][1]);ctx.lineTo(b[0][0],b[0][1]);ctx.stroke();}
for(k=0;k<pts.length;k++){var q=pts[k][0];if(!q)continue;if(pinned&&pinI===pts[k][1])halo(q[0],q[1],4.5,pts[k][2]);dot(q[0],q[1],4.5,cs(cadd(pts[k][2],70)));hilite(q[0]-1.2,q[1]-1.2,0.28*4.5,0.52);pick(q[0],q[1],pts[k][1],4.5);}}
function ball(x,y,r,c,mid,a2){var g=radial(x-0.3*r,y-0.3*r,0,x,y,r);g.addColorStop(0,cs(cadd(c,60)));g.addColorStop(mid,cs(c));g.addColorStop(1,cs(c,a2));dot(x,y,r,g);}
function mode4(){var l=[];for(var i=0;i<N;i++){if(!vis[i])continue;var p=pj(NX[i],NY[i],NZ[i]),b=pj(NX[i],NY[i],-0.5);if(p&&b)l.push([p,b,i]);}
l.sort(function(a,b){return b[0][2]-a[0][2];});ctx.lineCap='round';
for(var k=0;k<l.length;k++){var p=l[k][0],b=l[k][1],i2=l[k][2],c=rgb(pcol(i2));
ctx.strokeStyle=cs(c,0.2);ctx.lineWidth=4;ctx.beginPath();ctx.moveTo(b[0],b[1]);ctx.lineTo(p[0],p[1]);ctx.stroke();ctx.strokeStyle=cs(c);ctx.lineWidth=1.8;ctx.stroke();
if(pinned&&pinI===i2)halo(p[0],p[1],8,pcol(i2));ball(p[0],p[1],10,c,0.65,0.5);hilite(p[0]-3,p[1]-3,3,0.55);pick(p[0],p[1],i2,12);}}
function mode16(){var l=projected();if(!l.length)return;var dmin=Infinity,dmax=-Infinity;for(var k=0;k<l.length;k++){dmin=Math.min(dmin,l[k][2]);dmax=Math.max(dmax,l[k][2]);}var dr=dmax-dmin||1;
var hasS=typeof S!=='undefined';
for(k=0;k<l.length;k++){var x=l[k][0],y=l[k][1],i=l[k][3],dn=(l[k][2]-dmin)/dr,sz=hasS&&S[i]!==undefined&&S[i]!==null?0.3+0.7*S[i]:0.5,r=Math.max(6,Math.min(32,28*sz*(1-0.3*dn))),c=rgb(pcol(i));
ctx.beginPath();ctx.ellipse(x+2,y+0.5*r,1.3*r,0.35*r,0,0,TAU);ctx.globalAlpha=dark?0.15:0.1;ctx.fillStyle='rgba(0,0,0,0.4)';ctx.fill();ctx.globalAlpha=1;
if(pinned&&pinI===i)halo(x,y,r,pcol(i));
var g=radial(x-0.35*r,y-0.35*r,0,x,y,r);g.addColorStop(0,'rgba(255,255,255,0.92)');g.addColorStop(0.15,cs(cadd(c,80)));g.addColorStop(0.5,cs(c));g.addColorStop(0.85,cs(cadd(c,-40),0.9));g.addColorStop(1,cs(cadd(c,-70),0.6));dot(x,y,r,g);
hilite(x-0.3*r,y-0.35*r,0.2*r,0.55);hilite(x-0.15*r,y-0.2*r,0.35*r,0.15);pick(x,y,i,r);}}
// Shared by several modes: visible points grouped by Y to three decimals, ascending, each group sorted by X.
function ygroups(){var m={},keys=[];for(var i=0;i<N;i++){if(!vis[i])continue;var k=Math.round(Y[i]*1000)/1000;if(!(k in m)){m[k]=[];keys.push(k);}m[k].push(i);}
keys.sort(function(a,b){return a-b;});var out=[];for(var g=0;g<keys.length;g++){var l=m[keys[g]];l.sort(function(a,b){return X[a]-X[b];});out.push({g:g,pts:l,y:NY[l[0]]});}return out;}
function tracePath(ps){ctx.beginPath();ctx.moveTo(ps[0][0],ps[0][1]);for(var k=1;k<ps.length;k++)ctx.lineTo(ps[k][0],ps[k][1]);}
function strokePath(ps,col,lw){tracePath(ps);ctx.strokeStyle=col;ctx.lineWidth=lw;ctx.lineJoin='round';ctx.lineCap='round';ctx.stroke();}
function mode3(){var rg=typeof RG!=='undefined'?+RG:1,m={},keys=[];
for(var i=0;i<N;i++){if(!vis[i])continue;var k=CU?md(C[i],10):0;if(!(k in m)){m[k]=[];keys.push(k);}m[k].push(i);}
keys.sort(function(a,b){return a-b;});
for(var g=0;g<keys.length;g++){var l=m[keys[g]],c=rgb(PAL[keys[g]%10]);l.sort(function(a,b){return Math.atan2(Z[a],X[a])-Math.atan2(Z[b],X[b]);});
var vs=[],bs=[],ids=[],allB=true;for(var k2=0;k2<l.length;k2++){var j=l[k2],ny=(Y[j]*rg-BYr[0])/BYr[1]-0.5,v=pj(NX[j],ny,NZ[j]);if(!v)continue;var b=pj(NX[j],-0.5,NZ[j]);if(!b)allB=false;vs.push(v);bs.push(b);ids.push(j);}
if(vs.length<3)continue;
if(allB){poly(bs,cs(c,0.06));for(k2=0;k2<vs.length;k2++){ctx.strokeStyle=cs(c,0.18);ctx.lineWidth=1;ctx.beginPath();ctx.moveTo(bs[k2][0],bs[k2][1]);ctx.lineTo(vs[k2][0],vs[k2][1]);ctx.stroke();}}
var top=Infinity,bot=-Infinity;for(k2=0;k2<vs.length;k2++){top=Math.min(top,vs[k2][1]);bot=Math.max(bot,vs[k2][1]);}
var gr=linear(0,top,0,bot>top?bot:top+1);gr.addColorStop(0,cs(cadd(c,40),0.38));gr.addColorStop(1,cs(c,0.12));poly(vs,gr);
var closed=vs.concat([vs[0]]);strokePath(closed,cs(c,0.15),8);strokePath(closed,cs(c),2.5);strokePath(closed,cs(cadd(c,80),0.5),1);
for(k2=0;k2<vs.length;k2++){var p=vs[k2],dg=radial(p[0]-1.5,p[1]-1.5,0,p[0],p[1],5);dg.addColorStop(0,cs(cadd(c,40)));dg.addColorStop(0.7,cs(c));dg.addColorStop(1,cs(c,0.6));dot(p[0],p[1],5,dg);hilite(p[0]-1.5,p[1]-1.5,1.4,0.55);pick(p[0],p[1],ids[k2],7);}}}
// Modes 5 and 6: a solid ribbon per group, filled down to the floor.
function ribbons(ridge){var gs=ygroups(),n=gs.length,t=ridge?Math.min(0.32,0.88/Math.max(n-1,1)):Math.min(0.28,0.75/Math.max(n-1,1)),list=[];
for(var g=0;g<n;g++){var G=gs[g];if(G.pts.length<2)continue;var mid=G.pts[G.pts.length>>1],mp=pj(NX[mid],G.y-(ridge?0.4*t:0),0);if(!mp)continue;list.push([mp[2],G,mid]);}
list.sort(function(a,b){return b[0]-a[0];});
var layers=ridge?22:20;
for(var e=0;e<list.length;e++){var G2=list[e][1],c=rgb(PAL[G2.g%10]),dk=cadd(c,ridge?-80:-75),ok=true,front=null;
for(var L=0;L<layers;L++){var f=L/(layers-1),yy=G2.y+t*(f-0.5),curve=[],floor=[];
for(var k=0;k<G2.pts.length;k++){var j=G2.pts[k],p=pj(NX[j],yy,NZ[j]),q=pj(NX[j],yy,-0.5);if(!p||!q){ok=false;break;}curve.push(p);floor.push(q);}
if(!ok)break;var col=cmix(dk,c,ridge?0.12+0.88*f:0.18+0.82*f);poly(curve.concat(floor.reverse()),cs(col,ridge?0.93:0.48+0.45*f));}
if(!ok)continue;
var fr=[],bk=[];for(k=0;k<G2.pts.length;k++){var jj=G2.pts[k],a=pj(NX[jj],G2.y+t/2,NZ[jj]),b=pj(NX[jj],G2.y-t/2,NZ[jj]);if(!a||!b){ok=false;break;}fr.push(a);bk.push(b);}
if(!ok)continue;
var ys=fr.concat(bk),lo=Infinity,hi=-Infinity;for(k=0;k<ys.length;k++){lo=Math.min(lo,ys[k][1]);hi=Math.max(hi,ys[k][1]);}
var gr=linear(0,lo,0,hi>lo?hi:lo+1);if(ridge){gr.addColorStop(0,cs(cadd(c,90),0.97));gr.addColorStop(0.55,cs(c,0.82));gr.addColorStop(1,cs(cmul(c,0.5),0.5));}else{gr.addColorStop(0,cs(cadd(c,90),0.95));gr.addColorStop(1,cs(cmul(c,0.6),0.55));}
poly(fr.concat(bk.slice().reverse()),gr);
if(ridge){var j0=G2.pts[0],j1=G2.pts[G2.pts.length-1];[[j0,cs(dk,0.68)],[j1,cs(cmix(dk,c,0.5),0.55)]].forEach(function(cap){var q=pjs([[NX[cap[0]],G2.y-t/2,-0.5],[NX[cap[0]],G2.y+t/2,-0.5],[NX[cap[0]],G2.y+t/2,NZ[cap[0]]],[NX[cap[0]],G2.y-t/2,NZ[cap[0]]]]);if(q)poly(q,cap[1]);});}
strokePath(fr,cs(c,ridge?0.14:0.12),ridge?14:10);strokePath(fr,cs(c),ridge?3:2.5);strokePath(fr,cs(cadd(c,90),ridge?0.72:0.68),ridge?1.2:1);
var mi=fr.length>>1;pick(fr[mi][0],fr[mi][1],list[e][2],12);}}
function mode5(){ribbons(false);}
function mode6(){ribbons(true);}
function mode7(){var total=0,i;for(i=0;i<N;i++)total+=+Z[i];if(!(total>0))return;
var rd=0.28*Math.min(W,H),s=0.85*Math.cos(pitch)+0.15,h=0.35*sc*0.6,sl=[],a0=0;
for(i=0;i<N;i++){var span=Z[i]/total*TAU;if(vis[i])sl.push({i:i,a0:a0,a1:a0+span,m:a0+span/2});a0+=span;}
sl.sort(function(a,b){return(-Math.sin(a.m+yaw)*Math.sin(pitch)+0.001*Math.cos(a.m))-(-Math.sin(b.m+yaw)*Math.sin(pitch)+0.001*Math.cos(b.m));});
function sector(cy,S){var ps=[[mx,cy]];for(var k=0;k<=28;k++){var a=S.a0+(S.a1-S.a0)*k/28;ps.push([mx+rd*Math.cos(a),cy+rd*s*Math.sin(a)]);}return ps;}
for(var k=0;k<sl.length;k++){var S=sl[k],c=rgb(pcol(S.i)),dk=cadd(c,-55);
for(var L=0;L<20;L++){var f=L/19;poly(sector(my+h*(0.5-f),S),cs(cmix(dk,c,0.45+0.45*(1-f)),0.92));}
[[S.a0,0.7],[S.a1,0.6]].forEach(function(sd){var x=mx+rd*Math.cos(sd[0]),y=rd*s*Math.sin(sd[0]);poly([[mx,my+h/2],[x,my+y+h/2],[x,my+y-h/2],[mx,my-h/2]],cs(dk,sd[1]));});
var g=radial(mx,my-h/2,0,mx,my-h/2,rd);g.addColorStop(0,cs(cadd(c,70)));g.addColorStop(0.5,cs(c));g.addColorStop(1,cs(dk));poly(sector(my-h/2,S),g,'rgba(255,255,255,0.15)',1);
pick(mx+0.6*rd*Math.cos(S.m),my-h/2+0.6*rd*s*Math.sin(S.m),S.i,0.25*rd);}}
function mode8(){var gs=ygroups(),list=[];
for(var g=0;g<gs.length;g++){var G=gs[g];if(G.pts.length<2)continue;var mid=G.pts[G.pts.length>>1],mp=pj(NX[mid],G.y,0);if(mp)list.push([mp[2],G,mid]);}
list.sort(function(a,b){return b[0]-a[0];});
for(var e=0;e<list.length;e++){var G2=list[e][1],c=rgb(PAL[G2.g%10]),dk=cadd(c,-80),rings=[],ok=true;
for(var k=0;k<G2.pts.length&&ok;k++){var j=G2.pts[k],r=Math.max(0.006,0.21*NV[j]),ring=[];for(var q=0;q<=14;q++){var a=q/14*TAU,p=pj(NX[j],G2.y+r*Math.sin(a),r*Math.cos(a));if(!p){ok=false;break;}ring.push(p);}rings.push(ring);}
if(!ok)continue;
var strips=[];for(q=0;q<14;q++){var am=(q+0.5)/14*TAU;strips.push([Math.cos(yaw-am),q,am]);}strips.sort(function(a,b){return a[0]-b[0];});
for(var sI=0;sI<strips.length;sI++){var qq=strips[sI][1],am2=strips[sI][2],l=Math.max(0,(0.75*Math.cos(yaw-am2)+0.25*Math.sin(am2)*Math.sin(pitch)+1)/2),col=cmix(dk,c,0.12+0.82*l);if(l>0.82)col=cadd(col,65*(l-0.82)/0.18);
var band=[];for(k=0;k<rings.length;k++)band.push(rings[k][qq]);for(k=rings.length-1;k>=0;k--)band.push(rings[k][qq+1]);poly(band,cs(col,0.95));}
var j0=G2.pts[0],j1=G2.pts[G2.pts.length-1],c0=pj(NX[j0],G2.y,0),c1=pj(NX[j1],G2.y,0);
if(c0)poly([c0].concat(rings[0]),cs(dk,0.82));if(c1)poly([c1].concat(rings[rings.length-1]),cs(cadd(c,90),0.72));
var jm=list[e][2],tp=pj(NX[jm],G2.y,Math.max(0.006,0.21*NV[jm]));if(tp)pick(tp[0],tp[1],jm,15);}}
// A box with its own face colours (modes 9, 10 and 14).
function box(x,y,hw,hd,z0,z1,left,right,front,back,top0,top1,outline,ow){var x0=x-hw,x1=x+hw,y0=y-hd,y1=y+hd,
L=pjs([[x0,y0,z0],[x0,y1,z0],[x0,y1,z1],[x0,y0,z1]]),Rr=pjs([[x1,y0,z0],[x1,y1,z0],[x1,y1,z1],[x1,y0,z1]]),Fr=pjs([[x0,y0,z0],[x1,y0,z0],[x1,y0,z1],[x0,y0,z1]]),T=pjs([[x0,y0,z1],[x1,y0,z1],[x1,y1,z1],[x0,y1,z1]]);
if(!L||!Rr||!Fr||!T)return null;var B=back?pjs([[x0,y1,z0],[x1,y1,z0],[x1,y1,z1],[x0,y1,z1]]):null;
if(B)poly(B,cs(back));poly(L,cs(left));poly(Rr,cs(right));if(front)poly(Fr,cs(front));
var lo=Infinity,hi=-Infinity;for(var k=0;k<4;k++){lo=Math.min(lo,T[k][1]);hi=Math.max(hi,T[k][1]);}var g=linear(0,lo,0,hi>lo?hi:lo+1);g.addColorStop(0,cs(top0));g.addColorStop(1,cs(top1));poly(T,g,outline,ow);return pj(x,y,z1);}
function meanTopDepth(x,y,hw,hd,z1){var s=0,k=0,cs4=[[-1,-1],[1,-1],[1,1],[-1,1]];for(var q=0;q<4;q++){var p=pj(x+cs4[q][0]*hw,y+cs4[q][1]*hd,z1);if(!p)return null;s+=p[2];k++;}return s/k;}
function heat(nv){var t;if(nv<0.25)return [ch(15+280*nv),ch(20+400*nv),ch(80+560*nv)];if(nv<0.5){t=4*(nv-0.25);return [ch(85+80*t),ch(120+60*t),ch(220-40*t)];}if(nv<0.75){t=4*(nv-0.5);return [ch(165+70*t),ch(180-50*t),ch(180-100*t)];}t=4*(nv-0.75);return [ch(235+20*t),ch(130-60*t),ch(80-50*t)];}
function mode9(){var nc=Math.max(1,Math.round(BXr[2]+1)),nr=Math.max(1,Math.round(BYr[2]+1)),hw=0.425/nc,hd=0.425/nr,list=[];
for(var i=0;i<N;i++){if(!vis[i])continue;var z1=-0.5+Math.max(0.04,0.8*NZ[i]+0.04),d=meanTopDepth(NX[i],NY[i],hw,hd,z1);if(d!==null)list.push([d,i,z1]);}
list.sort(function(a,b){return b[0]-a[0];});
for(var k=0;k<list.length;k++){var j=list[k][1],c=heat(NV[j]),dk=cadd(c,-30),t=box(NX[j],NY[j],hw,hd,-0.5,list[k][2],dk,cmix(c,dk,0.5),cmix(c,cadd(c,50),0.5),null,cadd(c,50),c,'rgba(255,255,255,0.08)',0.5);if(t)pick(t[0],t[1],j,8);}}
function mode10(){var n=Math.floor(N/4),list=[],lo=BXr[0],rg=BXr[1];if(n<1)return;
for(var i=0;i<n;i++){var o=+X[4*i],h=+X[4*i+1]||o,l=+X[4*i+2]||o,c=+X[4*i+3]||o,x=i/(n>1?n-1:1)-0.5,zo=-0.5+0.7*(o-lo)/rg,zc=-0.5+0.7*(c-lo)/rg,p=pj(x,0,Math.max(zo,zc));if(p)list.push([p[2],i,x,o,h,l,c]);}
list.sort(function(a,b){return b[0]-a[0];});var hw=0.3/n,hd=0.8*hw;
for(var k=0;k<list.length;k++){var e=list[k],col=rgb(e[6]>=e[3]?'#22c55e':'#ef4444'),dk=cadd(col,-50),z=function(v){return -0.5+0.7*(v-lo)/rg;};
seg([e[2],0,z(e[5])],[e[2],0,z(e[4])],cs(col),2);
var z0=Math.min(z(e[3]),z(e[6])),z1=Math.max(z(e[3]),z(e[6])),back=[ch((col[0]+0.7*dk[0])/1.7),ch((col[1]+0.7*dk[1])/1.7),ch((col[2]+0.7*dk[2])/1.7)];
var t=box(e[2],0,hw,hd,z0,z1,dk,cmix(col,dk,0.5),cmix(col,cadd(col,55),0.5),back,cadd(col,55),col,'rgba(255,255,255,0.1)',0.6);if(t)pick(t[0],t[1],4*e[1],10);}}
function mode11(){var list=[];for(var i=0;i<N;i++){if(!vis[i])continue;var zz=0.12*NY[i],a=pj(NX[i],NY[i],zz),b=pj(NZ[i],NY[i],zz);if(a&&b)list.push([(a[2]+b[2])/2,i,a,b]);}
list.sort(function(a,b){return b[0]-a[0];});
for(var k=0;k<list.length;k++){var e=list[k],c=rgb(pcol(e[1])),a2=e[2],b2=e[3];ctx.lineCap='round';
ctx.strokeStyle=cs(c,0.25);ctx.lineWidth=5;ctx.beginPath();ctx.moveTo(a2[0],a2[1]);ctx.lineTo(b2[0],b2[1]);ctx.stroke();ctx.strokeStyle=cs(c);ctx.lineWidth=2.5;ctx.stroke();
[[a2,'#60a5fa'],[b2,'#f472b6']].forEach(function(d){var g=radial(d[0][0]-2.7,d[0][1]-2.7,0,d[0][0],d[0][1],9);g.addColorStop(0,cs(cadd(c,60)));g.addColorStop(1,d[1]);dot(d[0][0],d[0][1],9,g);hilite(d[0][0]-2.7,d[0][1]-2.7,2.5,0.55);});
pick((a2[0]+b2[0])/2,(a2[1]+b2[1])/2,e[1],12);}}
function mode12(){var ord=[],i;for(i=0;i<N;i++)ord.push(i);ord.sort(function(a,b){return Z[b]-Z[a];});
var ref=+Z[0]||1;for(i=0;i<N;i++)if(Z[i]>ref)ref=+Z[i];
var rd=0.26*Math.min(W,H),s=0.85*Math.cos(pitch)+0.15,sh=0.85/N,rt=[];for(i=0;i<N;i++)rt.push(rd*Math.max(0,Z[ord[i]])/ref);
function ell(cx,cy,rx,ry,a0,a1,out){for(var k=0;k<=24;k++){var a=a0+(a1-a0)*k/24;out.push([cx+rx*Math.cos(a),cy+ry*Math.sin(a)]);}}
for(var k=0;k<N;k++){var j=ord[k],y0=-0.4+k*sh,t=pj(0,y0,0),b=pj(0,y0+0.9*sh,0);if(!t||!b)continue;var r0=rt[k],r1=k+1<N?rt[k+1]:0.4*r0,c=rgb(pcol(j));
for(var L=0;L<10;L++){var f=L/9,off=(f-0.5)*0.15*sc,gx=Math.cos(yaw)*off*0.08,ps=[];ell(t[0]+gx,t[1]+off,r0+0.1*off,0.5*(r0+0.1*off)*s,Math.PI,TAU,ps);ell(b[0]+gx,b[1]+off,Math.max(0,r1+0.1*off),0.5*Math.max(0,r1+0.1*off)*s,0,Math.PI,ps);poly(ps,cs(cmul(c,0.6+0.3*(1-f)),0.5));}
var top=[];ell(t[0],t[1],r0,0.5*r0*s,0,TAU,top);var g=radial(t[0],t[1],0,t[0],t[1],Math.max(1,r0));g.addColorStop(0,cs(cadd(c,60)));g.addColorStop(0.5,cs(c));g.addColorStop(1,cs(cadd(c,-40)));poly(top,g,'rgba(255,255,255,0.12)',1);
pick((t[0]+b[0])/2,(t[1]+b[1])/2,j,r0/2);}}
function mode13(){var rings={},R=-1,i;for(i=0;i<N;i++){if(!vis[i])continue;var r=Math.round(+Y[i]);if(r<0)continue;(rings[r]=rings[r]||[]).push(i);if(r>R)R=r;}
var rd=0.3*Math.min(W,H),s=0.85*Math.cos(pitch)+0.15;
for(var ring=0;ring<=R;ring++){var l=rings[ring];if(!l)continue;var tot=0;for(var k=0;k<l.length;k++)tot+=+Z[l[k]];if(!(tot>0))continue;
var ri=rd*ring/(R+1)*0.88+0.09*rd,ro=rd*(ring+1)/(R+1)*0.88+0.09*rd,hh=(R-ring+1)*0.19*sc,a0=0;
for(k=0;k<l.length;k++){var j=l[k],a1=a0+Z[j]/tot*TAU,c=rgb(pcol(j)),dk=cadd(c,-65);
var shape=function(dy){var ps=[];for(var q=0;q<=24;q++){var a=a0+(a1-a0)*q/24;ps.push([mx+ro*Math.cos(a),my-dy+ro*s*Math.sin(a)]);}for(q=24;q>=0;q--){var b=a0+(a1-a0)*q/24;ps.push([mx+ri*Math.cos(b),my-dy+ri*s*Math.sin(b)]);}return ps;};
for(var L=0;L<18;L++){var f=L/17;poly(shape(hh*f),cs(cmix(dk,c,0.1+0.9*f),0.9));}
var side=function(r,col){var ps=[];for(var q=0;q<=24;q++){var a=a0+(a1-a0)*q/24;ps.push([mx+r*Math.cos(a),my+r*s*Math.sin(a)]);}for(q=24;q>=0;q--){var b=a0+(a1-a0)*q/24;ps.push([mx+r*Math.cos(b),my-hh+r*s*Math.sin(b)]);}poly(ps,col);};
side(ro,cs(dk,0.65));side(ri,cs(cmix(dk,c,0.5),0.45));
var g=radial(mx,my-hh,0,mx,my-hh,ro);g.addColorStop(0,cs(cadd(c,65)));g.addColorStop(0.6,cs(c));g.addColorStop(1,cs(dk));poly(shape(hh),g,'rgba(255,255,255,0.18)',1);
var am=(a0+a1)/2,rm=(ri+ro)/2;pick(mx+rm*Math.cos(am),my-hh+rm*s*Math.sin(am),j,10);a0=a1;}}}
function mode14(){var m={},keys=[],i,big=0;for(i=0;i<N;i++)if(+Z[i]>big)big=+Z[i];if(!(big>0))big=1;
for(i=0;i<N;i++){if(!vis[i])continue;var k=Math.round(X[i]*1000)/1000;if(!(k in m)){m[k]=[];keys.push(k);}m[k].push(i);}
keys.sort(function(a,b){return a-b;});var NK=keys.length,hs=0.42/Math.max(NK,1),bars=[];
for(var g=0;g<NK;g++){var x=g/(NK>1?NK-1:1)-0.5,sum=0,l=m[keys[g]];for(var q=0;q<l.length;q++){var j=l[q],z0=sum/big-0.5;sum+=+Z[j];var z1=sum/big-0.5,d=meanTopDepth(x,0,hs,hs,z1);if(d!==null)bars.push([d,j,x,z0,z1,CU?pcol(j):PAL[q%10]]);}}
bars.sort(function(a,b){return b[0]-a[0];});
for(var e=0;e<bars.length;e++){var B=bars[e],c=rgb(B[5]),dk=cadd(c,-35),t=box(B[2],0,hs,hs,B[3],B[4],dk,cmix(c,dk,0.5),null,null,cadd(c,50),c,'rgba(255,255,255,0.08)',0.5);if(t)pick(t[0],t[1],B[1],8);}}
function mode15(){var gr=0.35*Math.min(W,H),sp=Math.sin(pitch),D=Math.PI/180;if(!(gr>0))return;
var at=radial(mx,my,0.92*gr,mx,my,1.18*gr);at.addColorStop(0,'rgba(56,189,248,0.12)');at.addColorStop(0.5,'rgba(99,102,241,0.06)');at.addColorStop(1,'rgba(0,0,0,0)');dot(mx,my,1.18*gr,at);
var oc=radial(mx-0.3*gr,my-0.3*gr,0,mx,my,gr),ocs=dark?['#1e3a5f','#0f2847','#0a1628']:['#bfdbfe','#93c5fd','#60a5fa'];oc.addColorStop(0,ocs[0]);oc.addColorStop(0.6,ocs[1]);oc.addColorStop(1,ocs[2]);dot(mx,my,gr,oc);
function sp3(lon,lat){var cl=Math.cos(lat);return [cl*Math.cos(lon+yaw),cl*Math.sin(lon+yaw),Math.sin(lat)];}
function scr(c){return [mx+c[0]*gr,my-0.95*c[2]*gr-0.3*c[1]*gr*sp];}
if(typeof MAP!=='undefined'&&MAP){ctx.save();ctx.beginPath();ctx.arc(mx,my,gr,0,TAU);ctx.clip();
for(var m=0;m<MAP.length;m++){var pl=MAP[m];if(!pl||pl.length<6)continue;var ps=[],cy=0;for(var k=0;k+1<pl.length;k+=2){var c=sp3((-169.11+359.6*pl[k]/10000)*D,(83.6-142.11*pl[k+1]/10000)*D);cy+=c[1];ps.push(scr(c));}cy/=ps.length;if(cy<-0.15)continue;var sh=Math.min(1,Math.max(0,(cy+0.15)/1.15));
poly(ps,dark?'rgb('+ch(40+30*sh)+','+ch(68+35*sh)+','+ch(55+25*sh)+')':'rgb('+ch(100+45*sh)+','+ch(140+45*sh)+','+ch(108+35*sh)+')',dark?'rgba(100,200,150,0.18)':'rgba(0,80,40,0.12)',0.4);}ctx.restore();}
ctx.beginPath();ctx.arc(mx,my,gr,0,TAU);ctx.strokeStyle=dark?'rgba(56,189,248,0.35)':'rgba(0,0,0,0.15)';ctx.lineWidth=1.5;ctx.stroke();
var gl=dark?'rgba(148,163,184,0.18)':'rgba(0,0,0,0.1)';ctx.lineWidth=0.5;ctx.strokeStyle=gl;
[-60,-30,0,30,60].forEach(function(la){var r=Math.cos(la*D)*gr;ctx.beginPath();ctx.ellipse(mx,my-0.95*Math.sin(la*D)*gr,r,Math.max(0,0.3*r*Math.abs(sp)),0,0,TAU);ctx.stroke();});
for(var lo=0;lo<360;lo+=30){ctx.beginPath();var pen=false;for(var la=-90;la<=90;la+=5){var c2=sp3(lo*D,la*D);if(c2[1]<-0.05){pen=false;continue;}var q=scr(c2);if(pen)ctx.lineTo(q[0],q[1]);else ctx.moveTo(q[0],q[1]);pen=true;}ctx.stroke();}
var list=[];for(var i=0;i<N;i++){if(!vis[i])continue;var c3=sp3(X[i]*D,Y[i]*D);if(c3[1]<-0.1)continue;list.push([c3[1],i,scr(c3)]);}
list.sort(function(a,b){return a[0]-b[0];});
for(var e=0;e<list.length;e++){var j=list[e][1],p=list[e][2],col=rgb(pcol(j)),len=Math.max(4,0.35*NV[j]*gr),hr=Math.max(4,3+5*NV[j]);
ctx.lineCap='round';ctx.strokeStyle=cs(col,0.3);ctx.lineWidth=4;ctx.beginPath();ctx.moveTo(p[0],p[1]);ctx.lineTo(p[0],p[1]-len);ctx.stroke();ctx.strokeStyle=cs(col);ctx.lineWidth=2;ctx.stroke();
ball(p[0],p[1]-len,hr,col,0.6,0.8);hilite(p[0]-0.3*hr,p[1]-len-0.3*hr,0.3*hr,0.55);pick(p[0],p[1]-len,j,hr+3);}}
var VIR=[[68,1,84],[59,82,139],[33,144,141],[93,201,99],[253,231,37]];
function viridis(t){t=t<0?0:t>1?1:t;var s=t*4,k=Math.min(3,Math.floor(s)),f=s-k,a=VIR[k],b=VIR[k+1];return [a[0]+(b[0]-a[0])*f,a[1]+(b[1]-a[1])*f,a[2]+(b[2]-a[2])*f];}
function mode17(){if(typeof TI==='undefined'||!TI)return;var wire=typeof WIRE!=='undefined'&&!!WIRE,list=[];
for(var k=0;k+2<TI.length;k+=3){var a=TI[k],b=TI[k+1],c=TI[k+2];if(!(a>=0&&a<N&&b>=0&&b<N&&c>=0&&c<N))continue;
var P=pjs([[NX[a],NY[a],NZ[a]],[NX[b],NY[b],NZ[b]],[NX[c],NY[c],NZ[c]]]);if(!P)continue;
var u=[NX[b]-NX[a],NY[b]-NY[a],NZ[b]-NZ[a]],v=[NX[c]-NX[a],NY[c]-NY[a],NZ[c]-NZ[a]],n=[u[1]*v[2]-u[2]*v[1],u[2]*v[0]-u[0]*v[2],u[0]*v[1]-u[1]*v[0]],l=Math.max(Math.hypot(n[0],n[1],n[2]),1e-9);
var shd=0.4+0.6*Math.max(0,(n[0]*0.35+n[1]*0.55+n[2]*0.76)/l),base=viridis((NZ[a]+NZ[b]+NZ[c])/3+0.5),col=[ch(base[0]*shd),ch(base[1]*shd),ch(base[2]*shd)];
list.push([(P[0][2]+P[1][2]+P[2][2])/3,P,col,a]);}
list.sort(function(x,y){return y[0]-x[0];});
for(var e=0;e<list.length;e++){var L=list[e];if(wire)poly(L[1],null,cs(L[2]),1);else poly(L[1],cs(L[2]),'rgba(255,255,255,0.07)',0.4);pick((L[1][0][0]+L[1][1][0]+L[1][2][0])/3,(L[1][0][1]+L[1][1][1]+L[1][2][1])/3,L[3],6);}}
var MODES={0:mode0,1:mode1,2:mode2,3:mode3,4:mode4,5:mode5,6:mode6,7:mode7,8:mode8,9:mode9,10:mode10,11:mode11,12:mode12,13:mode13,14:mode14,15:mode15,16:mode16,17:mode17};
function data(){if(typeof BN!=='undefined'){barBlocks();return;}if(SCENE==='terrain'||SCENE==='tower'||SCENE==='radial'||SCENE==='podium'){envScene();return;}var m=MODES[M];if(m)m();}
// Legend.
function legBox(){var rows=CL.length,h=22*rows+16,lx,ly;if(legPos==='left'){lx=16;ly=36;}else if(legPos==='top'){lx=W/2-70;ly=36;}else if(legPos==='bottom'){lx=W/2-70;ly=H-h-16;}else{lx=W-150;ly=36;}return [lx,ly,h];}
function legend(){if(!CL.length||!legOn)return;var b=legBox(),lx=b[0],ly=b[1];
ctx.beginPath();if(ctx.roundRect)ctx.roundRect(lx-6,ly-6,140,b[2],8);else ctx.rect(lx-6,ly-6,140,b[2]);ctx.fillStyle=dark?'rgba(14,18,30,0.88)':'rgba(249,250,251,0.94)';ctx.fill();ctx.strokeStyle=dark?'rgba(255,255,255,0.07)':'rgba(0,0,0,0.06)';ctx.lineWidth=1;ctx.stroke();
ctx.font='11px -apple-system,sans-serif';ctx.textAlign='left';ctx.textBaseline='middle';
for(var i=0;i<CL.length;i++){var cy=ly+7+22*i;ctx.globalAlpha=hid[i]?0.35:1;dot(lx+9,cy,5,PAL[i%10]);hilite(lx+7.5,cy-1.5,1.8,0.5);ctx.fillStyle=dark?'#e2e8f0':'#374151';ctx.fillText(String(CL[i]),lx+20,cy);}ctx.globalAlpha=1;}
function legRow(px,py){if(!CL.length||!legOn)return -1;var b=legBox(),lx=b[0],ly=b[1];if(px<lx-6||px>lx+134)return -1;var r=Math.floor((py-(ly-6))/22);return r>=0&&r<CL.length?r:-1;}
function help(){ctx.font='9.5px -apple-system,sans-serif';ctx.textAlign='center';ctx.textBaseline='bottom';ctx.fillStyle=dark?'rgba(100,116,139,0.4)':'rgba(0,0,0,0.18)';ctx.fillText('drag \xb7 scroll \xb7 dblclick reset \xb7 WASD/arrows \xb7 Q/E zoom \xb7 Space=auto \xb7 shift+drag=pan',W/2,H-5);
if(autoR){ctx.globalAlpha=0.55;ctx.fillStyle='#6366F1';ctx.fillText('\u27f3 auto',W-45,H-5);ctx.globalAlpha=1;}}
// The frame.
function R(){cam();ctx.setTransform(dpr,0,0,dpr,0,0);ctx.globalAlpha=1;background();title();environment();if(M!==7&&M!==12&&M!==13&&M!==15)axes();picks=[];glShown=false;data();legend();help();}
// Picking and the tooltip.
function hit(px,py){if(glShown){var g=glHit(px,py);if(g>=0)return g;}var best=-1,bd=Infinity;for(var k=picks.length-1;k>=0;k--){var p=picks[k],dx=p[0]-px,dy=p[1]-py,d=dx*dx+dy*dy,rr=(p[3]+10)*(p[3]+10);if(d<900&&d<rr&&d<bd){bd=d;best=p[2];}}return best;}
// A value in the tooltip: three decimals where they show it, else its
// shortest text that reads back as the same number (3e-9, 1.5e+21).
function tipNum(v){var a=Math.abs(v);return a===0||(a>=0.0005&&a<=1e15)||a!==a?v.toFixed(3):String(v);}
function tipTitle(i){return CL.length&&CU?String(CL[md(C[i],CL.length)]):'Point '+(i+1);}
function showTip(i,px,py){while(tip.firstChild)tip.removeChild(tip.firstChild);var b=document.createElement('b');b.textContent=tipTitle(i);tip.appendChild(b);
var rows=[[xl,X[i]],[yl,Y[i]],[zl,Z[i]]];for(var k=0;k<3;k++){var s=document.createElement('span');s.textContent=rows[k][0]+':';tip.appendChild(s);tip.appendChild(document.createTextNode(' '));var v=document.createElement('span');v.className='tv';v.textContent=tipNum(+rows[k][1]);tip.appendChild(v);if(k<2)tip.appendChild(document.createElement('br'));}
var x=px+16,y=py-14;if(px+175>W)x=px-182;if(y<0)y=py+22;tip.style.left=x+'px';tip.style.top=y+'px';tip.className='c3t v'+(pinned?' p':'');}
function hideTip(){if(!pinned)tip.className='c3t';}
function unpin(){pinned=false;pinI=-1;tip.className='c3t';}
function toPage(cx,cy){var r=wrap.getBoundingClientRect(),s=r.width>0?W/r.width:1;return [(cx-r.left)*s,(cy-r.top)*s];}
function clampView(){if(pitch>1.47)pitch=1.47;if(pitch<-1.47)pitch=-1.47;if(zoom>5)zoom=5;if(zoom<0.3)zoom=0.3;}
function resetView(){yaw=0.785;pitch=0.6;zoom=1;panX=0;panY=0;velY=0;velP=0;}
// Configuration hook for scripts added to the page later.
window['__tw3dCfg_'+cid]=function(o){o=o||{};if(o.exportBtn)xb.classList.add('v');if(o.titleColor)ttlCol=o.titleColor;if(o.legend){legOn=true;if(o.legendPos)legPos=o.legendPos;}R();};
// Input.
var drag=0,moved=false,sx0=0,sy0=0,lx0=0,ly0=0;
function press(cx,cy){sx0=lx0=cx;sy0=ly0=cy;moved=false;}
function turnTo(cx,cy){var dx=cx-lx0,dy=cy-ly0;lx0=cx;ly0=cy;var dyaw=0.008*dx,dp=0.008*dy;yaw+=dyaw;pitch+=dp;clampView();velY=dyaw;velP=dp;if(Math.abs(cx-sx0)>3||Math.abs(cy-sy0)>3)moved=true;R();}
function clickAt(px,py){var row=legRow(px,py);if(row>=0){hid[row]=!hid[row];recomputeVis();if(pinned&&pinI>=0&&!vis[pinI])unpin();R();return;}var i=hit(px,py);if(i>=0){pinned=true;pinI=i;showTip(i,px,py);R();}else{unpin();R();}}
function hover(cx,cy){if(drag||pinned)return;var p=toPage(cx,cy);if(p[0]<0||p[1]<0||p[0]>W||p[1]>H){hideTip();return;}if(legRow(p[0],p[1])>=0){wrap.style.cursor='pointer';hideTip();return;}wrap.style.cursor='grab';var i=hit(p[0],p[1]);if(i>=0)showTip(i,p[0],p[1]);else hideTip();}
wrap.addEventListener('contextmenu',function(e){e.preventDefault();});
wrap.addEventListener('mousedown',function(e){if(e.target===xb)return;if(e.shiftKey||e.button===1||e.button===2){drag=2;}else{drag=1;velY=0;velP=0;}press(e.clientX,e.clientY);e.preventDefault();});
window.addEventListener('mousemove',function(e){if(drag===2){panX+=e.clientX-lx0;panY+=e.clientY-ly0;lx0=e.clientX;ly0=e.clientY;R();return;}if(drag===1){turnTo(e.clientX,e.clientY);return;}hover(e.clientX,e.clientY);});
window.addEventListener('mouseup',function(e){var d=drag;drag=0;if(d!==1||moved)return;var p=toPage(e.clientX,e.clientY);clickAt(p[0],p[1]);});
wrap.addEventListener('wheel',function(e){e.preventDefault();zoom*=e.deltaY>0?1.08:0.93;clampView();R();},{passive:false});
wrap.addEventListener('dblclick',function(){resetView();unpin();R();});
wrap.addEventListener('mouseleave',function(){hideTip();});
document.addEventListener('keydown',function(e){var k=e.key;keys[k]=true;
if(k==='Escape'){unpin();R();}else if(k===' '||k==='Spacebar'){autoR=!autoR;e.preventDefault();R();}else if(k==='='||k==='+'){zoom=Math.min(5,zoom*1.1);R();}else if(k==='-'){zoom=Math.max(0.3,zoom*0.9);R();}else if(k==='r'||k==='R'){resetView();R();}});
document.addEventListener('keyup',function(e){delete keys[e.key];});
window.addEventListener('blur',function(){keys={};});
var tDist=0,tMoved=false,tStart=null;
function tdist(t){return Math.hypot(t[0].clientX-t[1].clientX,t[0].clientY-t[1].clientY);}
wrap.addEventListener('touchstart',function(e){e.preventDefault();var t=e.touches;if(t.length>=2){tDist=tdist(t);tMoved=true;drag=0;}else if(t.length===1){drag=1;velY=0;velP=0;press(t[0].clientX,t[0].clientY);tMoved=false;tStart=toPage(t[0].clientX,t[0].clientY);}},{passive:false});
wrap.addEventListener('touchmove',function(e){e.preventDefault();var t=e.touches;if(t.length>=2){var d=tdist(t);if(tDist>0&&d>0){zoom*=tDist/d;clampView();R();}tDist=d;tMoved=true;}else if(t.length===1&&drag===1){turnTo(t[0].clientX,t[0].clientY);if(moved)tMoved=true;}},{passive:false});
wrap.addEventListener('touchend',function(e){e.preventDefault();if(e.touches.length>0)return;drag=0;if(!tMoved&&tStart){var i=hit(tStart[0],tStart[1]);if(i>=0){pinned=true;pinI=i;showTip(i,tStart[0],tStart[1]);}else unpin();R();}tStart=null;},{passive:false});
xb.addEventListener('mousedown',function(e){e.stopPropagation();});
xb.addEventListener('click',function(e){e.stopPropagation();var a=document.createElement('a');a.download=(ttl||'tarn-chart-3d')+'.png';a.href=cv.toDataURL('image/png');document.body.appendChild(a);a.click();a.remove();});
// The per-frame step: auto-rotation, inertia and held keys; redraws only on a change.
function step(){var ch2=false;
if(autoR&&!drag){yaw+=0.004;ch2=true;}
if(!drag&&(Math.abs(velY)>0.0003||Math.abs(velP)>0.0003)){yaw+=velY;pitch+=velP;velY*=0.95;velP*=0.95;ch2=true;}
if(keys.ArrowLeft||keys.a||keys.A){yaw-=0.03;ch2=true;}if(keys.ArrowRight||keys.d||keys.D){yaw+=0.03;ch2=true;}
if(keys.ArrowUp||keys.w||keys.W){pitch+=0.03;ch2=true;}if(keys.ArrowDown||keys.s||keys.S){pitch-=0.03;ch2=true;}
if(keys.q||keys.Q){zoom*=1.015;ch2=true;}if(keys.e||keys.E){zoom*=0.985;ch2=true;}
if(ch2){clampView();R();}requestAnimationFrame(step);}
R();
requestAnimationFrame(step);
