// 3D viewer (placeholder until the drawing lands).
var cv=document.getElementById(cid+'c');
