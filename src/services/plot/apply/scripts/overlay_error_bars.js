// Whiskers C.m value units high standing above each bar and the labels
// claimed before them; the value axis runs from 0 at the plot bottom to the
// largest value at its top. A margin that is not a number draws nothing.
if (!isFinite(C.m)) return;
var R = plotRect(), bars = S.querySelectorAll(BAR_SEL);
if (!bars.length) return;
var maxV = barMax(values(bars, true));
if (maxV <= 0) return;
var mPx = C.m / maxV * R.h;
function whisker(x1, y1, x2, y2) {
  append(el('line', {x1: x1, y1: y1, x2: x2, y2: y2, stroke: C.c, 'stroke-width': '1.6'}, 'bar'));
}
for (var i = 0; i < bars.length; i++) {
  var b = bars[i], prior = window.__twStackClaim(b.getAttribute('data-idx'), 2 * mPx + 6);
  var x = centreX(b), top = num(b.getAttribute('y'));
  var y1 = Math.min(top, top - prior - 3), y0 = Math.max(R.t, y1 - 2 * mPx);
  if (y0 >= y1) y0 = Math.max(R.t, y1 - 4);
  whisker(x, y0, x, y1);
  whisker(x - 5, y0, x + 5, y0);
  whisker(x - 5, y1, x + 5, y1);
}
