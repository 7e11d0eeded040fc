// A trailing moving average (or, with MEDIAN set, a rolling median) of the bar
// values ordered by index, drawn as a line over a white halo.
var ms = byIdx(marks(true));
if (ms.length < 2) return;
var vs = values(ms, true), R = plotRect(), mx = barMax(vs), w = Math.max(1, C.w), pts = [], sum = 0;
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
  pts.push([centreX(ms[i]), R.t + R.h - (st / mx) * R.h]);
}
var p = pointsText(pts);
append(el('polyline', {points: p, fill: 'none', stroke: '#fff', 'stroke-width': '5.5', 'stroke-linecap': 'round',
    'stroke-linejoin': 'round', opacity: '0.85'}));
append(el('polyline', {points: p, fill: 'none', stroke: C.c, 'stroke-width': '2.2', 'stroke-linecap': 'round',
    'stroke-linejoin': 'round', 'stroke-dasharray': MEDIAN ? '4,3' : '0'}));
