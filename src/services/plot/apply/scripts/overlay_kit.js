// What every overlay script shares, sent once per document: it hands out
// `window.__twKit__.overlay()`, which takes the overlays' target `S` (the
// first picture, or the layer over a canvas line: canvasLayer) and gives the
// helpers bound to it, or null when the page has neither. Each overlay script
// takes the helpers it calls into names of its own, so a page script that
// defines a function of the same name changes none of them.
import {twBarRule, twPlotBox, twMarkValue, twHorizontal} from "../../html/scripts/kit/box.js";
import {twLuminance, twContrast, twDarkRgb} from "../../html/scripts/kit/ink.js";
import {twView, twLayout} from "./kit/picture.js";
import {twClearHeader} from "./kit/clear.js";
import {twTicks} from "../../html/scripts/kit/ticks.js";
import {twBarRange, twAxisValue} from "./kit/range.js";
/*tw-overlay-kit*/
(function () {
var K = window.__twKit__ = window.__twKit__ || {};
if (K.overlay) return;
K.overlay = function () {
var NS = 'http://www.w3.org/2000/svg';
// What a bar is, by the picture kit's rule (twBarRule).
var BAR_SEL = twBarRule();
var MARK_SEL = '[data-idx][data-v],[data-idx][data-y]';
var NUM_RE = /^\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?/;
// The longest leading decimal number of a text (blanks skipped), else NaN.
function num(t) {
  var m = NUM_RE.exec(t == null ? '' : String(t));
  return m ? parseFloat(m[0]) : NaN;
}
// The plot rectangle its builder wrote on the picture (`data-tw`), read by
// the picture kit's one rule (twPlotBox). Null on a picture that carries none
// (a gauge, a card of sparklines) or one that states no box (a width of 0, a
// piece that is no number): nothing drawn on the plot's scale has a place
// there, and a script that names plotRect runs no step on it.
function plotRect() {
  return twPlotBox(S);
}
// The edge a note drawn above a point keeps below: the plot's top, or the
// top of the picture's view on a picture without a plot rectangle.
function plotTop() {
  var R = plotRect(), v = !R && twView ? twView(S) : null;
  return R ? R.t : v ? v[1] : 0;
}
// A mark's value: `data-v`, or `data-y` when that is absent or empty
// (the picture kit's twMarkValue).
function markVal(e) {
  return num(twMarkValue(e));
}
// The bar marks (rects) or all marks, in document order.
function marks(bars) {
  return Array.prototype.slice.call(document.querySelectorAll(bars ? BAR_SEL : MARK_SEL));
}
// The values of marks; a NaN counts as 0 when `nanZero`, else it is skipped.
function values(ms, nanZero) {
  var out = [];
  for (var i = 0; i < ms.length; i++) {
    var v = markVal(ms[i]);
    if (v === v) out.push(v); else if (nanZero) out.push(0);
  }
  return out;
}
// The lines that carry their series' values in `data-pts`: every value of
// the series, whether its marker is drawn or thinned out, in data order.
function dataLines() { return Array.prototype.slice.call(S.querySelectorAll('[data-pts]')); }
function lineValues(e) { return (e.getAttribute('data-pts') || '').split(',').map(num); }
// Every data value of the page, for the statistics drawn from the data: the
// values its lines carry when it has such lines (a line draws only some of
// its markers), else those of the marks `ms` (a bar page draws every value).
// A NaN counts as 0 when `nanZero`, else it is skipped.
function dataValues(ms, nanZero) {
  var ls = dataLines();
  if (!ls.length) return values(ms, nanZero);
  var out = [];
  for (var i = 0; i < ls.length; i++) {
    var vs = lineValues(ls[i]);
    for (var j = 0; j < vs.length; j++) if (vs[j] === vs[j]) out.push(vs[j]); else if (nanZero) out.push(0);
  }
  return out;
}
// A number attribute of an element, 0 when it is not a number.
function attrNum(e, a) { var v = num(e.getAttribute(a)); return v === v ? v : 0; }
// The point of data index k, {x, y, v, e}: where it stands in the picture (a
// bar's top centre, a point's centre), its value and its drawn mark (null for
// a line point whose marker is thinned out); null when the page has no such
// point. Line points are numbered over the lines in page order, as their
// markers are: point j of the line before which m points lie is index m + j.
function pointAt(k) {
  var q = '"' + k + '"', bar = S.querySelector('rect[data-idx=' + q + '][data-v]');
  if (bar) return {x: attrNum(bar, 'x') + attrNum(bar, 'width') / 2, y: attrNum(bar, 'y'), v: num(bar.getAttribute('data-v')), e: bar};
  var pt = S.querySelector('[data-idx=' + q + '][data-x][data-y]') || S.querySelector('circle[data-idx=' + q + '][data-y]');
  if (pt) return {x: attrNum(pt, 'cx'), y: attrNum(pt, 'cy'), v: num(pt.getAttribute('data-y')), e: pt};
  return linePoint(k);
}
// Every point of the page's lines in data order, {k, v, x, y}: its data
// index, its value and its place, the vertex of the line drawn; a line that
// draws no vertex per value (steps, a curve) spans the plot's width with its
// points evenly spaced, each at its value on the tick scale (y NaN for a
// value that is not a number; x and y NaN on a picture without a plot
// rectangle, where they have no place).
function linePoints() {
  var ls = dataLines(), out = [], R = null, sc = null;
  for (var i = 0; i < ls.length; i++) {
    var vs = lineValues(ls[i]), ps = (ls[i].getAttribute('points') || '').trim().split(/\s+/);
    var whole = ps.length === vs.length, n = vs.length;
    if (!whole && !R) { R = plotRect() || {l: NaN, t: NaN, w: NaN, h: NaN}; sc = tickRange(0, 1) || {lo: 0, hi: 1}; }
    for (var j = 0; j < n; j++) {
      var xy = whole ? ps[j].split(',') : null;
      out.push({k: out.length, v: vs[j], x: xy ? num(xy[0]) : R.l + (n > 1 ? j / (n - 1) : 0) * R.w,
        y: xy ? num(xy[1]) : R.t + R.h - (vs[j] - sc.lo) / (sc.hi - sc.lo) * R.h});
    }
  }
  return out;
}
// Point k of the page's lines as pointAt gives it, with no drawn mark; null
// past the last point or where the point has no place.
function linePoint(k) {
  if (typeof k !== 'number' || !(k >= 0) || k !== Math.floor(k)) return null;
  var p = linePoints()[k];
  return p && p.x === p.x && p.y === p.y ? {x: p.x, y: p.y, v: p.v, e: null} : null;
}
// Every data point of the page in data order, {k, v}: the points of its lines
// when it has any, else the marks `ms` with their `data-idx` as k.
function dataPoints(ms) {
  if (dataLines().length) return linePoints();
  var out = [];
  for (var m = 0; m < ms.length; m++) out.push({k: parseInt(ms[m].getAttribute('data-idx'), 10), v: markVal(ms[m])});
  return out;
}
// The page's data in data order with where each value stands across the
// plot, {v, x}: the points of its lines when it has any (none for a canvas
// scatter's points, which stand in no order across it), else the marks `ms`
// in the order given at their centres. A value that is not a number counts 0.
function seriesAlong(ms) {
  var out = [], i;
  if (dataLines().length) {
    if (scattered()) return out;
    var ps = linePoints();
    for (i = 0; i < ps.length; i++) out.push({v: ps[i].v === ps[i].v ? ps[i].v : 0, x: ps[i].x});
    return out;
  }
  var vs = values(ms, true);
  for (i = 0; i < ms.length; i++) out.push({v: vs[i], x: markTop(ms[i]).x});
  return out;
}
// The marks ordered by their `data-idx` read as a leading integer; equal keys
// keep document order, unreadable keys go last.
function byIdx(ms) {
  return ms.map(function (e, i) {
    var k = parseInt(e.getAttribute('data-idx'), 10);
    return {e: e, k: k === k ? k : Infinity, i: i};
  }).sort(function (a, b) { return a.k < b.k ? -1 : a.k > b.k ? 1 : a.i - b.i; })
    .map(function (o) { return o.e; });
}
// The largest value, starting from 0.
function barMax(vs) {
  var m = 0;
  for (var i = 0; i < vs.length; i++) if (vs[i] > m) m = vs[i];
  return m;
}
// The value range of the y tick labels (at least two readable ones), else the
// fallbacks; null when it is empty. A picture whose builder wrote its range
// (`data-vr`, bottom and top of the plot) has that one; a range of no height
// there stands at the plot's bottom.
function tickRange(minFb, maxFb) {
  var vr = (S.getAttribute('data-vr') || '').split(',').map(num);
  if (vr.length === 2 && vr[0] === vr[0] && vr[1] === vr[1]) return {lo: vr[0], hi: vr[1] > vr[0] ? vr[1] : vr[0] + 1};
  var t = [], els = document.querySelectorAll('.tw-yt');
  for (var i = 0; i < els.length; i++) { var v = num(els[i].textContent); if (v === v) t.push(v); }
  var lo = minFb, hi = maxFb;
  if (t.length >= 2) {
    lo = t[0]; hi = t[0];
    for (var j = 1; j < t.length; j++) { if (t[j] < lo) lo = t[j]; if (t[j] > hi) hi = t[j]; }
  }
  return hi > lo ? {lo: lo, hi: hi} : null;
}
// The bar scale of largest value mx: 0 at the plot's bottom, mx at its top;
// on a picture whose builder wrote its value range (`data-vr`), that range.
function barScale(mx) { return S.hasAttribute('data-vr') ? tickRange(0, mx) : {lo: 0, hi: mx}; }
// The value scale reference lines stand on, {lo, hi}: on a page of bars, 0 at
// the plot's bottom and the largest bar at its top (none when no bar rises
// above 0); on a page of lines (a canvas line's layer too), the scale its
// builder wrote or its tick labels show; else none.
function refScale() {
  var ms = marks(true);
  if (ms.length) {
    var vs = values(ms, true), mx = barMax(vs);
    // Bars that run below zero: the scale they are drawn on, plot edge to edge.
    if (vs.some(function (v) { return v < 0; }) || S.hasAttribute('data-tw-held')) {
      var R = plotRect(), ax = barAxis(ms);
      return R && ax ? {lo: (ax.zero - R.t - R.h) / ax.per, hi: (ax.zero - R.t) / ax.per} : null;
    }
    return mx > 0 ? {lo: 0, hi: mx} : null;
  }
  if (!dataLines().length) return null;
  var vs = dataValues([], false);
  if (!vs.length) return tickRange(0, 1);
  var ex = extent(vs);
  return tickRange(ex.lo, ex.hi);
}
// ---- the bars' ends ---------------------------------------------------------
// Whether the page's bars lie (their values run across the plot): as the
// builder says its bars stand (`data-tw-layout`: its bars, or a picture
// without a plot box that says its bars lie, "none h"), else by their
// shapes (the picture kit's twHorizontal). Read once per script.
var lie = null;
function barsLie() {
  if (lie !== null) return lie;
  var lay = twLayout ? twLayout(S) : null, bars = S.querySelectorAll(BAR_SEL);
  lie = lay && (lay.kind === 'bars' || lay.horizontal) ? lay.horizontal : !!(bars.length && twHorizontal(Array.prototype.slice.call(bars)));
  return lie;
}
// The scale the bars stand on, {zero, per, hz}: where 0 stands along the
// value axis (down the picture for standing bars, across it for lying ones,
// `hz`) and the pixels of one unit of value, read from the bars as they
// stand (a bar of value v is |v| * per long, read from the longest bar;
// those above 0 stand on the zero line, or start at it lying, those below
// hang from it, or end at it, the first of a stack's parts too). Null when no bar has a length and a value.
function barAxis(bars) {
  var hz = barsLie(), per = 0, longest = 0, up = hz ? Infinity : -Infinity, down = hz ? -Infinity : Infinity;
  for (var i = 0; i < bars.length; i++) {
    var b = bars[i], v = markVal(b), len = attrNum(b, hz ? 'width' : 'height'), at = attrNum(b, hz ? 'x' : 'y');
    if (!(v !== 0 && isFinite(v))) continue;
    // Builders draw whole pixels: the longest bar tells the scale the closest.
    if (len > longest) {
      longest = len;
      per = len / Math.abs(v);
    }
    if (hz) {
      if (v > 0) up = Math.min(up, at); else down = Math.max(down, at + len);
    } else if (v > 0) {
      up = Math.max(up, at + len);
    } else {
      down = Math.min(down, at);
    }
  }
  if (!(per > 0)) return null;
  return {zero: isFinite(up) ? up : down, per: per, hz: hz};
}
// Where the bars draw a value u along their value axis: on their own linear
// scale (barAxis), or on the logarithmic one a page put standing bars on
// (log_scale), read from two bars of different values above 0; null where
// they state neither.
function barValueY(bars) {
  if (window.__twlg__ && !barsLie()) {
    var a = null, b = null;
    for (var i = 0; i < bars.length && !b; i++) {
      var v = markVal(bars[i]);
      if (!(v > 0)) continue;
      var p = {l: Math.log(v), y: attrNum(bars[i], 'y')};
      if (!a) a = p; else if (Math.abs(p.l - a.l) > 1e-12) b = p;
    }
    if (!b) return null;
    var slope = (b.y - a.y) / (b.l - a.l);
    return function (u) { return u > 0 ? a.y + (Math.log(u) - a.l) * slope : Infinity; };
  }
  var ax = barAxis(bars);
  return ax && valueAt(ax);
}
// Where the value u stands along the value axis of the scale `ax` (barAxis).
function valueAt(ax) {
  return ax.hz ? function (u) { return ax.zero + u * ax.per; } : function (u) { return ax.zero - u * ax.per; };
}
// Where bar b ends, {x, y, up, hz, at, out}: a standing bar's top where it
// stands up from the zero line (a value of 0 or no number too), its foot
// where it hangs from it; a lying bar's right end, or its left end where it
// reaches left from zero, at its middle. `at` is the end's place along the
// value axis and `out` the way beyond it along that axis (+1 or -1).
function barEnd(b) {
  var up = !(markVal(b) < 0);
  if (barsLie()) {
    var x = attrNum(b, 'x'), r = up ? x + attrNum(b, 'width') : x;
    return {x: r, y: attrNum(b, 'y') + attrNum(b, 'height') / 2, up: up, hz: true, at: r, out: up ? 1 : -1};
  }
  var y = attrNum(b, 'y'), e = up ? y : y + attrNum(b, 'height');
  return {x: centreX(b), y: e, up: up, hz: false, at: e, out: up ? -1 : 1};
}
// The picture's view, [x, y, width, height]: the edges no text may pass.
function viewOf() {
  var v = twView ? twView(S) : null;
  return v || [0, 0, num(S.getAttribute('width')) || Infinity, num(S.getAttribute('height')) || Infinity];
}
// How far beyond bar b's end (along its value axis) the room reaches: to the
// picture's edge past a bar that ends away from the category names (above a
// standing bar, right of a lying one), to the plot's edge past one that ends
// towards them (below a hanging bar, left of a bar lying left of zero),
// as the names stand past that edge.
// The picture's edges are read where the bar's group stands in it (a layout
// method may have moved the bars, and the plot box with them, within a
// picture it grew).
function roomBeyond(e, b) {
  var v = viewOf(), R = plotRect(), m = b && groupShift(b);
  if (e.hz) return e.up ? v[0] + v[2] - (m ? m.e : 0) - e.at : e.at - (R ? R.l : rowsStart());
  return e.up ? e.at + (m ? m.f : 0) - v[1] : (R ? R.t + R.h : v[1] + v[3]) - e.at;
}
// How far the group holding `b` is moved within the picture, {e, f}, as
// drawn; nothing where either is not drawn. Measured once a group and its
// groups' transforms, which a layout method may change between scripts.
var shifts = new Map();
function groupShift(b) {
  var p = b.parentNode, key = '', n;
  if (!p || p === S) return null;
  for (n = p; n && n !== S; n = n.parentNode) key += (n.getAttribute('transform') || '') + '|';
  var was = shifts.get(p);
  if (was && was.key === key) return was.v;
  var s = S.getScreenCTM && S.getScreenCTM(), g = p.getScreenCTM && p.getScreenCTM(), k = s && g && s.inverse().multiply(g);
  var v = k ? {e: k.e, f: k.f} : null;
  shifts.set(p, {key: key, v: v});
  return v;
}
// Where the lying bars of a picture without a plot box begin, their names
// standing before it: the least left edge of any of them.
var rowsLeft = null;
function rowsStart() {
  if (rowsLeft === null) {
    rowsLeft = Infinity;
    var bars = S.querySelectorAll(BAR_SEL);
    for (var i = 0; i < bars.length; i++) rowsLeft = Math.min(rowsLeft, attrNum(bars[i], 'x'));
    if (!isFinite(rowsLeft)) rowsLeft = viewOf()[0];
  }
  return rowsLeft;
}
// The drawn width of `text` at font size `size` and weight `weight` in the
// page's font, measured on the picture.
function textWidth(text, size, weight) {
  var t = el('text', {x: 0, y: 0, 'font-size': size, 'font-weight': weight || 'normal', visibility: 'hidden'});
  t.textContent = text;
  S.appendChild(t);
  var w = t.getComputedTextLength ? t.getComputedTextLength() : 0.6 * num(size) * String(text).length;
  S.removeChild(t);
  return w;
}
// Where a text or mark `h` high goes at bar b's end, by the one rule of every
// script that writes there, read as the bar stands when the script runs:
// beyond its end (above a standing bar, below a hanging one, right or left
// of a lying one), past what the scripts before it put there (the label
// stack, window.__twStackClaim); where the room beyond (roomBeyond) is too
// short, just inside the bar's end, past what went inside before (and past
// the inner half of a whisker drawn there). {x, y, base, anchor, inside,
// up}: y is the edge of the slot nearest the end, base the baseline of a
// text of up to 12 pixels in it, anchor the text's anchor. On lying bars the
// slot is as long as the text is wide: `wide` gives its width (a number, or
// a function asked only there).
function stackSpot(b, h, wide) {
  var e = barEnd(b), id = b.getAttribute('data-idx');
  var size = e.hz ? (typeof wide === 'function' ? wide() : wide || h) + 6 : h;
  var prior = (window.__twStackTop || {})[id] || 0;
  var inside = !(prior + size <= roomBeyond(e, b)), p = prior;
  if (inside) {
    var t = window.__twStackIn = window.__twStackIn || {};
    if (!t[id]) t[id] = whiskerInside(b);
    inside = attrNum(b, e.hz ? 'width' : 'height') >= t[id] + size;
    p = inside ? t[id] : prior;
    if (inside) t[id] += size;
  }
  if (!inside && window.__twStackClaim) window.__twStackClaim(id, size);
  // The slot grows away from the end: beyond it outside, into the bar inside.
  var way = inside ? -e.out : e.out, near = e.at + way * p;
  if (e.hz) {
    return {x: near + way * 3, y: e.y, base: e.y + 4, anchor: way > 0 ? 'start' : 'end', inside: inside, up: e.up};
  }
  return {x: e.x, y: near, base: way > 0 ? near + h - 4 : near - 4, anchor: 'middle', inside: inside, up: e.up};
}
// What is drawn at each bar's end, by its data-idx: what the scripts put
// there (`data-tw-on`) and the value label its builder wrote beside it.
function barItems() {
  var out = {}, on = S.querySelectorAll('[data-tw-on]'), i;
  function add(k, e) { (out[k] = out[k] || []).push(e); }
  for (i = 0; i < on.length; i++) add(on[i].getAttribute('data-tw-on'), on[i]);
  var vals = S.querySelectorAll('.tw-val');
  for (i = 0; i < vals.length; i++) {
    for (var p = vals[i].previousElementSibling, n = 0; p && n < 3; p = p.previousElementSibling, n++) {
      if (p.localName === 'rect' && p.hasAttribute('data-idx')) { add(p.getAttribute('data-idx'), vals[i]); break; }
    }
  }
  return out;
}
// The places along the value axis that the whiskers in `its` reach, measured
// from bar b's end: + beyond it, - into the bar.
function whiskerEnds(b, its) {
  var e = barEnd(b), out = [], a = e.hz ? ['x1', 'x2'] : ['y1', 'y2'];
  (its || []).forEach(function (it) {
    if (!it.hasAttribute('data-tw-at')) return;
    a.forEach(function (k) { out.push((attrNum(it, k) - e.at) * e.out); });
  });
  return out;
}
// How far beyond bar b's end what stands there reaches out: the whiskers
// drawn there at their values (`data-tw-at`, in `its`) and a gap after them,
// else nothing. The labels stack past them.
function whiskerReach(b, its) {
  var far = Math.max.apply(null, [0].concat(whiskerEnds(b, its)));
  return far > 0 ? far + 3 : 0;
}
// How far into bar b the whiskers drawn at its end (in `its`, by default
// all that stand there) reach, and a gap. The texts inside stack past them.
function whiskerInside(b, its) {
  var deep = -Math.min.apply(null, [0].concat(whiskerEnds(b, its || barItems()[b.getAttribute('data-idx')])));
  return deep > 0 ? deep + 3 : 0;
}
// Whether what stands at bar b's end (not a whisker) stands inside the bar:
// its middle on the bar's side of the end at `at` along the value axis.
function inBar(it, e, at) {
  if (!it.getBBox) return false;
  // Its box as drawn: the box of its own units moved by its own transform.
  var r = it.getBBox(), t = it.transform && it.transform.baseVal.consolidate(), m = t ? t.matrix : {e: 0, f: 0};
  var mid = e.hz ? r.x + r.width / 2 + m.e : r.y + r.height / 2 + m.f;
  return (mid - at) * e.out < 0;
}
// Moves what stands at bar b's end, end `e` (`its`, its whiskers left
// alone) by `d` along the value axis, and by `beyond` more outwards what
// stands past the end (by `within` more inwards what stands inside it),
// the end having stood at `was`.
function moveAtEnd(its, e, was, d, beyond, within) {
  its.forEach(function (it) {
    if (it.hasAttribute('data-tw-at')) return;
    shiftBy(it, d + (inBar(it, e, was) ? -e.out * within : e.out * beyond), e.hz);
  });
}
// What stands at the bars' ends as they stand now, for barsMoved.
function barsBefore(bars) {
  var items = barItems();
  return bars.map(function (b) {
    var its = items[b.getAttribute('data-idx')], e = barEnd(b);
    return {end: e.at, reach: whiskerReach(b, its), inner: whiskerInside(b, its || [])};
  });
}
// After the bars took new lengths (a wider axis, a logarithmic one): the
// whiskers at their values again on the scale `yOf` (along the value axis,
// inside the plot), and what is stacked past them moved with the bar's end
// and their reach. `before` is barsBefore of the bars as they stood.
function barsMoved(bars, before, yOf) {
  // A picture without a plot box (small multiples) drew nothing at the ends.
  var R = plotRect();
  if (!R) return;
  var items = barItems(), hz = barsLie();
  var lo = hz ? R.l : R.t, hi = hz ? R.l + R.w : R.t + R.h, a = hz ? ['x1', 'x2'] : ['y1', 'y2'];
  bars.forEach(function (b, i) {
    var its = items[b.getAttribute('data-idx')] || [], e = barEnd(b);
    its.forEach(function (it) {
      var at = (it.getAttribute('data-tw-at') || '').split(',').map(num);
      if (at.length !== 2) return;
      it.setAttribute(a[0], Math.min(hi, Math.max(lo, yOf(at[0]))));
      it.setAttribute(a[1], Math.min(hi, Math.max(lo, yOf(at[1]))));
    });
    var grew = whiskerReach(b, its) - before[i].reach, deeper = whiskerInside(b, its) - before[i].inner;
    moveAtEnd(its, e, before[i].end, e.at - before[i].end, grew, deeper);
    var top = window.__twStackTop, id = b.getAttribute('data-idx'), inner = window.__twStackIn;
    if (top && grew && top[id]) top[id] = Math.max(0, top[id] + grew);
    if (inner && deeper && inner[id]) inner[id] = Math.max(0, inner[id] + deeper);
  });
}
// Moves an element drawn over the picture by d down it (across it, `hz`).
function shiftBy(e, d, hz) {
  if (!d) return;
  var t = e.getAttribute('transform');
  e.setAttribute('transform', (hz ? 'translate(' + d + ',0)' : 'translate(0,' + d + ')') + (t ? ' ' + t : ''));
}
// Whether the bars are stacked: two of them share one column (one row,
// lying).
function stackedBars(bars) {
  var seen = {}, a = barsLie() ? ['y', 'height'] : ['x', 'width'];
  for (var i = 0; i < bars.length; i++) {
    var k = bars[i].getAttribute(a[0]) + ',' + bars[i].getAttribute(a[1]);
    if (seen[k]) return true;
    seen[k] = 1;
  }
  return false;
}
// Widens the bars' value axis so that it holds the values lo to hi (the
// bars' own scale, barAxis, plot edge to edge, where it holds them already):
// the bars, what stands at their ends (barItems) and the zero line take
// their places on the wider scale, the value ticks keep their places and
// name the values now there, and a scale that now runs below zero gets its
// zero line. An axis that runs below zero is laid out by the builders' rule
// (the picture kit's twBarRange: 0 on a tick, the steps as short as hold
// every value). The picture says so (`data-tw-held`), and a page whose bars
// state no scale, or stand on a logarithmic one, keeps its bars. Gives the
// scale the bars stand on.
function holdValues(bars, lo, hi) {
  var R = plotRect(), ax = barAxis(bars);
  if (!R || !ax || window.__twlg__) return ax;
  var hz = ax.hz, start = hz ? R.l : R.t + R.h, len = hz ? R.w : R.h;
  // The values at the plot's low and high edges along the value axis.
  var bottom = hz ? (start - ax.zero) / ax.per : (ax.zero - start) / ax.per, top = bottom + len / ax.per;
  var nlo = Math.min(bottom, lo, 0), nhi = Math.max(top, hi);
  if (!(nhi - top > 1e-9 * (top - bottom) || bottom - nlo > 1e-9 * (top - bottom)) || !isFinite(nlo + nhi)) return ax;
  var ticks = Array.prototype.filter.call(S.querySelectorAll(hz ? '.tw-xt' : '.tw-yt'), function (t) {
    return hz ? num(t.getAttribute('y')) >= R.t + R.h : num(t.getAttribute('x')) <= R.l;
  });
  ticks.sort(function (a, b) { return hz ? num(a.getAttribute('x')) - num(b.getAttribute('x'))
    : num(b.getAttribute('y')) - num(a.getAttribute('y')); });
  // The ends as the first and last ticks name them, where they read as
  // numbers near the ends the bars' whole pixels tell: exact where the
  // builder's rule gave them.
  var first = ticks.length > 1 ? tickValue(ticks[0].textContent) : NaN;
  var last = ticks.length > 1 ? tickValue(ticks[ticks.length - 1].textContent) : NaN;
  var near = 0.01 * (top - bottom);
  if (Math.abs(first - bottom) <= near && Math.abs(last - top) <= near) {
    nlo = Math.min(first, lo, 0);
    nhi = Math.max(last, hi);
  }
  if (nlo < 0 && ticks.length > 1 && twBarRange) {
    var r = twBarRange(nlo, nhi, nhi, ticks.length - 1);
    nlo = r.lo;
    nhi = r.hi;
  }
  var per = len / (nhi - nlo), zero = hz ? start - nlo * per : start + nlo * per, k = per / ax.per;
  var to = function (p) { return zero + (p - ax.zero) * k; }, before = barsBefore(bars);
  for (var i = 0; i < bars.length; i++) {
    var b = bars[i], p = attrNum(b, hz ? 'x' : 'y'), l = attrNum(b, hz ? 'width' : 'height');
    b.setAttribute(hz ? 'x' : 'y', to(p));
    b.setAttribute(hz ? 'width' : 'height', l * k);
  }
  barsMoved(bars, before, valueAt({zero: zero, per: per, hz: hz}));
  // The ticks read as the builder writes them, the one within rounding of 0 as 0.
  var text = twTicks(nlo, nhi, (nhi - nlo) / Math.max(ticks.length - 1, 1));
  ticks.forEach(function (t, j) {
    t.textContent = text(twAxisValue(nlo, nhi, ticks.length > 1 ? j / (ticks.length - 1) : 0));
  });
  var z = S.querySelector('line.tw-ax-zero');
  if (!z && nlo < 0) {
    var ends = hz ? {y1: R.t, y2: R.t + R.h} : {x1: R.l, x2: R.l + R.w};
    z = el('line', {stroke: '#6b7280', 'stroke-width': '1', 'class': 'tw-ax-zero'});
    for (var a in ends) z.setAttribute(a, ends[a]);
    var first = S.querySelector(BAR_SEL);
    if (first && first.parentNode === S) S.insertBefore(z, first); else S.appendChild(z);
  }
  if (z) {
    z.setAttribute(hz ? 'x1' : 'y1', zero);
    z.setAttribute(hz ? 'x2' : 'y2', zero);
  }
  S.setAttribute('data-tw-held', nlo + ',' + nhi);
  return {zero: zero, per: per, hz: hz};
}
// The value a tick text names: a number, with the letter of thousands,
// millions, billions or trillions or an exponent after it; NaN for any other.
var SCALE = {k: 1e3, M: 1e6, B: 1e9, T: 1e12};
function tickValue(t) {
  var m = /^\s*([-+]?(?:\d+\.?\d*|\.\d+))(?:([kMBT])|e([-+]?\d+))?\s*$/.exec(t == null ? '' : String(t));
  if (!m) return NaN;
  return parseFloat(m[1]) * (m[2] ? SCALE[m[2]] : m[3] ? Math.pow(10, parseInt(m[3], 10)) : 1);
}
// Smallest and largest of a list of numbers.
function extent(vs) {
  var lo = vs[0], hi = vs[0];
  for (var i = 1; i < vs.length; i++) { if (vs[i] < lo) lo = vs[i]; if (vs[i] > hi) hi = vs[i]; }
  return {lo: lo, hi: hi};
}
// The quantile at fraction p of values sorted ascending, interpolating
// linearly between the two nearest ranks.
function quantile(sorted, p) {
  var t = p * (sorted.length - 1), lo = Math.floor(t), hi = Math.ceil(t);
  return lo === hi ? sorted[lo] : sorted[lo] + (sorted[hi] - sorted[lo]) * (t - lo);
}
function ascending(vs) { return vs.slice().sort(function (a, b) { return a - b; }); }
// A mark's centre x: its `x` plus half its `width`.
function centreX(e) { return num(e.getAttribute('x')) + num(e.getAttribute('width')) / 2; }
// The top centre of a mark: a bar's, or a point's (its cx, its cy less its r).
function markTop(e) {
  if (e.localName === 'rect') return {x: centreX(e), y: num(e.getAttribute('y'))};
  return {x: attrNum(e, 'cx'), y: attrNum(e, 'cy') - attrNum(e, 'r')};
}
// The family the page's own texts are drawn in (its title, a tick label,
// else any text it drew), as the browser resolves it, so that a family the
// page's style sets comes with it; the library's face on a page without
// texts. Read once.
var font = null;
function pageFont() {
  if (font !== null) return font;
  var own = '.tw-ttl,.tw-xt,.tw-yt', t = S.querySelector(own) || document.querySelector('svg ' + own.replace(/,/g, ',svg '))
    || S.querySelector('text:not([data-tw-add])');
  font = (t && getComputedStyle(t).fontFamily) || '-apple-system,Arial,sans-serif';
  return font;
}
// A new SVG element with the given attributes, marked with what the overlay
// adds (`data-tw-add`, as the picture kit's twAdded reads it) where `added`
// names it: "bar" for what stands at one mark's middle or end (its label, a
// badge, a note, a whisker), "bar-edge" for what is drawn on marks' side
// edges or over their breadth (an outline), "plot" for what belongs to no
// one mark (a rule, a band, a fitted line, a badge in a corner). The layout
// methods decide from this mark how a page they change keeps the overlay.
// A text is written in the page's font unless it names its own, as an
// attribute of its own: a picture taken from the page keeps it, where it
// would lose a rule of the page's style.
function el(tag, attrs, added) {
  var e = document.createElementNS(NS, tag);
  for (var k in attrs) e.setAttribute(k, attrs[k]);
  if (added) e.setAttribute('data-tw-add', added);
  if (tag === 'text' && !e.hasAttribute('font-family')) e.setAttribute('font-family', pageFont());
  return e;
}
// A canvas draws no picture to write on: the overlays of its page share one
// layer laid over it, which takes the plot box and value range the canvas
// names (`data-tw`, `data-vr`) and holds its data as an undrawn polyline of
// one vertex per value, carrying the values in their shortest exact text
// (`data-pts`; marked `data-tw-carrier`, which an export leaves out), so
// that the overlays find its points. A line's page publishes its values,
// whole as the caller gave them (`twValues`): its point i stands at x = i
// across the plot box and at its value (a value that is not a number on the
// top edge, as the canvas draws it). A scatter's page publishes its points
// (`twPoints`: {n, y, at}, its values and where each is drawn): the polyline
// runs through them in data order, marked `data-tw-scatter`, and the
// overlays that follow a line along the plot (scattered) leave it alone.
// Zooming or panning the canvas hides the layer, which stands for the whole
// view only, until a double click resets it.
function canvasLayer() {
  var cs = document.querySelectorAll('canvas[data-tw]'), cv = null;
  for (var c = 0; c < cs.length && !cv; c++) if (cs[c].twValues || cs[c].twPoints) cv = cs[c];
  // The canvas's plot box, by the picture kit's rule: without one the values
  // have no place over it.
  var B = cv && twPlotBox(cv);
  if (!B) return null;
  var w = cv.width, h = cv.height, box = cv.getAttribute('data-tw'), vr = cv.getAttribute('data-vr') || '';
  var L = el('svg', {width: w, height: h, viewBox: '0 0 ' + w + ' ' + h, 'data-tw': box, 'data-vr': vr,
    'data-tw-layer': 'canvas', style: 'position:absolute;left:0;top:0;pointer-events:none'});
  ['data-xr', 'data-fit', 'data-td'].forEach(function (a) { if (cv.hasAttribute(a)) L.setAttribute(a, cv.getAttribute(a)); });
  var P = cv.twValues ? null : cv.twPoints, vs = P ? P.y : cv.twValues, n = vs.length, xy = [], i;
  var r = vr.split(',').map(num), lo = r[0], span = r[1] > r[0] ? r[1] - r[0] : 1;
  for (i = 0; i < n; i++) {
    xy.push(P ? [P.at[2 * i], P.at[2 * i + 1]] : [B.l + (n > 1 ? i / (n - 1) : 0) * B.w,
      vs[i] === vs[i] ? B.t + B.h - (vs[i] - lo) / span * B.h : B.t]);
  }
  var carrier = {'data-idx': '0', 'data-pts': Array.prototype.join.call(vs, ','), points: pointsText(xy),
    fill: 'none', stroke: 'none', 'data-tw-carrier': ''};
  if (P) carrier['data-tw-scatter'] = '';
  L.appendChild(el('polyline', carrier));
  cv.parentNode.insertBefore(L, cv.nextSibling);
  function hide() { L.style.visibility = 'hidden'; }
  cv.addEventListener('wheel', hide);
  cv.addEventListener('touchmove', hide);
  cv.addEventListener('mousemove', function (e) { if (e.buttons) hide(); });
  cv.addEventListener('dblclick', function () { L.style.visibility = ''; });
  return L;
}
// The sums a canvas scatter's builder wrote of its points with a finite x and
// y (`data-fit`), {n, mx, my, sxx, sxy, syy, xlo, xhi}: their count, means,
// sums of squared and multiplied deviations and least and largest x; null on
// a page that carries none (the points are then the marks themselves).
function fitSums() {
  var f = (S.getAttribute('data-fit') || '').split(',').map(num);
  if (f.length !== 8 || !f.every(isFinite)) return null;
  return {n: f[0], mx: f[1], my: f[2], sxx: f[3], sxy: f[4], syy: f[5], xlo: f[6], xhi: f[7]};
}
// Where a canvas scatter draws the value (x, y): on the x scale (`data-xr`)
// and value range (`data-vr`) its builder wrote, at the middle of where its
// squares stand; null on a page without them.
function scatterPlace(x, y) {
  var R = plotRect(), xr = (S.getAttribute('data-xr') || '').split(',').map(num);
  var vr = (S.getAttribute('data-vr') || '').split(',').map(num);
  if (!R || xr.length !== 2 || vr.length !== 2 || !xr.concat(vr).every(isFinite)) return null;
  var sx = xr[1] - xr[0] > 1e-12 ? xr[1] - xr[0] : 1e-12, sy = vr[1] - vr[0] > 1e-12 ? vr[1] - vr[0] : 1e-12;
  return [R.l + (x - xr[0]) / sx * R.w + 0.5, R.t + R.h - (y - vr[0]) / sy * R.h + 0.5];
}
// A value as the page's value labels write it: the fixed form with the
// decimals its builder named (`data-td`, where two would write its ticks
// alike), else two.
function valueText(v) {
  var d = num(S.getAttribute('data-td'));
  return v.toFixed(d >= 2 && d <= 20 ? d : 2);
}
// Whether the page's points are a canvas scatter's, which no line joins.
function scattered() { return !!S.querySelector('[data-tw-scatter]'); }
// What an overlay draws may reach up to the title (a label over the tallest
// bar, an event's name): once its script has drawn, the title's header is
// cleared of it again (the picture kit's twClearHeader, where the page
// holds it), the picture growing by what the header needs.
var clearing = false;
function clearHeader() {
  if (clearing || !twClearHeader) return;
  clearing = true;
  queueMicrotask(function () { clearing = false; twClearHeader(S); });
}
// Drawn above everything.
function append(e) { S.appendChild(e); clearHeader(); return e; }
// Drawn above everything, at bar b: in the group the bar is drawn in (a
// layout method may have moved the bars' group), in the bar's own units.
function appendAt(b, e) {
  var p = b.parentNode;
  if (!p || p === S || !S.contains(p)) return append(e);
  p.appendChild(e);
  clearHeader();
  return e;
}
// Drawn beneath the marks, before the first element matching `sel`; nothing
// when that element is not a direct child of the target (or is missing,
// unless `orAppend`).
function beneath(sel, e, orAppend) {
  var ref = document.querySelector(sel);
  if (!ref) { if (orAppend) append(e); return !!orAppend; }
  if (ref.parentNode !== S) return false;
  S.insertBefore(e, ref);
  clearHeader();
  return true;
}
// A line across the plot at height y, which belongs to no one mark.
function across(R, y, attrs) {
  var a = {x1: R.l, x2: R.l + R.w, y1: y, y2: y};
  for (var k in attrs) a[k] = attrs[k];
  return el('line', a, 'plot');
}
// "x,y" pairs joined by one blank.
function pointsText(pts) {
  return pts.map(function (p) { return p[0] + ',' + p[1]; }).join(' ');
}
// ---- ink ------------------------------------------------------------------
// A colour text (any CSS colour) as [r, g, b] over a white page, else null.
var probe = null;
function rgbOf(text) {
  if (text == null || !String(text).trim()) return null;
  if (!probe) probe = document.createElement('i');
  probe.style.color = '';
  probe.style.color = String(text);
  if (!probe.style.color) return null;
  (document.body || document.documentElement).appendChild(probe);
  var m = (getComputedStyle(probe).color.match(/^rgba?\(([^)]*)\)$/) || [])[1];
  probe.parentNode.removeChild(probe);
  if (!m) return null;
  var c = m.split(/[\s,/]+/).filter(Boolean).map(Number), a = c.length > 3 && isFinite(c[3]) ? c[3] : 1;
  if (c.length < 3 || !c.slice(0, 3).every(isFinite)) return null;
  return [0, 1, 2].map(function (i) { return c[i] * a + 255 * (1 - a); });
}
// Luminance, contrast and darkness: the picture kit's ink, as the titles use
// it (a page whose kit came without it keeps the colours it was given).
var luminance = twLuminance || function () { return 1; };
var contrast = twContrast || function () { return 21; };
var isDark = twDarkRgb || function () { return false; };
// What the picture stands on: the first opaque background from the picture
// up, else the white page.
function backdrop() {
  for (var n = S; n && n.nodeType === 1; n = n.parentNode) {
    var c = rgbOf(getComputedStyle(n).backgroundColor);
    var a = (getComputedStyle(n).backgroundColor.match(/^rgba\([^)]*,\s*([\d.]+)\s*\)$/) || [])[1];
    if (c && !(a !== undefined && Number(a) < 0.5)) return c;
  }
  return [255, 255, 255];
}
// What a text at (x, y) of the picture stands on: the shapes painted there,
// from the ground up, each laid over the one below by its opacity.
function groundAt(x, y) {
  var m = S.getScreenCTM && S.getScreenCTM();
  return m ? groundOnScreen(m.a * x + m.c * y + m.e, m.b * x + m.d * y + m.f) : backdrop();
}
// What a text stands on along its middle, at its ends and between them, as
// it now stands (after any move that set it apart).
function groundsUnder(t) {
  var r = t.getBoundingClientRect(), y = r.top + r.height / 2;
  return [r.left + 1, r.left + r.width / 2, r.right - 1].map(function (x) { return groundOnScreen(x, y); });
}
// groundAt, of the point (x, y) of the window.
function groundOnScreen(x, y) {
  var under = [], ground = backdrop();
  if (!document.elementsFromPoint) return ground;
  var hit = document.elementsFromPoint(x, y);
  for (var i = 0; i < hit.length; i++) {
    var e = hit[i];
    // A line paints no fill, whatever its computed fill says.
    if (e === S || !S.contains(e) || /^(text|tspan|g|line)$/.test(e.localName)) continue;
    var cs = settledPaint(e), c = /^rgba?\(/.test(cs.fill || '') ? rgbOf(cs.fill) : null;
    var a = Number(cs.fillOpacity) * Number(cs.opacity);
    var fa = (cs.fill.match(/^rgba\([^)]*,\s*([\d.]+)\s*\)$/) || [])[1];
    if (fa !== undefined) a *= Number(fa);
    // A fill painted by a gradient reads as its stops' mean, each counted as
    // opaque as it is (a band's fading fill read as no ground at all).
    var gr = c ? null : gradientPaint(cs.fill);
    if (gr) { c = gr.c; a *= gr.a; }
    if (!c || !(a > 0)) continue;
    under.push({c: c, a: a > 1 ? 1 : a});
    if (a >= 0.99) break;
  }
  for (var k = under.length - 1; k >= 0; k--) {
    var u = under[k];
    ground = ground.map(function (v, j) { return v + (u.c[j] - v) * u.a; });
  }
  return ground;
}
// A mark's fill and opacities as it ends its entrance (a cell fading in
// reads as the cell it becomes, not the faint one of this instant): its
// running animations are read at their end and set back where they stood,
// within one turn of the page, so nothing is painted in between.
function settledPaint(e) {
  var held = (e.getAnimations ? e.getAnimations() : []).filter(function (an) {
    return an.currentTime != null && an.effect && isFinite(an.effect.getComputedTiming().endTime);
  }).map(function (an) { var at = an.currentTime; an.currentTime = an.effect.getComputedTiming().endTime; return [an, at]; });
  var cs = getComputedStyle(e), got = {fill: cs.fill, fillOpacity: cs.fillOpacity, opacity: cs.opacity};
  held.forEach(function (h) { h[0].currentTime = h[1]; });
  return got;
}
function gradientPaint(fill) {
  var m = /^url\(["']?#([^"')]+)["']?\)/.exec(fill || ''), g = m && document.getElementById(m[1]);
  var stops = g ? g.querySelectorAll('stop') : [], sum = [0, 0, 0], w = 0;
  for (var i = 0; i < stops.length; i++) {
    var sc = getComputedStyle(stops[i]), c = rgbOf(sc.stopColor), o = Number(sc.stopOpacity);
    if (!c || !(o > 0)) continue;
    sum = sum.map(function (v, j) { return v + c[j] * o; });
    w += o;
  }
  return w > 0 ? {c: sum.map(function (v) { return v / w; }), a: w / stops.length} : null;
}
function rgbText(c) { return 'rgb(' + c.map(Math.round).join(', ') + ')'; }
// The ink of a label drawn in the colour `c` of its line or band over `back`
// (what it stands on, by default the picture's backdrop): `c` itself when the
// user chose it (`own`) or when it reads there at 4.5 : 1, else `c` darkened
// (on a light ground) or lightened (on a dark one) until it does, keeping
// its hue. A ground that is a blend (channels between whole numbers) may be
// painted a unit off in each channel: the ink reads on those neighbours too.
// `back` may list several grounds (groundsUnder): the ink reads on each.
function labelInk(c, own, back) {
  var f = rgbOf(c);
  if (own || !f) return c;
  var grounds = back && typeof back[0] === 'object' ? back : [back || backdrop()], b = grounds[0], near = [];
  grounds.forEach(function (g) {
    near.push(g);
    if (g.some(function (v) { return Math.abs(v - Math.round(v)) > 1e-6; })) {
      near.push(g.map(function (v) { return Math.max(0, v - 1); }), g.map(function (v) { return Math.min(255, v + 1); }));
    }
  });
  // Judged as written: in whole channels.
  function reads(m) { m = m.map(Math.round); return near.every(function (g) { return contrast(m, g) >= 4.5; }); }
  if (reads(f)) return c;
  var to = isDark(b) ? 255 : 0, m = f;
  for (var t = 0.05; t <= 1.0001; t += 0.05) {
    m = f.map(function (v) { return v + (to - v) * t; });
    if (reads(m)) break;
  }
  return rgbText(m);
}
// The ink of a text written on a fill: the fill's own hue, lightened on a
// dark fill and darkened on a light one until it reads there at 4.5 : 1;
// white on a fill that is no colour.
function fillInk(fill) {
  var f = rgbOf(fill);
  return f ? labelInk(rgbText(f), false, f) : '#ffffff';
}
// A reference line's label (at the plot's right end, over its line at
// height y) keeps clear of the labels of the reference lines drawn before it
// (marked `data-tw-ref`): under its line where one stands over it, else left
// of them all, over its line.
function standApart(t, y) {
  t.setAttribute('data-tw-ref', '');
  if (!t.getBBox) return;
  var others = Array.prototype.filter.call(S.querySelectorAll('text[data-tw-ref]'), function (o) { return o !== t; });
  function hits() {
    var b = t.getBBox();
    return others.some(function (o) {
      var c = o.getBBox();
      return b.x < c.x + c.width && c.x < b.x + b.width && b.y < c.y + c.height && c.y < b.y + b.height;
    });
  }
  if (!others.length || !hits()) return;
  t.setAttribute('y', y + 14);
  if (!hits()) return;
  var left = Math.min.apply(null, others.map(function (o) { return o.getBBox().x; }));
  t.setAttribute('x', left - 8);
  t.setAttribute('y', y - 5);
}
// A label laid at a place a bar may reach (a reference line's name at the
// plot's right end, where the last bar may stand taller than the line) gets
// a chip of the picture's backdrop under it where it overlaps a bar, read
// from the bars' own places (they may still be growing in), so that it
// reads as on the page; true when it got one.
function chipOnMark(t) {
  if (!t.getBBox) return false;
  var b = t.getBBox(), over = Array.prototype.some.call(S.querySelectorAll(BAR_SEL), function (e) {
    var x = num(e.getAttribute('x')), y = num(e.getAttribute('y'));
    return x < b.x + b.width && x + num(e.getAttribute('width')) > b.x &&
      y < b.y + b.height && y + num(e.getAttribute('height')) > b.y;
  });
  if (!over) return false;
  chipUnder(t);
  return true;
}
function chipUnder(t) {
  var b = t.getBBox();
  t.parentNode.insertBefore(el('rect', {x: b.x - 3, y: b.y - 1, width: b.width + 6, height: b.height + 2, rx: 3,
    fill: rgbText(backdrop())}, t.getAttribute('data-tw-add')), t);
}
// The ink of a reference line's label `t` in the line's colour `c`: on a
// chip of the backdrop where it overlaps a bar, else a shade that reads on
// every ground under it; where no shade does (a label across a dark cell's
// edge onto the card), on a chip of the backdrop too.
function refInk(t, c) {
  if (chipOnMark(t)) return labelInk(c, false, backdrop());
  var g = groundsUnder(t), ink = labelInk(c, false, g), m = rgbOf(ink);
  if (!m || !t.getBBox || g.every(function (x) { return contrast(m.map(Math.round), x) >= 4.5; })) return ink;
  chipUnder(t);
  return labelInk(c, false, backdrop());
}
var S = document.querySelector('svg') || canvasLayer();
if (!S) return null;
return /*tw-overlay-names*/{S, NS, BAR_SEL, MARK_SEL, NUM_RE, num, plotRect, plotTop, markVal, marks, values, dataLines,
  lineValues, dataValues, attrNum, pointAt, linePoints, linePoint, dataPoints, seriesAlong, byIdx, barMax,
  tickRange, barScale, refScale, extent, quantile, ascending, centreX, markTop, el, canvasLayer, fitSums,
  scatterPlace, valueText, scattered, append, barAxis, barEnd, viewOf, stackSpot, barItems, shiftBy, stackedBars,
  holdValues, standApart, appendAt, barValueY, valueAt, whiskerReach, whiskerInside, inBar, moveAtEnd, barsBefore, barsMoved,
  barsLie, roomBeyond, textWidth,
  beneath, across, pointsText, rgbOf, luminance, contrast, isDark, backdrop, groundAt, groundsUnder, labelInk, fillInk, chipOnMark, refInk};
};
})();
