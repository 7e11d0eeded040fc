// The margin: the plot gives up `m` pixels on every side, inside the
// picture's own size. How the drawing follows depends on the page:
// - plain bars with nothing drawn on their edges (twPlainBars, twBarsBare)
//   and pages of lines and points (twLinesAndPoints):
//   each point is mapped from the old plot box into the new one, each axis by
//   its own factor, since these marks stand on their axes by their
//   coordinates alone; the bar-gap script then lays plain bars out again in
//   the new box;
// - any other page whose plot box lies in its picture: the whole picture
//   shrinks by one factor, the smaller of the two, about the plot's middle.
//   The viewBox does it, so nothing moves against its axis, no shape changes,
//   and every coordinate on the page (the plot box in `data-tw` too) stays as
//   it was for the scripts that run later;
// - a page without such a plot box stays as drawn.
// A later margin takes the place of an earlier one: the first margin keeps
// the page's own plot box and viewBox, and each margin works from them.
// Runs inside a function after the picture kit; the margin is in
// `window.__tw_margin_px__`.
import {twNum, twPlotBox, twUndrawn} from "../../html/scripts/kit/box.js";
import {twView, twLayout, twUndo, twPut, twReframe} from "./kit/picture.js";
import {twMoveText, twSide, twPlainBars, twBarsBare, twAtOnce} from "./kit/bars.js";
var m = Number(window.__tw_margin_px__) || 0;
// The labels of the axes and the values, which follow the plot.
var AXIS_LABEL = /(^|\s)tw-(xt|yt|xl|yl|val)(\s|$)/;
// A picture in a frame of a page of pictures (facets, a comparison, a joint
// plot's margins) may be small: there the margin leaves the plot the room
// its tick labels take, the value labels one above another and the category
// labels side by side, with a quarter more between them.
var room = (w, h) => {
    if (window.parent === window) return m;
    var need = (cls, down) => {
        var sum = 0;
        Array.from(svg.querySelectorAll('text.' + cls)).forEach((t) => {
            var b = t.getBBox();
            sum += down ? b.height : b.width;
        });
        return 1.25 * sum;
    };
    return Math.max(0, Math.min(m, (w - need('tw-xt', false)) / 2, (h - need('tw-yt', true)) / 2));
};
var svg = document.querySelector('svg');
if (!svg) return;
var box = twPlotBox(svg);
if (!box) return;
var kept = svg._twMargin;
if (!kept) {
    var plain = twPlainBars(svg);
    if ((plain && twBarsBare(svg, plain)) || twLinesAndPoints(svg, box)) kept = {axes: true, box: box};
    else if (twPictureOf(svg, box)) kept = {axes: false};
    else return;
    svg._twMargin = kept;
}
if (kept.axes) twAtOnce(svg, () => { mapAxes(kept.box); });
else shrinkPicture();

