// A speech-bubble box with a free text above the point of data index C.i
// (a bar's centre and top, a point's centre, a line point drawn or not);
// nothing when the page has no such point.
var p = pointAt(C.i);
if (!p) return;
var x = p.x, y = p.y, ty = Math.max(plotTop() + 28, y - 42), w = Math.max(40, C.t.length * 6.2 + 16), g = el('g', {}, 'bar');
g.appendChild(el('line', {x1: x, y1: y - 4, x2: x, y2: ty + 14, stroke: C.c, 'stroke-width': '1.3'}, 'bar'));
g.appendChild(el('rect', {x: x - w / 2, y: ty - 14, width: w, height: '22', rx: '5', fill: C.c, opacity: '0.94'},
  'bar'));
g.appendChild(el('text', {x: x, y: ty + 1, 'text-anchor': 'middle', 'font-size': '10.5', 'font-weight': '700',
  fill: '#fff'}, 'bar')).textContent = C.t;
append(g);
