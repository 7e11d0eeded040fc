// Pearson's r of the points' x and y values, in a badge in the plot's top
// right corner: a canvas scatter's from the sums its builder wrote of its
// points' exact values (a point not a number on either axis left out), else
// the marks' (a value not a number counting 0).
var F = fitSums(), n = 0, sxy = 0, sxx = 0, syy = 0;
if (F) {
  n = F.n; sxy = F.sxy; sxx = F.sxx; syy = F.syy;
} else {
  var pts = S.querySelectorAll('circle[data-idx][data-x][data-y]'), xs = [], ys = [], mx = 0, my = 0;
  n = pts.length;
  for (var i = 0; i < n; i++) {
    var x = num(pts[i].getAttribute('data-x')), y = num(pts[i].getAttribute('data-y'));
    xs.push(x === x ? x : 0); ys.push(y === y ? y : 0);
    mx += xs[i]; my += ys[i];
  }
  mx /= n; my /= n;
  for (var j = 0; j < n; j++) {
    var dx = xs[j] - mx, dy = ys[j] - my;
    sxy += dx * dy; sxx += dx * dx; syy += dy * dy;
  }
}
if (n < 2) return;
var den = Math.sqrt(sxx * syy), r = den > 0 ? sxy / den : 0;
var R = plotRect(), bw = 86, bx = R.l + R.w - bw - 6, by = R.t + 6, g = el('g', {}, 'plot');
g.appendChild(el('rect', {x: bx, y: by, width: bw, height: '30', rx: '7', fill: C.c, opacity: '0.12', stroke: C.c,
  'stroke-width': '1.2'}, 'plot'));
append(g);
g.appendChild(el('text', {x: bx + 43, y: by + 19, 'text-anchor': 'middle', 'font-size': '13', 'font-weight': '800',
  fill: labelInk(C.c, false, groundAt(bx + 43, by + 15))}, 'plot')).textContent = 'r = ' + r.toFixed(2);
