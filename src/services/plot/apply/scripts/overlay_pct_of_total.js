// Each bar's share of the total of all bars, in percent.
var bars = Array.prototype.slice.call(S.querySelectorAll(BAR_SEL));
if (!bars.length) return;
var vs = values(bars, true), total = 0;
for (var i = 0; i < vs.length; i++) total += vs[i];
if (!(total > 0)) return;
bars.forEach(function (b, i) {
  var text = (vs[i] / total * 100).toFixed(C.d) + '%';
  var at = stackSpot(b, 16, function () { return textWidth(text, '11', '700'); });
  appendAt(b, el('text', {x: at.x, y: at.base, 'text-anchor': at.anchor, 'font-size': '11', 'font-weight': '700',
    fill: at.inside ? fillInk(b.getAttribute('fill')) : C.c, 'data-tw-on': b.getAttribute('data-idx')}, 'bar'))
    .textContent = text;
});
