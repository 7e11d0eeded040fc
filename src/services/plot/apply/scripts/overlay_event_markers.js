// The steps of the event lines, in a function called with the indices I, their
// labels L and the colour C, with the target S and the overlay helpers in
// scope: a dashed vertical line with a rotated label at the point of each
// index, which is the first mark of that data-idx (a point's cx, else the
// centre of its x and width) or else a line point whose marker is thinned
// out; an index the page has no point for is skipped.
import {twRotate} from "../../html/scripts/kit/box.js";
var R = plotRect(), first = new Map();
S.querySelectorAll('[data-idx]:not([data-pts])').forEach(function (m) {
  var k = parseInt(m.getAttribute('data-idx'), 10);
  if (!first.has(k)) first.set(k, m);
});
I.forEach(function (k, p) {
  var m = first.get(k), x;
  if (m) x = m.hasAttribute('cx') ? parseFloat(m.getAttribute('cx'))
      : (parseFloat(m.getAttribute('x')) || 0) + (parseFloat(m.getAttribute('width')) || 0) / 2;
  else { var lp = linePoint(k); if (!lp) return; x = lp.x; }
  append(el('line', {x1: x, y1: R.t, x2: x, y2: R.t + R.h, stroke: C, 'stroke-width': '1.5', 'stroke-dasharray': '4,3',
    opacity: '0.85'}, 'plot'));
  append(el('text', {x: x + 4, y: R.t + 12, 'font-size': '10.5', 'font-weight': '700', fill: C,
    transform: twRotate(-90, x + 4, R.t + 12)}, 'plot')).textContent = L[p] || '';
});
