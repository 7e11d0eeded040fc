// Recolours and labels the highest (C.mode "max") or lowest ("min") bar; the
// first of equal bars wins.
var bars = S.querySelectorAll(BAR_SEL);
if (!bars.length) return;
var best = bars[0], bv = markVal(best);
for (var i = 1; i < bars.length; i++) {
  var v = markVal(bars[i]);
  if (C.mode === 'min' ? v < bv : v > bv) { best = bars[i]; bv = v; }
}
best.style.setProperty('fill', C.c, 'important');
append(el('text', {x: centreX(best), y: num(best.getAttribute('y')) - 8, 'text-anchor': 'middle', 'font-size': '11',
  'font-weight': '700', fill: C.c})).textContent = typeof C.lbl === 'string' && C.lbl !== '' ? C.lbl : String(bv);
