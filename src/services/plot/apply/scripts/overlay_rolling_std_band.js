// The envelope of the trailing mean ± the trailing standard deviation
// (population) over the page's data in data order (seriesAlong: a line's
// every point, else the marks ordered by index), beneath the marks.
var sr = seriesAlong(byIdx(marks(false)));
if (sr.length < 2) return;
var vs = sr.map(function (p) { return p.v; }), w = Math.max(1, C.w), R = plotRect(), mx = barMax(vs);
if (!(mx > 0)) return;
function yOf(v) { return R.t + R.h - (v / mx) * R.h; }
var up = [], dn = [];
for (var i = 0; i < vs.length; i++) {
  var a = Math.max(0, i - w + 1), cnt = i - a + 1, sum = 0, ss = 0, k;
  for (k = a; k <= i; k++) sum += vs[k];
  var m = sum / cnt;
  for (k = a; k <= i; k++) ss += (vs[k] - m) * (vs[k] - m);
  var sd = Math.sqrt(ss / cnt), x = sr[i].x;
  up.push([x, yOf(m + sd)]);
  dn.push([x, yOf(m - sd)]);
}
beneath('[data-idx]', el('polygon', {points: pointsText(up.concat(dn.reverse())), fill: C.c, opacity: C.op}, 'plot'));
