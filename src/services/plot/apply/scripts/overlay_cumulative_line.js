// The running share of the grand total over the bars ordered by index: 0 at
// the plot's bottom edge, the whole total at its top.
var ms = byIdx(marks(true));
if (!ms.length) return;
var vs = values(ms, true), total = 0, run = 0, pts = [], i;
for (i = 0; i < vs.length; i++) total += vs[i];
if (!(total > 0)) return;
var R = plotRect();
for (i = 0; i < vs.length; i++) {
  run += vs[i];
  pts.push([centreX(ms[i]), R.t + R.h - (run / total) * R.h]);
}
var p = pointsText(pts);
append(el('polyline', {points: p, fill: 'none', stroke: '#fff', 'stroke-width': '5', 'stroke-linecap': 'round',
    'stroke-linejoin': 'round', opacity: '0.85'}, 'plot'));
append(el('polyline', {points: p, fill: 'none', stroke: C.c, 'stroke-width': '2', 'stroke-linecap': 'round',
    'stroke-linejoin': 'round'}, 'plot'));
for (i = 0; i < pts.length; i++) {
  append(el('circle', {cx: pts[i][0], cy: pts[i][1], r: '3.5', fill: '#fff'}, 'plot'));
  append(el('circle', {cx: pts[i][0], cy: pts[i][1], r: '3', fill: C.c}, 'plot'));
}
