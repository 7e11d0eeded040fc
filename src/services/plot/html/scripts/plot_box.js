// The plot box section of the picture kit: what a builder wrote on its
// picture about where it drew and what a bar is, read by one rule for every
// page script. It lives beside the page's own scripts because the page as
// built reads it too (the tick labels' classes, the value axis's rescale
// when a legend entry is toggled), so every built page holds it once; the
// layout methods' sections and the overlays' kit take it from there, or
// bring it to a page that lacks it.
/*tw-picture-kit:box*/
(function () {
var K = window.__twKit__ = window.__twKit__ || {};
if (K.box === (K.box = 0)) return;
// The plot box its builder wrote on the picture (`data-tw`:
// "left,top,width,height"), {l, t, w, h}, by the one rule the C++ kit reads
// it by as well (kit/plot_box.h): the first four comma-separated pieces, each
// a plain decimal number with blanks around it at most (no NaN, no Infinity,
// no units), finite, the width and height above 0; pieces after the fourth
// are not read. Null for a picture without one or with one that states no
// box: nothing can be mapped into it.
var BOX_PIECE = /^[ \t\n\r\f]*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?[ \t\n\r\f]*$/;
function twPlotBox(svg) {
    var s = svg.getAttribute('data-tw'), p = s === null ? [] : s.split(','), r = [];
    if (p.length < 4) return null;
    for (var i = 0; i < 4; i++) {
        var v = BOX_PIECE.test(p[i]) ? Number(p[i]) : NaN;
        if (!isFinite(v)) return null;
        r.push(v);
    }
    if (!(r[2] > 0) || !(r[3] > 0)) return null;
    return {l: r[0], t: r[1], w: r[2], h: r[3]};
}
// The plot box, or on a picture that states none the box most builders
// draw in (left 50, top 36, 700 by 360): for the scripts that draw on any
// picture as on such a page.
function twPlotBoxOrUsual(svg) {
    return twPlotBox(svg) || {l: 50, t: 36, w: 700, h: 360};
}
// What a bar is, as a selector: a rectangle of one data point carrying its
// value, in `data-v` (bars, histograms, stacks) or in `data-y` (waterfall
// steps, bullets, a Gantt chart's tasks, icicle blocks, correlation cells).
function twBarRule() {
    return 'rect[data-idx][data-v],rect[data-idx][data-y]';
}
// A mark's value text: `data-v`, or `data-y` where that is absent or empty
// and `data-y` is there (null where it carries neither).
function twMarkValue(e) {
    var v = e.getAttribute('data-v'), y = e.getAttribute('data-y');
    return (v === null || v === '') && y !== null ? y : v;
}
// A number attribute of an element (NaN where it is none).
function twNum(el, name) {
    return parseFloat(el.getAttribute(name));
}
// Whether bars lie: they do when they share one left edge (a short first
// bar of a standing chart is wider than tall, so its shape decides only for
// one bar). The category labels and the plain bars of the kit judge a page
// that does not say how its bars stand by it.
function twHorizontal(bars) {
    if (!bars.length) return false;
    if (bars.length > 1) {
        var x0 = bars[0].getAttribute('x');
        return bars.every(function (b) { return b.getAttribute('x') === x0; });
    }
    return (twNum(bars[0], 'width') || 1) > 1.5 * (twNum(bars[0], 'height') || 1);
}
})();
