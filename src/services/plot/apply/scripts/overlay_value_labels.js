// Each bar's value, fixed to C.d decimals, above the labels claimed before it;
// a bar whose value is not a number is skipped and claims nothing.
var bars = S.querySelectorAll(BAR_SEL);
for (var i = 0; i < bars.length; i++) {
  var b = bars[i], v = markVal(b);
  if (v !== v) continue;
  var prior = window.__twStackClaim(b.getAttribute('data-idx'), 16);
  append(el('text', {x: centreX(b), y: num(b.getAttribute('y')) - prior - 4, 'text-anchor': 'middle',
    'font-size': '11', 'font-weight': '700', fill: C.c}, 'bar')).textContent = v.toFixed(C.d);
}
