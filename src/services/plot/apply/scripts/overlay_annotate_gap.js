// A bracket between the points of data indices C.i1 and C.i2 with their
// absolute and percentage difference (the percentage 0 from a first value of
// 0); nothing when either point is missing.
var a = pointAt(C.i1), b = pointAt(C.i2);
if (!a || !b) return;
var delta = b.v - a.v, pct = a.v !== 0 ? delta / Math.abs(a.v) * 100 : 0;
var words = (delta >= 0 ? '+' : '') + delta.toFixed(2) + ' (' + (pct >= 0 ? '+' : '') + pct.toFixed(1) + '%)';
// The bracket stands clear of what is drawn in its columns: its legs stop
// above the texts and badges on their own points, its bar and its words
// above everything between the two (the marks, their labels and badges), so
// that no line of it runs through a text. A title in its way goes up, and
// where the bracket stands above the picture's top the picture opens a band
// there.
var KIT = window.__twKit__, boxes = KIT && KIT.twBoxes ? KIT.twBoxes(S) : null, PAD = 4;
var lo = Math.min(a.x, b.x), hi = Math.max(a.x, b.x), mid = (a.x + b.x) / 2, half = words.length * 3.6;
// What stands there, by its box: the texts, the marks and what the overlays
// drew on them (a badge), not what reaches over much of the plot (a band,
// a frame) nor a line, whose box is not where it paints.
var box = KIT && KIT.twPlotBox ? KIT.twPlotBox(S) : null, drawn = [];
var plotW = box ? box.w : Infinity, plotH = box ? box.h : Infinity;
if (boxes) {
  S.querySelectorAll('text,rect,circle,ellipse,image,use').forEach(function (e) {
    if (/(^|\s)tw-(ttl|subtitle|bg)(\s|$)/.test(e.getAttribute('class') || '')) return;
    if (e.closest('defs,clipPath,mask,pattern,marker,symbol,[data-legend],.tw-leg-grp')) return;
    var q = boxes.userBox(e), text = e.localName === 'text';
    if (!q || !(q[3] > q[1])) return;
    if (!text && (q[2] - q[0] >= plotW / 2 || (e.closest('[data-tw-add="plot"]') && q[3] - q[1] >= plotH / 2))) return;
    drawn.push({q: q, mark: e.hasAttribute('data-idx')});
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
var footA = foot(a), footB = foot(b), low = Math.max(a.y, b.y);
var barY = Math.min(footA, footB, topOver(lo, hi, low, true)) - 2 * PAD;
barY = Math.min(barY, topOver(Math.min(lo, mid - half), Math.max(hi, mid + half), low, true) - 15 - PAD);
var view = KIT && KIT.twView ? KIT.twView(S) : null, wordsTop = barY - 17;
var bottom = Math.max(footA, footB, barY), x0 = Math.min(lo, mid - half), x1 = Math.max(hi, mid + half);
// The title stays above the bracket: a header in its way goes up first.
var header = view && KIT.twHeader ? KIT.twHeader(S) : null, lift = 0;
(header || []).forEach(function (h) {
  var q = boxes && boxes.userBox(h);
  if (q && q[2] > x0 - PAD && q[0] < x1 + PAD && q[1] < bottom && q[3] + PAD > wordsTop) lift = Math.max(lift, q[3] + PAD - wordsTop);
});
if (lift > 0 && lift <= view[3] / 2 && KIT.twLiftHeader && !/^(absolute|fixed)$/.test(getComputedStyle(S).position)) {
  KIT.twLiftHeader(S, view, header, Math.ceil(lift), KIT.twHeaderSurvey(S, view, header));
  view = KIT.twView(S);
}
if (view && wordsTop < view[1] + 2 && KIT.twOpenBand) {
  // The picture's backgrounds reach over the band.
  var grounds = [];
  S.querySelectorAll('rect').forEach(function (r) {
    var q = boxes.userBox(r), ground = q && KIT.twGround(r, q, boxes.shift(r), view);
    if (ground) grounds.push(ground);
  });
  KIT.twOpenBand(S, view, Math.ceil(view[1] + 2 - wordsTop), grounds);
}
var g = el('g', {}, 'bar');
function side(x1, y1, x2, y2) {
  g.appendChild(el('line', {x1: x1, y1: y1, x2: x2, y2: y2, stroke: C.c, 'stroke-width': '1.3'}, 'bar'));
}
if (footA > barY) side(a.x, barY, a.x, footA);
if (footB > barY) side(b.x, barY, b.x, footB);
side(a.x, barY, b.x, barY);
g.appendChild(el('text', {x: mid, y: barY - 6, 'text-anchor': 'middle', 'font-size': '11',
  'font-weight': '800', fill: labelInk(C.c, false, groundAt(mid, barY - 10))}, 'bar')).textContent = words;
append(g);
