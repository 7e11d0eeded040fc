// A frame around the heatmap cells of the configured columns (C.c), optionally
// only in the configured rows (C.r), in colour C.f: fill, column separators,
// border, corner brackets, a drag area and four resize handles; above the
// chart, a zoom panel showing a copy of the chart cropped to the frame, with
// arrow buttons moving the frame one cell at a time and a row-label toggle.
var cells = Array.prototype.slice.call(document.querySelectorAll('rect[data-c]'));
if (!cells.length) return;
var copy = S.cloneNode(true), fc = C.f, cols = new Set(C.c), rows = C.r === null ? null : new Set(C.r);
var x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9, colX = new Map(), rowY = new Map(), any = false;
cells.forEach(function (c) {
  var cl = c.getAttribute('data-c'), rl = c.getAttribute('data-r');
  if (!cols.has(cl) || (rows && !rows.has(rl))) return;
  var x = num(c.getAttribute('x')), y = num(c.getAttribute('y'));
  var w = num(c.getAttribute('width')), h = num(c.getAttribute('height'));
  any = true;
  if (x < x0) x0 = x;
  if (x + w > x1) x1 = x + w;
  if (y < y0) y0 = y;
  if (y + h > y1) y1 = y + h;
  if (!colX.has(cl) || x < colX.get(cl)) colX.set(cl, x);
  if (!rowY.has(rl) || y < rowY.get(rl)) rowY.set(rl, y);
});
if (!any) return;
var cellW = num(cells[0].getAttribute('width')), cellH = num(cells[0].getAttribute('height'));
var svgW = num(S.getAttribute('width')) || 1300, svgH = num(S.getAttribute('height')) || 300;
var fx = x0 - 4, fy = y0 - 4, fw = x1 - x0 + 8, fh = y1 - y0 + 8, showLabels = false, g = null;
var sel = [];
C.c.forEach(function (l) { if (colX.has(l) && sel.indexOf(l) < 0) sel.push(l); });
sel.sort(function (a, b) { return colX.get(a) - colX.get(b); });
var seps = sel.slice(1).map(function (l) { return colX.get(l) - 0.5; });
// The pointer in the target's user units.
function pointer(ev) {
  var p = S.createSVGPoint(), m = S.getScreenCTM();
  p.x = ev.clientX; p.y = ev.clientY;
  return m ? p.matrixTransform(m.inverse()) : p;
}
// Starts a drag on the main button: `move` gets the pointer at each move.
function dragging(node, start) {
  node.addEventListener('mousedown', function (ev) {
    if (ev.button !== 0) return;
    ev.preventDefault(); ev.stopPropagation();
    var move = start(pointer(ev));
    function mm(e) { move(pointer(e)); draw(); view(); }
    function mu() { document.removeEventListener('mousemove', mm); document.removeEventListener('mouseup', mu); }
    document.addEventListener('mousemove', mm);
    document.addEventListener('mouseup', mu);
  });
}
function draw() {
  if (g) g.remove();
  g = append(el('g', {}, 'bar-edge'));
  g.appendChild(el('rect', {x: fx, y: fy, width: fw, height: fh, fill: fc, opacity: '0.07', rx: '3'}, 'bar-edge'));
  seps.forEach(function (lx) {
    if (lx > fx && lx < fx + fw) g.appendChild(el('line', {x1: lx, y1: fy, x2: lx, y2: fy + fh, stroke: fc, 'stroke-width': '1', opacity: '0.3'}, 'bar-edge'));
  });
  g.appendChild(el('rect', {x: fx, y: fy, width: fw, height: fh, fill: 'none', stroke: fc, 'stroke-width': '2', rx: '2'}, 'bar-edge'));
  [[fx, fy, 1, 1], [fx + fw, fy, -1, 1], [fx, fy + fh, 1, -1], [fx + fw, fy + fh, -1, -1]].forEach(function (k) {
    var a = {stroke: fc, 'stroke-width': '3', 'stroke-linecap': 'round'};
    g.appendChild(el('line', Object.assign({x1: k[0], y1: k[1], x2: k[0] + 12 * k[2], y2: k[1]}, a), 'bar-edge'));
    g.appendChild(el('line', Object.assign({x1: k[0], y1: k[1], x2: k[0], y2: k[1] + 12 * k[3]}, a), 'bar-edge'));
  });
  var area = g.appendChild(el('rect', {x: fx + 8, y: fy + 8, width: Math.max(0, fw - 16), height: Math.max(0, fh - 16), fill: 'transparent'}, 'bar-edge'));
  area.style.cursor = 'move';
  dragging(area, function (p) {
    var gx = p.x - fx, gy = p.y - fy;
    return function (q) {
      fx = Math.max(0, Math.min(svgW - fw, q.x - gx));
      fy = Math.max(0, Math.min(svgH - fh, q.y - gy));
    };
  });
  ['nw', 'ne', 'sw', 'se'].forEach(function (nm) {
    var cx = nm[1] === 'w' ? fx : fx + fw, cy = nm[0] === 'n' ? fy : fy + fh;
    var hd = g.appendChild(el('rect', {x: cx - 4, y: cy - 4, width: 8, height: 8, fill: '#fff', stroke: fc, 'stroke-width': '1.5', rx: '1'}, 'bar-edge'));
    hd.setAttribute('data-handle', nm);
    hd.style.cursor = nm + '-resize';
    dragging(hd, function (s) {
      var ofx = fx, ofy = fy, ofw = fw, ofh = fh;
      return function (q) {
        var dx = q.x - s.x, dy = q.y - s.y;
        if (nm[1] === 'w') { fx = Math.min(ofx + ofw - cellW, ofx + dx); fw = ofx + ofw - fx; }
        else fw = Math.max(cellW, ofw + dx);
        if (nm[0] === 'n') { fy = Math.min(ofy + ofh - cellH, ofy + dy); fh = ofy + ofh - fy; }
        else fh = Math.max(cellH, ofh + dy);
      };
    });
  });
}
function div(style) { var d = document.createElement('div'); d.setAttribute('style', style); return d; }
var wrap = div('border:1.5px solid ' + fc + '33;border-radius:4px;overflow:hidden;');
copy.style.display = 'block';
wrap.appendChild(copy);
var labels = div('display:none;position:relative;min-width:64px;flex-shrink:0;font-size:10px;color:#334155;text-align:right;');
labels.style.height = svgH + 'px';
function view() {
  var vx = fx - 20, vy = fy - 20, vw = fw + 40, vh = fh + 40;
  if (showLabels) { vy = Math.min(vy, 0); vh = (fy + fh + 20) - vy; }
  var px = Math.round(svgH * vw / vh);
  copy.setAttribute('viewBox', vx + ' ' + vy + ' ' + vw + ' ' + vh);
  copy.setAttribute('height', svgH);
  copy.setAttribute('width', px);
  wrap.style.width = px + 'px';
  labels.textContent = '';
  if (!showLabels) { labels.style.display = 'none'; return; }
  var k = svgH / vh;
  Array.from(rowY.entries()).sort(function (a, b) { return a[1] - b[1]; }).forEach(function (r) {
    var sp = document.createElement('span');
    sp.textContent = r[0] == null ? '' : r[0];
    sp.setAttribute('style', 'position:absolute;top:' + ((r[1] - vy) * k + cellH * k / 2) +
        'px;right:4px;transform:translateY(-50%);white-space:nowrap;');
    labels.appendChild(sp);
  });
  labels.style.display = 'block';
}
var TINT = 'rgba(99,102,241,0.07)', HOVER = 'rgba(99,102,241,0.18)', ON = 'rgba(99,102,241,0.25)', lblBtn;
function button(text, big, act) {
  var b = document.createElement('button');
  b.textContent = text;
  b.setAttribute('style', 'cursor:pointer;padding:' + (big ? '6px 12px' : '4px 8px') + ';border-radius:8px;font-size:' +
      (big ? '16px' : '11px') + ';border:1px solid ' + fc + '55;background:' + TINT + ';color:' + fc + ';transition:background 0.15s;');
  b.addEventListener('mouseenter', function () { b.style.background = HOVER; });
  b.addEventListener('mouseleave', function () { b.style.background = b === lblBtn && showLabels ? ON : TINT; });
  b.addEventListener('click', function () { act(); draw(); view(); });
  return b;
}
var left = button('\u2190', true, function () { fx = Math.max(0, fx - cellW); });
var right = button('\u2192', true, function () { fx = Math.min(svgW - fw, fx + cellW); });
var up = button('\u2191', true, function () { fy = Math.max(0, fy - cellH); });
var down = button('\u2193', true, function () { fy = Math.min(svgH - fh, fy + cellH); });
lblBtn = button('Labels', false, function () { showLabels = !showLabels; lblBtn.style.background = showLabels ? ON : TINT; });
lblBtn.style.fontWeight = '700';
var row = div('display:flex;align-items:center;');
row.appendChild(labels); row.appendChild(wrap);
var ud = div('display:flex;flex-direction:column;gap:6px;justify-content:center;');
ud.appendChild(up); ud.appendChild(down);
var lr = div('display:flex;gap:6px;justify-content:center;margin-top:4px;');
lr.appendChild(lblBtn);
var mid = div('display:flex;flex-direction:column;align-items:center;');
mid.appendChild(row); mid.appendChild(lr);
var panel = div('display:flex;align-items:center;justify-content:center;gap:10px;padding-bottom:10px;border-bottom:1.5px solid ' + fc + '44;margin-bottom:6px;');
panel.appendChild(left); panel.appendChild(mid); panel.appendChild(ud); panel.appendChild(right);
draw();
view();
S.parentNode.insertBefore(panel, S);
