// The total change from the first bar to the last, in data-idx order (a value
// that is not a number counting 0), in a badge in the plot's top right corner.
var bars = byIdx(Array.prototype.slice.call(S.querySelectorAll(BAR_SEL)));
if (bars.length < 2) return;
var ends = values([bars[0], bars[bars.length - 1]], true), a = ends[0], b = ends[1];
if (a === 0) return;
var pct = (b - a) / Math.abs(a) * 100;
var R = plotRect(), bw = 110, bx = R.l + R.w - bw - 6, by = R.t + 6, g = el('g', {});
g.appendChild(el('rect', {x: bx, y: by, width: bw, height: '30', rx: '7', fill: C.c, opacity: '0.12', stroke: C.c,
  'stroke-width': '1.2'}));
g.appendChild(el('text', {x: bx + 55, y: by + 19, 'text-anchor': 'middle', 'font-size': '13', 'font-weight': '800',
  fill: C.c})).textContent = (pct >= 0 ? '+' : '') + pct.toFixed(1) + '% total';
append(g);
