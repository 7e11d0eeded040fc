// A whisker on each bar from its value less C.m to its value plus C.m, on the
// bars' own scale (barValueY), capped at both ends; the value axis widens to
// hold every whisker (holdValues). Each whisker carries its values
// (`data-tw-at`), so that a later scale puts it at them again. What the
// scripts before it stacked at a bar's end moves out past the whisker, and
// what comes later stacks past it. A margin that is not a number draws
// nothing; the page function gives its size.
if (!isFinite(C.m)) return;
var R = plotRect(), bars = Array.prototype.slice.call(S.querySelectorAll(BAR_SEL));
if (!bars.length) return;
var vs = values(bars, true), lo = Infinity, hi = -Infinity;
vs.forEach(function (v) { lo = Math.min(lo, v - C.m); hi = Math.max(hi, v + C.m); });
holdValues(bars, lo, hi);
var yOf = barValueY(bars);
if (!yOf) return;
var items = barItems();
function inPlot(y) { return Math.min(R.t + R.h, Math.max(R.t, y)); }
function whisker(b, id, x1, x2, u0, u1) {
  return appendAt(b, el('line', {x1: x1, y1: inPlot(yOf(u0)), x2: x2, y2: inPlot(yOf(u1)), stroke: C.c,
    'stroke-width': '1.6', 'data-tw-on': id, 'data-tw-at': u0 + ',' + u1}, 'bar'));
}
bars.forEach(function (b, i) {
  var id = b.getAttribute('data-idx'), e = barEnd(b), v = vs[i], its = items[id] || [];
  var was = whiskerReach(b, its), drawn = [whisker(b, id, e.x, e.x, v - C.m, v + C.m),
    whisker(b, id, e.x - 5, e.x + 5, v + C.m, v + C.m)];
  if (C.m > 0) drawn.push(whisker(b, id, e.x - 5, e.x + 5, v - C.m, v - C.m));
  // What is stacked past the bar's end goes out past the whisker's reach.
  var reach = whiskerReach(b, its.concat(drawn)) - was;
  if (!(reach > 0)) return;
  its.forEach(function (it) { if (!it.hasAttribute('data-tw-at')) shiftBy(it, e.up ? -reach : reach); });
  window.__twStackClaim(id, reach);
});
