// The least-squares line of the bar values against their position, in
// document order, from the first bar's centre to the last one's.
var ms = marks(true);
if (ms.length < 2) return;
var vs = values(ms, true), mx = barMax(vs);
if (!(mx > 0)) return;
var n = vs.length, sx = 0, sy = 0, sxy = 0, sxx = 0;
for (var i = 0; i < n; i++) { sx += i; sy += vs[i]; sxy += i * vs[i]; sxx += i * i; }
var d = n * sxx - sx * sx;
if (d === 0) d = 1;
var slope = (n * sxy - sx * sy) / d, icp = (sy - slope * sx) / n, R = plotRect();
function yOf(v) { return R.t + R.h - (v / mx) * R.h; }
append(el('line', {x1: centreX(ms[0]), y1: yOf(icp), x2: centreX(ms[n - 1]), y2: yOf(icp + slope * (n - 1)),
    stroke: C.c, 'stroke-width': C.w, 'stroke-linecap': 'round'}));
