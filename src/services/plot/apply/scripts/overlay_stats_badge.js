// Six statistics of the page's data values (values that are not numbers left
// out) in a panel in the plot's top right corner.
var vs = dataValues(S.querySelectorAll(MARK_SEL), false), n = vs.length;
if (!n) return;
var sum = 0, sq = 0;
for (var i = 0; i < n; i++) sum += vs[i];
var mean = sum / n;
for (var j = 0; j < n; j++) sq += (vs[j] - mean) * (vs[j] - mean);
var s = ascending(vs), med = n % 2 ? s[(n - 1) / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
var rows = [['n', String(n)], ['mean', mean.toFixed(2)], ['median', med.toFixed(2)],
  ['std', Math.sqrt(sq / n).toFixed(2)], ['min', s[0].toFixed(2)], ['max', s[n - 1].toFixed(2)]];
var R = plotRect(), bw = 118, bh = rows.length * 15 + 10, bx = R.l + R.w - bw - 6, by = R.t + 6;
var g = el('g', {}, 'plot'), CARD = '#0f172a', VEIL = 0.92;
g.appendChild(el('rect', {x: bx, y: by, width: bw, height: bh, rx: '7', fill: CARD, opacity: String(VEIL),
  stroke: C.c, 'stroke-width': '1.2'}, 'plot'));
append(g);
// The values read on the card as it shows over a white page, the lightest it
// shows anywhere: one ink on every background.
var ink = labelInk(C.c, false, rgbOf(CARD).map(function (v) { return v * VEIL + 255 * (1 - VEIL); }));
rows.forEach(function (row, i) {
  var y = by + 16 + i * 15;
  g.appendChild(el('text', {x: bx + 8, y: y, 'font-size': '10.5', 'font-weight': '600', fill: '#94a3b8'}, 'plot'))
    .textContent = row[0];
  g.appendChild(el('text', {x: bx + bw - 8, y: y, 'text-anchor': 'end', 'font-size': '10.5', 'font-weight': '800',
    fill: ink}, 'plot')).textContent = row[1];
});
