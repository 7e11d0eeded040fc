// The picture kit: every rule the layout methods' page scripts share, written
// once and sent once per document. It comes in eight sections here, each sent
// into a document with the first step that needs it there (and never again):
// the category labels (the filter pills need only these), the picture (its
// view, the furniture, boxes, light or dark text), the bars (plain bars,
// after the other two), the header band (and the one rule the title and the
// subtitles are laid across by), the clearing of the band again (which only
// the scripts that draw over the plot after a title call for), the strip of
// tools laid along the plot, the texts of value ticks (the builders' tick
// rule, for the scripts that write an axis again) and the value axis of bars
// below zero (the builders' rule, for the overlays that widen it). Two more
// live with the
// page's own scripts: the plot box, what a bar is, what draws nothing, the
// rotation as written and the outlines of turned texts
// (services/plot/html/scripts/plot_box.js), which every built page reads and
// holds, and the ink (luminance, contrast, darkness,
// services/plot/html/scripts/picture_ink.js), which the page background's text
// colours need as well; they go with the sections here that take them. Each section
// hands the `tw*` functions it declares at its top level out on
// `window.__twKit__` (the build writes the hand-out, cmake/embed_script.cmake),
// and each script takes the ones it calls into names of its own, so a page
// script that defines a function of the same name changes none of them. Each
// section opens with its edition (`K.<name> = 0` here, which the build turns
// into a hash of the section as embedded): a page that holds another
// edition (built by another version) takes this one as well, which hands its
// functions out in place of the others. The order the sections run in follows
// from the names each takes from the others (apply/kit_sections.h).

/*tw-picture-kit:labels*/
(function () {
var K = window.__twKit__ = window.__twKit__ || {};
if (K.labels === (K.labels = 0)) return;
var twBarRule = K.twBarRule, twHorizontal = K.twHorizontal, twNum = K.twNum;

// ---- categories -------------------------------------------------------------
function twShown(el) {
    return !el._twOff && !el._twPill && el.style.display !== 'none';
}
function twCategories(svg) {
    if (svg._twCats) return svg._twCats;
    var bars = Array.prototype.slice.call(svg.querySelectorAll(twBarRule()));
    var hz = twHorizontal(bars);
    var at = hz ? 'y' : 'x', size = hz ? 'height' : 'width';
    var placed = [];
    bars.forEach(function (b) {
        var c = twNum(b, at) + (twNum(b, size) || 0) / 2;
        if (isFinite(c)) placed.push({b: b, c: c});
    });
    placed.sort(function (p, q) { return p.c - q.c; });
    var runs = [];
    placed.forEach(function (p) {
        var lbl = p.b.getAttribute('data-lbl'), last = runs[runs.length - 1];
        if (last && last.lbl === lbl) {
            last.bars.push(p.b);
            last.hi = p.c;
        } else {
            runs.push({lbl: lbl, bars: [p.b], lo: p.c, hi: p.c});
        }
    });
    var cats = [];
    svg.querySelectorAll(hz ? '.tw-yt' : '.tw-xt').forEach(function (t) {
        // A horizontal page writes its label's baseline 4 px below the bar's middle.
        var c = hz ? twNum(t, 'y') - 4 : twNum(t, 'x');
        if (!isFinite(c) || !runs.length) return;
        var text = t.textContent.trim();
        var named = runs.filter(function (r) { return r.lbl === text; });
        var best = null, gap = Infinity;
        (named.length ? named : runs).forEach(function (r) {
            var d = c < r.lo ? r.lo - c : c > r.hi ? c - r.hi : 0;
            if (d < gap) {
                gap = d;
                best = r;
            }
        });
        cats.push({el: t, bars: best.bars});
    });
    svg._twCats = {horizontal: hz, bars: bars, labels: cats};
    return svg._twCats;
}
// Hides each category label whose bars are all hidden and shows it again with
// them: it fades out and leaves the layout 250 ms later.
function twSyncLabels(svg) {
    twCategories(svg).labels.forEach(function (cat) {
        var el = cat.el, off = !cat.bars.some(twShown);
        if (off === !!el._twLblOff) return;
        el._twLblOff = off;
        if (off) {
            el.style.opacity = '0';
            setTimeout(function () { if (el._twLblOff) el.style.display = 'none'; }, 250);
        } else {
            el.style.display = '';
            requestAnimationFrame(function () { if (!el._twLblOff) el.style.opacity = ''; });
        }
    });
}
})();

