// What the title scripts (the subtitle, the fitting of a changed title) share:
// boxes of a picture's elements in its own coordinates, and the band opened
// above the drawing for the header. Functions only; each script calls them in
// its own scope.

// A length attribute of the picture in pixels: a plain number, else NaN (a
// percentage is left alone).
function twPx(svg, a) {
    var v = svg.getAttribute(a);
    return v !== null && /^\s*[\d.]+(px)?\s*$/.test(v) ? parseFloat(v) : NaN;
}

// Boxes in the picture's own coordinates: an element's geometry through the
// transforms written on it and on its groups. A mark's entrance animation (a
// CSS transform) is left out: it ends where the mark stands.
function twBoxes(svg) {
    var SKIP = {defs: 1, clipPath: 1, mask: 1, marker: 1, pattern: 1, symbol: 1, title: 1, desc: 1,
        linearGradient: 1, radialGradient: 1, filter: 1};
    var matrices = new Map();
    // undefined: not drawn in the picture's coordinates (a definition, an
    // inner picture, which counts as one shape, or a detached node).
    function matrixOf(n) {
        if (n === svg) return null;
        if (!n || n.nodeType !== 1) return undefined;
        if (matrices.has(n)) return matrices.get(n);
        var m = matrixOf(n.parentNode);
        if (m === undefined || SKIP[n.localName] || n.localName === 'svg') m = undefined;
        else m = times(m, n);
        matrices.set(n, m);
        return m;
    }
    // `m` followed by the transforms written on `n` (read, never rewritten).
    function times(m, n) {
        if (!n.hasAttribute('transform')) return m;
        var list = n.transform && n.transform.baseVal;
        for (var k = 0; list && k < list.numberOfItems; k++) {
            var t = list.getItem(k).matrix;
            m = m ? m.multiply(t) : t;
        }
        return m;
    }
    // The element's own matrix to the picture's coordinates (null: none),
    // undefined where it is not drawn in them.
    function own(el) {
        var m = matrixOf(el.parentNode);
        return m === undefined ? undefined : times(m, el);
    }
    function userBox(el) {
        var m = own(el);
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
    }
    // The offset of an element only moved (not turned or scaled) from the
    // picture's coordinates, else null.
    function shift(el) {
        var m = own(el);
        if (m === undefined) return null;
        if (!m) return [0, 0];
        return m.a === 1 && m.b === 0 && m.c === 0 && m.d === 1 ? [m.e, m.f] : null;
    }
    return {matrixOf: matrixOf, own: own, userBox: userBox, shift: shift};
}

// A rectangle over the picture's whole height in its own coordinates (the
// background, also where a legend moved the drawing down) as the band needs
// it: [element, box, offset, over the whole width too], else null.
function twGround(el, b, moved, view) {
    var vx = view[0], vy = view[1], vw = view[2], vh = view[3];
    if (el.localName !== 'rect' || !moved) return null;
    if (!(b[1] - moved[1] <= vy + 0.5 && b[3] - moved[1] >= vy + vh - 0.5)) return null;
    return [el, b, moved, b[0] - moved[0] <= vx + 0.5 && b[2] - moved[0] >= vx + vw - 0.5];
}

// Opens `D` units above the drawing of the picture whose viewBox was `view`:
// the viewBox reaches higher and the picture grows by as much; where the page
// cannot scroll and the grown picture leaves its window, the picture keeps
// its size on the page and the drawing shrinks into it instead (with room
// below it where the picture reached past the window's bottom already, so
// all of it a person saw stays in view). The backgrounds in `full` (from
// twGround) reach over the band, and over the new sides and foot where the
// drawing shrank. Moving the header up is the caller's.
function twOpenBand(svg, view, D, full) {
    var vx = view[0], vy = view[1], vw = view[2], vh = view[3];
    var rect = svg.getBoundingClientRect();
    var k = rect.height > 0 ? rect.height / vh : 1;  // pixels a unit
    var hAttr = twPx(svg, 'height'), hText = svg.getAttribute('height');
    var top = vy - D;
    svg.setAttribute('viewBox', vx + ' ' + top + ' ' + vw + ' ' + (vh + D));
    if (hAttr > 0) svg.setAttribute('height', hAttr + D * hAttr / vh);
    var hides = function (el) {
        if (!el) return false;
        var o = getComputedStyle(el).overflowY;
        return o === 'hidden' || o === 'clip';
    };
    var inside = (hides(document.documentElement) || hides(document.body))
        && document.documentElement.scrollHeight > window.innerHeight + 0.5;
    var below = 0, dx = 0;
    if (inside) {
        if (rect.bottom > window.innerHeight) {
            var seen = (window.innerHeight - rect.top) / k;
            below = seen > 0 ? Math.min(vh, D * (vh - seen) / seen) : 0;
        }
        dx = (D + below) * vw / (2 * vh);
        svg.setAttribute('viewBox', (vx - dx) + ' ' + top + ' ' + (vw + 2 * dx) + ' ' + (vh + D + below));
        if (hAttr > 0) svg.setAttribute('height', hText);
    }
    // A length written as a percentage follows the new viewBox by itself
    // (`plain` gives null for it).
    var plain = function (el, a) {
        var v = el.getAttribute(a);
        return v === null ? 0 : /^\s*-?[\d.]+(e[-+]?\d+)?\s*$/i.test(v) ? parseFloat(v) : null;
    };
    full.forEach(function (f) {
        var el = f[0], b = f[1], moved = f[2], y = plain(el, 'y'), h = plain(el, 'height');
        el.setAttribute('y', (y === null ? b[1] - moved[1] : y) - D);
        if (h !== null) el.setAttribute('height', h + D + below);
        if (inside && f[3]) {
            var x0 = plain(el, 'x'), w0 = plain(el, 'width');
            el.setAttribute('x', (x0 === null ? b[0] - moved[0] : x0) - dx);
            if (w0 !== null) el.setAttribute('width', w0 + 2 * dx);
        }
    });
}
