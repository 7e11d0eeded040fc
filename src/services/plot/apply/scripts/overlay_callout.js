// A speech-bubble box with a free text above the mark of index C.i: a bar
// (its centre and top) or else a point (its cx and cy), 0 for what is not a number.
function at(e, a) { var v = num(e.getAttribute(a)); return v === v ? v : 0; }
var q = '"' + C.i + '"', x, y, bar = S.querySelector('rect[data-idx=' + q + '][data-v]');
if (bar) { x = at(bar, 'x') + at(bar, 'width') / 2; y = at(bar, 'y'); }
else {
  var pt = S.querySelector('[data-idx=' + q + '][data-x][data-y]');
  if (!pt) return;
  x = at(pt, 'cx'); y = at(pt, 'cy');
}
var ty = Math.max(plotRect().t + 28, y - 42), w = Math.max(40, C.t.length * 6.2 + 16), g = el('g', {});
g.appendChild(el('line', {x1: x, y1: y - 4, x2: x, y2: ty + 14, stroke: C.c, 'stroke-width': '1.3'}));
g.appendChild(el('rect', {x: x - w / 2, y: ty - 14, width: w, height: '22', rx: '5', fill: C.c, opacity: '0.94'}));
g.appendChild(el('text', {x: x, y: ty + 1, 'text-anchor': 'middle', 'font-size': '10.5', 'font-weight': '700',
  fill: '#fff'})).textContent = C.t;
append(g);