/*tw-picture-kit:picture*/
(function () {
var K = window.__twKit__ ||= {};
if (K.picture === (K.picture = 0)) return;

// ---- the picture ------------------------------------------------------------
// The page's own furniture, which the layout methods lay out themselves or
// leave where it stands: background, flourish specks, grid, axes, tick and
// axis labels, titles, value labels and legends. Everything else drawn over
// the plot belongs to a mark or to another script.
var FURNITURE = /(^|\s)tw-(bg|flourish|gl|ax-x|ax-y|xt|yt|xl|yl|ttl|subtitle|val|leg-grp)(\s|$)/;
var twFurniture = (el) => {
    return el.hasAttribute('data-legend') || FURNITURE.test(el.getAttribute('class') || '');
};
// What a script that draws on a page wrote on what it added
// (`data-tw-add`): "bar" for something drawn at one bar's middle or end (a
// value label, a badge, a marker over its top), which stays right while the
// bars keep their slots and lengths; "bar-edge" for something drawn on a
// bar's side edge or over its breadth (a marker at its corner, a texture, an
// outline), which a new breadth leaves behind; "plot" for something over the
// plot that belongs to no one bar (a rule, a band, a trend line); null for an
// element not so marked (drawn by a script that says nothing, as on a page
// built by an older version), which the methods judge by its shape.
var twAdded = (el) => {
    return el.getAttribute('data-tw-add');
};
// The picture's own coordinates, [x, y, width, height]: its viewBox, else its
// width and height in pixels; null when neither can be read.
var twView = (svg) => {
    var v = (svg.getAttribute('viewBox') || '').trim().split(/[\s,]+/).map(Number);
    if (v.length === 4 && v.every(isFinite) && v[2] > 0 && v[3] > 0) return v;
    if (svg.hasAttribute('viewBox')) return null;
    var w = twPx(svg, 'width'), h = twPx(svg, 'height');
    return w > 0 && h > 0 ? [0, 0, w, h] : null;
};
// What the builder wrote on the picture about the layout it drew
// (`data-tw-layout`, the words of kit/plot_box.h: "bars v 1" for one series
// of standing bars, "bars h 3" for three of lying ones, "lines", "points",
// "plot", "cells", "canvas", "none"): {kind, horizontal, series}, or null on a page
// that says nothing (built by an older version), where the scripts judge by
// the drawn shapes.
var twLayout = (svg) => {
    var s = svg.getAttribute('data-tw-layout');
    if (s === null) return null;
    var p = s.trim().split(/\s+/);
    return {kind: p[0] || 'none', horizontal: p[1] === 'h', series: Number(p[2]) || 0};
};
// The series a builder says it drew (`data-tw-series`: their names in
// drawing order, the marks of series k carrying data-series="k"), or null on
// a page that names none.
var twSeries = (svg) => {
    var s = svg.getAttribute('data-tw-series'), names = null;
    if (s === null) return null;
    try {
        names = JSON.parse(s);
    } catch (e) {
        return null;
    }
    return Array.isArray(names) ? names.map((n) => { return n == null ? '' : String(n); }) : null;
};
// A text's font size: its own attribute, else its style's, else 10.
var twFontSize = (t) => {
    return parseFloat(t.getAttribute('font-size')) || parseFloat(getComputedStyle(t).fontSize) || 10;
};
// A text's drawn width; where the page is not laid out (a hidden frame), one
// from its length at `per` (0.6 by default) of its font size a character.
var twTextWidth = (t, per) => {
    var len = 0;
    try {
        len = t.getComputedTextLength();
    } catch (e) {
        len = 0;
    }
    if (len > 0) return len;
    return (per || 0.6) * twFontSize(t) * t.textContent.length;
};
// Whether the page's window hides what overflows it (every chart page, and
// the frames of a page of frames): a picture grown past its foot (or, with
// `across`, past its right edge) could not be scrolled to.
var twUnscrolled = (across) => {
    var hides = (el) => el && /^(hidden|clip)$/.test(getComputedStyle(el)[across ? 'overflowX' : 'overflowY']);
    return !!(hides(document.documentElement) || hides(document.body));
};
// The room across of a text anchored (`anchor`: start, middle or end) at x
// between `left` and `right`, kept 4 units off each.
var twRoomAt = (x, anchor, left, right) => {
    return anchor === 'middle' ? 2 * Math.min(x - left - 4, right - 4 - x) : anchor === 'end' ? x - left - 4 : right - 4 - x;
};
// The drawn width of a line of text written into the text `t`.
var twMeasure = (t) => {
    return (line) => {
        t.textContent = line;
        return t.getComputedTextLength();
    };
};
// Writes the attributes `attrs` ({name: value}, in their order) on `el`
// and gives `el`.
var twSet = (el, attrs) => {
    for (var name in attrs) el.setAttribute(name, attrs[name]);
    return el;
};
// Writes `v` as the attribute `a` of `el`, or takes the attribute off
// where `v` is null (as an attribute read before stood).
var twPut = (el, a, v) => {
    if (v === null) el.removeAttribute(a);
    else el.setAttribute(a, v);
};
// Takes back what the changes `changed` ([element, attribute, value
// before], in order, as twReframe gives them) wrote, last first.
var twUndo = (changed) => {
    changed.slice().reverse().forEach((c) => { twPut(c[0], c[1], c[2]); });
};
// A new element of the picture's tag `tag` with the attributes `attrs`,
// added last to `parent` where one is given.
var twMake = (tag, attrs, parent) => {
    var el = twSet(document.createElementNS('http://www.w3.org/2000/svg', tag), attrs || {});
    if (parent) parent.appendChild(el);
    return el;
};
// A text's x as written, for the lines under it to repeat: one number or
// length, else the number it reads as.
var twXText = (t) => {
    var x = (t.getAttribute('x') || '0').trim(), v = parseFloat(x);
    return /^[^\s,]+$/.test(x) ? x : String(isFinite(v) ? v : 0);
};
// Writes `lines` into the text `t`: one line as its text, more as lines
// under each other, `step` apart, each at the x `x` (twXText).
var twWriteLines = (t, lines, x, step) => {
    t.textContent = lines.length === 1 ? lines[0] : '';
    if (lines.length > 1) lines.forEach((l, k) => { twMake('tspan', {x: x, dy: k ? step : 0}, t).textContent = l; });
};
// The selector of what can draw in a picture: its shapes, texts, images and
// inner pictures.
var twShapes = () => 'text,rect,circle,ellipse,line,polyline,polygon,path,image,use,foreignObject,svg';
// Whether the picture is laid at a fixed place over the page (a
// dashboard's drawing layer), where it cannot grow.
var twPlaced = (svg) => /^(absolute|fixed)$/.test(getComputedStyle(svg).position);
// Whether a shape of the picture shows, by its computed style `cs`: not
// hidden, not see-through (a mark fading in counts, as it ends seen), and a
// text, an image or an inner picture, or a shape that paints its fill or
// its stroke.
var twSeen = (el, cs) => {
    if (cs.visibility === 'hidden' || cs.display === 'none') return false;
    if (+cs.opacity === 0 && (!cs.animationName || cs.animationName === 'none')) return false;
    return /^(text|image|use|foreignObject|svg)$/.test(el.localName)
        || (cs.fill !== 'none' && +cs.fillOpacity !== 0) || (cs.stroke !== 'none' && +cs.strokeOpacity !== 0);
};

// ---- light or dark text -------------------------------------------------------
// The channels of a computed colour (`rgb(r, g, b)`, `rgba(r, g, b, a)`) as
// numbers; none for any other paint (a gradient, `none`).
var twChannels = (paint) => {
    var m = /^rgba?\(([^)]*)\)$/.exec(paint || '');
    return m ? m[1].split(/[\s,/]+/).filter(Boolean).map(Number) : [];
};
// The ink of a name written over `backs` (shapes from the bottom up), by the
// one ink rule (the ink section): over the topmost one that paints (a colour
// not opaque taken as painted over a white page), the light grey where that
// one is dark, else the dark grey, kept where it reads there and else taken
// toward white or black only as far as it must go; the dark grey where none
// paints.
var twInk = (backs) => {
    for (var b = backs.length; b--;) {
        var cs = getComputedStyle(backs[b]), c = twChannels(cs.fill), a = c[3] ?? 1;
        // A paint of no channels (a gradient, none) lets the name through.
        if (c.length < 3 || !(cs.fillOpacity > 0.5) || !(a > 0.5)) continue;
        var opaque = c.slice(0, 3).map((v) => v * a + 255 * (1 - a));
        if (!opaque.every(isFinite)) break;
        var dark = K.twDarkRgb(opaque), own = dark ? [229, 231, 235] : [55, 65, 81];
        // A shade a little past the least: the browser paints it in whole
        // channels.
        return K.twInkOn(own, opaque) === own ? (dark ? '#e5e7eb' : '#374151')
            : 'rgb(' + K.twInkOn(own, opaque, 4.6) + ')';
    }
    return '#374151';
};

// ---- boxes and the header band ------------------------------------------------
var twPx = (svg, a) => {
    var v = svg.getAttribute(a);
    return v !== null && /^\s*[\d.]+(px)?\s*$/.test(v) ? parseFloat(v) : NaN;
};

// Boxes in the picture's own coordinates: an element's geometry through the
// transforms written on it and on its groups. A mark's entrance animation (a
// CSS transform) is left out: it ends where the mark stands.
var twBoxes = (svg) => {
    var matrices = new Map();
    // undefined: not drawn in the picture's coordinates (a definition, an
    // inner picture, which counts as one shape, or a detached node).
    var matrixOf = (n) => {
        if (n === svg) return null;
        if (!n || n.nodeType !== 1) return undefined;
        if (matrices.has(n)) return matrices.get(n);
        var m = matrixOf(n.parentNode);
        if (m === undefined || K.twUndrawn(n) || n.localName === 'svg') m = undefined;
        else m = times(m, n);
        matrices.set(n, m);
        return m;
    };
    // `m` followed by the transforms written on `n` (read, never rewritten).
    var times = (m, n) => {
        if (!n.hasAttribute('transform')) return m;
        var list = n.transform && n.transform.baseVal;
        for (var k = 0; list && k < list.numberOfItems; k++) {
            var t = list.getItem(k).matrix;
            m = m ? m.multiply(t) : t;
        }
        return m;
    };
    // The element's own matrix to the picture's coordinates (null: none),
    // undefined where it is not drawn in them.
    var own = (el) => {
        var m = matrixOf(el.parentNode);
        return m === undefined ? undefined : times(m, el);
    };
    // The element's matrix as it is drawn: `own`, or where the page's style
    // gives the element a transform its attributes do not say (a tick label
    // turned by a style rule), the one it is drawn with. A transform still
    // running (a mark's entrance, an easing) is left out, as in `own`.
    var drawn = (el) => {
        var m = own(el);
        if (m === undefined || getComputedStyle(el).transform === 'none') return m;
        if (typeof el.getAnimations === 'function' && el.getAnimations().length) return m;
        var outer = svg.getScreenCTM(), inner = typeof el.getScreenCTM === 'function' ? el.getScreenCTM() : null;
        if (!outer || !inner) return m;
        var d;
        try { d = outer.inverse().multiply(inner); } catch (e) { return m; }
        var w = m || new DOMMatrix();
        var same = ['a', 'b', 'c', 'd', 'e', 'f'].every((k) => { return Math.abs(d[k] - w[k]) < 1e-6; });
        return same ? m : d;
    };
    var userBox = (el) => {
        return boxThrough(el, own(el));
    };
    // The box of an element that a title or a subtitle must clear: a text's
    // as it is drawn (a tick label turned by a style rule takes its turned
    // box), a shape's by its attributes. A shape's style turns it only in its
    // entrance, which ends where it stands, and reading no shape's style
    // keeps pictures of many marks quick to fit.
    var clearBox = (el) => {
        return el.localName === 'text' ? boxThrough(el, drawn(el)) : userBox(el);
    };
    var boxThrough = (el, m) => {
        if (m === undefined) return null;
        var b;
        try { b = el.getBBox(); } catch (e) { return null; }
        if (!b || !(b.width > 0 || b.height > 0)) return null;
        var x0 = b.x, y0 = b.y, x1 = b.x + b.width, y1 = b.y + b.height;
        if (m) {
            // The corners' box: a turned shape takes the box around it.
            var ax = m.a * x0, bx = m.a * x1, cy = m.c * y0, dy = m.c * y1;
            var ay = m.b * x0, by = m.b * x1, ey = m.d * y0, fy = m.d * y1;
            x0 = Math.min(ax, bx) + Math.min(cy, dy) + m.e;
            x1 = Math.max(ax, bx) + Math.max(cy, dy) + m.e;
            y0 = Math.min(ay, by) + Math.min(ey, fy) + m.f;
            y1 = Math.max(ay, by) + Math.max(ey, fy) + m.f;
        }
        return isFinite(x0 + y0 + x1 + y1) ? [x0, y0, x1, y1] : null;
    };
    // The offset of an element only moved (not turned or scaled) from the
    // picture's coordinates, else null.
    var shift = (el) => {
        var m = own(el);
        if (m === undefined) return null;
        if (!m) return [0, 0];
        return m.a === 1 && m.b === 0 && m.c === 0 && m.d === 1 ? [m.e, m.f] : null;
    };
    return {matrixOf: matrixOf, own: own, userBox: userBox, clearBox: clearBox, shift: shift};
};

// A rectangle over the picture's whole height in its own coordinates (the
// background, also where a legend moved the drawing down) as the band needs
// it: [element, box, offset, over the whole width too], else null.
var twGround = (el, b, moved, view) => {
    var vx = view[0], vy = view[1], vw = view[2], vh = view[3];
    if (el.localName !== 'rect' || !moved) return null;
    if (!(b[1] - moved[1] <= vy + 0.5 && b[3] - moved[1] >= vy + vh - 0.5)) return null;
    return [el, b, moved, b[0] - moved[0] <= vx + 0.5 && b[2] - moved[0] >= vx + vw - 0.5];
};

// ---- growing and shrinking the picture -----------------------------------------
// The backdrops of the picture whose own coordinates are `view`: each
// rectangle drawn in them (not a mark; its groups only move it) that spans
// them across their width and down their height, as its attributes write it
// (a length in per cent of the picture is read as the length it names, and a
// picture not laid out, as a hidden frame, reads alike):
// [element, its box [x0, y0, x1, y1], its offset, true, true] (the form
// twFollow takes, where a rectangle may span one side only).
var twBackdrops = (svg, view) => {
    var shift = twBoxes(svg).shift, out = [];
    var read = (el, a, of) => {
        var v = el.getAttribute(a);
        if (v === null) return 0;
        return /%\s*$/.test(v) ? parseFloat(v) / 100 * of : parseFloat(v);
    };
    svg.querySelectorAll('rect').forEach((el) => {
        if (el.hasAttribute('data-idx') || el.ownerSVGElement !== svg) return;
        var moved = shift(el);
        if (!moved) return;
        var x = read(el, 'x', view[2]) + moved[0], y = read(el, 'y', view[3]) + moved[1];
        var b = [x, y, x + read(el, 'width', view[2]), y + read(el, 'height', view[3])];
        if (!b.every(isFinite)) return;
        var wide = b[0] <= view[0] + 0.5 && b[2] >= view[0] + view[2] - 0.5;
        var tall = b[1] <= view[1] + 0.5 && b[3] >= view[1] + view[3] - 0.5;
        if (wide && tall) out.push([el, b, moved, true, true]);
    });
    return out;
};
// The backdrops `backs` (as twBackdrops gives them) follow the picture's own
// coordinates from `from` to `to`: along each side it spans, a backdrop moves
// and stretches by as much as the coordinates did there (a length written in
// per cent follows by itself). `inner`, where given, is how far the drawing
// itself was moved within the picture ([x, y]: a room opened above or left of
// it), which the backdrops' places leave out. Gives what it changed,
// [element, attribute, value before], in order.
var twFollow = (backs, from, to, inner) => {
    var changed = [];
    var set = (el, a, v) => {
        changed.push([el, a, el.getAttribute(a)]);
        el.setAttribute(a, v);
    };
    backs.forEach((f) => {
        var el = f[0];
        [['x', 'width'], ['y', 'height']].forEach((side, i) => {
            if (!f[3 + i]) return;
            var by = to[i] - from[i] - (inner ? inner[i] : 0), grow = to[2 + i] - from[2 + i];
            if (by) set(el, side[0], f[1][i] - f[2][i] + by);
            var len = el.getAttribute(side[1]);
            if (grow && len !== null && !/%\s*$/.test(len)) set(el, side[1], parseFloat(len) + grow);
        });
    });
    return changed;
};
// A place written in per cent of the picture (a scattered decoration's
// `cx="22.5%"`) reads against the picture's own size, from its origin: once
// the coordinates grow, it would name another point, and one near the foot or
// the right edge would leave the picture. Before the coordinates `from`
// change, each such place of a shape of the picture itself (not of a pattern,
// a marker or an inner picture) is written as the point it names now. Lengths
// in per cent stay: a backdrop's 100% is meant to follow. Gives what it
// changed, as twFollow does.
// With `o.lengths` the lengths in per cent are written as the lengths they
// name as well (a radius against the picture's diagonal over the square root
// of two, as a radius in per cent reads), for a room that widens the picture
// without its backdrops following. `o.shapes`, where given, selects the
// shapes so written (a selector: one that leaves out a background meant to
// span a room). A number not written as one (`1.2.3%`) is no place and stays.
var PERCENT_PLACES = [['x', 0], ['cx', 0], ['x1', 0], ['x2', 0], ['y', 1], ['cy', 1], ['y1', 1], ['y2', 1]];
var PERCENT_LENGTHS = PERCENT_PLACES.concat([['width', 0], ['rx', 0], ['dx', 0], ['height', 1], ['ry', 1], ['dy', 1],
    ['r', 2]]);
var twPinPercents = (svg, from, o) => {
    var changed = [], w = from[2], h = from[3], of = [w, h, Math.sqrt((w * w + h * h) / 2)];
    o = o || {};
    var names = o.lengths ? PERCENT_LENGTHS : PERCENT_PLACES;
    svg.querySelectorAll(o.shapes || names.map((p) => '[' + p[0] + '$="%"]').join(',')).forEach((el) => {
        if (el.ownerSVGElement !== svg || K.twInUndrawn(el)) return;
        names.forEach((p) => {
            var v = el.getAttribute(p[0]);
            if (v === null || !/^\s*[-+]?(\d+\.?\d*|\.\d+)(e[-+]?\d+)?%\s*$/i.test(v)) return;
            var at = parseFloat(v) / 100 * of[p[1]];
            if (!isFinite(at)) return;
            changed.push([el, p[0], v]);
            el.setAttribute(p[0], at);
        });
    });
    return changed;
};
// Gives the picture the own coordinates `to` ([x, y, width, height]) in place
// of `from`: the viewBox says them, each size attribute in `o.grow` ('width',
// 'height') written in pixels follows its side in proportion (the picture
// grows or shrinks on the page; the others keep its size there), places in
// per cent keep the points they named (twPinPercents), and every backdrop
// (twBackdrops of `from`, else `o.backs`) follows (twFollow, with `o.inner`).
// Gives what these changed.
var twReframe = (svg, from, to, o) => {
    o = o || {};
    var backs = o.backs || twBackdrops(svg, from);
    var pinned = twPinPercents(svg, from);
    svg.setAttribute('viewBox', to.join(' '));
    (o.grow || []).forEach((a) => {
        var px = twPx(svg, a), i = a === 'width' ? 2 : 3;
        if (px > 0) svg.setAttribute(a, px * to[i] / from[i]);
    });
    return pinned.concat(twFollow(backs, from, to, o.inner));
};

// Opens `D` units above the drawing of the picture whose viewBox was `view`:
// the viewBox reaches higher and the picture grows by as much; where the page
// cannot scroll and the grown picture leaves its window, the picture keeps
// its size on the page and the drawing shrinks into it instead (with room
// below it where the picture reached past the window's bottom already, so
// all of it a person saw stays in view). The backgrounds in `full` (from
// twGround) reach over the band, and over the new sides and foot where the
// drawing shrank. Moving the header up is the caller's.
var twOpenBand = (svg, view, D, full) => {
    var vx = view[0], vy = view[1], vw = view[2], vh = view[3];
    var rect = svg.getBoundingClientRect();
    var k = rect.height > 0 ? rect.height / vh : 1;  // pixels a unit
    var hText = svg.getAttribute('height'), top = vy - D;
    var to = [vx, top, vw, vh + D];
    twReframe(svg, view, to, {grow: ['height'], backs: []});
    if (twUnscrolled() && document.documentElement.scrollHeight > window.innerHeight + 0.5) {
        var below = 0;
        if (rect.bottom > window.innerHeight) {
            var seen = (window.innerHeight - rect.top) / k;
            below = seen > 0 ? Math.min(vh, D * (vh - seen) / seen) : 0;
        }
        var dx = (D + below) * vw / (2 * vh);
        to = [vx - dx, top, vw + 2 * dx, vh + D + below];
        if (hText !== null) svg.setAttribute('height', hText);
    }
    // A rectangle over the whole height reaches over the band (and the new
    // foot), and over the new sides where it spans the width too.
    twReframe(svg, view, to, {backs: full.map((f) => { return [f[0], f[1], f[2], f[3], true]; })});
};

// A text broken into lines no wider than `room`, as `width(str)` measures a
// line: spaces stay with the line before them, so the lines read as the text
// was given, and a word longer than a line is cut where the line is full.
// With `max`, at most that many lines: where the text takes more, or its
// last line is still wider than `room` (a space it ends with, a letter wider
// than the room), the last line kept holds the rest of the text, cut at whole
// characters to the longest beginning that fits with `mark` (an ellipsis)
// after it.
var twBreakLines = (text, room, width, max, mark) => {
    // The largest n from lo to hi for which fits(n) holds (lo where none does).
    var most = (lo, hi, fits) => {
        while (lo < hi) {
            var mid = Math.ceil((lo + hi) / 2);
            if (fits(mid)) lo = mid;
            else hi = mid - 1;
        }
        return lo;
    };
    var lines = [], line = '';
    text.split(/(\s+)/).forEach((part) => {
        if (!part) return;
        if (/^\s/.test(part)) {
            line += part;
            return;
        }
        if (line.trim() && width(line + part) > room) {
            lines.push(line);
            line = '';
        }
        while (part.length > 1 && width(line + part) > room) {
            var cut = most(1, part.length - 1, (n) => width(line + part.slice(0, n)) <= room);
            lines.push(line + part.slice(0, cut));
            line = '';
            part = part.slice(cut);
        }
        line += part;
    });
    if (line) lines.push(line);
    if (!(max >= 1) || !lines.length) return lines;
    if (lines.length <= max && width(lines[lines.length - 1]) <= room) return lines;
    var kept = lines.slice(0, max - 1), chars = Array.from(lines.slice(max - 1).join(''));
    kept.push(chars.slice(0, most(0, chars.length, (n) => width(chars.slice(0, n).join('') + mark) <= room)).join('') + mark);
    return kept;
};
})();

