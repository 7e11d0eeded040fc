// Lays a chart of plain standing bars down: the bars, in their order from left
// to right, go from top to bottom, each as long across the plot as its value
// (the largest value spans the plot's width); the category labels stand left
// of their bars and the value ticks below the plot, and the two swap classes
// as they swap axes; grid lines turn with the plot, value labels go with
// their bars and the two axis titles trade places with their labels.
//
// Any other page keeps its picture as drawn, because laying its marks down
// would tear them from what they mean:
// - bars that are not plain bars (twPlainBars: stacked, grouped, diverging
//   bars, heatmap cells, tiles), bars that lie already (Gantt rows, dumbbells,
//   horizontal bars), bars with a transform of their own or standing over
//   each other;
// - a page whose category labels are not one under each bar, whose value
//   labels do not stand at a bar, or with more than one title of an axis;
// - a page with any other mark drawn over the plot (a line, a band, a dot, a
//   note), or anything a script says it added (twAdded) wherever it stands,
//   which would stay where the standing bars were;
// - a page whose frames animation stands the bars up again at every frame.
// Texts the laying down takes past the picture's edge widen the picture's
// own coordinates (the viewBox) to hold them; the chart keeps its size on the
// page, and its backdrops span them.
// Runs inside a function after the picture kit.
import {twNum, twPlotBox, twUndrawn, twRotate} from "../../html/scripts/kit/box.js";
import {twBoxes, twSet, twFurniture, twAdded, twFontSize, twTextWidth, twView, twReframe} from "./kit/picture.js";
import {twMoveText, twPlainBars, twValueScale, twAtOnce, twLayBars} from "./kit/bars.js";
import {twTicks} from "../../html/scripts/kit/ticks.js";
var svg = document.querySelector('svg');
if (!svg || window.__twfr__) return;
var plain = twPlainBars(svg);
if (!plain || plain.horizontal) return;
var box = twPlotBox(svg);
var pL = box.l, pT = box.t, pW = box.w, pH = box.h, n = plain.bars.length;
var list = (sel) => {
    return Array.from(svg.querySelectorAll(sel));
};

// The bars from left to right, side by side.
var bars = plain.bars.map((b, i) => {
    return {el: b, v: plain.values[i], x: twNum(b, 'x'), w: twNum(b, 'width')};
});
if (bars.some((b) => { return !isFinite(b.x) || !isFinite(b.w) || b.el.hasAttribute('transform'); })) return;
bars.sort((a, b) => { return a.x - b.x; });
for (var i = 1; i < n; i++) if (bars[i].x < bars[i - 1].x + bars[i - 1].w - 0.5) return;
// The bar standing over a point of the category axis, or -1.
var barAt = (x) => {
    for (var k = 0; k < n; k++) if (x >= bars[k].x - 0.5 && x <= bars[k].x + bars[k].w + 0.5) return k;
    return -1;
};

// Category labels: none, or one below each bar.
var cats = list('.tw-xt'), catOf = [];
if (cats.length && cats.length !== n) return;
for (i = 0; i < cats.length; i++) {
    var cx = twNum(cats[i], 'x'), cy = twNum(cats[i], 'y'), at = barAt(cx);
    if (!isFinite(cy) || cy <= pT + pH || at < 0 || catOf[at]) return;
    catOf[at] = cats[i];
}
// Value ticks stand left of the plot.
var ticks = list('.tw-yt');
if (ticks.some((t) => { return !(twNum(t, 'x') < pL) || !isFinite(twNum(t, 'y')); })) return;
// Value labels stand at a bar, above its top or inside it.
var vals = list('text.tw-val,text.tw-vt').map((t) => {
    return {el: t, x: twNum(t, 'x'), y: twNum(t, 'y'), bar: barAt(twNum(t, 'x'))};
});
if (vals.some((t) => { return t.bar < 0 || !isFinite(t.y); })) return;
var xTitles = list('.tw-xl'), yTitles = list('.tw-yl');
if (xTitles.length > 1 || yTitles.length > 1) return;