// Pages of lines and points, whose every mark the mapping keeps on its axes
// with its shape: marks are polylines, lines, circles and points (groups of
// circles a marker's size, 12 pixels across at most); the page has both axes; each text is a tick or axis label, a
// value label, a legend entry, a title or subtitle above the plot, or an
// unclassed text inside the plot (a point's label); and no group the mapping
// reaches is shifted by a transform of its own, except one that holds the
// whole drawing (as a legend above or left of it does), which shifts the plot
// box with it. Unclassed texts beside the plot belong to legends or colour
// bars drawn beside it, texts of other classes to other scripts, and neither
// would follow the plot.
// A page whose builder says what it drew is one only where it drew lines or
// points; the marks are still held to these rules as they stand (another
// method may have drawn on the page).
function twLinesAndPoints(svg, box) {
    var layout = twLayout(svg);
    if (layout && layout.kind !== 'lines' && layout.kind !== 'points') return false;
    var MARKER_R = 6;
    var marks = Array.from(svg.querySelectorAll('[data-idx]'));
    if (!marks.length || !svg.querySelector('.tw-xt,.tw-ax-x') || !svg.querySelector('.tw-yt,.tw-ax-y'))
        return false;
    var aside = '[data-legend],.tw-leg-grp';
    // A point is a marker: the mapping moves its group by both factors, which
    // would stretch a larger circle (a bubble) visibly.
    var point = (el) => {
        if (/^(polyline|line|circle)$/.test(el.tagName)) return !el.hasAttribute('transform');
        var parts = Array.from(el.children);
        return el.tagName === 'g' && !el.hasAttribute('transform') && parts.length > 0 && parts.every((c) => {
            return c.tagName === 'circle' && !c.hasAttribute('transform') && twNum(c, 'r') <= MARKER_R;
        });
    };
    var whole = (g) => {
        return g.parentNode === svg && marks.every((el) => { return g.contains(el); });
    };
    var shifted = Array.from(svg.querySelectorAll('g[transform],a[transform]')).some((g) => {
        return !g.closest(aside) && !whole(g);
    });
    if (shifted || !marks.every(point)) return false;
    return Array.from(svg.querySelectorAll('text')).every((t) => {
        if (t.closest(aside)) return true;
        var cls = t.getAttribute('class') || '';
        if (AXIS_LABEL.test(cls)) return true;
        var side = twSide(box, twNum(t, 'x'), twNum(t, 'y'));
        if (t.matches('.tw-ttl,.tw-subtitle')) return side === 'above';
        return cls.trim() === '' && side === '' && t.hasAttribute('x') && t.hasAttribute('y') &&
            !t.hasAttribute('transform');
    });
}

// A plot box the picture can be shrunk about: one that lies in the picture.
function twPictureOf(svg, box) {
    var v = twView(svg);
    return !!v && box.l >= v[0] - 1 && box.t >= v[1] - 1 && box.l + box.w <= v[0] + v[2] + 1 &&
        box.t + box.h <= v[1] + v[3] + 1;
}

