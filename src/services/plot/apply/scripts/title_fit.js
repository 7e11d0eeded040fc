// A changed chart title (a new text, a new size) within its picture and clear
// of the drawing.
//
// A title wider than the picture is held to the size that fits it (never
// below 10 px, or the size it was drawn at if that is smaller); one still
// wider at that size is broken into lines, each within the picture, the
// header growing downwards from its first line. A title that
// now runs into a mark or a label under or beside it gets a band above the
// drawing, as the subtitle does: the header (the title and any subtitle
// under it) moves up until it stands clear, the picture reaches higher by as
// much as the header then needs, and where the page cannot scroll the
// drawing shrinks into the picture's place instead. A title that has grown
// above the top of its picture gets the room it needs the same way. Where no
// band can be opened (a picture laid at a fixed place, a drawing that reaches
// far above the title, something above the title in the way; a picture
// without a viewBox takes one for its band where it is laid at its full
// size, or one of the part it shows where it is laid narrower), the title is
// held to the largest size at which it runs into nothing it did not run into
// at the size it was drawn at; a title that is a heading of the page itself
// flows with the page and is left as it is.
// `window.__tw_title_fit__.drawn` is the title's text as drawn, where a new
// text replaced it (what the title overlapped as drawn is never held
// against it).
import {twView, twBoxes, twXText, twUnscrolled, twSet, twPx, twPlaced} from "./kit/picture.js";
import {twHeader, twHeaderFit, twHeaderLines, twHeaderRoom, twHeaderSurvey, twLiftHeader} from "./kit/header.js";
/*tw-title-fit*/
// A text held to a size of `px` pixels, over the page's styles.
var holdSize = (el, px) => { el.style.setProperty('font-size', px + 'px', 'important'); };
var cfg = window.__tw_title_fit__ || {};
var t = document.querySelector('.tw-ttl');
if (!t) return;
var svg = t.ownerSVGElement;
// A title inside an inner picture has coordinates of its own.
if (!svg || svg.ownerSVGElement) return;
// The marks of a title this fitting held to a size, or broke into lines.
var HELD = 'data-tw-held', LINES = 'data-tw-lines';
// Every fit starts from the size the page's styles give (a later fit
// after a later size).
if (t.hasAttribute(HELD)) {
    t.style.removeProperty('font-size');
    t.removeAttribute(HELD);
}
// ... and from one line: the lines keep every space of the text, so
// their text is the title's.
if (t.hasAttribute(LINES)) {
    t.textContent = t.textContent;
    t.removeAttribute(LINES);
}
var cs = getComputedStyle(t);
if (cs.display === 'none' || cs.visibility === 'hidden') return;
var PAD = 2, LEAST = 10, LINE_SPACE = 1.25;
// A picture drawn without a viewBox (a dashboard's layer) is measured in
// its pixels; it cannot open a band, so its title only shrinks to fit.
var view = twView(svg);
if (!view) return;
var banded = svg.hasAttribute('viewBox');
var [vx, vy, vw, vh] = view;
var boxes = twBoxes(svg), userBox = boxes.userBox;
var size = parseFloat(cs.fontSize);
var drawnSize = parseFloat(t.getAttribute('font-size'));
if (!(drawnSize > 0)) drawnSize = size;
if (!(size > 0)) return;
var setSize = (px) => {
    holdSize(t, px);
    t.setAttribute(HELD, '');
};
// The title as it was drawn: its box, and what it overlapped then, read
// from a copy at the size it was drawn at, laid where the title stands and
// taken away again. (A title the page did not have was drawn nowhere.)
var drawnBox = null;
if (!cfg.added) {
    var drawn = t.cloneNode(true);
    if (cfg.drawn != null) drawn.textContent = String(cfg.drawn);
    holdSize(drawn, drawnSize);
    t.before(drawn);
    drawnBox = userBox(drawn);
    drawn.remove();
    if (!drawnBox) return;
}
var under = drawnBox || userBox(t);
if (!under) return;

var headers = twHeader(svg);
// Breaks the title into lines no wider than `room` at `px` a letter,
// each line a tspan at the title's x under the one before (the header's
// rule). Gives how much lower the last line stands.
var breakLines = (room, px) => {
    var step = Math.ceil(px * LINE_SPACE), lines = twHeaderLines(t, t.textContent, room, twXText(t), step);
    if (lines < 2) return 0;
    t.setAttribute(LINES, '');
    return step * (lines - 1);
};

