// A thin solid line beneath the bars at each configured value, its label above
// them; values more than 2 pixels outside the plot are skipped.
var R = plotRect(), ms = marks(true);
if (!ms.length) return;
var mx = barMax(values(ms, true));
if (!(mx > 0)) return;
var col = C.c || '#64748b';
for (var i = 0; i < C.vs.length; i++) {
  var y = R.t + R.h - (C.vs[i] / mx) * R.h;
  if (y < R.t - 2 || y > R.t + R.h + 2) continue;
  beneath('rect[data-idx]', across(R, y, {stroke: col, 'stroke-width': '1', 'stroke-opacity': '0.75'}), true);
  if (C.ls && C.ls[i] != null) {
    append(el('text', {x: R.l + R.w - 4, y: y - 4, 'text-anchor': 'end', 'font-size': '10', fill: col})).textContent = C.ls[i];
  }
}
