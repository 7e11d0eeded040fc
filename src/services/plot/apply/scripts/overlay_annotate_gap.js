// A bracket between the points of data indices C.i1 and C.i2 with their
// absolute and percentage difference (the percentage 0 from a first value of
// 0); nothing when either point is missing.
var a = pointAt(C.i1), b = pointAt(C.i2);
if (!a || !b) return;
var topY = Math.max(plotTop() + 16, Math.min(a.y, b.y) - 18), g = el('g', {}, 'bar');
function side(x1, y1, x2, y2) {
  g.appendChild(el('line', {x1: x1, y1: y1, x2: x2, y2: y2, stroke: C.c, 'stroke-width': '1.3'}, 'bar'));
}
side(a.x, topY, a.x, a.y);
side(b.x, topY, b.x, b.y);
side(a.x, topY, b.x, topY);
var delta = b.v - a.v, pct = a.v !== 0 ? delta / Math.abs(a.v) * 100 : 0;
g.appendChild(el('text', {x: (a.x + b.x) / 2, y: topY - 6, 'text-anchor': 'middle', 'font-size': '11',
  'font-weight': '800', fill: labelInk(C.c, false, groundAt((a.x + b.x) / 2, topY - 10))}, 'bar')).textContent =
  (delta >= 0 ? '+' : '') + delta.toFixed(2) + ' (' + (pct >= 0 ? '+' : '') + pct.toFixed(1) + '%)';
append(g);
