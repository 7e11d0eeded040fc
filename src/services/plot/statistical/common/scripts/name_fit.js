// Category names that would run over each other or off the picture, fitted
// by one rule once the picture is laid out. The script stands after the
// picture it fits (and any other such script of it) and names the texts of
// each of its rows of names by a selector in `data-tw-names` (several
// separated by `;`). A row of names side by side (under columns, beside rows) keeps every k-th
// name, the least k at which the kept names clear each other, each level
// name first shortened with an ellipsis to the room its k slots leave (never
// below a few letters, else k grows); any name then still reaching past the
// picture is shortened to it; a name that still covers one kept before it
// (names around a circle) is hidden. A shortened name keeps its whole text
// in its tooltip and in `data-tw-full`; a hidden one is marked
// `data-tw-thinned`, its mark's tooltip still naming it. Names their builder
// already left out of the layout (`display="none"`, of rows of thousands)
// are thinned already and not read. A name given its room
// (`data-tw-room`, its widest in the picture's units: a band between bars)
// is first shortened to it. Names each turned its own way (about a circle)
// that run into each other keep every k-th round the circle, the least k at
// which the kept ones clear their neighbours. Texts the script's
// `data-tw-clear` selector picks (a mark's value) are kept clear like the
// legend's entries.
import {twOverlap, twCorners} from "../../../html/scripts/kit/box.js";
(function () {
var me = document.currentScript;
var svg = me && me.previousElementSibling;
while (svg && svg.localName === 'script') svg = svg.previousElementSibling;
if (!svg || svg.localName !== 'svg') return;
var ELLIPSIS = String.fromCharCode(0x2026), GAP = 3, PAD = 2, FEWEST = 3;

// A text's outline as drawn and the depth two outlines overlap: the plot box
// section's (every built page holds it, before its picture).
var overlap = twOverlap;
var corners = (t) => twCorners(svg, t);
// A name's outline as it now stands, measured once after each change.
var outline = (r) => r.poly === undefined ? (r.poly = corners(r.t)) : r.poly;
var clash = (a, b) => {
    var p = outline(a), q = outline(b);
    return !!(p && q && overlap(p, q) > 0.5);
};

// The picture's own box: its viewBox, else its drawn size.
var vb = svg.viewBox && svg.viewBox.baseVal;
var pic = vb && vb.width > 0 ? [vb.x, vb.y, vb.x + vb.width, vb.y + vb.height]
    : [0, 0, parseFloat(svg.getAttribute('width')) || 0, parseFloat(svg.getAttribute('height')) || 0];
if (!(pic[2] > pic[0])) return;

// The legend's entries and the texts `data-tw-clear` picks, as they stand
// when a row is fitted (the rows fitted before it shortened or hid), less
// the row's own names.
var clear = me.getAttribute('data-tw-clear');
var keepOut = [];
var fitRow = (sel) => {
var mine = new Set(svg.querySelectorAll(sel));
keepOut = Array.from(svg.querySelectorAll('g[data-legend], g[data-leg-se]' + (clear ? ', ' + clear : '')))
    .filter((e) => !mine.has(e) && e.closest('svg') === svg && getComputedStyle(e).visibility !== 'hidden')
    .map((e) => {
        var poly = corners(e);
        return poly && {e: e, poly: poly, x0: Math.min.apply(null, poly.map((q) => q[0])),
            x1: Math.max.apply(null, poly.map((q) => q[0])), y0: Math.min.apply(null, poly.map((q) => q[1])),
            y1: Math.max.apply(null, poly.map((q) => q[1]))};
    }).filter(Boolean);
var names = [];
// A name's own text (a tooltip its builder gave it, in a `title`, holds the
// whole name).
var own = (t) => Array.from(t.childNodes).filter((n) => n.nodeType === 3).map((n) => n.data).join('');
svg.querySelectorAll(sel).forEach((t) => {
    if (t.localName !== 'text' || t.closest('svg') !== svg) return;
    var tip = null;
    for (var c = t.firstElementChild; c; c = c.nextElementSibling) {
        if (c.localName !== 'title' || tip) return;
        tip = c;
    }
    var shown = own(t), full = t.getAttribute('data-tw-full') || (tip ? tip.textContent : shown);
    if (!full || !(t.getBBox().width > 0)) return;
    names.push({t: t, full: full, shown: shown, tip: tip});
});
if (!names.length) return;
// Whether the names stand level: none turned by its own transform, nor by
// a style rule (which turns a row alike: its first and last names are read).
var level = (rs) => {
    var turned = (t) => {
        var m = getComputedStyle(t).transform;
        return m !== 'none' && Math.abs(new DOMMatrix(m).b) > 1e-6;
    };
    return rs.every((r) => !/rotate|matrix/.test(r.t.getAttribute('transform') || '')) &&
        !turned(rs[0].t) && !turned(rs[rs.length - 1].t);
};
// Writes `text` into the name; its outline is measured again when asked.
var write = (r, text) => {
    if (r.shown === text) return;
    if (r.tip) {
        Array.from(r.t.childNodes).forEach((n) => { if (n.nodeType === 3) n.remove(); });
        r.t.insertBefore(document.createTextNode(text), r.tip);
    } else {
        r.t.textContent = text;
    }
    r.shown = text;
    r.poly = undefined;
};
// The longest start of the whole name, with an ellipsis, whose drawn width
// is at most `room` (the whole name where it fits; null where not even
// FEWEST letters do). Reads only: the name holds its whole text when asked,
// and its parts are measured in place (the ellipsis is an em wide).
var cutText = (r, room) => {
    var t = r.t, whole = t.getComputedTextLength();
    if (whole <= room) return r.full;
    var chars = Array.from(r.full), ends = [], at = 0;
    chars.forEach((c) => { at += c.length; ends.push(at); });
    var mark = parseFloat(getComputedStyle(t).fontSize) || 10;
    var width = (n) => {
        try {
            return t.getSubStringLength(0, ends[n - 1]);
        } catch (e) {
            return Infinity;
        }
    };
    var lo = 0, hi = chars.length - 1;
    while (lo < hi) {
        var mid = (lo + hi + 1) >> 1;
        if (width(mid) + mark <= room) lo = mid;
        else hi = mid - 1;
    }
    if (lo < Math.min(FEWEST, chars.length - 1)) return null;
    return chars.slice(0, lo).join('').replace(/\s+$/, '') + ELLIPSIS;
};
// Every name of `rs` holding its whole text again (writes only).
var restore = (rs) => rs.forEach((r) => write(r, r.full));

// The names of one row, in the order of their anchors, and which way the
// row runs: along x where their anchors differ more across than down.
var anchor = (r, a) => parseFloat(r.t.getAttribute(a)) || 0;
var xs = names.map((r) => anchor(r, 'x')), ys = names.map((r) => anchor(r, 'y'));
var spread = (v) => Math.max.apply(null, v) - Math.min.apply(null, v);
var across = spread(xs) >= spread(ys);
var row = names.slice().sort((a, b) => across ? anchor(a, 'x') - anchor(b, 'x') : anchor(a, 'y') - anchor(b, 'y'));
var pitch = row.length > 1 ? (across ? spread(xs) : spread(ys)) / (row.length - 1) : Infinity;
var straight = row.length > 1 && level(row) && (across ? spread(ys) : spread(xs)) < 1;

// Hidden names only take writes, so that hiding thousands of them lays the
// picture out again once, not once each.
var hide = (r) => {
    write(r, r.full);
    r.t.setAttribute('data-tw-thinned', '');
    r.t.style.visibility = 'hidden';
    r.hidden = true;
};
// A name longer than the room its builder gave it is shortened to it, or
// hidden where not even its first letters fit.
var roomy = names.filter((r) => r.t.hasAttribute('data-tw-room'));
restore(roomy);
roomy.map((r) => [r, r.t.getComputedTextLength(), parseFloat(r.t.getAttribute('data-tw-room'))])
    .filter((e) => e[1] > e[2]).map((e) => [e[0], cutText(e[0], e[2])])
    .forEach((e) => { if (e[1] === null) hide(e[0]); else write(e[0], e[1]); });
if (straight && row.some((r, i) => i && clash(row[i - 1], r))) {
    // The least k whose kept names, each shortened to its k slots, clear
    // their kept neighbours, tried from the least k that leaves every name
    // the room of its first letters (or of its whole length, if less) across,
    // or of its line's height down: measured once on the names as written,
    // so that a row of thousands of names is fitted in a few tries.
    var font = parseFloat(getComputedStyle(row[0].t).fontSize) || 10, least = 0;
    row.forEach((r) => {
        var need = 1.15 * font;
        if (across) {
            var whole = r.t.getComputedTextLength(), count = Array.from(r.full).length;
            need = count > FEWEST + 1 ? Math.min(whole, whole / count * FEWEST + font) : whole;
        }
        least = Math.max(least, need);
    });
    var first = Math.max(1, Math.min(row.length, Math.floor((least + GAP) / pitch)));
    for (var k = first; k <= row.length; k++) {
        var kept = row.filter((r, i) => i % k === 0), fits = true;
        // Measured on the whole names, then written, then checked: the
        // picture is laid out again twice a try.
        // Names one under another keep the text their builder wrote.
        if (across) restore(kept);
        var cuts = kept.map((r) => across ? cutText(r, k * pitch - GAP) : r.shown);
        if (cuts.some((c) => c === null)) fits = false;
        else {
            kept.forEach((r, i) => write(r, cuts[i]));
            for (var i = 1; i < kept.length && fits; i++) if (clash(kept[i - 1], kept[i])) fits = false;
        }
        if (fits || k === row.length) {
            row.forEach((r, i) => { if (i % k) hide(r); });
            break;
        }
    }
}
// What still reaches past the picture, or into a legend's entry or a text
// the names keep clear of, is shortened to stand clear of them.
var inside = (p) => p.every((q) => q[0] >= pic[0] + PAD - 0.5 && q[0] <= pic[2] - PAD + 0.5 &&
    q[1] >= pic[1] - 0.5 && q[1] <= pic[3] + 0.5);
// Whether a name stands clear of every text it keeps clear of (their boxes
// compared first, so that few outlines are).
var clearOf = (r) => {
    var p = outline(r), xs = p.map((q) => q[0]), ys = p.map((q) => q[1]);
    var x0 = Math.min.apply(null, xs), x1 = Math.max.apply(null, xs);
    var y0 = Math.min.apply(null, ys), y1 = Math.max.apply(null, ys);
    return !keepOut.some((k) => k.x0 < x1 && x0 < k.x1 && k.y0 < y1 && y0 < k.y1 && overlap(k.poly, p) > 0.5);
};
var outside = row.filter((r) => !r.hidden && outline(r) && !(inside(outline(r)) && clearOf(r)));
outside.forEach((r) => {
    write(r, r.full);
    var lo = 0, hi = r.t.getComputedTextLength(), best = null;
    for (var n = 0; n < 12 && hi - lo > 0.5; n++) {
        var room = (lo + hi) / 2;
        write(r, r.full);
        var text = cutText(r, room);
        if (text !== null && (write(r, text), outline(r) && inside(outline(r)) && clearOf(r))) {
            best = text;
            lo = room;
        } else {
            hi = room;
        }
    }
    if (best === null) hide(r);
    else write(r, best);
});
// Names about a circle, each turned along its ray, keep every k-th round it
// while neighbours still meet (the last and the first are neighbours too).
if (!straight && names.length > 2 && !level(names)) {
    var ring = names.filter((r) => !r.hidden);
    var meet = (kept) => kept.length > 1 && kept.some((r, i) => clash(r, kept[(i + 1) % kept.length]));
    if (meet(ring)) {
        for (var step = 2; step < ring.length; step++) {
            var each = ring.filter((r, i) => i % step === 0);
            if (!meet(each)) {
                ring.forEach((r, i) => { if (i % step) hide(r); });
                break;
            }
        }
    }
}
// A name over one kept before it (names about a circle) gives way.
var keptSoFar = [], gone = [];
names.forEach((r) => {
    if (r.hidden) return;
    if (keptSoFar.some((q) => clash(q, r))) gone.push(r);
    else keptSoFar.push(r);
});
gone.forEach(hide);
names.forEach((r) => {
    if (r.shown === r.full) return;
    r.t.setAttribute('data-tw-full', r.full);
    if (r.hidden || r.tip) return;
    var tip = document.createElementNS('http://www.w3.org/2000/svg', 'title');
    tip.textContent = r.full;
    r.t.appendChild(tip);
});
};
// Once the document is read, when the browser lays the picture out anyway.
var rows = (me.getAttribute('data-tw-names') || '').split(';');
var go = () => rows.forEach((sel) => { if (sel) fitRow(sel); });
if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', go);
else go();
})();
