// A rank label on every bar at its end, past the whisker and the labels
// stacked there (stackSpot), or inside the bar where the room beyond is too
// short; a value that is not a number counts 0 and equal values keep page
// order.
var bars = S.querySelectorAll(BAR_SEL);
if (!bars.length) return;
var vs = values(bars, true);
var pairs = Array.prototype.map.call(bars, function (b, k) { return {b: b, v: vs[k], k: k}; });
pairs.sort(function (a, b) { return (C.asc ? a.v - b.v : b.v - a.v) || (a.k - b.k); });
pairs.forEach(function (e, r) {
  var text = '#' + (r + 1), at = stackSpot(e.b, 15, function () { return textWidth(text, '10.5', '700'); });
  appendAt(e.b, el('text', {x: at.x, y: at.base, 'text-anchor': at.anchor, 'font-size': '10.5', 'font-weight': '700',
    fill: at.inside ? fillInk(e.b.getAttribute('fill')) : '#475569'}, 'bar')).textContent = text;
});
