// The least-squares line through a scatter's points, from the smallest x of
// the data to the largest. A point whose value or place is not a number takes
// no part; with fewer than two points left, or all at one x (where no line is
// fitted), nothing is drawn.
function drawFit(x0, y0, x1, y1) {
  append(el('line', {x1: x0, y1: y0, x2: x1, y2: y1, stroke: '#fff', 'stroke-width': C.w + 3, opacity: '0.85'}, 'plot'));
  append(el('line', {x1: x0, y1: y0, x2: x1, y2: y1, stroke: C.c, 'stroke-width': C.w, 'stroke-linecap': 'round'},
    'plot'));
}
// A canvas scatter's points are no marks: the fit comes from the sums its
// builder wrote of their exact values, placed on its scales.
var F = fitSums();
if (F) {
  if (F.n < 2 || !(F.xhi > F.xlo) || !(F.sxx > 0)) return;
  var b = F.sxy / F.sxx, a = F.my - b * F.mx;
  var p0 = scatterPlace(F.xlo, a + b * F.xlo), p1 = scatterPlace(F.xhi, a + b * F.xhi);
  if (p0 && p1) drawFit(p0[0], p0[1], p1[0], p1[1]);
  return;
}
// Drawn marks are mapped to pixels by a calibration of each axis from the
// points at its two ends.
var ps = document.querySelectorAll('circle[data-idx][data-x][data-y]');
var X = [], Y = [], PX = [], PY = [], i;
for (i = 0; i < ps.length; i++) {
  var p = [num(ps[i].getAttribute('data-x')), num(ps[i].getAttribute('data-y')),
    num(ps[i].getAttribute('cx')), num(ps[i].getAttribute('cy'))];
  if (!p.every(isFinite)) continue;
  X.push(p[0]); Y.push(p[1]); PX.push(p[2]); PY.push(p[3]);
}
var n = X.length;
if (n < 2) return;
var ex = extent(X);
if (!(ex.hi > ex.lo)) return;
var mx = 0, my = 0, sxy = 0, sxx = 0;
for (i = 0; i < n; i++) { mx += X[i]; my += Y[i]; }
mx /= n; my /= n;
for (i = 0; i < n; i++) { sxy += (X[i] - mx) * (Y[i] - my); sxx += (X[i] - mx) * (X[i] - mx); }
var slope = sxy / sxx, icp = my - slope * mx;
// Pixel = k * value + o, through the points of the smallest and the largest
// value: the widest pair, so whole-pixel places move the line least. Values
// all equal give the one place they are drawn at.
function calib(V, P) {
  var a = 0, b = 0;
  for (var j = 1; j < V.length; j++) { if (V[j] < V[a]) a = j; if (V[j] > V[b]) b = j; }
  var k = V[b] > V[a] ? (P[b] - P[a]) / (V[b] - V[a]) : 0;
  return {k: k, o: P[a] - k * V[a]};
}
var cx = calib(X, PX), cy = calib(Y, PY);
drawFit(cx.k * ex.lo + cx.o, cy.k * (slope * ex.lo + icp) + cy.o, cx.k * ex.hi + cx.o, cy.k * (slope * ex.hi + icp) + cy.o);
