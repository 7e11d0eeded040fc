// The page's bars (`rect[data-idx][data-v]`) are laid out again from their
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
// Runs after the category-label and plot-box helpers.
function twPlainBars(svg) {
    var bars = Array.prototype.slice.call(svg.querySelectorAll('rect[data-idx][data-v]'));
    if (!bars.length || !twPlotBox(svg)) return null;
    var seen = new Set(), values = [], max = 0, longest = 0;
    for (var i = 0; i < bars.length; i++) {
        var idx = bars[i].getAttribute('data-idx'), s = bars[i].getAttribute('data-v').trim(), v = Number(s);
        if (seen.has(idx) || s === '' || !isFinite(v) || v < 0) return null;
        seen.add(idx);
        values.push(v);
        if (v > max) {
            max = v;
            longest = i;
        }
    }
    if (!(max > 0)) return null;
    var hz = twHorizontal(bars);
    function base(b) { return hz ? twNum(b, 'x') : twNum(b, 'y') + twNum(b, 'height'); }
    function length(b) { return twNum(b, hz ? 'width' : 'height'); }
    // Drawn lengths are whole pixels, and a bar of 0 is drawn 1 pixel long.
    var edge = base(bars[0]), per = length(bars[longest]) / max;
    if (!isFinite(edge) || !(per > 0) || !isFinite(per)) return null;
    for (i = 0; i < bars.length; i++) {
        var want = values[i] * per;
        if (!(Math.abs(base(bars[i]) - edge) <= 0.5) || !(Math.abs(length(bars[i]) - want) <= 1.5 + 0.02 * want))
            return null;
    }
    if (!twOneSeries(svg, bars, hz)) return null;
    return {horizontal: hz, bars: bars, values: values, max: max, perValue: per};
}
// Bars of one series: none in a group of its own, their middles along the
// category axis one pitch apart (drawn positions are whole pixels, so within
// a pixel and a half), and no category labels or one per bar. Several series
// side by side stand closer within a category than between categories, and a
// category label names all of its bars.
function twOneSeries(svg, bars, hz) {
    if (bars.some(function (b) { return b.hasAttribute('data-group'); })) return false;
    var at = hz ? 'y' : 'x', size = hz ? 'height' : 'width';
    var mids = bars.map(function (b) { return twNum(b, at) + twNum(b, size) / 2; });
    if (!mids.every(isFinite)) return false;
    mids.sort(function (a, b) { return a - b; });
    var lo = Infinity, hi = -Infinity;
    for (var i = 1; i < mids.length; i++) {
        lo = Math.min(lo, mids[i] - mids[i - 1]);
        hi = Math.max(hi, mids[i] - mids[i - 1]);
    }
    if (mids.length > 1 && !(lo > 0 && hi - lo <= 1.5)) return false;
    var box = twPlotBox(svg), labels = 0;
    svg.querySelectorAll('.tw-xt,.tw-yt').forEach(function (t) {
        if (twSide(box, twNum(t, 'x'), twNum(t, 'y')) === (hz ? 'left' : 'below')) labels++;
    });
    return labels === 0 || labels === bars.length;
}
// Plain bars that nothing else is drawn on: no shape or text other than the
// page's own parts (the bars, their axes, ticks, grid, titles, value labels,
// legend, background and flourish) stands on a side edge of a bar, its middle on the
// edge or its breadth the bar's own (a marker at a bar's corner, a texture or
// outline laid over the bar). Such a shape was drawn by another script for
// the bar as it stood and would stay there when the bars are laid out again
// with another breadth. A shape at a bar's middle or its end, one over
// several bars, a thin rule across the plot and anything well beyond the plot
// keep their place when the bars are laid out again. Edges are compared in the
// picture's own units, to a pixel and a half.
function twBarsBare(svg, plain) {
    var EDGE = 1.5, SLACK = 12;
    // The flourish is specks strewn over the whole picture, as a background.
    var OWN = /(^|\s)tw-(bg|flourish|gl|ax-x|ax-y|xt|yt|xl|yl|ttl|subtitle|val)(\s|$)/;
    var SKIP = /^(defs|clipPath|mask|pattern|marker|symbol|linearGradient|radialGradient|filter|style|script|title|desc|metadata)$/;
    var LEAF = /^(rect|circle|ellipse|line|polyline|polygon|path|text|image|use|foreignObject)$/;
    var screen = svg.getScreenCTM();
    if (!screen) return true;
    var user = screen.inverse();
    // An element's box in the picture's units, [low, high] along the category
    // axis then across it.
    function span(el) {
        var r = el.getBoundingClientRect();
        var p = new DOMPoint(r.left, r.top).matrixTransform(user);
        var q = new DOMPoint(r.right, r.bottom).matrixTransform(user);
        var x = [Math.min(p.x, q.x), Math.max(p.x, q.x)], y = [Math.min(p.y, q.y), Math.max(p.y, q.y)];
        return plain.horizontal ? [y, x] : [x, y];
    }
    var box = twPlotBox(svg);
    var plot = plain.horizontal ? [[box.t, box.t + box.h], [box.l, box.l + box.w]]
                                : [[box.l, box.l + box.w], [box.t, box.t + box.h]];
    var bars = plain.bars.map(function (b) { return span(b)[0]; });
    var slot = (plot[0][1] - plot[0][0]) / bars.length;
    // Sorted, so that each shape finds the bar edges near it in a few steps.
    bars.sort(function (a, b) { return a[0] - b[0]; });
    var edges = [];
    bars.forEach(function (b) { edges.push([b[0]], [b[1]]); });
    edges.sort(function (a, b) { return a[0] - b[0]; });
    // The first of sorted [low, ...] pairs whose low is not below v.
    function first(list, v) {
        var lo = 0, hi = list.length;
        while (lo < hi) {
            var k = (lo + hi) >> 1;
            if (list[k][0] < v) lo = k + 1;
            else hi = k;
        }
        return lo;
    }
    function near(list, v) {
        var k = first(list, v - EDGE);
        return k < list.length && list[k][0] <= v + EDGE;
    }
    function bound(el) {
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
    }
    function clear(parent) {
        return Array.prototype.every.call(parent.children, function (el) {
            var tag = el.tagName, cls = el.getAttribute('class') || '';
            if (SKIP.test(tag) || el.hasAttribute('data-idx') || el.hasAttribute('data-legend') ||
                /(^|\s)tw-leg-grp(\s|$)/.test(cls) || OWN.test(cls))
                return true;
            if (LEAF.test(tag)) return !bound(el);
            return clear(el);
        });
    }
    return clear(svg);
}
// Runs `move` with every transition of the picture held off, so that what it
// moves takes its new place at once (the legend's style sheet eases marks,
// ticks and grid lines into place) and the scripts after it measure the
// picture as it now stands, not half-way. Each element's own style comes back
// as it was. `only`, where given, names the elements that move (else every
// element of the picture).
function twAtOnce(svg, move, only) {
    var els = only || Array.prototype.slice.call(svg.querySelectorAll('*'));
    var styles = els.map(function (el) {
        var s = el.getAttribute('style');
        if (el.style) el.style.transition = 'none';
        return s;
    });
    try {
        move();
    } finally {
        svg.getBBox();
        els.forEach(function (el, i) {
            if (styles[i] === null) el.removeAttribute('style');
            else el.setAttribute('style', styles[i]);
        });
    }
}
