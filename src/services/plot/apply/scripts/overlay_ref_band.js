// A band between two values on the bar scale, beneath the bars.
var R = plotRect(), ms = marks(true);
if (!ms.length) return;
var mx = barMax(values(ms, true));
if (!(mx > 0)) return;
var a = R.t + R.h - (C.lo / mx) * R.h, b = R.t + R.h - (C.hi / mx) * R.h;
beneath('rect[data-idx]', el('rect', {x: R.l, width: R.w, y: Math.min(a, b), height: Math.abs(a - b), fill: C.c, opacity: C.op}));
