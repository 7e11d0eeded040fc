// The band mean ± n standard deviations (population) of the page's data
// values on the tick scale, beneath the marks, and a dashed mean line above them.
var R = plotRect(), vs = dataValues(marks(false), false);
if (!vs.length) return;
var n = vs.length, mean = 0, ss = 0, i;
for (i = 0; i < n; i++) mean += vs[i];
mean = mean / n;
for (i = 0; i < n; i++) ss += (vs[i] - mean) * (vs[i] - mean);
var sd = Math.sqrt(ss / n), ex = extent(vs), sc = tickRange(ex.lo, ex.hi);
if (!sc) return;
function yOf(v) { return R.t + R.h - (v - sc.lo) / (sc.hi - sc.lo) * R.h; }
var a = yOf(mean - C.n * sd), b = yOf(mean + C.n * sd);
beneath('[data-idx]', el('rect', {x: R.l, width: R.w, y: Math.min(a, b), height: Math.abs(a - b), fill: C.c, opacity: C.op},
  'plot'));
append(across(R, yOf(mean), {stroke: C.c, 'stroke-width': '1.5', 'stroke-dasharray': '5,4'}));
