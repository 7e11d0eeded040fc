// Each bar's percentage change from the bar before it, bars taken in data-idx
// order; the first bar, and a bar after one of value 0 or not a number, get none.
// A label is inked in the hue of its direction for what it stands on, and
// keeps that ink under every background's text colours.
var bars = byIdx(Array.prototype.slice.call(S.querySelectorAll(BAR_SEL)));
for (var i = 1; i < bars.length; i++) {
  var w = markVal(bars[i - 1]), v = markVal(bars[i]);
  if (w === 0 || w !== w) continue;
  var pct = (v - w) / Math.abs(w) * 100, up = pct >= 0, b = bars[i];
  var text = (up ? '+' : '') + pct.toFixed(1) + '%';
  var at = stackSpot(b, 15, function () { return textWidth(text, '10.5', '700'); }), x = at.x, y = at.base;
  appendAt(b, el('text', {x: x, y: y, 'text-anchor': at.anchor, 'font-size': '10.5', 'font-weight': '700',
    'data-tw-own-ink': '', 'data-tw-on': b.getAttribute('data-idx'),
    fill: labelInk(up ? C.pc : C.nc, false, groundAt(x, y - 4))}, 'bar')).textContent = text;
}
