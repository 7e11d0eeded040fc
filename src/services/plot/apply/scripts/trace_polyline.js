// A polyline through the values V, spread evenly over the plot width and
// placed on the value axis as its tick labels read it (without two readable
// ticks, from the smallest to the largest value).
var ticks = [];
svg.querySelectorAll('.tw-yt').forEach(function (e) { var v = parseFloat(e.textContent); if (v === v) ticks.push(v); });
var src = ticks.length >= 2 ? ticks : V, lo = Infinity, hi = -Infinity;
src.forEach(function (v) { if (v < lo) lo = v; if (v > hi) hi = v; });
if (!(hi > lo)) return;
var n = V.length, pts = [];
for (var i = 0; i < n; i++) pts.push((L + i / (n - 1) * PW) + ',' + (T + PH - (V[i] - lo) / (hi - lo) * PH));
put('polyline', { points: pts.join(' '), fill: 'none', 'stroke-linejoin': 'round' });
