// Flags marks far from the rest: with three point marks or more, by their
// distance from the least-squares line through the points; otherwise by the
// z-score of the value marks. Body of the overlay function (mark_reading.js
// runs first).
var cfg = window.__tw_outliers__;
if (!cfg) return;
var svg = document.querySelector('svg');
if (!svg) return;
var marks = all(svg, '[data-idx][data-v],[data-idx][data-y]');
var points = all(svg, '[data-idx][data-x][data-y]');
var t = cfg.t, c = cfg.c, flagged = [];
var meanOf = function (a) { var s = 0; for (var k = 0; k < a.length; k++) s += a[k]; return s / a.length; };
var sdOf = function (a, m) { var s = 0; for (var k = 0; k < a.length; k++) s += (a[k] - m) * (a[k] - m); return Math.sqrt(s / a.length); };
if (points.length >= 3) {
    var xs = points.map(function (e) { return geo(e, 'data-x'); });
    var ys = points.map(function (e) { return geo(e, 'data-y'); });
    var mx = meanOf(xs), my = meanOf(ys), sxy = 0, sxx = 0;
    for (var i = 0; i < xs.length; i++) { sxy += (xs[i] - mx) * (ys[i] - my); sxx += (xs[i] - mx) * (xs[i] - mx); }
    var slope = sxx > 0 ? sxy / sxx : 0, icpt = my - slope * mx;
    var res = xs.map(function (x, k) { return ys[k] - (slope * x + icpt); });
    var rm = meanOf(res), rs = sdOf(res, rm);
    if (rs === 0) rs = 1;
    res.forEach(function (r, k) { if (Math.abs(r - rm) / rs > t) flagged.push(points[k]); });
} else if (marks.length >= 2) {
    var vs = marks.map(function (e) { var v = val(e); return v === v ? v : 0; });
    var m = meanOf(vs), sd = sdOf(vs, m);
    if (sd === 0) return;
    vs.forEach(function (v, k) { if (Math.abs(v - m) / sd > t) flagged.push(marks[k]); });
} else return;
flagged.forEach(function (el) {
    el.style.setProperty('fill', c, 'important');
    el.style.setProperty('stroke', c, 'important');
    el.style.setProperty('stroke-width', '2', 'important');
    var x, y;
    if (el.tagName.toLowerCase() === 'circle') {
        x = geo(el, 'cx');
        y = geo(el, 'cy') - (lead(el.getAttribute('r')) || 4) - 8;
    } else if (el.hasAttribute('x') && el.hasAttribute('width')) {
        x = geo(el, 'x') + geo(el, 'width') / 2;
        y = geo(el, 'y') - 8;
    } else {
        var b = null;
        try { b = el.getBBox(); } catch (e) { b = null; }
        if (!b) return;
        x = b.x + b.width / 2;
        y = b.y - 8;
    }
    svg.appendChild(make('text', { 'data-tw-add': 'bar', x: x, y: y, 'text-anchor': 'middle', 'font-size': '13', 'font-weight': '800', fill: inkAt(c, x, y - 5) }, '\u26a0'));
});
