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
