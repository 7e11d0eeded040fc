// A vertical line at the right edge of the bar where the running share of
// the values, largest first, reaches t percent. Body of the overlay function
// (mark_reading.js runs first).
import {twBarRule} from "../../html/scripts/kit/box.js";
var cfg = window.__tw_pareto_marker__;
if (!cfg) return;
var svg = document.querySelector('svg');
if (!svg) return;
var r = plot(svg);
if (!r) return;
var top = r[1], h = r[3];
var bars = all(svg, twBarRule()).map(function (e) {
    var v = val(e);
    return { el: e, v: v === v ? v : 0 };
});
if (!bars.length) return;
var total = 0;
bars.forEach(function (b) { total += b.v; });
if (!(total > 0)) return;
bars.sort(function (a, b) { return b.v - a.v; });
var run = 0, hit = null;
for (var i = 0; i < bars.length; i++) {
    run += bars[i].v;
    if (run / total * 100 >= cfg.t) { hit = bars[i].el; break; }
}
if (!hit) return;
var x = geo(hit, 'x') + geo(hit, 'width');
svg.appendChild(make('line', { 'data-tw-add': 'bar-edge', x1: x, y1: top, x2: x, y2: top + h, stroke: cfg.c, 'stroke-width': '1.5', 'stroke-dasharray': '5,4' }));
svg.appendChild(make('text', { 'data-tw-add': 'bar-edge', x: x + 4, y: top + 10, 'font-size': '10.5', 'font-weight': '700', fill: inkAt(cfg.c, x + 14, top + 6) }, Math.round(cfg.t) + '%'));