// Nothing else is drawn over the plot. Definitions, the page's own furniture
// and the value labels laid down with their bars do not count; a shape
// counts by its box, as drawn.
var own = new Set(plain.bars), measure = twBoxes(svg).userBox, shift = twBoxes(svg).shift;
// The plot box in the picture's coordinates: the plot may stand in a moved
// group (a legend's room beside it), and a shape is measured where it is drawn.
var at0 = shift(plain.bars[0]) || [0, 0];
var overPlot = (el) => {
    var b = measure(el), z;
    if (!b) {
        // Nothing to measure (an empty shape): where it is written.
        try {
            z = el.getBBox();
        } catch (e) {
            return true;
        }
        b = [z.x + at0[0], z.y + at0[1], z.x + at0[0] + z.width, z.y + at0[1] + z.height];
    }
    return b[0] < pL + at0[0] + pW && b[2] > pL + at0[0] && b[1] < pT + at0[1] + pH && b[3] > pT + at0[1];
};
var clear = (parent) => {
    return Array.from(parent.children).every((el) => {
        var tag = el.tagName;
        if (own.has(el) || twUndrawn(el) || twFurniture(el) || el.classList.contains('tw-vt')) return true;
        // Whatever a script says it added, on a bar or over the plot, would
        // stay standing where the bars lie down.
        if (twAdded(el) !== null) return false;
        if (tag === 'g' || tag === 'a') return clear(el);
        return !overPlot(el);
    });
};
if (!clear(svg)) return;

// Every check is passed: from here on the page changes.
var fontSize = twFontSize;
var width = twTextWidth;
// Where the picture must reach to hold every text moved: left, top, right, bottom.
var reach = [Infinity, Infinity, -Infinity, -Infinity];
var holds = (x0, y0, x1, y1) => {
    reach = [Math.min(reach[0], x0), Math.min(reach[1], y0), Math.max(reach[2], x1), Math.max(reach[3], y1)];
};
var holdsText = (t) => {
    var x = twNum(t, 'x'), y = twNum(t, 'y'), wd = width(t), fs = fontSize(t);
    var anchor = t.getAttribute('text-anchor') || 'start';
    var x0 = anchor === 'end' ? x - wd : anchor === 'middle' ? x - wd / 2 : x;
    holds(x0, y - 0.8 * fs, x0 + wd, y + 0.25 * fs);
};

var scale = twValueScale(box, true, 0, plain.max), per = scale.per, slot = pH / n;
var drawn = bars.map((b) => {
    return {y: twNum(b.el, 'y'), h: twNum(b.el, 'height')};
});
// The bars take their new places at once, not by a transition of the page
// (the legend's), so that every script after this one measures them lying.
var lying = bars.map((b) => { return b.el; });
twAtOnce(svg, () => {
    twLayBars(lying, bars.map((b) => { return b.v; }), {box: box, horizontal: true, fill: 0.7, thin: 2, least: 1,
        scale: scale});
}, lying);

// Category labels left of their bars, upright.
var widest = 0;
catOf.forEach((t, k) => {
    t.removeAttribute('transform');
    twSet(t, {x: pL - 8, y: pT + k * slot + slot / 2 + 4, 'text-anchor': 'end'});
    t.classList.replace('tw-xt', 'tw-yt');
    widest = Math.max(widest, width(t));
    holdsText(t);
});
// Value ticks below the plot, spread over the values laid down.
var tickAt = ticks.map((t, j) => {
    var f = ticks.length > 1 ? j / (ticks.length - 1) : 0;
    return {was: twNum(t, 'y'), now: pL + f * pW, v: f * plain.max};
});
// They read as the builder writes its value ticks.
var text = twTicks(0, plain.max, plain.max / (ticks.length - 1));
ticks.forEach((t, j) => {
    twSet(t, {x: tickAt[j].now, y: pT + pH + 16, 'text-anchor': 'middle'});
    t.textContent = text(tickAt[j].v);
    t.classList.replace('tw-yt', 'tw-xt');
    holdsText(t);
});
// Grid lines turn with the plot: a height on the value axis becomes a place
// across it, a place along the categories a height down the plot. A value
// line stands at its tick (the nearest within a few pixels; a standing page
// writes a tick's baseline just below its line) and goes along with it.
list('line.tw-gl').forEach((l) => {
    var x1 = twNum(l, 'x1'), y1 = twNum(l, 'y1'), x2 = twNum(l, 'x2'), y2 = twNum(l, 'y2');
    if (![x1, y1, x2, y2].every(isFinite)) return;
    var nx1 = pL + (pT + pH - y1) / pH * pW, nx2 = pL + (pT + pH - y2) / pH * pW, gap = 6;
    if (y1 === y2) {
        tickAt.forEach((t) => {
            var d = Math.abs(t.was - y1);
            if (d <= gap) {
                gap = d;
                nx1 = nx2 = t.now;
            }
        });
    }
    twSet(l, {x1: nx1, y1: pT + (x1 - pL) / pW * pH, x2: nx2, y2: pT + (x2 - pL) / pW * pH});
});
// A value label above its bar's top goes past the bar's end; one inside the
// bar stays in its middle.
vals.forEach((t) => {
    var b = bars[t.bar], d = drawn[t.bar], y = pT + t.bar * slot + slot / 2;
    var end = pL + Math.max(1, b.v * per), past = t.y <= d.y + 1;
    if (past) twMoveText(t.el, end + 4, y + 3);
    else twMoveText(t.el, (pL + end) / 2, y + (t.y - (d.y + d.h / 2)));
    t.el.setAttribute('text-anchor', past ? 'start' : 'middle');
    holdsText(t.el);
});

