// A box-and-whisker glyph of the page's data values (of its bars on a page
// without lines; a value that is not a number counting 0) right of the plot,
// widening the picture when it falls outside.
var R = plotRect(), vs = ascending(dataValues(S.querySelectorAll(BAR_SEL), true));
if (!vs.length) return;
var maxV = vs[vs.length - 1];
if (maxV <= 0) return;
function yOf(v) { return R.t + R.h - (v / maxV) * R.h; }
var lo = vs[0], q1 = quantile(vs, 0.25), med = quantile(vs, 0.5), q3 = quantile(vs, 0.75);
var bx = R.l + R.w + 24, g = el('g', {}, 'plot');
function stroke(x1, y1, x2, y2, w) {
  g.appendChild(el('line', {x1: x1, y1: y1, x2: x2, y2: y2, stroke: C.c, 'stroke-width': w}, 'plot'));
}
stroke(bx, yOf(lo), bx, yOf(q1), '1.5');
stroke(bx, yOf(q3), bx, yOf(maxV), '1.5');
g.appendChild(el('rect', {x: bx - 9, y: yOf(q3), width: '18', height: Math.max(1, yOf(q1) - yOf(q3)), fill: C.c,
  opacity: '0.18', stroke: C.c, 'stroke-width': '1.5'}, 'plot'));
stroke(bx - 9, yOf(med), bx + 9, yOf(med), '2');
stroke(bx - 6, yOf(lo), bx + 6, yOf(lo), '1.5');
stroke(bx - 6, yOf(maxV), bx + 6, yOf(maxV), '1.5');
append(g);
// The picture widens to the right only: a band opened above the drawing (a
// subtitle's, the title's) keeps the view's top.
var vb = (S.getAttribute('viewBox') || '').trim().split(/[\s,]+/).map(Number);
if (vb.length === 4 && vb.every(function (n) { return n === n; }) && bx + 30 > vb[0] + vb[2]) {
  S.setAttribute('viewBox', vb[0] + ' ' + vb[1] + ' ' + (bx + 34 - vb[0]) + ' ' + vb[3]);
  S.setAttribute('width', bx + 34 - vb[0]);
}
