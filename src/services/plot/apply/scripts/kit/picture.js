// ---- the picture ------------------------------------------------------------
// The page's own furniture, which the layout methods lay out themselves or
// leave where it stands: background, flourish specks, grid, axes, tick and
// axis labels, titles, value labels and legends. Everything else drawn over
// the plot belongs to a mark or to another script.
import {twUndrawn, twInUndrawn} from "../../../html/scripts/kit/box.js";
import {twDarkRgb, twInkOn} from "../../../html/scripts/kit/ink.js";
var FURNITURE = /(^|\s)tw-(bg|flourish|gl|ax-x|ax-y|xt|yt|xl|yl|ttl|subtitle|val|leg-grp)(\s|$)/;
export var twFurniture = (el) => {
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
export var twAdded = (el) => {
    return el.getAttribute('data-tw-add');
};
// The picture's own coordinates, [x, y, width, height]: its viewBox, else its
// width and height in pixels; null when neither can be read.
export var twView = (svg) => {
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
export var twLayout = (svg) => {
    var s = svg.getAttribute('data-tw-layout');
    if (s === null) return null;
    var p = s.trim().split(/\s+/);
    return {kind: p[0] || 'none', horizontal: p[1] === 'h', series: Number(p[2]) || 0};
};
// The series a builder says it drew (`data-tw-series`: their names in
// drawing order, the marks of series k carrying data-series="k"), or null on
// a page that names none.
export var twSeries = (svg) => {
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
export var twFontSize = (t) => {
    return parseFloat(t.getAttribute('font-size')) || parseFloat(getComputedStyle(t).fontSize) || 10;
};
// A text's drawn width; where the page is not laid out (a hidden frame), one
// from its length at `per` (0.6 by default) of its font size a character.
export var twTextWidth = (t, per) => {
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
export var twUnscrolled = (across) => {
    var hides = (el) => el && /^(hidden|clip)$/.test(getComputedStyle(el)[across ? 'overflowX' : 'overflowY']);
    return !!(hides(document.documentElement) || hides(document.body));
};
// The room across of a text anchored (`anchor`: start, middle or end) at x
// between `left` and `right`, kept 4 units off each.
export var twRoomAt = (x, anchor, left, right) => {
    return anchor === 'middle' ? 2 * Math.min(x - left - 4, right - 4 - x) : anchor === 'end' ? x - left - 4 : right - 4 - x;
};
// The drawn width of a line of text written into the text `t`.
export var twMeasure = (t) => {
    return (line) => {
        t.textContent = line;
        return t.getComputedTextLength();
    };
};
// Writes the attributes `attrs` ({name: value}, in their order) on `el`
// and gives `el`.
export var twSet = (el, attrs) => {
    for (var name in attrs) el.setAttribute(name, attrs[name]);
    return el;
};
// Writes `v` as the attribute `a` of `el`, or takes the attribute off
// where `v` is null (as an attribute read before stood).
export var twPut = (el, a, v) => {
    if (v === null) el.removeAttribute(a);
    else el.setAttribute(a, v);
};
// Takes back what the changes `changed` ([element, attribute, value
// before], in order, as twReframe gives them) wrote, last first.
export var twUndo = (changed) => {
    changed.slice().reverse().forEach((c) => { twPut(c[0], c[1], c[2]); });
};
// A new element of the picture's tag `tag` with the attributes `attrs`,
// added last to `parent` where one is given.
export var twMake = (tag, attrs, parent) => {
    var el = twSet(document.createElementNS('http://www.w3.org/2000/svg', tag), attrs || {});
    if (parent) parent.appendChild(el);
    return el;
};
// A text's x as written, for the lines under it to repeat: one number or
// length, else the number it reads as.
export var twXText = (t) => {
    var x = (t.getAttribute('x') || '0').trim(), v = parseFloat(x);
    return /^[^\s,]+$/.test(x) ? x : String(isFinite(v) ? v : 0);
};
// Writes `lines` into the text `t`: one line as its text, more as lines
// under each other, `step` apart, each at the x `x` (twXText).
export var twWriteLines = (t, lines, x, step) => {
    t.textContent = lines.length === 1 ? lines[0] : '';
    if (lines.length > 1) lines.forEach((l, k) => { twMake('tspan', {x: x, dy: k ? step : 0}, t).textContent = l; });
};
// The selector of what can draw in a picture: its shapes, texts, images and
// inner pictures.
export var twShapes = () => 'text,rect,circle,ellipse,line,polyline,polygon,path,image,use,foreignObject,svg';
// Whether the picture is laid at a fixed place over the page (a
// dashboard's drawing layer), where it cannot grow.
export var twPlaced = (svg) => /^(absolute|fixed)$/.test(getComputedStyle(svg).position);
// Whether a shape of the picture shows, by its computed style `cs`: not
// hidden, not see-through (a mark fading in counts, as it ends seen), and a
// text, an image or an inner picture, or a shape that paints its fill or
// its stroke.
export var twSeen = (el, cs) => {
    if (cs.visibility === 'hidden' || cs.display === 'none') return false;
    if (+cs.opacity === 0 && (!cs.animationName || cs.animationName === 'none')) return false;
    return /^(text|image|use|foreignObject|svg)$/.test(el.localName)
        || (cs.fill !== 'none' && +cs.fillOpacity !== 0) || (cs.stroke !== 'none' && +cs.strokeOpacity !== 0);
};

// ---- light or dark text -------------------------------------------------------
// The channels of a computed colour (`rgb(r, g, b)`, `rgba(r, g, b, a)`) as
// numbers; none for any other paint (a gradient, `none`).
export var twChannels = (paint) => {
    var m = /^rgba?\(([^)]*)\)$/.exec(paint || '');
    return m ? m[1].split(/[\s,/]+/).filter(Boolean).map(Number) : [];
};
// The ink of a name written over `backs` (shapes from the bottom up), by the
// one ink rule (the ink section): over the topmost one that paints (a colour
// not opaque taken as painted over a white page), the light grey where that
// one is dark, else the dark grey, kept where it reads there and else taken
// toward white or black only as far as it must go; the dark grey where none
// paints.
export var twInk = (backs) => {
    for (var b = backs.length; b--;) {
        var cs = getComputedStyle(backs[b]), c = twChannels(cs.fill), a = c[3] ?? 1;
        // A paint of no channels (a gradient, none) lets the name through.
        if (c.length < 3 || !(cs.fillOpacity > 0.5) || !(a > 0.5)) continue;
        var opaque = c.slice(0, 3).map((v) => v * a + 255 * (1 - a));
        if (!opaque.every(isFinite)) break;
        var dark = twDarkRgb(opaque), own = dark ? [229, 231, 235] : [55, 65, 81];
        // A shade a little past the least: the browser paints it in whole
        // channels.
        return twInkOn(own, opaque) === own ? (dark ? '#e5e7eb' : '#374151')
            : 'rgb(' + twInkOn(own, opaque, 4.6) + ')';
    }
    return '#374151';
};

// ---- boxes and the header band ------------------------------------------------
export var twPx = (svg, a) => {
    var v = svg.getAttribute(a);
    return v !== null && /^\s*[\d.]+(px)?\s*$/.test(v) ? parseFloat(v) : NaN;
};

// Boxes in the picture's own coordinates: an element's geometry through the
// transforms written on it and on its groups. A mark's entrance animation (a
// CSS transform) is left out: it ends where the mark stands.
export var twBoxes = (svg) => {
    var matrices = new Map();
    // undefined: not drawn in the picture's coordinates (a definition, an
    // inner picture, which counts as one shape, or a detached node).
    var matrixOf = (n) => {
        if (n === svg) return null;
        if (!n || n.nodeType !== 1) return undefined;
        if (matrices.has(n)) return matrices.get(n);
        var m = matrixOf(n.parentNode);
        if (m === undefined || twUndrawn(n) || n.localName === 'svg') m = undefined;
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
export var twGround = (el, b, moved, view) => {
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
export var twBackdrops = (svg, view) => {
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
export var twFollow = (backs, from, to, inner) => {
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
export var twPinPercents = (svg, from, o) => {
    var changed = [], w = from[2], h = from[3], of = [w, h, Math.sqrt((w * w + h * h) / 2)];
    o = o || {};
    var names = o.lengths ? PERCENT_LENGTHS : PERCENT_PLACES;
    svg.querySelectorAll(o.shapes || names.map((p) => '[' + p[0] + '$="%"]').join(',')).forEach((el) => {
        if (el.ownerSVGElement !== svg || twInUndrawn(el)) return;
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
export var twReframe = (svg, from, to, o) => {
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
export var twOpenBand = (svg, view, D, full) => {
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
export var twBreakLines = (text, room, width, max, mark) => {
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
