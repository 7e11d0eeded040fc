// The least-squares line of the page's data against their position
// (seriesAlong: a line's every point, else the bars in document order), from
// the first one's centre to the last one's.
var sr = seriesAlong(marks(true));
if (sr.length < 2) return;
var vs = sr.map(function (p) { return p.v; }), mx = barMax(vs);
if (!(mx > 0)) return;
var n = vs.length, sx = 0, sy = 0, sxy = 0, sxx = 0;
for (var i = 0; i < n; i++) { sx += i; sy += vs[i]; sxy += i * vs[i]; sxx += i * i; }
var d = n * sxx - sx * sx;
if (d === 0) d = 1;
var slope = (n * sxy - sx * sy) / d, icp = (sy - slope * sx) / n, R = plotRect();
function yOf(v) { return R.t + R.h - (v / mx) * R.h; }
append(el('line', {x1: sr[0].x, y1: yOf(icp), x2: sr[n - 1].x, y2: yOf(icp + slope * (n - 1)),
    stroke: C.c, 'stroke-width': C.w, 'stroke-linecap': 'round'}, 'plot'));
