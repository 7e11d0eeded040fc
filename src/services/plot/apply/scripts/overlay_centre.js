// A dashed line at the mean (or, with MEDIAN set, the median) of the page's
// data values on the tick scale, labelled with the statistic as the page
// writes its values. A canvas scatter's mean is the one its builder wrote of
// the points' exact values (the points read back from where they are drawn
// are exact only to about a pixel).
var R = plotRect(), vs = dataValues(marks(false), false), F = MEDIAN ? null : fitSums();
if (!vs.length) return;
var st = 0;
if (F && F.n > 0) {
  st = F.my;
} else if (MEDIAN) {
  var s = ascending(vs), n = s.length;
  st = n % 2 ? s[(n - 1) / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
} else {
  for (var i = 0; i < vs.length; i++) st += vs[i];
  st = st / vs.length;
}
var sc = tickRange(0, extent(vs).hi);
if (!sc) return;
var y = R.t + R.h - (st - sc.lo) / (sc.hi - sc.lo) * R.h;
if (y < R.t - 2 || y > R.t + R.h + 2) return;
append(across(R, y, {stroke: C.c, 'stroke-width': '1.5', 'stroke-dasharray': MEDIAN ? '4,3' : '6,4'}));
var t = append(el('text', {x: R.l + R.w - 4, y: y - 5, 'text-anchor': 'end', 'font-size': '10.5', fill: C.c}, 'plot'));
t.textContent = (MEDIAN ? 'Med ' : '\u03bc ') + valueText(st);
standApart(t, y);
// The line keeps the colour exactly, the caller's too; its label keeps it where
// it reads on what stands behind it, and is else moved in its own hue until it does.
t.setAttribute('fill', refInk(t, C.c));