/*tw-picture-kit:bars*/
(function () {
var K = window.__twKit__ ||= {};
if (K.bars === (K.bars = 0)) return;
var twNum = K.twNum, twPlotBox = K.twPlotBox;

// ---- the plot box -------------------------------------------------------------
// The side of the box a label's anchor stands beyond: the side it stands
// furthest beyond, the left one on a tie (the value tick at the foot of a
// vertical axis stands as far left of the plot as below it); '' for an anchor
// inside the box or on its edge.
var twSide = (box, x, y) => {
    var beyond = [['left', box.l - x], ['below', y - box.t - box.h], ['above', box.t - y], ['right', x - box.l - box.w]];
    var side = '', far = 0;
    beyond.forEach((s) => {
        if (s[1] > far) {
            far = s[1];
            side = s[0];
        }
    });
    return side;
};
// Moves a label's anchor to (x, y); a rotation about its anchor turns about
// the new one.
var twMoveText = (el, x, y) => {
    var dx = x - parseFloat(el.getAttribute('x')), dy = y - parseFloat(el.getAttribute('y'));
    el.setAttribute('x', x);
    el.setAttribute('y', y);
    var t = el.getAttribute('transform');
    if (!t || !isFinite(dx) || !isFinite(dy)) return;
    el.setAttribute('transform', t.replace(/rotate\(\s*([^\s,()]+)[\s,]+([^\s,()]+)[\s,]+([^\s,()]+)\s*\)/,
        (all, a, cx, cy) => {
            var px = parseFloat(cx), py = parseFloat(cy);
            return isFinite(px) && isFinite(py) ? K.twRotate(a, px + dx, py + dy) : all;
        }));
};

// ---- plain bars -------------------------------------------------------------
// The page's bars (twBarRule) are laid out again from their
// values only where they are plain bars, which is when
// - the page states its plot box (twPlotBox), the room they are laid out in,
// - each bar is one mark (no `data-idx` given twice),
// - every value is a number, none below 0 and one above it,
// - every bar stands on one baseline edge: the bottom edge when the bars
//   stand up, the left edge when they lie down (as twHorizontal tells),
// - every bar is as long as its value, in one proportion for all, and
// - the bars are one series, one bar to a category: no bar belongs to a group
//   of bars (`data-group`), the bars follow each other at one pitch along the
//   category axis, and where the page writes category labels (below the plot,
//   or left of it for lying bars) it writes one per bar.
// Heatmap cells, treemap tiles, waffle squares, stacked, grouped,
// multi-category, Marimekko, diverging and pyramid bars, and any page with a
// negative value, fail it and keep their marks as drawn. Gives the bars in
// page order with their values and the drawn length of one unit of value, or
// null.
// A page whose builder says what it drew (twLayout) is plain bars only where
// it drew one series of bars; the checks above still hold it to its marks as
// they stand (another script may have moved or drawn on them).
var twPlainBars = (svg) => {
    var layout = K.twLayout(svg);
    if (layout && (layout.kind !== 'bars' || layout.series !== 1)) return null;
    var bars = Array.from(svg.querySelectorAll(K.twBarRule()));
    if (!bars.length || !twPlotBox(svg)) return null;
    var seen = new Set(), values = [], max = 0, longest = 0;
    for (var i = 0; i < bars.length; i++) {
        var idx = bars[i].getAttribute('data-idx'), s = K.twMarkValue(bars[i]).trim(), v = Number(s);
        if (seen.has(idx) || s === '' || !isFinite(v) || v < 0) return null;
        seen.add(idx);
        values.push(v);
        if (v > max) {
            max = v;
            longest = i;
        }
    }
    if (!(max > 0)) return null;
    // Which way the bars lie the builder says; an older page's shapes tell.
    var hz = layout ? layout.horizontal : K.twHorizontal(bars);
    var base = (b) => { return hz ? twNum(b, 'x') : twNum(b, 'y') + twNum(b, 'height'); };
    var length = (b) => { return twNum(b, hz ? 'width' : 'height'); };
    // Drawn lengths are whole pixels, and a bar of 0 is drawn 1 pixel long.
    var edge = base(bars[0]), per = length(bars[longest]) / max;
    if (!isFinite(edge) || !(per > 0) || !isFinite(per)) return null;
    for (i = 0; i < bars.length; i++) {
        var want = values[i] * per;
        if (!(Math.abs(base(bars[i]) - edge) <= 0.5) || !(Math.abs(length(bars[i]) - want) <= 1.5 + 0.02 * want))
            return null;
    }
    if (!oneSeries(svg, bars, hz)) return null;
    return {horizontal: hz, bars: bars, values: values, max: max, perValue: per};
};
// Bars of one series: none in a group of its own, their middles along the
// category axis one pitch apart (drawn positions are whole pixels, so within
// a pixel and a half), and no category labels or one per bar. Several series
// side by side stand closer within a category than between categories, and a
// category label names all of its bars.
var oneSeries = (svg, bars, hz) => {
    if (bars.some((b) => { return b.hasAttribute('data-group'); })) return false;
    var at = hz ? 'y' : 'x', size = hz ? 'height' : 'width';
    var mids = bars.map((b) => { return twNum(b, at) + twNum(b, size) / 2; });
    if (!mids.every(isFinite)) return false;
    mids.sort((a, b) => { return a - b; });
    var lo = Infinity, hi = -Infinity;
    for (var i = 1; i < mids.length; i++) {
        lo = Math.min(lo, mids[i] - mids[i - 1]);
        hi = Math.max(hi, mids[i] - mids[i - 1]);
    }
    if (mids.length > 1 && !(lo > 0 && hi - lo <= 1.5)) return false;
    var box = twPlotBox(svg), labels = 0;
    svg.querySelectorAll('.tw-xt,.tw-yt').forEach((t) => {
        if (twSide(box, twNum(t, 'x'), twNum(t, 'y')) === (hz ? 'left' : 'below')) labels++;
    });
    return labels === 0 || labels === bars.length;
};
// Plain bars that nothing else is drawn on: no shape or text other than the
// page's own parts (the bars, their axes, ticks, grid, titles, value labels,
// legend, background and flourish) stands on a side edge of a bar, its middle on the
// edge or its breadth the bar's own (a marker at a bar's corner, a texture or
// outline laid over the bar). Such a shape was drawn by another script for
// the bar as it stood and would stay there when the bars are laid out again
// with another breadth. A shape at a bar's middle or its end, one over
// several bars, a thin rule across the plot and anything well beyond the plot
// keep their place when the bars are laid out again. Edges are compared in the
// picture's own units, to a pixel and a half. What a script marked as added
// (twAdded) is judged by its mark instead: only what stands on a bar's edge
// or over its breadth holds the bars as drawn.
var twBarsBare = (svg, plain) => {
    var EDGE = 1.5, SLACK = 12;
    var LEAF = /^(rect|circle|ellipse|line|polyline|polygon|path|text|image|use|foreignObject)$/;
    // A picture not laid out (a hidden frame) shows nothing to measure.
    if (!svg.getScreenCTM()) return true;
    var measure = K.twBoxes(svg).userBox;
    // An element's box in the picture's units, [low, high] along the category
    // axis then across it.
    var span = (el) => {
        var b = measure(el) || [0, 0, 0, 0];
        var x = [b[0], b[2]], y = [b[1], b[3]];
        return plain.horizontal ? [y, x] : [x, y];
    };
    var box = twPlotBox(svg);
    var plot = plain.horizontal ? [[box.t, box.t + box.h], [box.l, box.l + box.w]]
                                : [[box.l, box.l + box.w], [box.t, box.t + box.h]];
    var bars = plain.bars.map((b) => { return span(b)[0]; });
    var slot = (plot[0][1] - plot[0][0]) / bars.length;
    // Sorted, so that each shape finds the bar edges near it in a few steps.
    bars.sort((a, b) => { return a[0] - b[0]; });
    var edges = [];
    bars.forEach((b) => { edges.push([b[0]], [b[1]]); });
    edges.sort((a, b) => { return a[0] - b[0]; });
    // The first of sorted [low, ...] pairs whose low is not below v.
    var first = (list, v) => {
        var lo = 0, hi = list.length;
        while (lo < hi) {
            var k = (lo + hi) >> 1;
            if (list[k][0] < v) lo = k + 1;
            else hi = k;
        }
        return lo;
    };
    var near = (list, v) => {
        var k = first(list, v - EDGE);
        return k < list.length && list[k][0] <= v + EDGE;
    };
    var bound = (el) => {
        var s = span(el), along = s[0], across = s[1], mid = (along[0] + along[1]) / 2;
        if (!(along[1] > along[0] || across[1] > across[0])) return false;
        var midAcross = (across[0] + across[1]) / 2;
        if (mid < plot[0][0] - SLACK || mid > plot[0][1] + SLACK || midAcross < plot[1][0] - SLACK ||
            midAcross > plot[1][1] + SLACK)
            return false;
        // A line, band or curve over several bars, and a rule across the
        // whole plot (a place on the category axis, which the slots keep),
        // belong to no one bar.
        if (along[1] - along[0] > 1.5 * slot) return false;
        if (along[1] - along[0] <= 3 && across[1] - across[0] >= 0.9 * (plot[1][1] - plot[1][0])) return false;
        if (near(edges, mid)) return true;
        var i = first(bars, along[0] - EDGE);
        for (; i < bars.length && bars[i][0] <= along[0] + EDGE; i++)
            if (Math.abs(bars[i][1] - along[1]) <= EDGE) return true;
        return false;
    };
    var clear = (parent) => {
        return Array.from(parent.children).every((el) => {
            var tag = el.tagName;
            if (K.twUndrawn(el) || el.hasAttribute('data-idx') || K.twFurniture(el)) return true;
            // What a script marked is what it says, whatever its shape.
            var added = K.twAdded(el);
            if (added !== null) return added !== 'bar-edge';
            if (LEAF.test(tag)) return !bound(el);
            return clear(el);
        });
    };
    return clear(svg);
};
// ---- the bar layout ---------------------------------------------------------
// A value scale over the plot box from `lo` to `hi` (lo <= 0 <= hi, lo < hi),
// along its height for standing bars and its width for lying ones: where the
// value 0 stands along the value axis and the length of one unit.
var twValueScale = (box, hz, lo, hi) => {
    var extent = hz ? box.w : box.h, span = hi - lo;
    return hz ? {zero: box.l + extent * (-lo / span), per: extent / span}
              : {zero: box.t + extent * (hi / span), per: extent / span};
};
// Lays `bars` out in equal slots across the plot box `o.box`, in their order
// (from the left, or from the top where `o.horizontal`): each bar `o.fill` of
// its slot broad (at least `o.thin`) in the slot's middle, and as long as its
// value in `values` on the scale `o.scale` (twValueScale), at least `o.least`;
// a negative value reaches from the zero the other way. Gives the slot.
var twLayBars = (bars, values, o) => {
    var hz = o.horizontal, box = o.box, scale = o.scale;
    var slot = (hz ? box.h : box.w) / bars.length, start = hz ? box.t : box.l;
    var breadth = Math.max(o.thin || 0, slot * o.fill);
    bars.forEach((b, i) => {
        var v = values[i], len = Math.max(o.least || 0, Math.abs(v) * scale.per);
        b.setAttribute(hz ? 'y' : 'x', start + i * slot + (slot - breadth) / 2);
        b.setAttribute(hz ? 'height' : 'width', breadth);
        b.setAttribute(hz ? 'x' : 'y', (v < 0) === hz ? scale.zero - len : scale.zero);
        b.setAttribute(hz ? 'width' : 'height', len);
    });
    return slot;
};
// Runs `move` with every transition of the picture held off, so that what it
// moves takes its new place at once (the legend's style sheet eases marks,
// ticks and grid lines into place) and the scripts after it measure the
// picture as it now stands, not half-way. Each element's own style comes back
// as it was. `only`, where given, names the elements that move (else every
// element of the picture).
var twAtOnce = (svg, move, only) => {
    var els = only || Array.from(svg.querySelectorAll('*'));
    var styles = els.map((el) => {
        var s = el.getAttribute('style');
        if (el.style) el.style.transition = 'none';
        return s;
    });
    try {
        move();
    } finally {
        svg.getBBox();
        els.forEach((el, i) => { K.twPut(el, 'style', styles[i]); });
    }
};
})();

