// The bars of a page of plain bars (twPlainBars) that nothing else is drawn
// on (twBarsBare) laid out again in equal slots across the plot with `gap` of
// each slot left empty, each bar as long as its value on the page's own value
// scale (the longest bar spans the plot where the scale ends at the largest
// value), from the plot's bottom edge (standing bars) or its left edge (lying
// bars). The category labels, below the plot or left of it, go in page order
// to the middles of the slots; each value label moves with the bar it stands
// at. Any other page keeps its marks as drawn.
// Runs inside a function after the picture kit; the gap is in
// `window.__tw_bar_gap__`.
import {twNum, twPlotBox} from "../../html/scripts/kit/box.js";
import {twMoveText, twPlainBars, twBarsBare, twSide, twAtOnce, twLayBars, twValueScale} from "./kit/bars.js";
var gap = window.__tw_bar_gap__;
if (!(gap >= 0 && gap < 1)) return;
var svg = document.querySelector('svg');
if (!svg) return;
var plain = twPlainBars(svg);
if (!plain || !twBarsBare(svg, plain)) return;
var box = twPlotBox(svg);
var pL = box.l, pT = box.t, pW = box.w, pH = box.h;
var bars = plain.bars, n = bars.length, hz = plain.horizontal, per = plain.perValue;
var slot = (hz ? pH : pW) / n;
// Where a bar's value ends: the middle of its top (of its right end, lying).
var valueEnd = (b) => {
    var x = twNum(b, 'x'), y = twNum(b, 'y'), w = twNum(b, 'width'), h = twNum(b, 'height');
    return hz ? [x + w, y + h / 2] : [x + w / 2, y];
};
var drawn = bars.map(valueEnd);
var cats = [];
svg.querySelectorAll('.tw-xt,.tw-yt').forEach((t) => {
    if (twSide(box, twNum(t, 'x'), twNum(t, 'y')) === (hz ? 'left' : 'below')) cats.push(t);
});
// The bars, their labels and value labels take their new places at once.
twAtOnce(svg, () => {
    // The page's own value scale: from 0 at the plot's edge, `per` a unit; a
    // lying bar of 0 keeps the pixel the page drew it with.
    twLayBars(bars, plain.values, {box: box, horizontal: hz, fill: 1 - gap, thin: 1, least: hz ? 1 : 0,
        scale: twValueScale(box, hz, 0, (hz ? pW : pH) / per)});
    cats.slice(0, n).forEach((t, i) => {
        var mid = (hz ? pT : pL) + i * slot + slot / 2;
        if (hz) twMoveText(t, twNum(t, 'x'), mid + 4);
        else twMoveText(t, mid, twNum(t, 'y'));
    });
    svg.querySelectorAll('.tw-val').forEach((t) => {
        var x = twNum(t, 'x'), y = twNum(t, 'y');
        if (!isFinite(x) || !isFinite(y)) return;
        var near = -1, best = Infinity;
        drawn.forEach((d, i) => {
            var off = Math.abs(hz ? y - d[1] : x - d[0]);
            if (off < best) {
                best = off;
                near = i;
            }
        });
        if (near < 0) return;
        var now = valueEnd(bars[near]);
        twMoveText(t, x + now[0] - drawn[near][0], y + now[1] - drawn[near][1]);
    });
});
