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
var UNDRAWN = 'defs,clipPath,mask,pattern,marker,symbol';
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
    var m = /^rgba?\(([^)]*)\)$/.exec(c || '');
    if (!m) return null;
    var v = m[1].split(/[\s,/]+/).filter(Boolean).map(Number);
    return v.length === 3 || (v.length === 4 && v[3] >= 1) ? v.slice(0, 3) : null;
}
// The contrast of two colours, as the colour kit measures it.
function contrast(a, b) {
    function lum(c) {
        var l = c.map(function (v) {
            v /= 255;
            return v <= 0.04045 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4);
        });
        return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
    }
    var x = lum(a), y = lum(b);
    return (Math.max(x, y) + 0.05) / (Math.min(x, y) + 0.05);
}
// Whether a text's own colour reads on a shape as every text of the library
// must (4.5 : 1).
function readsOn(t, s) {
    var w = t.getAttribute('fill');
    if (!w) return false;
    if (!pen) pen = document.createElement('canvas').getContext('2d');
    pen.fillStyle = 'transparent';
    pen.fillStyle = w;
    var m = /^#(..)(..)(..)$/.exec(pen.fillStyle);
    var under = channels(getComputedStyle(s).fill);
    if (!m || !under) return false;
    return contrast([parseInt(m[1], 16), parseInt(m[2], 16), parseInt(m[3], 16)], under) >= 4.5;
}
// A text the colours may have reached: one the page draws in another colour
// than its builder wrote, or one without a colour of its own.
function reached(t) {
    if (t.hasAttribute('data-tw-own-ink') || t.closest(UNDRAWN)) return false;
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
function paintAt(s, p) {
    var cs = getComputedStyle(s);
    var passes = cs.pointerEvents === 'none' && getComputedStyle(s.ownerSVGElement).pointerEvents !== 'none';
    if (cs.display === 'none' || cs.visibility !== 'visible' || passes) return [0, 0];
    if (s.isPointInFill && cs.fill !== 'none' && s.isPointInFill(p))
        return [1, colourOpacity(cs.fill) * Number(cs.fillOpacity) * layerOpacity(s)];
    if (s.isPointInStroke && cs.stroke !== 'none' && cs.fill !== 'none' && s.isPointInStroke(p))
        return [2, colourOpacity(cs.stroke) * Number(cs.strokeOpacity) * layerOpacity(s)];
    return [0, 0];
}
function isBackground(s) {
    return s.classList.contains('tw-bg') || s.hasAttribute('data-tw-bg');
}
// Each picture's shapes once, with their boxes, topmost last.
function shapesOf(svg, cache) {
    if (cache.has(svg)) return cache.get(svg);
    var list = [];
    svg.querySelectorAll(SHAPES).forEach(function (s) {
        if (s.closest(UNDRAWN) || s.closest('svg') !== svg) return;
        var r = s.getBoundingClientRect();
        if (r.width > 0 || r.height > 0) list.push({s: s, r: r});
    });
    cache.set(svg, list);
    return list;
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
        if (x < b.left - 4 || x > b.right + 4 || y < b.top - 4 || y > b.bottom + 4) continue;
        var m = e.s.getScreenCTM();
        if (!m) continue;
        var p = new DOMPoint(x, y).matrixTransform(m.inverse());
        // A shape without a fill (a gridline path, a frame) is passed over.
        var at = paintAt(e.s, p);
        if (!at[1]) continue;
        if (isBackground(e.s)) return null;
        // On a mark, a label keeps its colour; an outline that is no mark (an
        // axis line) leaves it on the background.
        if (e.s.closest('[data-idx]')) return e.s;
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
function mark() {
    var texts = Array.prototype.filter.call(document.querySelectorAll('svg text'), reached);
    if (!texts.length) return;
    atEnd(function () {
        var cache = new Map();
        texts.forEach(function (t) {
            if (t.closest('[data-idx]') || under(t, cache)) t.setAttribute('data-tw-own-ink', '');
        });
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
