// The total change from the first data value to the last (the bars' in
// data-idx order on a page without lines; a value that is not a number
// counting 0), in a badge in the plot's top right corner.
var vs = dataValues(byIdx(Array.prototype.slice.call(S.querySelectorAll(BAR_SEL))), true);
if (vs.length < 2) return;
var a = vs[0], b = vs[vs.length - 1];
if (a === 0) return;
var pct = (b - a) / Math.abs(a) * 100;
var R = plotRect(), bw = 110, bx = R.l + R.w - bw - 6, by = R.t + 6, g = el('g', {}, 'plot');
g.appendChild(el('rect', {x: bx, y: by, width: bw, height: '30', rx: '7', fill: C.c, opacity: '0.12', stroke: C.c,
  'stroke-width': '1.2'}, 'plot'));
append(g);
g.appendChild(el('text', {x: bx + 55, y: by + 19, 'text-anchor': 'middle', 'font-size': '13', 'font-weight': '800',
  fill: labelInk(C.c, false, groundAt(bx + 55, by + 15))}, 'plot')).textContent = (pct >= 0 ? '+' : '') + pct.toFixed(1) + '% total';
