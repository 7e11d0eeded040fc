// A linear trend of the values against their index extended by n periods past
// the last mark, as a dashed line with ghost markers; when the forecast rises
// above the tallest bar, the bars and the value ticks are rescaled first.
var ms = byIdx(marks(false));
if (ms.length < 2) return;
var vs = values(ms, true), n = vs.length, mj = (n - 1) / 2, mv = 0, sjj = 0, sjv = 0, i;
for (i = 0; i < n; i++) mv += vs[i];
mv /= n;
for (i = 0; i < n; i++) { sjj += (i - mj) * (i - mj); sjv += (i - mj) * (vs[i] - mv); }
var slope = sjj > 0 ? sjv / sjj : 0, icp = mv - slope * mj, mx = barMax(vs);
if (!(mx > 0)) return;
// The forecast steps on from the last two marks' centres: both must be numbers.
var x0 = centreX(ms[n - 1]), step = x0 - centreX(ms[n - 2]);
if (!isFinite(x0) || !isFinite(step)) return;
// At most 10,000 periods are drawn: a larger count would only stall the page.
var R = plotRect(), fs = [], top = -Infinity, N = Math.min(C.n, 10000);
for (var p = 1; p <= N; p++) { var f = slope * (n - 1 + p) + icp; fs.push(f); if (f > top) top = f; }
if (top > mx) {
  var nm = 1.08 * top;
  for (i = 0; i < n; i++) {
    var h = vs[i] / nm * R.h;
    ms[i].setAttribute('height', h);
    ms[i].setAttribute('y', R.t + R.h - h);
  }
  var ts = S.querySelectorAll('.tw-yt'), T = ts.length;
  for (i = 0; i < T; i++) {
    var fr = T > 1 ? i / (T - 1) : 0, tv = fr * nm;
    ts[i].setAttribute('y', R.t + R.h - fr * R.h + 4);
    ts[i].textContent = tv >= 1000 ? String(Math.round(tv)) : tv.toFixed(2);
  }
  mx = nm;
}
function yOf(v) { return R.t + R.h - (v / mx) * R.h; }
var pts = [[x0, yOf(vs[n - 1])]];
for (i = 0; i < fs.length; i++) pts.push([x0 + (i + 1) * step, yOf(fs[i])]);
append(el('polyline', {points: pointsText(pts), fill: 'none', stroke: C.c, 'stroke-width': '2',
    'stroke-dasharray': '6,4', 'stroke-linecap': 'round'}, 'plot'));
for (i = 1; i < pts.length; i++) {
  append(el('circle', {cx: pts[i][0], cy: pts[i][1], r: '3', fill: C.c, opacity: '0.7'}, 'plot'));
}
