import {twBarRule, twHorizontal, twNum} from "../../../html/scripts/kit/box.js";

// ---- categories -------------------------------------------------------------
export function twShown(el) {
    return !el._twOff && !el._twPill && el.style.display !== 'none';
}
export function twCategories(svg) {
    if (svg._twCats) return svg._twCats;
    var bars = Array.prototype.slice.call(svg.querySelectorAll(twBarRule()));
    var hz = twHorizontal(bars);
    var at = hz ? 'y' : 'x', size = hz ? 'height' : 'width';
    var placed = [];
    bars.forEach(function (b) {
        var c = twNum(b, at) + (twNum(b, size) || 0) / 2;
        if (isFinite(c)) placed.push({b: b, c: c});
    });
    placed.sort(function (p, q) { return p.c - q.c; });
    var runs = [];
    placed.forEach(function (p) {
        var lbl = p.b.getAttribute('data-lbl'), last = runs[runs.length - 1];
        if (last && last.lbl === lbl) {
            last.bars.push(p.b);
            last.hi = p.c;
        } else {
            runs.push({lbl: lbl, bars: [p.b], lo: p.c, hi: p.c});
        }
    });
    var cats = [];
    svg.querySelectorAll(hz ? '.tw-yt' : '.tw-xt').forEach(function (t) {
        // A horizontal page writes its label's baseline 4 px below the bar's middle.
        var c = hz ? twNum(t, 'y') - 4 : twNum(t, 'x');
        if (!isFinite(c) || !runs.length) return;
        var text = t.textContent.trim();
        var named = runs.filter(function (r) { return r.lbl === text; });
        var best = null, gap = Infinity;
        (named.length ? named : runs).forEach(function (r) {
            var d = c < r.lo ? r.lo - c : c > r.hi ? c - r.hi : 0;
            if (d < gap) {
                gap = d;
                best = r;
            }
        });
        cats.push({el: t, bars: best.bars});
    });
    svg._twCats = {horizontal: hz, bars: bars, labels: cats};
    return svg._twCats;
}
// Hides each category label whose bars are all hidden and shows it again with
// them: it fades out and leaves the layout 250 ms later.
export function twSyncLabels(svg) {
    twCategories(svg).labels.forEach(function (cat) {
        var el = cat.el, off = !cat.bars.some(twShown);
        if (off === !!el._twLblOff) return;
        el._twLblOff = off;
        if (off) {
            el.style.opacity = '0';
            setTimeout(function () { if (el._twLblOff) el.style.display = 'none'; }, 250);
        } else {
            el.style.display = '';
            requestAnimationFrame(function () { if (!el._twLblOff) el.style.opacity = ''; });
        }
    });
}
