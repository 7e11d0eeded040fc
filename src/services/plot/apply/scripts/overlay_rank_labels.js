// A rank label on every bar, 6 pixels beyond its end and the whisker drawn
// there, outside the label stack; a value that is not a number counts 0 and
// equal values keep page order.
var bars = S.querySelectorAll(BAR_SEL);
if (!bars.length) return;
var vs = values(bars, true);
var pairs = Array.prototype.map.call(bars, function (b, k) { return {b: b, v: vs[k], k: k}; });
pairs.sort(function (a, b) { return (C.asc ? a.v - b.v : b.v - a.v) || (a.k - b.k); });
var items = barItems();
pairs.forEach(function (e, r) {
  var end = barEnd(e.b), id = e.b.getAttribute('data-idx'), reach = whiskerReach(e.b, items[id]);
  appendAt(e.b, el('text', {x: end.x, y: end.up ? end.y - 6 - reach : end.y + 16 + reach, 'text-anchor': 'middle',
    'font-size': '10.5', 'font-weight': '700', fill: '#475569'}, 'bar')).textContent = '#' + (r + 1);
});
