import {twNum, twPlotBox, twRotate, twBarRule, twMarkValue, twHorizontal, twUndrawn} from "../../../html/scripts/kit/box.js";
import {twLayout, twBoxes, twFurniture, twAdded, twPut} from "./picture.js";

// ---- the plot box -------------------------------------------------------------
// The side of the box a label's anchor stands beyond: the side it stands
// furthest beyond, the left one on a tie (the value tick at the foot of a
// vertical axis stands as far left of the plot as below it); '' for an anchor
// inside the box or on its edge.
export var twSide = (box, x, y) => {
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
export var twMoveText = (el, x, y) => {
    var dx = x - parseFloat(el.getAttribute('x')), dy = y - parseFloat(el.getAttribute('y'));
    el.setAttribute('x', x);
    el.setAttribute('y', y);
    var t = el.getAttribute('transform');
    if (!t || !isFinite(dx) || !isFinite(dy)) return;
    el.setAttribute('transform', t.replace(/rotate\(\s*([^\s,()]+)[\s,]+([^\s,()]+)[\s,]+([^\s,()]+)\s*\)/,
        (all, a, cx, cy) => {
            var px = parseFloat(cx), py = parseFloat(cy);
            return isFinite(px) && isFinite(py) ? twRotate(a, px + dx, py + dy) : all;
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
export var twPlainBars = (svg) => {
    var layout = twLayout(svg);
    if (layout && (layout.kind !== 'bars' || layout.series !== 1)) return null;
    var bars = Array.from(svg.querySelectorAll(twBarRule()));
    if (!bars.length || !twPlotBox(svg)) return null;
    var seen = new Set(), values = [], max = 0, longest = 0;
    for (var i = 0; i < bars.length; i++) {
        var idx = bars[i].getAttribute('data-idx'), s = twMarkValue(bars[i]).trim(), v = Number(s);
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
    var hz = layout ? layout.horizontal : twHorizontal(bars);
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
export var twBarsBare = (svg, plain) => {
    var EDGE = 1.5, SLACK = 12;
    var LEAF = /^(rect|circle|ellipse|line|polyline|polygon|path|text|image|use|foreignObject)$/;
    // A picture not laid out (a hidden frame) shows nothing to measure.
    if (!svg.getScreenCTM()) return true;
    var measure = twBoxes(svg).userBox;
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
            if (twUndrawn(el) || el.hasAttribute('data-idx') || twFurniture(el)) return true;
            // What a script marked is what it says, whatever its shape.
            var added = twAdded(el);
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
export var twValueScale = (box, hz, lo, hi) => {
    var extent = hz ? box.w : box.h, span = hi - lo;
    return hz ? {zero: box.l + extent * (-lo / span), per: extent / span}
              : {zero: box.t + extent * (hi / span), per: extent / span};
};
// Lays `bars` out in equal slots across the plot box `o.box`, in their order
// (from the left, or from the top where `o.horizontal`): each bar `o.fill` of
// its slot broad (at least `o.thin`) in the slot's middle, and as long as its
// value in `values` on the scale `o.scale` (twValueScale), at least `o.least`;
// a negative value reaches from the zero the other way. Gives the slot.
export var twLayBars = (bars, values, o) => {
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
export var twAtOnce = (svg, move, only) => {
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
        els.forEach((el, i) => { twPut(el, 'style', styles[i]); });
    }
};
