// The least-squares line through a scatter's points, mapped to pixels by a
// calibration of each axis from two of the points.
var ps = Array.prototype.slice.call(document.querySelectorAll('circle[data-idx][data-x][data-y]'));
if (ps.length < 2) return;
function rd(e, a) { var v = num(e.getAttribute(a)); return v === v ? v : 0; }
var X = [], Y = [], PX = [], PY = [], n = ps.length, mx = 0, my = 0, sxy = 0, sxx = 0, i;
for (i = 0; i < n; i++) {
  X.push(rd(ps[i], 'data-x')); Y.push(rd(ps[i], 'data-y'));
  PX.push(rd(ps[i], 'cx')); PY.push(rd(ps[i], 'cy'));
  mx += X[i]; my += Y[i];
}
mx /= n; my /= n;
for (i = 0; i < n; i++) { sxy += (X[i] - mx) * (Y[i] - my); sxx += (X[i] - mx) * (X[i] - mx); }
var slope = sxx > 0 ? sxy / sxx : 0, icp = my - slope * mx;
// Pixel = k * value + o, from the first and last points (the second point
// stands in for the last when both share the value).
function calib(V, P) {
  var b = V.length - 1;
  if (V[b] === V[0]) b = 1;
  var d = V[b] - V[0];
  if (!d) d = 1;
  var k = (P[b] - P[0]) / d;
  return {k: k, o: P[0] - k * V[0]};
}
var cx = calib(X, PX), cy = calib(Y, PY), e = extent(X);
var x0 = cx.k * e.lo + cx.o, x1 = cx.k * e.hi + cx.o;
var y0 = cy.k * (slope * e.lo + icp) + cy.o, y1 = cy.k * (slope * e.hi + icp) + cy.o;
append(el('line', {x1: x0, y1: y0, x2: x1, y2: y1, stroke: '#fff', 'stroke-width': C.w + 3, opacity: '0.85'}, 'plot'));
append(el('line', {x1: x0, y1: y0, x2: x1, y2: y1, stroke: C.c, 'stroke-width': C.w, 'stroke-linecap': 'round'},
  'plot'));
