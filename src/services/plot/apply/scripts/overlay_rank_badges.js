// Numbered badges on the C.n highest bars, or on a page without bars its C.n
// highest line points, drawn marker or not; values that are not numbers rank
// after all others, equal values keep data order.
var bars = S.querySelectorAll(BAR_SEL), items;
if (bars.length) {
  items = Array.prototype.map.call(bars, function (b, k) {
    return {v: markVal(b), k: k, id: b.getAttribute('data-idx'), x: centreX(b), y: num(b.getAttribute('y'))};
  });
} else {
  items = linePoints().map(function (d) { return {v: d.v, k: d.k, id: String(d.k)}; });
}
items.sort(function (a, b) {
  var an = a.v !== a.v, bn = b.v !== b.v;
  if (an || bn) return (an - bn) || (a.k - b.k);
  return (b.v - a.v) || (a.k - b.k);
});
items.slice(0, C.n).forEach(function (e, r) {
  if (!('x' in e)) {
    var p = pointAt(e.k);
    if (!p) return;
    e.x = p.x; e.y = p.e ? markTop(p.e).y : p.y;
  }
  var prior = window.__twStackClaim(e.id, 26);
  // Above the labels stacked on its mark when the picture has room for it
  // there; else just inside the bar's top (below a point), at its middle as
  // the labels are, where it covers none of them, rather than pressed down
  // onto them by the picture's edge.
  var x = e.x, y = e.y - prior - 12;
  y = y >= 12 ? y : prior > 0 ? e.y + 13 : 12;
  var g = el('g', {}, 'bar');
  g.appendChild(el('circle', {cx: x, cy: y, r: '10', fill: C.c, stroke: '#fff', 'stroke-width': '1.5'}, 'bar'));
  g.appendChild(el('text', {x: x, y: y + 1, 'text-anchor': 'middle', 'dominant-baseline': 'middle',
    'font-size': '10', 'font-weight': '800', fill: fillInk(C.c)}, 'bar')).textContent = String(r + 1);
  append(g);
});