/*tw-picture-kit:header*/
(function () {
var K = window.__twKit__ ||= {};
if (K.header === (K.header = 0)) return;
var SHAPES = K.twShapes();

// ---- the header band ------------------------------------------------------------
// The header of a picture is its title and the subtitles under it. It stands
// in a band of its own above the drawing: whatever is drawn under or beside
// it, as the page is built or later by a method (a value label, a whisker, an
// event's name, a badge), the header stands clear of it, the picture growing
// by what the header needs. The subtitle opens the band and clears it of what
// stands there when it comes; a method that draws over the plot later clears
// it again of what it drew.
var PAD = 3;

// The header of the picture `svg`, title first; null where its title is not
// its own (a title in an inner picture has coordinates of its own).
var twHeader = (svg) => {
    var t = svg.querySelector('.tw-ttl');
    if (!t || t.ownerSVGElement !== svg) return null;
    return [t].concat(Array.from(svg.querySelectorAll('.tw-subtitle')));
};

// Runs `run` once the page is laid out: at once, or in a frame not shown
// yet (a tab behind another), when it is shown.
var twWhenShown = (run) => {
    if (innerWidth > 0 && innerHeight > 0) return run();
    var later = () => {
        if (!(innerWidth > 0 && innerHeight > 0)) return;
        removeEventListener('resize', later);
        run();
    };
    addEventListener('resize', later);
};

// What of the picture `svg`, in its own coordinates `view`, stands in the way
// of the header `header` (as twHeader gives it) where the boxes `o.clear`
// ([x0, y0, x1, y1], by default the header's own) must stand free:
// - need: how far the header must go up to clear every shape that shares the
//   columns of a box and reaches into it from below (with a pad);
// - above: what stands wholly above the title ([element, box]), which goes up
//   with the header where the header would reach it;
// - full: the rectangles over the picture's whole height (twGround), which
//   reach over a band;
// - covered: whether a backdrop painted after the title lies over a box.
// A shape over the whole picture, a rectangle over its whole height and one
// under the title (a card) are backdrops, not neighbours; what is hidden, a
// shape that paints nothing and a mark fading in (seen once it ends) count
// as neighbours only when seen. `o.shapes`, where given, are the only
// neighbours whose need counts; the rest is read from the whole picture only
// where they need room. `o.own`: shapes of the header besides its texts.
var twHeaderSurvey = (svg, view, header, o) => {
    o = o || {};
    var vx = view[0], vy = view[1], vw = view[2], vh = view[3];
    var boxes = K.twBoxes(svg), userBox = boxes.userBox;
    var t = header[0], titleBox = userBox(t);
    var headTop = titleBox ? titleBox[1] : (parseFloat(t.getAttribute('y')) || 0) - 15;
    var clear = (o.clear || header.map(userBox)).filter(Boolean);
    var own = new Set(header.concat(o.own || []));
    var out = {need: 0, above: [], full: [], covered: false, boxes: boxes};
    var covers = (el, b) => {
        if (!(t.compareDocumentPosition(el) & Node.DOCUMENT_POSITION_FOLLOWING)) return false;
        if (!clear.some((q) => { return !(b[2] < q[0] || b[0] > q[2] || b[3] < q[1] || b[1] > q[3]); }))
            return false;
        var cs = getComputedStyle(el);
        if (cs.visibility === 'hidden' || cs.display === 'none' || cs.fill === 'none') return false;
        var alpha = /^rgba/.test(cs.fill) ? parseFloat(cs.fill.split(',')[3]) : 1;
        return alpha * cs.fillOpacity * cs.opacity >= 0.5;
    };
    // A backdrop (reaching over the band where it is a ground), what stands
    // wholly above the title, or how far a neighbour reaches into the boxes
    // (-Infinity where it shares no box's columns).
    var kind = (el, b) => {
        var tall = b[1] <= vy + 0.5 && b[3] >= vy + vh - 0.5;
        var wide = b[0] <= vx + 0.5 && b[2] >= vx + vw - 0.5;
        var isRect = el.localName === 'rect';
        var ground = isRect ? K.twGround(el, b, boxes.shift(el), view) : null;
        if (ground || (tall && wide) || (isRect && titleBox && b[0] <= titleBox[0]
            && b[1] <= titleBox[1] && b[2] >= titleBox[2] && b[3] >= titleBox[3])) {
            return {backdrop: true, ground: ground};
        }
        if (b[3] <= headTop) return {above: true};
        var over = -Infinity;
        clear.forEach((q) => {
            if (b[2] >= q[0] - PAD && b[0] <= q[2] + PAD) over = Math.max(over, q[3] + PAD - b[1]);
        });
        return {over: over};
    };
    // Each shape of `list` as a neighbour (`near`) and as what the band
    // takes along (`along`: the backdrops and what stands above).
    var read = (list, near, along) => {
        for (var i = 0; i < list.length; i++) {
            var el = list[i];
            if (own.has(el)) continue;
            var b = boxes.clearBox(el);
            if (!b) continue;
            var k = kind(el, b);
            if (k.backdrop) {
                if (!along) continue;
                if (k.ground) out.full.push(k.ground);
                if (!out.covered && covers(el, b)) out.covered = true;
            } else if (k.above) {
                if (along) out.above.push([el, b]);
            } else if (near && k.over > out.need && K.twSeen(el, getComputedStyle(el))) {
                out.need = k.over;
            }
        }
    };
    var all = svg.querySelectorAll(SHAPES);
    if (!o.shapes) {
        read(all, true, true);
        return out;
    }
    read(o.shapes, true, false);
    if (out.need > 0) read(all, false, true);
    return out;
};

// Moves the header `header` of the picture `svg` up by `D` units and opens
// a band of `grow` (by default `D`) above the drawing, whose own coordinates
// were `view` (twOpenBand), with what the survey `s` (twHeaderSurvey) found:
// what stands above the title goes up with the header where the header would
// reach it, and the backdrops reach over the band.
var twLiftHeader = (svg, view, header, D, s, grow) => {
    var meets = (a, q) => {
        return a && q[0] < a[2] + PAD && a[0] - PAD < q[2] && q[1] < a[3] + PAD && a[1] - PAD < q[3];
    };
    var lifted = header.map(s.boxes.userBox).map((q) => {
        return q && [q[0], q[1] - D, q[2], q[3] - D];
    });
    if (s.above.some((e) => { return lifted.some((q) => { return meets(q, e[1]); }); })) {
        s.above.forEach((e) => {
            var m = s.boxes.matrixOf(e[0].parentNode);
            if (m && (m.b !== 0 || m.c !== 0 || !m.d)) return;
            var own = e[0].getAttribute('transform');
            e[0].setAttribute('transform', 'translate(0,' + (-D / (m ? m.d : 1)) + ')' + (own ? ' ' + own : ''));
        });
    }
    header.forEach((el) => { el.setAttribute('y', (parseFloat(el.getAttribute('y')) || 0) - D); });
    if (!(grow <= 0)) K.twOpenBand(svg, view, grow || D, s.full);
};

// ---- the header's width --------------------------------------------------------
// Every text of the header (the title, each subtitle) is laid across by one
// rule: its x is in the coordinates of the group it is drawn in, which a
// layout method may move across the picture (a legend's room opened at the
// left), so its room is measured from where that group puts it; and it
// stands within the part of the picture the drawing itself takes
// (`svg._twAcross`, [left, right] in the group's coordinates, where a legend
// opened room beside the drawing), so that a legend put at another side
// later leaves it within the picture as well.

// Where the header text `t` of the picture `svg` stands across and its room
// there, between `left` and `right` of the picture, kept 4 units off each:
// [x, anchor, room, moved], x as written (twXText) in the coordinates of its
// group, which the picture's `off` shifts across. A text not known to fit
// (`len`, its width, within its room) that stands at an edge pointing out of
// the picture (less than a quarter of the width to that side) stands in the
// middle instead (`moved`).
var twHeaderRoom = (svg, t, off, left, right, len) => {
    var own = svg._twAcross;
    if (own) {
        left = Math.max(left, own[0] + off);
        right = Math.min(right, own[1] + off);
    }
    var anchor = getComputedStyle(t).textAnchor;
    if (anchor !== 'middle' && anchor !== 'end') anchor = 'start';
    var xText = K.twXText(t), room = K.twRoomAt(parseFloat(xText) + off, anchor, left, right);
    if (!(len <= room) && !(room >= (right - left) / 4) && right - left > 8) {
        return ['' + ((left + right) / 2 - off), 'middle', right - left - 8, 1];
    }
    return [xText, anchor, room];
};

// Writes `text` into the header text `t` within `room`: one line where it
// fits, else the lines twBreakLines gives, `step` apart, each at the x
// `xText`. Gives how many.
var twHeaderLines = (t, text, room, xText, step) => {
    var width = K.twMeasure(t);
    var lines = width(text) <= room ? [text] : K.twBreakLines(text, room, width);
    K.twWriteLines(t, lines, xText, step);
    return lines.length;
};
})();

