// Density clusters: recolours every point mark (by its x and y data values)
// or, with fewer than two, every value mark (by its value alone) by the
// cluster it falls in, noise in grey. Body of the overlay function
// (mark_reading.js runs first). Every pair of marks is compared.
var cfg = window.__tw_cluster__;
if (!cfg) return;
var svg = document.querySelector('svg');
if (!svg) return;
var marks = all(svg, '[data-idx][data-x][data-y]'), pts;
if (marks.length >= 2) {
    pts = marks.map(function (e) { return [geo(e, 'data-x'), geo(e, 'data-y')]; });
} else {
    marks = all(svg, '[data-idx][data-v],[data-idx][data-y]');
    if (marks.length < 2) return;
    pts = marks.map(function (e) { var v = val(e); return [v === v ? v : 0, 0]; });
}
var n = pts.length, eps = cfg.eps, m = cfg.m, NOISE = -1;
var near = function (i) {
    var out = [];
    for (var j = 0; j < n; j++) {
        var dx = pts[i][0] - pts[j][0], dy = pts[i][1] - pts[j][1];
        if (Math.sqrt(dx * dx + dy * dy) <= eps) out.push(j);
    }
    return out;
};
var label = new Array(n), seen = new Array(n), cur = 0;
for (var i = 0; i < n; i++) {
    if (seen[i]) continue;
    seen[i] = true;
    var nb = near(i);
    if (nb.length < m) { label[i] = NOISE; continue; }
    label[i] = cur;
    var queue = nb.slice();
    for (var q = 0; q < queue.length; q++) {
        var j = queue[q];
        if (!seen[j]) {
            seen[j] = true;
            var nj = near(j);
            if (nj.length >= m) for (var k = 0; k < nj.length; k++) queue.push(nj[k]);
        }
        if (label[j] === undefined || label[j] === NOISE) label[j] = cur;
    }
    cur++;
}
var PAL = ['#6366f1', '#22c55e', '#f59e0b', '#ef4444', '#06b6d4', '#ec4899', '#84cc16', '#8b5cf6'];
marks.forEach(function (el, k) {
    var c = label[k] === NOISE ? '#94a3b8' : PAL[label[k] % 8];
    el.style.setProperty('fill', c, 'important');
    el.style.setProperty('stroke', c, 'important');
});
