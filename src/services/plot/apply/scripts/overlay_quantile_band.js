// A band between two quantiles of the values (at least one pixel high) on the
// bar scale, beneath the marks. PCT unset: the interquartile range of the bar
// marks; set: the configured percentiles of all marks.
var R = plotRect(), ms = marks(!PCT);
if (!ms.length) return;
var s = ascending(values(ms, true)), mx = s[s.length - 1];
if (!(mx > 0)) return;
var qlo = quantile(s, PCT ? C.lo / 100 : 0.25), qhi = quantile(s, PCT ? C.hi / 100 : 0.75);
var y1 = R.t + R.h - (qhi / mx) * R.h, y2 = R.t + R.h - (qlo / mx) * R.h;
beneath(PCT ? '[data-idx]' : 'rect[data-idx]',
    el('rect', {x: R.l, width: R.w, y: y1, height: Math.max(1, y2 - y1), fill: C.c, opacity: C.op}));