/*tw-picture-kit:clear*/
(function () {
var K = window.__twKit__ ||= {};
if (K.clear === (K.clear = 0)) return;
var SHAPES = K.twShapes();

// ---- clearing the header again ----------------------------------------------------
// Clears the header of the picture `svg` again of what the methods drew on
// it since (what they mark as added, twAdded), once the page is laid out:
// the header goes up by what it needs and the band grows by as much. A
// picture laid at a fixed place (a dashboard's layer), one whose size cannot
// be read, a header under a backdrop painted over it, and a drawing reaching
// far above the title stay as they are. What it has measured once it does
// not measure again: the header only ever moves away from it.
var twClearHeader = (svg) => {
    if (!svg || svg.ownerSVGElement) return;
    K.twWhenShown(() => {
        var header = K.twHeader(svg), view = K.twView(svg);
        if (!header || !view) return;
        var fresh = [];
        svg.querySelectorAll('[data-tw-add]').forEach((g) => {
            [g].concat(Array.from(g.querySelectorAll(SHAPES))).forEach((el) => {
                if (el._twHeadSeen || !el.matches(SHAPES)) return;
                el._twHeadSeen = true;
                fresh.push(el);
            });
        });
        if (!fresh.length) return;
        var s = K.twHeaderSurvey(svg, view, header, {shapes: fresh});
        var D = Math.ceil(s.need - 1e-6);
        if (!(D > 0) || s.covered || D > view[3] / 2 || K.twPlaced(svg)) return;
        K.twLiftHeader(svg, view, header, D, s);
    });
};
})();

