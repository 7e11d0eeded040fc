// Each bar's value, fixed to C.d decimals, at the bar's end past what is
// stacked there (stackSpot); a stack's parts carry theirs in their middles,
// or beside a part too thin for it, where no other label stands (a lying
// part or a cell too small for it carries none). A bar whose
// value is not a number is skipped and claims nothing; a page that writes
// its values already (its builder's value labels) gets none again.
if (S.querySelector('.tw-val')) return;
// A heatmap's cells carry theirs as a stack's parts do, in their middles.
var cells = S.getAttribute('data-tw-layout') === 'cells', lying = barsLie();
// The bars through bands of the picture along x (or y), built once for
// each, so that finding those at a place costs few comparisons however many
// bars there are: those whose bands meet `from` to `to` along it, in the
// order they are drawn.
var bandsBy = {}, BANDS = 64;
function barsNear(ax, from, to) {
  var B = bandsBy[ax], len = ax === 'x' ? 'width' : 'height', k, c;
  if (!B) {
    var all = S.querySelectorAll(BAR_SEL), lo = Infinity, hi = -Infinity;
    for (k = 0; k < all.length; k++) {
      lo = Math.min(lo, attrNum(all[k], ax));
      hi = Math.max(hi, attrNum(all[k], ax) + attrNum(all[k], len));
    }
    B = bandsBy[ax] = {lo: lo, w: Math.max((hi - lo) / BANDS, 1e-9), of: []};
    for (k = 0; k < all.length; k++) {
      var p0 = attrNum(all[k], ax) - lo, p1 = p0 + attrNum(all[k], len);
      for (c = Math.max(0, Math.floor(p0 / B.w)); c <= Math.min(BANDS - 1, Math.floor(p1 / B.w)); c++) (B.of[c] = B.of[c] || []).push(all[k]);
    }
  }
  var out = [];
  for (c = Math.max(0, Math.floor((from - B.lo) / B.w)); c <= Math.min(BANDS - 1, Math.floor((to - B.lo) / B.w)); c++) out = out.concat(B.of[c] || []);
  return out;
}
// On tiles that stand against each other (an icicle's), what lies beyond a
// tile's end is another tile: a label there is inked on the tiles it stands
// on, along its whole text, read from their places as drawn (they may still
// be growing in).
var tiles = S.getAttribute('data-tw-layout') === 'plot';
function tileFill(px, py) {
  var hit = null;
  barsNear('x', px, px).forEach(function (r) {
    var x = attrNum(r, 'x'), y = attrNum(r, 'y');
    if (px >= x && px <= x + attrNum(r, 'width') && py >= y && py <= y + attrNum(r, 'height')) hit = r;
  });
  return hit ? rgbOf(hit.getAttribute('fill')) : null;
}
function tileInk(at) {
  var ends = reach(at), y = at.s.base - 4;
  return labelInk(C.c, false, [ends[0] + 1, (ends[0] + ends[1]) / 2, ends[1] - 1].map(function (x) {
    return tileFill(x, y) || backdrop();
  }));
}
var bars = Array.prototype.slice.call(S.querySelectorAll(BAR_SEL)), stack = cells || stackedBars(bars), beside = [];
// A label's drawn width: as measured where its place needed it, else the
// sum of its characters' widths, each measured once on the page (a value's
// few characters stand apart), so that thousands of labels cost a few
// measures. Its reach along x from its anchor.
var charW = {};
function width(at) {
  if (at.w === undefined) {
    at.w = 0;
    for (var i = 0; i < at.text.length; i++) {
      var c = at.text[i];
      at.w += charW[c] === undefined ? (charW[c] = textWidth(c + c + c + c + c + c + c + c, '11', '700') / 8) : charW[c];
    }
  }
  return at.w;
}
function reach(at) {
  var w = width(at), x = at.s.x;
  return at.s.anchor === 'middle' ? [x - w / 2, x + w / 2] : at.s.anchor === 'end' ? [x - w, x] : [x, x + w];
}
function runsInto(a, b) {
  if (Math.abs(a.s.base - b.s.base) >= 12) return false;
  var p = reach(a), q = reach(b);
  return p[0] < q[1] && q[0] < p[1];
}
// The name a builder wrote on bar b (x, y, w, h): a text drawn just after
// it whose anchor stands inside it.
function ownName(b, x, y, w, h) {
  for (var n = b.nextElementSibling, k = 0; n && k < 2; n = n.nextElementSibling, k++) {
    if (n.localName !== 'text' || n.hasAttribute('data-tw-on') || !n.textContent.trim()) continue;
    var tx = attrNum(n, 'x'), ty = attrNum(n, 'y');
    if (tx > x && tx < x + w && ty > y && ty < y + h) return n;
  }
  return null;
}
// What a label beyond a bar's end (or inside a bar narrower than it) would
// stand on besides its own bar: the other bars, found through bands of the
// picture across the bars' rows (along their columns, standing), and the
// value axis's tick names (a few, measured once). Such a
// label is left to its bar's tooltip: on a neighbour's fill it names the
// wrong bar and reads on neither.
var ticks = null;
function overOthers(b, x0, x1, y0, y1) {
  var seen = (lying ? barsNear('y', y0, y1) : barsNear('x', x0, x1)).some(function (r) {
    if (r === b || r.parentNode !== b.parentNode) return false;
    var x = attrNum(r, 'x'), y = attrNum(r, 'y');
    return x < x1 && x0 < x + attrNum(r, 'width') && y < y1 && y0 < y + attrNum(r, 'height');
  });
  if (seen) return true;
  if (!ticks) ticks = Array.prototype.filter.call(S.querySelectorAll(lying ? '.tw-xt' : '.tw-yt'), function (t) {
    return t.parentNode === b.parentNode && t.getBBox;
  }).map(function (t) { return t.getBBox(); });
  return ticks.some(function (r) { return r.x < x1 && x0 < r.x + r.width && r.y < y1 && y0 < r.y + r.height; });
}
// The box of a text its builder wrote beside bar b (drawn just after it: a
// task's share past its end or just inside it), else null.
function ownBeside(b) {
  for (var n = b.nextElementSibling, k = 0; n && k < 3; n = n.nextElementSibling, k++) {
    if (n.localName === 'rect' && !n.hasAttribute('data-idx')) continue;
    if (n.localName !== 'text' || n.hasAttribute('data-tw-on') || !n.textContent.trim()) return null;
    return n.getBBox();
  }
  return null;
}
// Past a lying bar's end the builder's text holds the first slot: the label
// stands beyond it (the room claimed, as the overlays claim theirs).
function claimOwn(b, r) {
  var e = barEnd(b), top = window.__twStackTop, id = b.getAttribute('data-idx');
  if (!lying || !r || !top || !e.up || r.x < e.at - 0.5) return;
  var need = r.x + r.width - e.at + 3;
  if (!(top[id] >= need)) top[id] = need;
}
var kept = [], NEAR = 32;
function label(b, at, attrs) {
  var a = {x: at.x, y: at.y, 'text-anchor': 'middle', 'font-size': '11', 'font-weight': '700', fill: C.c,
    'data-tw-on': b.getAttribute('data-idx')};
  for (var k in attrs) a[k] = attrs[k];
  return appendAt(b, el('text', a, 'bar'));
}
for (var i = 0; i < bars.length; i++) {
  var b = bars[i], v = markVal(b);
  if (v !== v) continue;
  if (stack) {
    var x = attrNum(b, 'x'), w = attrNum(b, 'width'), y = attrNum(b, 'y'), h = attrNum(b, 'height');
    // A tile that writes its name inside (a treemap's) takes its value
    // under the name, or leaves it to its tooltip where it cannot hold both.
    var nm = ownName(b, x, y, w, h);
    if (nm) {
      var nb = nm.getBBox(), base = nb.y + nb.height + 10;
      if (base + 3 <= y + h && textWidth(v.toFixed(C.d), '11', '700') + 6 <= w) {
        label(b, {x: x + w / 2, y: base}, {fill: fillInk(b.getAttribute('fill'))}).textContent = v.toFixed(C.d);
      }
      continue;
    }
    if (h >= 14 && (!lying && !cells || w >= textWidth(v.toFixed(C.d), '11', '700') + 6)) {
      label(b, {x: x + w / 2, y: y + h / 2 + 4}, {fill: fillInk(b.getAttribute('fill'))}).textContent = v.toFixed(C.d);
      continue;
    }
    // A lying part too short for its value leaves it to its tooltip: beside
    // it stand its neighbours in the row (a cell's, all round it).
    if (!v || lying || cells) continue;
    // Beside the part, clear of the labels beside its neighbours.
    var at = {x: x + w + 3, y: y + h / 2 + 4};
    if (beside.some(function (p) { return Math.abs(p.x - at.x) < 1 && Math.abs(p.y - at.y) < 12; })) continue;
    beside.push(at);
    var by = label(b, at, {'text-anchor': 'start', 'font-size': '10'});
    by.textContent = v.toFixed(C.d);
    if (tiles) by.setAttribute('fill', tileInk({text: by.textContent, s: {x: at.x, base: at.y, anchor: 'start'}}));
    continue;
  }
  var own = ownBeside(b);
  claimOwn(b, own);
  var text = v.toFixed(C.d), me = {text: text}, s = me.s = stackSpot(b, 16, function () { return me.w = textWidth(text, '11', '700'); });
  // A label that would run into one written before it (bars narrower than
  // their values, rows lower than a line) is left to its bar's tooltip: of
  // labels written bar by bar, those it may meet are among the last few.
  if (kept.slice(-NEAR).some(function (k) { return runsInto(k, me); })) continue;
  // A lying bar with room for its label neither beyond its end nor inside
  // it (a bar ending by the row names) leaves it to its tooltip.
  if (lying && !s.inside && roomBeyond(barEnd(b), b) < me.w + 6) continue;
  var ends = reach(me);
  // Nor does one on another bar, a tick or its builder's own text.
  var y0 = s.base - 9, y1 = s.base + 2;
  if (!tiles && (overOthers(b, ends[0], ends[1], y0, y1) ||
      own && own.x < ends[1] && ends[0] < own.x + own.width && own.y < y1 && y0 < own.y + own.height)) continue;
  kept.push(me);
  var attrs = s.inside ? {fill: fillInk(b.getAttribute('fill'))} : {};
  attrs['text-anchor'] = s.anchor;
  var t = label(b, {x: s.x, y: s.base}, attrs);
  t.textContent = text;
  if (tiles && !s.inside) t.setAttribute('fill', tileInk(me));
}