// The width: the room of the title within what the picture shows, by the
// header's rule.
// What of the picture a person sees across: a picture without a viewBox
// laid narrower than its width (a width of 100% in a narrow window)
// shows only its left part; what stands left of the window (a picture
// centred in a narrower one) cannot be scrolled to, nor what stands
// right of a window that cannot scroll sideways.
var left = vx, right = vx + (banded || !(svg.clientWidth > 0) ? vw : Math.min(vw, svg.clientWidth));
var ctm = svg.getScreenCTM();
if (ctm && ctm.a > 0 && !ctm.b && !ctm.c) {
    left = Math.max(left, (-window.scrollX - ctm.e) / ctm.a);
    if (twUnscrolled(true))
        right = Math.min(right, (window.innerWidth - ctm.e) / ctm.a);
}
var least = Math.min(LEAST, drawnSize), lowered = false;
var len = t.getComputedTextLength(), at = twHeaderRoom(svg, t, (boxes.shift(t) || [0, 0])[0], left, right, len);
var room = at[2];
if (at[3]) twSet(t, {x: at[0], 'text-anchor': at[1]});
if (room > 0 && len > room) {
    var fit = Math.max(least, Math.floor(size * room / len * 10) / 10);
    if (fit < size) {
        size = fit;
        setSize(size);
    }
    // Still wider at the least size: the title is broken into lines
    // under its first, and a subtitle under it moves down with its foot.
    if (t.getComputedTextLength() > room + 0.5) {
        var added = breakLines(room, size);
        if (added > 0) {
            headers.forEach((h) => { if (h !== t) h.setAttribute('y', (parseFloat(h.getAttribute('y')) || 0) + added); });
            lowered = headers.length > 1;
        }
    }
}
var tb = userBox(t);
if (!tb) return;
// Subtitles moved under the title's lines stand clear with it: the
// header is judged as one box.
if (lowered) headers.forEach((h) => {
    var b = h === t ? null : userBox(h);
    if (b) tb = tb.map((v, i) => { return i < 2 ? Math.min(v, b[i]) : Math.max(v, b[i]); });
});
// A title within its box as drawn runs into nothing new.
if (drawnBox && tb.every((v, i) => { return i < 2 ? v >= drawnBox[i] - 0.5 : v <= drawnBox[i] + 0.5; })) return;
// What stands lower than any band could clear is not measured.
var reach = Math.max(tb[3], under[3]) + vh / 4 + PAD;

// What the title must stand clear of: the header's neighbours (the kit's
// survey of the header), by the header's rule of what a text runs into,
// forgiving what the title overlapped as drawn.
var survey = twHeaderSurvey(svg, view, headers, {under: under, reach: reach});
var rule = twHeaderFit(svg, survey, drawnBox, PAD), hits = rule.hits;

// Room above: the title keeps clear of the picture's top as drawn, or
// stays as high as it was drawn.
var ceiling = drawnBox ? Math.min(vy + PAD, drawnBox[1]) : vy + PAD;
var hit = hits(tb);
if (!hit.length && tb[1] >= ceiling) return;

// A picture without a viewBox that is laid at its full size takes one
// with its band, as it does for a subtitle; one laid narrower would
// scale its drawing by it, and one laid over others (a dashboard's
// layer) cannot move.
var pixels = twPx(svg, 'width') > 0 && twPx(svg, 'height') > 0;
var sized = banded || (pixels && svg.clientWidth >= vw - 0.5);
var placed = twPlaced(svg);
var fixed = !sized || placed;
// One laid narrower, which shows only its left part, takes a viewBox of
// what it shows, at its own scale, with its band: the picture grows on
// the page by the band.
var narrow = !banded && !placed && pixels && svg.clientWidth > 0;
var D = rule.lift(tb, hit);
var up = [tb[0], tb[1] - D, tb[2], tb[3] - D];
var grow = Math.ceil(Math.max(0, ceiling - up[1]));
// The band opens over what the picture shows: all of it, or the part of
// a narrow one in its place (one unit a pixel).
var shown = !fixed ? view : narrow ? [vx, vy, svg.clientWidth, svg.clientHeight] : null;
if (shown && D <= vh / 4 && !hits(up).length) {
    // The header goes up by D (nothing above it is in its way) and the band
    // opens by what it then needs, the backdrops reaching over it.
    if (shown !== view) survey = twHeaderSurvey(svg, shown, headers);
    survey.above = [];
    twLiftHeader(svg, shown, headers, D, survey, grow);
    return;
}
// No band: the largest size at which the title, where it stands, runs
// into nothing new and stays within the picture's top.
var clear = (px) => {
    setSize(px);
    var q = userBox(t);
    return q && !hits(q).length && q[1] >= ceiling;
};
var lo = least, hi = size;
if (!clear(lo)) {
    setSize(Math.min(drawnSize, size));
    return;
}
while (hi - lo > 0.25) {
    var mid = (lo + hi) / 2;
    if (clear(mid)) lo = mid; else hi = mid;
}
setSize(Math.floor(lo * 4) / 4);
