// A whisker on each bar from its value less C.m to its value plus C.m, along
// the bars' own value axis (barValueY: up and down a standing bar, across a
// lying one), capped at both ends; the value axis widens to hold every
// whisker (holdValues). Each whisker carries its values (`data-tw-at`), so
// that a later scale puts it at them again. What the scripts before it
// stacked at a bar's end moves out past the whisker (what stands inside the
// bar, in past it), and what comes later stacks past it. A margin that is
// not a number draws nothing; the page function gives its size.
if (!isFinite(C.m)) return;
var R = plotRect(), bars = Array.prototype.slice.call(S.querySelectorAll(BAR_SEL));
if (!bars.length) return;
var vs = values(bars, true), lo = Infinity, hi = -Infinity;
vs.forEach(function (v) { lo = Math.min(lo, v - C.m); hi = Math.max(hi, v + C.m); });
holdValues(bars, lo, hi);
var at = barValueY(bars);
if (!at) return;
var items = barItems(), hz = barsLie(), first = hz ? R.l : R.t, last = hz ? R.l + R.w : R.t + R.h;
function inPlot(p) { return Math.min(last, Math.max(first, p)); }
// A line from value u0 to u1 along the value axis, `off` across it from the
// bar's middle line `mid` (a cap: both values alike, off 5 to each side).
function whisker(b, id, mid, off, u0, u1) {
  var p0 = inPlot(at(u0)), p1 = inPlot(at(u1));
  var ends = hz ? {x1: p0, y1: mid - off, x2: p1, y2: mid + off} : {x1: mid - off, y1: p0, x2: mid + off, y2: p1};
  ends.stroke = C.c;
  ends['stroke-width'] = '1.6';
  ends['data-tw-on'] = id;
  ends['data-tw-at'] = u0 + ',' + u1;
  return appendAt(b, el('line', ends, 'bar'));
}
bars.forEach(function (b, i) {
  var id = b.getAttribute('data-idx'), e = barEnd(b), v = vs[i], its = items[id] || [], mid = hz ? e.y : e.x;
  var was = whiskerReach(b, its), deep = whiskerInside(b, its), drawn = [whisker(b, id, mid, 0, v - C.m, v + C.m),
    whisker(b, id, mid, 5, v + C.m, v + C.m)];
  if (C.m > 0) drawn.push(whisker(b, id, mid, 5, v - C.m, v - C.m));
  // What is stacked past the bar's end goes out past the whisker's reach,
  // what stands inside the bar in past its inner half.
  var all = its.concat(drawn), reach = Math.max(0, whiskerReach(b, all) - was);
  var within = Math.max(0, whiskerInside(b, all) - deep), inner = window.__twStackIn;
  moveAtEnd(its, e, e.at, 0, reach, within);
  if (reach > 0) window.__twStackClaim(id, reach);
  if (within > 0 && inner && inner[id]) inner[id] += within;
});
