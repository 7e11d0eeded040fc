// Arrows where the series passes the threshold (at the midpoint of the two
// marks of the step) and, on a picture that carries its plot rectangle, a
// dashed line at the threshold beneath the marks.
// Body of the overlay function (mark_reading.js and series_points.js run
// first).
var cfg = window.__tw_threshold_crossings__;
if (!cfg) return;
var svg = document.querySelector('svg');
if (!svg) return;
var p = seriesOf(svg, 2, false);
if (!p) return;
var t = cfg.t;
for (var i = 1; i < p.length; i++) {
    var a = p[i - 1].v, b = p[i].v;
    var up = a < t && b >= t, down = a > t && b <= t;
    if (!up && !down) continue;
    var c = up ? cfg.up : cfg.dn, mx = (p[i - 1].x + p[i].x) / 2, my = (p[i - 1].y + p[i].y) / 2;
    svg.appendChild(make('circle', { 'data-tw-add': 'bar-edge', cx: mx, cy: my, r: '5', fill: c, stroke: '#fff', 'stroke-width': '1.2' }));
    svg.appendChild(make('text', {
        'data-tw-add': 'bar-edge', x: mx, y: my - 9, 'text-anchor': 'middle', 'font-size': '11', 'font-weight': '800', fill: inkAt(c, mx, my - 13)
    }, up ? '\u2191' : '\u2193'));
}
var ticks = all(svg, '.tw-yt').map(function (e) { return lead(e.textContent); }).filter(function (v) { return v === v; });
var src = ticks.length >= 2 ? ticks : p.map(function (q) { return q.v; });
var lo = Infinity, hi = -Infinity;
src.forEach(function (v) { if (v < lo) lo = v; if (v > hi) hi = v; });
if (!(hi > lo)) return;
var r = plot(svg);
if (!r) return;
var ty = r[1] + r[3] - (t - lo) / (hi - lo) * r[3];
var ref = svg.querySelector('[data-idx]');
if (!ref || ref.parentNode !== svg) return;
svg.insertBefore(make('line', {
    'data-tw-add': 'plot', x1: r[0], y1: ty, x2: r[0] + r[2], y2: ty, stroke: '#94a3b8', 'stroke-width': '1', 'stroke-dasharray': '3,3'
}), ref);
