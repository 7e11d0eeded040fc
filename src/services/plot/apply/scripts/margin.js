// The plot box shrinks by the margin on every side and the drawing in it
// moves along, each point mapped from the old box into the new one:
// rectangles, circles and lines by their coordinates, polylines and polygons
// by their points, any other mark (a group of shapes, a drawn path, a shape
// with a transform of its own) by a transform of the same scale and offset.
// The marks are the elements with `data-idx` and the unmarked shapes drawn
// inside the plot (vertex dots, bands, area fills, error bars); axis and grid
// lines map with the box. A tick label, a value label, a text mark or an
// unclassed text beyond one side of the plot keeps its distance from that
// side and follows the plot along it, and inside the plot maps like the
// marks; an unclassed text above the plot is a title and stays, as do the
// other texts, the legend and the background.
// Runs inside a function after the category-label, plot-box and plain-bar
// helpers; the margin is in `window.__tw_margin_px__`.
var m = Number(window.__tw_margin_px__) || 0;
if (m <= 0) return;
var svg = document.querySelector('svg');
if (!svg) return;
var box = twPlotBox(svg);
if (!box || 2 * m >= box.w || 2 * m >= box.h) return;
var pL = box.l, pT = box.t, pW = box.w, pH = box.h;
var nL = pL + m, nT = pT + m, nW = pW - 2 * m, nH = pH - 2 * m, sx = nW / pW, sy = nH / pH;
// Bars that are not plain bars (cells, tiles, stacked, diverging or pyramid
// bars) keep their shapes: the plot shrinks by one scale, the smaller one,
// and stands in the middle of the room left.
if (!twPlainBars(svg) && svg.querySelector('rect[data-idx][data-v]')) {
    sx = sy = Math.min(sx, sy);
    nL = pL + (pW - pW * sx) / 2;
    nT = pT + (pH - pH * sy) / 2;
    nW = pW * sx;
    nH = pH * sy;
}
var MATRIX = 'matrix(' + [sx, 0, 0, sy, nL - pL * sx, nT - pT * sy].join(' ') + ')';
function X(x) { return nL + (x - pL) * sx; }
function Y(y) { return nT + (y - pT) * sy; }
// The coordinates and sizes each shape is placed by: [x, y] pairs, then the
// [width, height] pair.
var PLACED = {
    rect: [[['x', 'y']], ['width', 'height']], image: [[['x', 'y']], ['width', 'height']],
    foreignObject: [[['x', 'y']], ['width', 'height']], circle: [[['cx', 'cy']]], ellipse: [[['cx', 'cy']]],
    line: [[['x1', 'y1'], ['x2', 'y2']]]
};
var SKIP = /^(defs|clipPath|mask|pattern|marker|symbol|linearGradient|radialGradient|filter|style|script|title|desc|metadata)$/;
// An attribute as a plain number (absent: 0, as SVG reads it); null for any
// other form, as a size in per cent.
function coord(el, a) {
    var s = el.getAttribute(a);
    if (s === null) return 0;
    var v = s.trim() === '' ? NaN : Number(s);
    return isFinite(v) ? v : null;
}
function transform(el) {
    var t = el.getAttribute('transform');
    el.setAttribute('transform', MATRIX + (t ? ' ' + t : ''));
}
function place(el) {
    var tag = el.tagName;
    if (!el.hasAttribute('transform')) {
        if (tag === 'polyline' || tag === 'polygon') {
            var p = (el.getAttribute('points') || '').trim().split(/[\s,]+/).filter(Boolean).map(Number);
            if (p.length % 2 === 0 && p.every(isFinite)) {
                var out = [];
                for (var i = 0; i < p.length; i += 2) out.push(X(p[i]) + ',' + Y(p[i + 1]));
                el.setAttribute('points', out.join(' '));
                return;
            }
        } else if (PLACED[tag]) {
            var at = PLACED[tag][0], size = PLACED[tag][1], vals = {};
            var names = at.reduce(function (a, xy) { return a.concat(xy); }, size || []);
            if (names.every(function (a) { return (vals[a] = coord(el, a)) !== null; })) {
                at.forEach(function (xy) {
                    el.setAttribute(xy[0], X(vals[xy[0]]));
                    el.setAttribute(xy[1], Y(vals[xy[1]]));
                });
                if (size && el.hasAttribute(size[0])) el.setAttribute(size[0], Math.max(0, vals[size[0]] * sx));
                if (size && el.hasAttribute(size[1])) el.setAttribute(size[1], Math.max(0, vals[size[1]] * sy));
                return;
            }
        }
    }
    transform(el);
}
// Drawn inside the plot: its box (without the stroke) within the plot's,
// give or take a marker's radius.
var SLACK = 12;
function inside(el) {
    var b;
    try {
        b = el.getBBox();
    } catch (e) {
        return false;
    }
    return b.x >= pL - SLACK && b.y >= pT - SLACK && b.x + b.width <= pL + pW + SLACK &&
        b.y + b.height <= pT + pH + SLACK;
}
function label(el) {
    var cls = el.getAttribute('class');
    var tick = /(^|\s)tw-(xt|yt|val)(\s|$)/.test(cls || '') || el.hasAttribute('data-idx');
    if (cls && !tick) return;
    var x = coord(el, 'x'), y = coord(el, 'y');
    if (!el.hasAttribute('x') || !el.hasAttribute('y') || x === null || y === null) return;
    var side = twSide(box, x, y);
    if (side === 'left') twMoveText(el, x - pL + nL, Y(y));
    else if (side === 'right') twMoveText(el, x - pL - pW + nL + nW, Y(y));
    else if (side === 'below') twMoveText(el, X(x), y - pT - pH + nT + nH);
    else if (side === 'above') {
        if (tick) twMoveText(el, X(x), y - pT + nT);
    } else twMoveText(el, X(x), Y(y));
}
function walk(parent) {
    Array.prototype.slice.call(parent.children).forEach(function (el) {
        var tag = el.tagName, cls = el.getAttribute('class') || '';
        if (SKIP.test(tag) || el.hasAttribute('data-legend') || /(^|\s)tw-(bg|leg-grp)(\s|$)/.test(cls)) return;
        if (tag === 'text') label(el);
        else if (el.hasAttribute('data-idx') || /(^|\s)tw-(gl|ax-x|ax-y)(\s|$)/.test(cls)) place(el);
        else if (tag === 'g' || tag === 'a') walk(el);
        else if (inside(el)) place(el);
    });
}
walk(svg);
svg.setAttribute('data-tw', [nL, nT, nW, nH].join(','));
