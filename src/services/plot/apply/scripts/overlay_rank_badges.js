// Numbered badges on the C.n highest bars; bars whose value is not a number
// rank after all others, equal values keep page order.
var ranked = Array.prototype.map.call(S.querySelectorAll(BAR_SEL), function (b, k) {
  return {b: b, v: markVal(b), k: k};
}).sort(function (a, b) {
  var an = a.v !== a.v, bn = b.v !== b.v;
  if (an || bn) return (an - bn) || (a.k - b.k);
  return (b.v - a.v) || (a.k - b.k);
});
ranked.slice(0, C.n).forEach(function (e, r) {
  var prior = window.__twStackClaim(e.b.getAttribute('data-idx'), 26);
  var x = centreX(e.b), y = Math.max(12, num(e.b.getAttribute('y')) - prior - 12);
  var g = el('g', {});
  g.appendChild(el('circle', {cx: x, cy: y, r: '10', fill: C.c, stroke: '#fff', 'stroke-width': '1.5'}));
  g.appendChild(el('text', {x: x, y: y + 1, 'text-anchor': 'middle', 'dominant-baseline': 'middle',
    'font-size': '10', 'font-weight': '800', fill: '#fff'})).textContent = String(r + 1);
  append(g);
});