// Lays the plot out again from the box as it stands into the page's own box
// shrunk by the margin (the page's own box itself when the margin is not
// positive or leaves no room).
function mapAxes(first) {
    var now = twPlotBox(svg);
    var pL = now.l, pT = now.t, pW = now.w, pH = now.h;
    var nL = first.l, nT = first.t, nW = first.w, nH = first.h;
    var m = room(first.w, first.h);
    if (m > 0 && 2 * m < first.w && 2 * m < first.h) {
        nL += m;
        nT += m;
        nW -= 2 * m;
        nH -= 2 * m;
    }
    if (nL === pL && nT === pT && nW === pW && nH === pH) return;
    var sx = nW / pW, sy = nH / pH;
    var MATRIX = 'matrix(' + [sx, 0, 0, sy, nL - pL * sx, nT - pT * sy].join(' ') + ')';
    var X = (x) => { return nL + (x - pL) * sx; };
    var Y = (y) => { return nT + (y - pT) * sy; };
    // The coordinates and sizes each shape is placed by: [x, y] pairs, then the
    // [width, height] pair.
    var BOX = [[['x', 'y']], ['width', 'height']], CENTRE = [[['cx', 'cy']]];
    var PLACED = {rect: BOX, image: BOX, foreignObject: BOX, circle: CENTRE, ellipse: CENTRE, line: [[['x1', 'y1'], ['x2', 'y2']]]};
    // An attribute as a plain number (absent: 0, as SVG reads it); null for any
    // other form, as a size in per cent.
    var coord = (el, a) => {
        var s = el.getAttribute(a);
        if (s === null) return 0;
        var v = s.trim() === '' ? NaN : Number(s);
        return isFinite(v) ? v : null;
    };
    var transform = (el) => {
        var t = el.getAttribute('transform');
        el.setAttribute('transform', MATRIX + (t ? ' ' + t : ''));
    };
    var place = (el) => {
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
                var names = at.reduce((a, xy) => { return a.concat(xy); }, size || []);
                if (names.every((a) => { return (vals[a] = coord(el, a)) !== null; })) {
                    at.forEach((xy) => {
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
    };
    // Drawn inside the plot: its box (without the stroke) within the plot's,
    // give or take a marker's radius.
    var SLACK = 12;
    var inside = (el) => {
        var b;
        try {
            b = el.getBBox();
        } catch (e) {
            return false;
        }
        return b.x >= pL - SLACK && b.y >= pT - SLACK && b.x + b.width <= pL + pW + SLACK &&
            b.y + b.height <= pT + pH + SLACK;
    };
    // A tick label, a value label, a text mark or an unclassed text beyond one
    // side of the plot keeps its distance from that side and follows the plot
    // along it, and inside the plot maps like the marks; so does an axis
    // title, which stands by its axis's tick labels. Texts of other classes
    // (the title among them) stay. A place given in per cent of the picture
    // is read as the point it names.
    var from = {l: pL, t: pT, w: pW, h: pH}, view = twView(svg);
    var at = (el, a, i) => {
        var s = el.getAttribute(a);
        if (view && s !== null && /^\s*-?[\d.]+%\s*$/.test(s)) return view[i] + parseFloat(s) / 100 * view[2 + i];
        return coord(el, a);
    };
    var label = (el) => {
        var cls = el.getAttribute('class');
        var tick = AXIS_LABEL.test(cls || '') || el.hasAttribute('data-idx');
        if (cls && !tick) return;
        var x = at(el, 'x', 0), y = at(el, 'y', 1);
        if (!el.hasAttribute('x') || !el.hasAttribute('y') || x === null || y === null || !isFinite(x + y)) return;
        var side = twSide(from, x, y);
        if (side === 'left') twMoveText(el, x - pL + nL, Y(y));
        else if (side === 'right') twMoveText(el, x - pL - pW + nL + nW, Y(y));
        else if (side === 'below') twMoveText(el, X(x), y - pT - pH + nT + nH);
        else if (side === 'above') twMoveText(el, X(x), y - pT + nT);
        else twMoveText(el, X(x), Y(y));
    };
    // The marks are the elements with `data-idx` and the unmarked shapes drawn
    // inside the plot (vertex dots, bands, area fills, error bars); axis and
    // grid lines map with the box; the legend and the background stay.
    var walk = (parent) => {
        Array.from(parent.children).forEach((el) => {
            var tag = el.tagName;
            if (twUndrawn(el) || el.matches('[data-legend],.tw-bg,.tw-leg-grp')) return;
            if (tag === 'text') label(el);
            else if (el.matches('[data-idx],.tw-gl,.tw-ax-x,.tw-ax-y')) place(el);
            else if (tag === 'g' || tag === 'a') walk(el);
            else if (inside(el)) place(el);
        });
    };
    walk(svg);
    svg.setAttribute('data-tw', [nL, nT, nW, nH].join(','));
}

// Shrinks the whole picture about the plot's middle through the viewBox: a
// viewBox 1/s times as large about that point shows every shape s times as
// large, and the backdrops grow to fill it (twReframe). The first margin keeps
// what it found; a later one starts again from there, unless another script
// has set the viewBox since (a legend, a subtitle), when it starts from the
// picture as that script left it.
function shrinkPicture() {
    var view = svg.getAttribute('viewBox');
    if (!kept.base || view !== kept.wrote) {
        kept.base = {view: view};
    } else {
        // The backdrops and the viewBox as found, before any change of this margin.
        twUndo(kept.changed || []);
    }
    kept.changed = [];
    var base = kept.base;
    twPut(svg, 'viewBox', base.view);
    kept.wrote = base.view;
    var v = twView(svg), s = 1, m = room(box.w, box.h);
    if (m > 0 && 2 * m < box.w && 2 * m < box.h) s = Math.min((box.w - 2 * m) / box.w, (box.h - 2 * m) / box.h);
    if (!v || s === 1) return;
    var cx = box.l + box.w / 2, cy = box.t + box.h / 2;
    var to = [cx - (cx - v[0]) / s, cy - (cy - v[1]) / s, v[2] / s, v[3] / s];
    kept.changed = twReframe(svg, v, to);
    kept.wrote = svg.getAttribute('viewBox');
}
