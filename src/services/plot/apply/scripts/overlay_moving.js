// A trailing moving average (or, with MEDIAN set, a rolling median) of the
// page's data in data order (seriesAlong: a line's every point, else the bars
// ordered by index), drawn as a line over a white halo.
var sr = seriesAlong(byIdx(marks(true)));
if (sr.length < 2) return;
var vs = sr.map(function (p) { return p.v; }), R = plotRect(), mx = barMax(vs), w = Math.max(1, C.w), pts = [], sum = 0;
if (!(mx > 0)) return;
for (var i = 0; i < vs.length; i++) {
  var a = Math.max(0, i - w + 1), st;
  if (MEDIAN) {
    var s = ascending(vs.slice(a, i + 1)), n = s.length;
    st = n % 2 ? s[(n - 1) / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
  } else {
    sum += vs[i];
    if (i - w >= 0) sum -= vs[i - w];
    st = sum / (i - a + 1);
  }
  pts.push([sr[i].x, R.t + R.h - (st / mx) * R.h]);
}
var p = pointsText(pts);
append(el('polyline', {points: p, fill: 'none', stroke: '#fff', 'stroke-width': '5.5', 'stroke-linecap': 'round',
    'stroke-linejoin': 'round', opacity: '0.85'}, 'plot'));
append(el('polyline', {points: p, fill: 'none', stroke: C.c, 'stroke-width': '2.2', 'stroke-linecap': 'round',
    'stroke-linejoin': 'round', 'stroke-dasharray': MEDIAN ? '4,3' : '0'}, 'plot'));
