// Marks the bars whose step from the previous bar (in position order) lies
// at least t deviations of the steps from their mean. Body of the overlay
// function (mark_reading.js runs first).
import {twBarRule} from "../../html/scripts/kit/box.js";
var cfg = window.__tw_change_points__;
if (!cfg) return;
var svg = document.querySelector('svg');
if (!svg) return;
var bars = byPos(all(svg, twBarRule()));
if (bars.length < 3) return;
var vs = bars.map(function (e) { var v = val(e); return v === v ? v : 0; });
var d = [], s = 0, q = 0;
for (var j = 1; j < vs.length; j++) { d.push(vs[j] - vs[j - 1]); s += vs[j] - vs[j - 1]; }
var mean = s / d.length;
d.forEach(function (x) { q += (x - mean) * (x - mean); });
var sd = Math.sqrt(q / d.length);
if (sd === 0) sd = 1;
d.forEach(function (x, k) {
    if (!(Math.abs(x - mean) >= cfg.t * sd)) return;
    var bar = bars[k + 1];
    svg.appendChild(make('text', {
        'data-tw-add': 'bar', x: geo(bar, 'x') + geo(bar, 'width') / 2, y: geo(bar, 'y') - 10,
        'text-anchor': 'middle', 'font-size': '13', fill: cfg.c
    }, x >= 0 ? '\u25b2' : '\u25bc'));
});