/*tw-picture-kit:strip*/
(function () {
var K = window.__twKit__ ||= {};
if (K.strip === (K.strip = 0)) return;

// ---- a strip of tools along the plot ------------------------------------------
// A strip of tools laid under a picture (the range slider, the range
// buttons) stands with its ends at the plot's left and right edges as the
// picture is drawn: the plot box is in the picture's units, which the page
// draws larger or smaller than its pixels (a method that scales or sizes the
// picture, a window the picture shrinks to fit), so the strip's padding is
// the plot's edges mapped through the picture's view onto its client box.

// The left and right edges of the plot of `svg` on the screen, [left, right],
// or null for a picture not drawn (hidden, no view to map through). The
// client box is in the picture's own pixels, which a zoom or a transform
// of the picture or of what holds it draws larger or smaller: its drawn
// box says by how much.
function plotEdges(svg) {
    var view = K.twView(svg), box = K.twPlotBoxOrUsual(svg), r = svg.getBoundingClientRect();
    var outer = svg.clientWidth + 2 * svg.clientLeft, z = outer > 0 ? r.width / outer : 1;
    var w = svg.clientWidth * z || r.width, h = svg.clientHeight * z || r.height;
    if (!view || !(w > 0) || !(h > 0)) return null;
    var fit = (svg.getAttribute('preserveAspectRatio') || '').trim(), kx = w / view[2], k = kx, ox = 0;
    if (!/^none\b/.test(fit)) {
        k = /\bslice\b/.test(fit) ? Math.max(kx, h / view[3]) : Math.min(kx, h / view[3]);
        ox = (w - view[2] * k) * (/^xMin/.test(fit) ? 0 : /^xMax/.test(fit) ? 1 : 0.5);
    }
    var left = r.left + svg.clientLeft * z + ox + (box.l - view[0]) * k;
    return [left, left + box.w * k];
}

// The part of the screen across which `el` can be seen, [left, right]: what
// the boxes holding it that cut what overflows them (no scrolling to it)
// leave of it.
function seenAcross(el) {
    var left = -Infinity, right = Infinity;
    for (var e = el.parentElement; e; e = e.parentElement) {
        if (!/^(hidden|clip)$/.test(getComputedStyle(e).overflowX)) continue;
        var r = e === document.documentElement ? {left: 0, right: e.clientWidth} : e.getBoundingClientRect();
        left = Math.max(left, r.left);
        right = Math.min(right, r.right);
    }
    return [left, right];
}

// Pads `strip` (a block laid in the picture's card) so that its content
// runs from the plot's left edge to its right edge, as far as the strip can
// be seen (a picture wider than a window that does not scroll is cut at its
// edge, and the strip's tools stay in it), and keeps it so as the window,
// the card, the strip or the picture's view changes.
function twAlongPlot(strip, svg) {
    function place() {
        var edges = plotEdges(svg), s = strip.getBoundingClientRect(), seen = seenAcross(strip);
        if (!edges || !(s.width > 0) || !(strip.offsetWidth > 0)) return;
        // The padding is a share of the strip's width, which the card's
        // width does not take in: a padding in pixels would widen a card
        // that fits its content, and with it the picture and the padding.
        var from = Math.max(edges[0], seen[0]), to = Math.min(edges[1], seen[1]);
        var pads = [Math.max(0, from - s.left) / s.width, Math.max(0, s.right - to) / s.width];
        ['padding-left', 'padding-right'].forEach(function (side, i) {
            var share = Math.round(pads[i] * 1e6) / 1e4;
            if (Math.abs((parseFloat(strip.style.getPropertyValue(side)) || 0) - share) > 0.01)
                strip.style.setProperty(side, share + '%');
        });
    }
    place();
    addEventListener('resize', place);
    if (window.ResizeObserver) {
        var watch = new ResizeObserver(place);
        watch.observe(svg);
        watch.observe(strip);
        if (strip.parentElement) watch.observe(strip.parentElement);
    }
    if (window.MutationObserver)
        new MutationObserver(place).observe(svg, {attributes: true, attributeFilter: ['viewBox', 'data-tw', 'width', 'height']});
}
})();