// The axis titles trade places, each with its labels: the category title
// goes left of them, turned, where the value title stood, and the value title
// below the ticks, where the category title stood.
var vb = twView(svg) || [0, 0, 0, 0];
var catTitle = xTitles[0], valueTitle = yTitles[0];
var leftX = valueTitle && twNum(valueTitle, 'x');
if (!isFinite(leftX)) leftX = vb[0] + 14;
var foot = catTitle ? [twNum(catTitle, 'x'), twNum(catTitle, 'y')] : [NaN];
if (!foot.every(isFinite)) foot = [pL + pW / 2, pT + pH + 34];
if (!catTitle && vb[3] > 0) foot[1] = Math.min(foot[1], vb[1] + vb[3] - 6);
if (catTitle) {
    // Turned a quarter anticlockwise about its anchor, the title's glyphs reach
    // left of the anchor by their height and right of it by their descent.
    var fs = fontSize(catTitle), ax = Math.min(leftX, pL - 8 - widest - 0.25 * fs - 4), ay = pT + pH / 2;
    catTitle.classList.replace('tw-xl', 'tw-yl');
    twSet(catTitle, {x: ax, y: ay, 'text-anchor': 'middle', transform: twRotate(-90, ax, ay)});
    holds(ax - 0.8 * fs, ay - width(catTitle) / 2, ax + 0.25 * fs, ay + width(catTitle) / 2);
}
if (valueTitle) {
    valueTitle.classList.replace('tw-yl', 'tw-xl');
    valueTitle.removeAttribute('transform');
    twSet(valueTitle, {x: foot[0], y: foot[1], 'text-anchor': 'middle'});
    holdsText(valueTitle);
}

// The picture's coordinates widen to hold every text moved; the backdrops
// span them. The plot may stand in a moved group (a legend's room beside
// it): its coordinates map into the picture's by that group's offset.
var offset = (el) => {
    try {
        var m = svg.getScreenCTM().inverse().multiply(el.parentNode.getScreenCTM());
        if ([m.a, m.d, m.e, m.f].every(isFinite) && m.a > 0 && m.d > 0) return m;
    } catch (e) {
        // A page not laid out: the coordinates as written.
    }
    return {a: 1, d: 1, e: 0, f: 0};
};
if (vb[2] > 0 && vb[3] > 0) {
    var o = offset(bars[0].el);
    var seen = [o.a * reach[0] + o.e, o.d * reach[1] + o.f, o.a * reach[2] + o.e, o.d * reach[3] + o.f];
    var left = Math.max(0, vb[0] - seen[0] + 2), top = Math.max(0, vb[1] - seen[1] + 2);
    var right = Math.max(0, seen[2] + 2 - vb[0] - vb[2]), bottom = Math.max(0, seen[3] + 2 - vb[1] - vb[3]);
    if (left || top || right || bottom)
        twReframe(svg, vb, [vb[0] - left, vb[1] - top, vb[2] + left + right, vb[3] + top + bottom]);
}
// Helpers that keep the category labels of a page read them again.
svg._twCats = null;
// The picture says its bars now lie, for the scripts that come after.
if (svg.hasAttribute('data-tw-layout')) svg.setAttribute('data-tw-layout', 'bars h 1');
