// The page's style rule colours the drawn mark of index C.i; a line point
// whose marker is thinned out gets a marker of its own at its place, coloured
// the same way.
if (S.querySelector('[data-idx="' + C.i + '"]:not([data-pts])')) return;
var p = linePoint(C.i);
if (!p) return;
append(el('circle', {cx: p.x, cy: p.y, r: '4', fill: C.c, stroke: C.c, 'stroke-width': '1.5',
  style: 'filter:drop-shadow(0 0 6px ' + C.c + ')'}, 'bar'));