/*tw-picture-kit:ticks*/
(function () {
var K = window.__twKit__ ||= {};
if (K.ticks === (K.ticks = 0)) return;

// ---- the texts of value ticks -------------------------------------------------------
// The builders' rule for the texts of an axis's ticks, so that a method that
// writes an axis's ticks again writes them as a builder would: one form for
// the whole axis, in which every tick holds its value and reads apart from
// its neighbours.

// 10^e, read as a number so that it is the nearest double, and `v` over it.
var ten = (e) => Number('1e' + e);
var over = (v, e) => e < 0 ? v * ten(-e) : v / ten(e);
// The decimals at which numbers `step` apart read apart: two, or the fewest
// d with step >= 10^-d (at most 17).
var apart = (step) => {
    var d = 2;
    while (d < 17 && step > 0 && step * ten(d) < 1) d++;
    return d;
};
// The writer of the ticks of a value axis whose ticks run from `first` to
// `last`, `step` apart (a tick's value in, its text out), in one form for the
// axis as the builders write a standing one (kit/numfmt's tick_form, whole
// numbers from 1000), and a lying one from zero or below alike:
// - from 10^6 in magnitude, and for steps below 10^-4 on an axis below 1 in
//   magnitude, the value over a power of ten (3, 6, 9 or 12 up to 10^15,
//   beyond that and below 1 the largest tick's own) written with "k", "M",
//   "B", "T" or an exponent, with the decimals that tell the step apart (a
//   value that rounds to zero there is "0");
// - else whole numbers where the axis reaches 1000 at steps of 1 or more;
// - else the decimals that tell the step apart, two at the least.
var twTicks = (first, last, step) => {
    var top = Math.max(Math.abs(first), Math.abs(last)), s = Math.abs(step), d = apart(s);
    if (top >= 1e6 || (d > 4 && top > 0 && top < 1)) {
        var e = Math.floor(Math.log10(top));
        if (e >= 3 && e < 15) e -= e % 3;
        var k = apart(over(s, e)), unit = {3: 'k', 6: 'M', 9: 'B', 12: 'T'}[e] || 'e' + e;
        return (v) => {
            var m = over(v, e);
            return Math.abs(m) * ten(k) < 0.5 ? '0' : m.toFixed(k) + unit;
        };
    }
    return (v) => top >= 1000 && s >= 1 ? String(Math.round(v)) : v.toFixed(d);
};
})();

