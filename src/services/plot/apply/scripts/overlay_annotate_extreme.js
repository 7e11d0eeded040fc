// Recolours and labels the highest (C.mode "max") or lowest ("min") bar, or on
// a page without bars its highest or lowest data point, drawn or not (a
// thinned line point gets a marker of its own); the first of equal values wins.
function better(v, bv) { return C.mode === 'min' ? v < bv : v > bv; }
var bars = S.querySelectorAll(BAR_SEL), best = null, bv, x, y;
if (bars.length) {
  best = bars[0]; bv = markVal(best);
  for (var i = 1; i < bars.length; i++) {
    var v = markVal(bars[i]);
    if (better(v, bv)) { best = bars[i]; bv = v; }
  }
  x = centreX(best); y = num(best.getAttribute('y'));
} else {
  var ps = dataPoints(S.querySelectorAll(MARK_SEL)), top = null;
  for (var j = 0; j < ps.length; j++) if (ps[j].v === ps[j].v && (!top || better(ps[j].v, top.v))) top = ps[j];
  var p = top && pointAt(top.k);
  if (!p) return;
  best = p.e; bv = top.v; x = p.x;
  if (!best) best = append(el('circle', {cx: p.x, cy: p.y, r: '4', stroke: '#fff', 'stroke-width': '1.5'}, 'bar'));
  y = p.y - attrNum(best, 'r');
}
best.style.setProperty('fill', C.c, 'important');
// The label keeps the highlight's hue, in a shade that reads where it stands.
append(el('text', {x: x, y: y - 8, 'text-anchor': 'middle', 'font-size': '11',
  'font-weight': '700', fill: labelInk(C.c, false, groundAt(x, y - 12))}, 'bar')).textContent =
  typeof C.lbl === 'string' && C.lbl !== '' ? C.lbl : String(bv);
