import {twInUndrawn} from "./kit/box.js";
import {twContrast, twDarkRgb, twToward} from "./kit/ink.js";
/*tw-own-ink*/
// Rides with the text colours of a page background. Those colours are for a
// text that stands on the background; a text that stands on a shape the
// builder drew under it (a value label on a bar, a name on a tile, a line of
// a card the picture keeps white) was coloured for that shape and keeps its
// colour: it is marked `data-tw-own-ink`, which every rule of the text
// colours skips. Shapes are read where their entrance animations end, and a
// text is read again once the page has settled (a layout step may move it).
(function () {
if (window.__twOwnInk__) return;
window.__twOwnInk__ = true;
var SHAPES = 'rect,path,circle,ellipse,polygon,polyline,line';
var HEADING = /(^|\s)tw-(ttl|subtitle)(\s|$)/;
var pen = null;
// A colour as one text, so that a fill attribute and a computed fill compare.
function same(a, b) {
    if (!pen) pen = document.createElement('canvas').getContext('2d');
    pen.fillStyle = 'transparent';
    pen.fillStyle = a;
    var x = pen.fillStyle;
    pen.fillStyle = 'transparent';
    pen.fillStyle = b;
    return x === pen.fillStyle;
}
// The channels of a colour text (0 to 255), or null when it is no plain
// opaque colour (a gradient, a pattern, a veil).
function channels(c) {
    var v = rgbaOf(c);
    return v && v[1] >= 1 ? v[0] : null;
}
// Whether a text's own colour reads on a shape as every text of the library
// must (4.5 : 1), by the contrast of the picture kit's ink (sent before this
// script where the page lacked it; read when the page is drawn, by which
// time a kit that came later in the page has run too).
function readsOn(t, s) {
    var w = t.getAttribute('fill');
    if (!w) return false;
    if (!pen) pen = document.createElement('canvas').getContext('2d');
    pen.fillStyle = 'transparent';
    pen.fillStyle = w;
    var m = /^#(..)(..)(..)$/.exec(pen.fillStyle);
    var under = channels(getComputedStyle(s).fill);
    if (!m || !under) return false;
    return twContrast([parseInt(m[1], 16), parseInt(m[2], 16), parseInt(m[3], 16)], under) >= 4.5;
}
// A text the colours may have reached: one the page draws in another colour
// than its builder wrote, or one without a colour of its own.
function reached(t) {
    if (t.hasAttribute('data-tw-own-ink') || twInUndrawn(t)) return false;
    var w = t.getAttribute('fill');
    return !w || !same(w, getComputedStyle(t).fill);
}
// How a shape paints at a point: by its fill (1), by its outline alone (2),
// or not at all (0), when it is shown and takes the pointer (a layer drawn
// for looks alone, like the stars of the void, lets it pass; a picture laid
// over others that lets the pointer through as a whole, like a dashboard's
// top layer, still paints its shapes); and how opaque it is there.
function layerOpacity(s) {
    var o = 1;
    for (var e = s; e && e.nodeType === 1 && e !== s.ownerSVGElement; e = e.parentNode)
        o *= Number(getComputedStyle(e).opacity);
    return o;
}
function colourOpacity(c) {
    if (/^url\(/.test(c || '')) return 1;
    if (!/^rgba?\(/.test(c || '')) return 0;
    var alpha = (c.match(/^rgba\([^)]*,\s*([\d.]+)\s*\)$/) || [])[1];
    return alpha === undefined ? 1 : Number(alpha);
}
// Whether a filter lays a blur of the shape itself under the shape (a
// glow): there the shape paints its colour twice over, as opaque as
// 1 - (1 - o)^2 at most. Each filter is read once.
var glows = new Map();
function glowFilter(f) {
    var ref = /^url\("?#([^")]+)"?\)$/.exec(f || '');
    if (!ref) return false;
    if (!glows.has(ref[1])) {
        var g = document.getElementById(ref[1]), blur = g && g.querySelector('feGaussianBlur');
        var from = blur && (blur.getAttribute('in') || 'SourceGraphic');
        var merged = g ? Array.prototype.map.call(g.querySelectorAll('feMerge > feMergeNode'), function (n) {
            return n.getAttribute('in');
        }) : [];
        glows.set(ref[1], !!blur && from === 'SourceGraphic' && merged.length === 2 &&
                          merged[0] === blur.getAttribute('result') && merged[1] === 'SourceGraphic');
    }
    return glows.get(ref[1]);
}
// What a shape shows of its paint, read from its style: nothing when it is
// hidden or lets the pointer pass; else its fill, how opaque its fill and
// its outline are, and whether it has an outline that counts.
function lookOf(s) {
    var cs = getComputedStyle(s);
    var passes = cs.pointerEvents === 'none' && getComputedStyle(s.ownerSVGElement).pointerEvents !== 'none';
    if (cs.display === 'none' || cs.visibility !== 'visible' || passes) return null;
    var filled = cs.fill !== 'none', layer = layerOpacity(s), o = filled ? colourOpacity(cs.fill) * Number(cs.fillOpacity) : 0;
    if (filled && o < 1 && glowFilter(cs.filter)) o = 1 - (1 - o) * (1 - o);
    return {fill: filled && cs.fill, o: o * layer, line: filled && cs.stroke !== 'none',
            lo: colourOpacity(cs.stroke) * Number(cs.strokeOpacity) * layer};
}
// A shape's look, with the inverse of its place on the window, read once a
// pass for a shape of a picture's list (a pass changes texts, not shapes).
function lookOfEntry(e) {
    if (e.look === undefined) {
        e.look = lookOf(e.s);
        var m = e.look && e.s.getScreenCTM();
        e.inv = m ? m.inverse() : null;
    }
    return e.inv ? e.look : null;
}
function paintAt(s, p, look) {
    if (look === undefined) look = lookOf(s);
    if (!look) return [0, 0];
    if (look.fill && s.isPointInFill && s.isPointInFill(p)) return [1, look.o];
    if (look.line && s.isPointInStroke && s.isPointInStroke(p)) return [2, look.lo];
    return [0, 0];
}
// Whether a shape paints under most of a text's box, read along its middle.
function mostlyOn(s, m, r) {
    var inverse = m.inverse(), y = (r.top + r.bottom) / 2, n = 0;
    [0.1, 0.3, 0.5, 0.7, 0.9].forEach(function (f) {
        if (paintAt(s, new DOMPoint(r.left + f * r.width, y).matrixTransform(inverse))[1]) n += 1;
    });
    return n >= 3;
}
function isBackground(s) {
    return s.classList.contains('tw-bg') || s.hasAttribute('data-tw-bg');
}
// The box on the window of a shape `c` of the clip path `path` that clips
// the element `e`: a clip path's shapes are not drawn, so the browser gives
// them no box of their own; their geometry is laid in the coordinates of
// the element the path clips (or over its box, in units of it).
function clipBox(c, e, path) {
    var m = e.getScreenCTM && e.getScreenCTM(), b = null;
    try { b = c.getBBox(); } catch (err) { b = null; }
    if (!m || !b) return e.getBoundingClientRect();
    if (path.getAttribute('clipPathUnits') === 'objectBoundingBox') {
        var o = e.getBBox();
        b = {x: o.x + b.x * o.width, y: o.y + b.y * o.height, width: b.width * o.width, height: b.height * o.height};
    }
    var own = c.transform && c.transform.baseVal && c.transform.baseVal.consolidate();
    if (own) m = m.multiply(own.matrix);
    var xs = [], ys = [];
    [[b.x, b.y], [b.x + b.width, b.y], [b.x, b.y + b.height], [b.x + b.width, b.y + b.height]].forEach(function (q) {
        var p = new DOMPoint(q[0], q[1]).matrixTransform(m);
        xs.push(p.x);
        ys.push(p.y);
    });
    return {left: Math.min.apply(null, xs), top: Math.min.apply(null, ys),
            right: Math.max.apply(null, xs), bottom: Math.max.apply(null, ys)};
}
// The boxes on the window a clip path lets an element show in (those of
// its shapes), read once per element and per clip path; null where nothing
// clips it.
function clipOf(e, svg, clips) {
    if (!e || e === svg || e.nodeType !== 1) return null;
    if (clips.has(e)) return clips.get(e);
    // The nearest clip path counts (a clip inside a clip is read as the
    // inner one).
    var ref = /^url\("?#([^")]+)"?\)/.exec(getComputedStyle(e).clipPath || '');
    var path = ref && document.getElementById(ref[1]);
    var out = path ? Array.prototype.map.call(path.children, function (c) { return clipBox(c, e, path); })
                   : clipOf(e.parentNode, svg, clips);
    clips.set(e, out);
    return out;
}
// Each picture's shapes once, with their boxes and the boxes a clip path
// lets them show in, topmost last.
function shapesOf(svg, cache) {
    if (cache.has(svg)) return cache.get(svg);
    var list = [], clips = new Map();
    svg.querySelectorAll(SHAPES).forEach(function (s) {
        if (twInUndrawn(s) || s.closest('svg') !== svg) return;
        var r = s.getBoundingClientRect();
        if (r.width > 0 || r.height > 0) list.push({s: s, r: r, clip: clipOf(s, svg, clips)});
    });
    cache.set(svg, list);
    return list;
}
// Whether a shape of the list may show at a point of the window.
function shows(e, x, y) {
    return !e.clip || e.clip.some(function (r) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; });
}
// The shapes whose boxes hold a point of the window, topmost last, found
// through squares of the window each picture's shapes are sorted into once,
// so that a picture of many marks and many texts is read in time.
var CELL = 48;
function shapesAt(svg, x, y, cache) {
    var list = shapesOf(svg, cache);
    if (!list.cells) {
        // A shape reaches no further than its picture shows it.
        var cells = new Map(), v = svg.getBoundingClientRect();
        list.forEach(function (e, i) {
            var b = e.r, x0 = Math.floor(Math.max(b.left, v.left) / CELL), x1 = Math.floor(Math.min(b.right, v.right) / CELL);
            var y0 = Math.floor(Math.max(b.top, v.top) / CELL), y1 = Math.floor(Math.min(b.bottom, v.bottom) / CELL);
            for (var cx = x0; cx <= x1; cx++)
                for (var cy = y0; cy <= y1; cy++) {
                    var key = cx + ',' + cy;
                    if (!cells.has(key)) cells.set(key, []);
                    cells.get(key).push(i);
                }
        });
        list.cells = cells;
    }
    return (list.cells.get(Math.floor(x / CELL) + ',' + Math.floor(y / CELL)) || []).map(function (i) {
        return list[i];
    });
}
// The shape a text stands on: the topmost under its middle that hides what
// lies below it, or a mark, when it is a mark or a shape that holds the text
// and on which its own colour reads (a card the picture keeps); else null.
function under(t, cache) {
    var svg = t.ownerSVGElement;
    if (!svg) return null;
    var r = t.getBoundingClientRect();
    if (r.width < 1 || r.height < 1) return null;
    var x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    var list = shapesOf(svg, cache);
    for (var i = list.length - 1; i >= 0; i--) {
        var e = list[i], b = e.r;
        if (x < b.left - 4 || x > b.right + 4 || y < b.top - 4 || y > b.bottom + 4 || !shows(e, x, y)) continue;
        var m = e.s.getScreenCTM();
        if (!m) continue;
        var p = new DOMPoint(x, y).matrixTransform(m.inverse());
        // A shape without a fill (a gridline path, a frame) is passed over.
        var at = paintAt(e.s, p);
        if (!at[1]) continue;
        if (isBackground(e.s)) return null;
        // On a mark, a label keeps its colour; an outline that is no mark (an
        // axis line) leaves it on the background. A picture's title or
        // subtitle that a mark strays over at its middle but leaves mostly
        // bare stands on what lies below.
        if (e.s.closest('[data-idx]')) {
            if (HEADING.test(t.getAttribute('class') || '') && !mostlyOn(e.s, m, r)) continue;
            return e.s;
        }
        if (at[0] === 2) return null;
        // A veil, a halo or a sheen (see-through, or a gradient) shows what
        // lies below it: the text stands on that.
        if (at[0] !== 1 || !(at[1] > 0.5) || !channels(getComputedStyle(e.s).fill)) continue;
        // A card holds the whole text; a track or a rule under its middle
        // leaves it on the background.
        var holds = b.left <= r.left + 1 && b.top <= r.top + 1 && b.right >= r.right - 1 && b.bottom >= r.bottom - 1;
        return holds && readsOn(t, e.s) ? e.s : null;
    }
    return null;
}
// The channels and the opacity of a colour text (0 to 255, 0 to 1).
function rgbaOf(text) {
    var m = /^rgba?\(([^)]*)\)$/.exec(text || '');
    if (!m) return null;
    var v = m[1].split(/[\s,/]+/).filter(Boolean).map(Number);
    return v.length >= 3 ? [v.slice(0, 3), v.length > 3 ? v[3] : 1] : null;
}
// What a shape's fill paints at a point `p` of its own coordinates: its
// colour, or the colour of its gradient there (one drawn over the shape's box,
// as a glow or a sheen is, or one laid in the shape's own coordinates, as a
// ribbon's fade along its axes is), and the opacity the colour itself
// carries; null for a paint not read here (a pattern of no one colour, a
// turned gradient, one whose places are parts of the viewport).
function paintOf(s, p, fill) {
    var ref = /^url\("?#([^")]+)"?\)/.exec(fill || '');
    if (!ref) {
        var plain = rgbaOf(fill);
        return plain ? [plain[0], 1] : null;
    }
    var g = document.getElementById(ref[1]), kind = g && g.tagName;
    // A pattern that lays a tile of one colour under its hatching (a pie's
    // patterned slice) paints that colour, as the text over it reads it.
    if (kind === 'pattern') {
        var tile = g.firstElementChild, plain = tile && tile.localName === 'rect' && rgbaOf(getComputedStyle(tile).fill);
        return plain && plain[1] >= 1 && !tile.hasAttribute('x') && !tile.hasAttribute('y') ? [plain[0], 1] : null;
    }
    if ((kind !== 'radialGradient' && kind !== 'linearGradient') ||
        g.hasAttribute('gradientTransform') || g.hasAttribute('href') || g.hasAttribute('xlink:href')) return null;
    var user = g.getAttribute('gradientUnits') === 'userSpaceOnUse', u = p.x, v = p.y;
    if (!user) {
        var box = s.getBBox();
        if (!(box.width > 0 && box.height > 0)) return null;
        u = (p.x - box.x) / box.width;
        v = (p.y - box.y) / box.height;
    }
    function part(a) {
        return /%\s*$/.test(a) ? parseFloat(a) / 100 : parseFloat(a);
    }
    // A place in the shape's own coordinates is a number given there; a
    // default or a part of the viewport is not read (NaN).
    function frac(name, d) {
        var a = g.getAttribute(name);
        if (user) return a === null || /%\s*$/.test(a) ? NaN : parseFloat(a);
        return a === null ? d : part(a);
    }
    var t;
    if (kind === 'radialGradient') {
        t = Math.sqrt(Math.pow(u - frac('cx', 0.5), 2) + Math.pow(v - frac('cy', 0.5), 2)) / frac('r', 0.5);
    } else {
        var x1 = frac('x1', 0), y1 = frac('y1', 0), dx = frac('x2', 1) - x1, dy = frac('y2', 0) - y1;
        var l = dx * dx + dy * dy;
        t = l > 0 ? ((u - x1) * dx + (v - y1) * dy) / l : l === 0 ? 0 : NaN;
    }
    if (!isFinite(t)) return null;
    t = Math.max(0, Math.min(1, t));
    var stops = Array.prototype.map.call(g.querySelectorAll('stop'), function (st) {
        var cs = getComputedStyle(st), c = rgbaOf(cs.stopColor);
        var at = part(st.getAttribute('offset') || '0');
        return c && isFinite(at) && [Math.max(0, Math.min(1, at)), c[0], c[1] * Number(cs.stopOpacity)];
    });
    if (!stops.length || stops.some(function (st) { return !st; })) return null;
    for (var k = 0; k < stops.length; k++) {
        var b = stops[k];
        if (t > b[0] && k + 1 < stops.length) continue;
        var a = stops[Math.max(k - 1, 0)], w = b[0] > a[0] ? (t - a[0]) / (b[0] - a[0]) : 1;
        w = Math.max(0, Math.min(1, w));
        return [a[1].map(function (ch, j) { return ch + (b[1][j] - ch) * w; }), a[2] + (b[2] - a[2]) * w];
    }
    return null;
}
// The colour painted at a point of a picture, with the one below the veils
// there, whether any veil is there and whether the picture's background is
// what lies below; null where it is not plain paint. Given a text `over`,
// only what is painted before it counts: a shape drawn later lies over the
// text, hiding it there, and is no ground it stands on (a mark's own name,
// drawn with its mark, that later marks reach over).
function blendAt(svg, x, y, cache, over) {
    var list = shapesAt(svg, x, y, cache), veils = [], base = null, ground = false, shape = null;
    for (var i = list.length - 1; i >= 0 && !base; i--) {
        var b = list[i].r;
        if (x < b.left || x > b.right || y < b.top || y > b.bottom || !shows(list[i], x, y)) continue;
        if (over && over.compareDocumentPosition(list[i].s) & Node.DOCUMENT_POSITION_FOLLOWING) continue;
        var look = lookOfEntry(list[i]);
        if (!look) continue;
        var p = new DOMPoint(x, y).matrixTransform(list[i].inv);
        var at = paintAt(list[i].s, p, look);
        if (at[0] !== 1 || !at[1]) continue;
        var paint = paintOf(list[i].s, p, look.fill);
        if (!paint) return null;
        var c = paint[0], o = at[1] * paint[1];
        if (o >= 1) {
            base = c;
            shape = list[i];
            ground = isBackground(list[i].s);
        } else if (isBackground(list[i].s)) return null;
        else if (o > 0) veils.push([c, o]);
    }
    if (!base) return null;
    var blend = base;
    for (var v = veils.length - 1; v >= 0; v--)
        blend = blend.map(function (ch, k) { return veils[v][0][k] * veils[v][1] + ch * (1 - veils[v][1]); });
    return {colour: blend, base: base, veiled: veils.length > 0, ground: ground, shape: shape};
}
// What a text stands on at points over its box (the first its middle);
// none when no veil lies under it.
function blendsUnder(t, cache) {
    var svg = t.ownerSVGElement;
    var r = t.getBoundingClientRect();
    if (!svg || r.width < 1 || r.height < 1) return [];
    var out = [];
    [0.5, 0.3, 0.7].forEach(function (g) {
        [0.5, 0.1, 0.3, 0.7, 0.9].forEach(function (f) {
            var b = blendAt(svg, r.left + f * r.width, r.top + g * r.height, cache);
            if (b) out.push(b);
        });
    });
    return out.some(function (b) { return b.veiled; }) ? out : [];
}
function hex(c) {
    return '#' + c.map(function (ch) { return ('0' + Math.round(ch).toString(16)).slice(-2); }).join('');
}
// A text that stands on see-through shapes (a link, a band, a petal drawn
// as a veil) stands on their blend with what lies below them, down to the
// first shape that hides the rest (the background, a card, a mark). When
// the colour the page gives it does not read on that blend, it is written
// in one that does, on the blend's side, and keeps it like a text on a mark;
// where no colour reads all along it (half on a veil, half off it, on a
// mid-tone page), it takes a halo of the colour its own reads on.
function inkOnBlend(t, cache) {
    var contrast = twContrast;
    var blends = blendsUnder(t, cache), ink = channels(getComputedStyle(t).fill);
    // A little past 4.5 : 1: the blend is read at a few points of the text.
    function reads(c) {
        return blends.every(function (b) { return contrast(c, b.colour) >= 4.6; });
    }
    if (!blends.length || !ink || reads(ink)) return;
    // The page's colour taken toward its own end (white for a light one,
    // black for a dark one) as far as it must go; else the other end.
    var own = contrast(ink, [255, 255, 255]) < contrast(ink, [0, 0, 0]) ? 255 : 0, found = null;
    [own, 255 - own].forEach(function (far) {
        var from = far === own ? ink : [far, far, far];
        for (var f = 0; !found && f < 1.025; f += 0.05) {
            var c = from.map(function (ch) { return ch + (far - ch) * Math.min(f, 1); });
            if (reads(c)) found = c;
        }
    });
    if (found) {
        t.setAttribute('fill', hex(found));
    } else {
        // The halo: what lies below the veils at the first point read (the
        // middle, where it can), when the page's colour reads there, else
        // the end its colour reads on.
        var halo = blends[0].base;
        if (contrast(ink, halo) < 4.6) halo = own ? [0, 0, 0] : [255, 255, 255];
        onHalo(t, ink, halo);
    }
    t.setAttribute('data-tw-own-ink', '');
}
// A text drawn in `ink` on a halo of `halo` behind its glyphs, wide enough
// to be what it is read on.
function onHalo(t, ink, halo) {
    var size = parseFloat(getComputedStyle(t).fontSize) || 10;
    t.setAttribute('fill', hex(ink));
    t.setAttribute('stroke', hex(halo));
    t.setAttribute('stroke-width', (0.3 * size).toFixed(1));
    t.setAttribute('stroke-linejoin', 'round');
    t.setAttribute('paint-order', 'stroke');
}
// Every animation at its end while `run` reads the shapes, then back where
// it was: nothing is painted in between.
function atEnd(run) {
    var back = [];
    (document.getAnimations ? document.getAnimations() : []).forEach(function (a) {
        try {
            var end = a.effect && a.effect.getComputedTiming().endTime;
            if (!isFinite(end)) return;
            back.push([a, a.currentTime === null ? 0 : a.currentTime]);
            a.currentTime = end;
        } catch (e) {}
    });
    try { run(); } finally {
        back.forEach(function (b) { try { b[0].currentTime = b[1]; } catch (e) {} });
    }
}
// Each picture's background colour as `--tw-ground`, for a halo a text
// paints in it where the picture's glow tints what stands behind the text.
function grounds() {
    document.querySelectorAll('svg').forEach(function (svg) {
        var bg = svg.querySelector('rect.tw-bg,rect[data-tw-bg]');
        if (bg && bg.closest('svg') === svg) svg.style.setProperty('--tw-ground', getComputedStyle(bg).fill);
    });
}
// The least contrast a text keeps its colour at: 3 : 1 for large text (24
// pixels, or 18.66 bold), 4.5 : 1 for the rest.
function least(cs) {
    var size = parseFloat(cs.fontSize) || 0;
    return size >= 24 || (size >= 18.66 && parseInt(cs.fontWeight, 10) >= 700) ? 3 : 4.5;
}
// What the page paints at a point behind a picture that paints nothing
// there itself: a picture drawn before it under the point (a dashboard's
// layer laid over its charts), else the first opaque background from the
// picture up whose box holds the point (a card, the page), else the white
// of the window. Each element's box and background are read once.
function pageGround(svg, x, y, cache) {
    if (!cache.has(document)) {
        cache.set(document, Array.prototype.filter.call(document.querySelectorAll('svg'), function (o) {
            return !o.ownerSVGElement;
        }).map(function (o) { return {svg: o, r: o.getBoundingClientRect()}; }));
    }
    var pictures = cache.get(document);
    for (var i = pictures.length - 1; i >= 0; i--) {
        var o = pictures[i], b = o.r;
        if (o.svg === svg || !(svg.compareDocumentPosition(o.svg) & Node.DOCUMENT_POSITION_PRECEDING)) continue;
        if (x < b.left || x > b.right || y < b.top || y > b.bottom) continue;
        var under = blendAt(o.svg, x, y, cache);
        if (under) return under.colour;
    }
    for (var e = svg.parentNode; e && e.nodeType === 1; e = e.parentNode) {
        if (!cache.has(e)) {
            var c = rgbaOf(getComputedStyle(e).backgroundColor);
            cache.set(e, {r: e.getBoundingClientRect(), c: c && c[1] >= 1 ? c[0] : null,
                          all: e === document.body || e === document.documentElement});
        }
        var g = cache.get(e);
        if (g.c && (g.all || (x >= g.r.left && x <= g.r.right && y >= g.r.top && y <= g.r.bottom))) return g.c;
    }
    return [255, 255, 255];
}
// What stands behind a text: its own halo where it paints one wide enough,
// else what the picture paints at points over its box, else the page.
function groundsOf(t, cs, cache) {
    var halo = cs.paintOrder.indexOf('stroke') === 0 && channels(cs.stroke);
    if (halo && parseFloat(cs.strokeWidth) >= 0.2 * (parseFloat(cs.fontSize) || 10)) return [{colour: halo, own: true}];
    // A turned text's box reaches past its glyphs, and may reach past its
    // picture: what lies outside the picture is not read.
    var svg = t.ownerSVGElement, r = t.getBoundingClientRect(), v = svg.getBoundingClientRect(), out = [];
    [0.3, 0.5, 0.7].forEach(function (g) {
        [0.2, 0.5, 0.8].forEach(function (f) {
            var x = r.left + f * r.width, y = r.top + g * r.height;
            if (x < v.left || x > v.right || y < v.top || y > v.bottom) return;
            var b = blendAt(svg, x, y, cache, t.hasAttribute('data-idx') ? t : null);
            out.push(b ? b : {colour: pageGround(svg, x, y, cache), page: true});
        });
    });
    var mid = [(r.left + r.right) / 2, (r.top + r.bottom) / 2];
    return out.length ? out : [{colour: pageGround(svg, mid[0], mid[1], cache), page: true}];
}
// Whether a text drawn in `ink` at `alpha` stands with its middle on an
// opaque fill of its picture (no background, no veil) that it reads on, and
// so was put on a halo of that fill; with `edge`, only a text that reaches
// within a pixel of the fill's edge (or of its outline's inner side), where
// the browser blends the fill with its outline and with what shows past it.
function onOwnFill(t, ink, alpha, cs, cache, edge) {
    var r = t.getBoundingClientRect();
    var mid = blendAt(t.ownerSVGElement, (r.left + r.right) / 2, (r.top + r.bottom) / 2, cache,
                      t.hasAttribute('data-idx') ? t : null);
    if (!mid || mid.veiled || mid.ground) return false;
    if (edge) {
        var b = mid.shape.r, s = getComputedStyle(mid.shape.s), m = mid.shape.s.getScreenCTM();
        var inset = 1 + (s.stroke !== 'none' ? parseFloat(s.strokeWidth) / 2 * (m ? Math.abs(m.a) : 1) : 0);
        if (r.left >= b.left + inset && r.right <= b.right - inset && r.top >= b.top + inset &&
            r.bottom <= b.bottom - inset) return false;
    }
    var fill = mid.colour, shown = ink.map(function (ch, k) { return ch * alpha + fill[k] * (1 - alpha); });
    if (twContrast(shown, fill) < least(cs)) return false;
    onHalo(t, ink, fill);
    t.setAttribute('data-tw-own-ink', '');
    return true;
}
// Every text the page shows reads on what stands behind it. One whose colour
// (its builder's, a background's or the caller's) reads keeps it exactly;
// one that does not is written in its own colour taken toward white on a
// dark ground or toward black on a light one, only as far as it must go,
// so that a series' colour or an up and a down keep their hue; it is marked
// `data-tw-ink`, which every rule of the text colours skips. A text whose
// colour a style rule of the caller sets keeps it: the colour written on
// the text gives way to that rule, and is taken back; so does one a method
// wrote in the colour the caller passed it (`data-tw-asked`).
function inkUnread(cache) {
    var contrast = twContrast;
    document.querySelectorAll('svg text').forEach(function (t) {
        if (twInUndrawn(t) || !t.ownerSVGElement || t.hasAttribute('data-tw-asked')) return;
        var cs = getComputedStyle(t), ink = rgbaOf(cs.fill);
        if (cs.display === 'none' || cs.visibility !== 'visible' || !ink || !ink[1]) return;
        var r = t.getBoundingClientRect();
        if (r.width < 1 || r.height < 1) return;
        var alpha = ink[1] * Number(cs.fillOpacity) * layerOpacity(t);
        if (alpha < 0.15) return;
        var grounds = groundsOf(t, cs, cache);
        // A text in its builder's colour standing all over a shape of its
        // builder's that hides what lies below (a label on a bar, a line on
        // a card) stands where the page's background does not reach: it is
        // as its builder drew it.
        var written = t.getAttribute('fill');
        if ((written === null || same(written, cs.fill)) &&
            grounds.every(function (g) { return !g.own && !g.page && !g.ground && !g.veiled; })) {
            // Where it reaches its fill's edge, the seam of the fill and its
            // neighbour shows the page behind it (dark here, where the
            // builder's page was light): it keeps its colour on a halo of
            // the fill.
            if (written !== null) onOwnFill(t, ink[0], alpha, cs, cache, true);
            return;
        }
        var haloed = grounds.some(function (g) { return g.own; });
        grounds = grounds.map(function (g) { return g.colour; });
        function painted(c, g) {
            return c.map(function (ch, k) { return ch * alpha + g[k] * (1 - alpha); });
        }
        function ratios(c) {
            return grounds.map(function (g) { return contrast(painted(c, g), g); }).sort(function (a, b) { return a - b; });
        }
        // Most of the text reads: it keeps its colour.
        var now = ratios(ink[0]), dark = twDarkRgb, g = grounds[Math.floor(grounds.length / 2)];
        if (now[Math.floor(now.length / 2)] >= least(cs)) return;
        // A text whose middle stands on a fill its builder drew under it, in
        // a colour that reads there (a name on its node's disc), is that
        // fill's text even where its ends leave it for a ground of the other
        // side: it keeps its colour, on a halo of the fill, rather than one
        // that would read on the ground and not on the fill.
        if (!haloed && written !== null && same(written, cs.fill) && onOwnFill(t, ink[0], alpha, cs, cache)) return;
        // A text half on a light shape and half on a dark ground (a label by
        // the end of a light track on a dark page) reads where most of it
        // stands, when two thirds of it stand there; else no colour reads
        // over it, and it stays as it is.
        var darker = grounds.filter(function (x) { return dark(x); });
        var most = darker.length * 2 > grounds.length ? darker : grounds.filter(function (x) { return !dark(x); });
        // A title or subtitle a mark strays under in part reads on the page
        // by the background's colours: it is left to them.
        if (most.length * 3 < grounds.length * 2 ||
            (most.length < grounds.length && HEADING.test(t.getAttribute('class') || ''))) return;
        if (most.length < grounds.length && ratios(ink[0]).length && most.every(function (x) {
            return contrast(painted(ink[0], x), x) >= least(cs);
        })) return;
        grounds = most;
        g = most[0];
        // It goes toward the end that reads better on the ground.
        var opacity = t.getAttribute('fill-opacity');
        if (Number(cs.fillOpacity) < 1) {
            alpha /= Number(cs.fillOpacity);
            t.setAttribute('fill-opacity', '1');
        }
        // The colour is written whole: a see-through colour's own opacity
        // goes with it.
        alpha /= ink[1];
        // A little past the least, over all of the text that stands there;
        // on a ground where even black or white only just reach it (a mid
        // tone where light and dark read alike), that end; where no colour
        // reads, it stays as it is.
        // The grounds are reckoned blends; the browser may paint a
        // see-through shape a unit or two nearer the text's end, so the
        // search reads them that much nearer.
        var far = dark(g) ? 255 : 0, end = [far, far, far], near = grounds.map(function (x) {
            return x.map(function (ch) { return Math.max(0, Math.min(255, ch + (far ? 2 : -2))); });
        });
        var found = twToward(ink[0], far, function (c) {
            return near.every(function (x) { return contrast(painted(c, x), x) >= 4.6; });
        });
        if (ratios(found)[0] < 4.6 && ratios(end)[0] >= least(cs)) found = end;
        if (ratios(found)[0] < 4.6 && found !== end) {
            if (opacity === null) t.removeAttribute('fill-opacity');
            else t.setAttribute('fill-opacity', opacity);
            return;
        }
        var before = t.getAttribute('fill'), was = cs.fill;
        t.setAttribute('fill', hex(found));
        var inked = t.hasAttribute('data-tw-ink');
        t.setAttribute('data-tw-ink', '');
        if (getComputedStyle(t).fill === was) {
            [['fill', before], ['fill-opacity', opacity]].forEach(function (a) {
                if (a[1] === null) t.removeAttribute(a[0]);
                else t.setAttribute(a[0], a[1]);
            });
            if (!inked) t.removeAttribute('data-tw-ink');
        }
    });
}
function mark() {
    grounds();
    var texts = Array.prototype.filter.call(document.querySelectorAll('svg text'), reached);
    atEnd(function () {
        var cache = new Map();
        texts.forEach(function (t) {
            if (t.closest('[data-idx]') || under(t, cache)) t.setAttribute('data-tw-own-ink', '');
            else inkOnBlend(t, cache);
        });
        inkUnread(cache);
    });
}
// A step that draws later (a marker, a callout) or moves a text once the
// page has settled is read again, once its changes have stopped.
var again = null;
function later() {
    clearTimeout(again);
    again = setTimeout(mark, 120);
}
function settled() {
    mark();
    later();
    if (window.MutationObserver)
        new MutationObserver(later).observe(document.documentElement, {childList: true, subtree: true});
}
if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', mark);
else mark();
if (document.readyState === 'complete') settled();
else window.addEventListener('load', settled);
})();
