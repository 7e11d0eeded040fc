// A bracket between the points of data indices C.i1 and C.i2 with their
// absolute and percentage difference (the percentage 0 from a first value of
// 0); nothing when either point is missing.
import {twPlotBox, twInUndrawn} from "../../html/scripts/kit/box.js";
import {twBoxes, twView, twOpenBand, twGround} from "./kit/picture.js";
import {twHeader, twLiftHeader, twHeaderSurvey} from "./kit/header.js";
var a = pointAt(C.i1), b = pointAt(C.i2);
if (!a || !b) return;
var delta = b.v - a.v, pct = a.v !== 0 ? delta / Math.abs(a.v) * 100 : 0;
var words = (delta >= 0 ? '+' : '') + delta.toFixed(2) + ' (' + (pct >= 0 ? '+' : '') + pct.toFixed(1) + '%)';
// The bracket stands clear of what is drawn in its columns: a leg on a bar
// stops above the texts and badges on the bar, a leg on a point reaches the
// point, going down beside the letters of a text standing over it and across
// to the point below them; its bar and its words stand above everything
// between the two (the marks, their labels and badges), so that no line of it
// runs through a text. A title in its way goes up, and where the bracket
// stands above the picture's top the picture opens a band there.
var boxes = twBoxes ? twBoxes(S) : null, PAD = 4;
var lo = Math.min(a.x, b.x), hi = Math.max(a.x, b.x), mid = (a.x + b.x) / 2, half = words.length * 3.6;
// What stands there, by its box: the texts, the marks and what the overlays
// drew on them (a badge), not what reaches over much of the plot (a band,
// a frame) nor a line, whose box is not where it paints.
var box = twPlotBox(S), drawn = [];
var plotW = box ? box.w : Infinity, plotH = box ? box.h : Infinity;
if (boxes) {
  S.querySelectorAll('text,rect,circle,ellipse,image,use').forEach(function (e) {
    if (/(^|\s)tw-(ttl|subtitle|bg)(\s|$)/.test(e.getAttribute('class') || '')) return;
    if (twInUndrawn(e) || e.closest('[data-legend],.tw-leg-grp')) return;
    var q = boxes.userBox(e), text = e.localName === 'text';
    if (!q || !(q[3] > q[1])) return;
    if (!text && (q[2] - q[0] >= plotW / 2 || (e.closest('[data-tw-add="plot"]') && q[3] - q[1] >= plotH / 2))) return;
    drawn.push({q: q, mark: e.hasAttribute('data-idx'), text: text});
  });
}
// The top of what stands in the columns x0..x1 and reaches below y, else y;
// `marks`: the marks count too (a leg ends on its own point).
function topOver(x0, x1, y, marks) {
  var top = y;
  drawn.forEach(function (d) {
    var q = d.q;
    if ((marks || !d.mark) && q[2] > x0 && q[0] < x1 && q[1] < y) top = Math.min(top, q[1]);
  });
  return top;
}
function foot(p) {
  var t = topOver(p.x - 1, p.x + 1, p.y, false);
  return t < p.y ? t - PAD : p.y;
}
// The back a text is written on (a badge's, a callout's bubble): the
// smallest box of what else is drawn there that holds the text's, else the
// text's own.
function area(q) { return (q[2] - q[0]) * (q[3] - q[1]); }
drawn.forEach(function (d) {
  if (!d.text) return;
  var back = null;
  drawn.forEach(function (o) {
    var q = o.q;
    if (o.text || o.mark || q[0] > d.q[0] || q[1] > d.q[1] || q[2] < d.q[2] || q[3] < d.q[3]) return;
    if (!back || area(q) < area(back)) back = q;
  });
  d.back = back || d.q;
});
// The texts reaching over columns x0..x1 from above y, by their letters or
// (`backs`) by the backs they are written on: their joint box, or null where
// none does.
function textsOver(x0, x1, y, backs) {
  var u = null;
  drawn.forEach(function (d) {
    var q = backs ? d.back : d.q;
    if (!d.text || !(q[2] > x0 && q[0] < x1 && q[1] < y)) return;
    u = u ? [Math.min(u[0], q[0]), Math.min(u[1], q[1]), Math.max(u[2], q[2]), Math.max(u[3], q[3])] : q.slice();
  });
  return u;
}
// A way down beside the texts over point p, {x, turn, foot}: down column x
// beside them to `turn`, below them, and across to the point; null where
// the point lies among them.
function around(p, backs) {
  var u = textsOver(p.x - 1, p.x + 1, p.y, backs), x = p.x;
  if (!u) return {x: p.x, turn: null, foot: p.y};
  // The side nearer the point; what else stands in the leg's new column
  // widens the way round.
  for (var k = 0; k < 8; k++) {
    x = p.x - u[0] < u[2] - p.x ? u[0] - PAD : u[2] + PAD;
    var more = textsOver(x - 1, x + 1, u[3] + PAD, backs);
    if (!more || (more[0] >= u[0] && more[2] <= u[2] && more[3] <= u[3])) break;
    u = [Math.min(u[0], more[0]), Math.min(u[1], more[1]), Math.max(u[2], more[2]), Math.max(u[3], more[3])];
  }
  var turn = u[3] + PAD / 2;
  return turn > p.y ? null : {x: x, turn: turn, foot: p.y};
}
// A leg's way down, {x, turn, foot}: straight down column x to its foot, or
// round the texts over its point. A leg on a point goes beside the backs of
// the texts over it, else, where the point lies on a back (a badge drawn
// over it), beside their letters; on a bar, and on a point the letters
// cover, it stops above what stands on it.
function leg(p) {
  var bar = p.e && p.e.localName === 'rect', way = bar ? null : around(p, true) || around(p, false);
  return way || {x: p.x, turn: null, foot: bar ? foot(p) : textsOver(p.x - 1, p.x + 1, p.y, false)[1] - PAD};
}
var legA = leg(a), legB = leg(b), footA = legA.turn === null ? legA.foot : legA.turn;
var footB = legB.turn === null ? legB.foot : legB.turn, low = Math.max(a.y, b.y);
// A leg gone round letters widens what the bar spans.
lo = Math.min(lo, legA.x, legB.x);
hi = Math.max(hi, legA.x, legB.x);
var barY = Math.min(footA, footB, topOver(lo, hi, low, true)) - 2 * PAD;
barY = Math.min(barY, topOver(Math.min(lo, mid - half), Math.max(hi, mid + half), low, true) - 15 - PAD);
var view = twView ? twView(S) : null, wordsTop = barY - 17;
var bottom = Math.max(footA, footB, barY), x0 = Math.min(lo, mid - half), x1 = Math.max(hi, mid + half);
// The title stays above the bracket: a header in its way goes up first.
var header = view && twHeader ? twHeader(S) : null, lift = 0;
(header || []).forEach(function (h) {
  var q = boxes && boxes.userBox(h);
  if (q && q[2] > x0 - PAD && q[0] < x1 + PAD && q[1] < bottom && q[3] + PAD > wordsTop) lift = Math.max(lift, q[3] + PAD - wordsTop);
});
if (lift > 0 && lift <= view[3] / 2 && twLiftHeader && !/^(absolute|fixed)$/.test(getComputedStyle(S).position)) {
  twLiftHeader(S, view, header, Math.ceil(lift), twHeaderSurvey(S, view, header));
  view = twView(S);
}
if (view && wordsTop < view[1] + 2 && twOpenBand) {
  // The picture's backgrounds reach over the band.
  var grounds = [];
  S.querySelectorAll('rect').forEach(function (r) {
    var q = boxes.userBox(r), ground = q && twGround(r, q, boxes.shift(r), view);
    if (ground) grounds.push(ground);
  });
  twOpenBand(S, view, Math.ceil(view[1] + 2 - wordsTop), grounds);
}
var g = el('g', {}, 'bar');
function side(x1, y1, x2, y2) {
  g.appendChild(el('line', {x1: x1, y1: y1, x2: x2, y2: y2, stroke: C.c, 'stroke-width': '1.3'}, 'bar'));
}
function down(p, l) {
  var end = l.turn === null ? l.foot : l.turn;
  if (end > barY) side(l.x, barY, l.x, end);
  if (l.turn !== null) side(l.x, l.turn, p.x, p.y);
}
down(a, legA);
down(b, legB);
side(legA.x, barY, legB.x, barY);
g.appendChild(el('text', {x: mid, y: barY - 6, 'text-anchor': 'middle', 'font-size': '11',
  'font-weight': '800', fill: labelInk(C.c, false, groundAt(mid, barY - 10))}, 'bar')).textContent = words;
append(g);
