// The x tick labels a style rule turned hang from their row, on the side of
// it away from the plot: a label under the plot keeps its whole turned box
// below the row's top (under the axis line), one over the plot (a heatmap's
// column names) keeps it above the row's foot; a label keeps its middle over
// its tick, but for a name its builder wrote turned, which keeps its end at
// its tick where the turn about its middle would crowd it. What stands
// beyond the row makes room: the axis title goes down by what the labels now
// reach into it and the picture grows down to hold them; lines drawn over
// the names (a column tree) go up until none runs through a name, and the
// header goes up clear of both. Labels whose turned boxes still overlap by
// more than a sliver are thinned to every second (third, ...) one. A page
// that names each column in several rows (`data-tw-label-rows`) keeps its
// rows as the style turned them. Runs once per document, once it is laid out.
import {twPlotBox, twCorners, twOverlap, twRotateStyle} from "../../html/scripts/kit/box.js";
import {twBoxes, twView, twReframe, twFurniture, twUnscrolled, twOpenBand, twPlaced} from "./kit/picture.js";
import {twHeader, twHeaderSurvey, twLiftHeader, twWhenShown} from "./kit/header.js";
(function () {
if (window.__twHang__) return;
window.__twHang__ = 1;
var svg = document.querySelector('svg');
if (!svg || svg.hasAttribute('data-tw-label-rows')) return;
var PAD = 3, SLIVER = 1.5;

// A text's outline as drawn and the depth two outlines overlap (the plot
// box section's, which the category names a builder fits take as well).
var corners = (t) => twCorners(svg, t), overlap = twOverlap;
var extent = (poly, i) => {
    var v = poly.map((p) => p[i]);
    return [Math.min.apply(null, v), Math.max.apply(null, v)];
};
// The highest point of a convex outline over the columns x0..x1 (Infinity
// where it lies beside them).
var topOver = (poly, x0, x1) => {
    var best = Infinity;
    for (var i = 0; i < poly.length; i++) {
        var p = poly[i], q = poly[(i + 1) % poly.length];
        if (p[0] >= x0 && p[0] <= x1) best = Math.min(best, p[1]);
        [x0, x1].forEach((x) => {
            if (x < Math.min(p[0], q[0]) || x > Math.max(p[0], q[0])) return;
            best = Math.min(best, p[0] === q[0] ? Math.min(p[1], q[1]) : p[1] + (q[1] - p[1]) * (x - p[0]) / (q[0] - p[0]));
        });
    }
    return best;
};

var run = () => {
    var labels = [];
    svg.querySelectorAll('.tw-xt').forEach((t) => {
        if (t.ownerSVGElement !== svg) return;
        (t.localName === 'g' ? Array.from(t.querySelectorAll(':scope > text')) : [t]).forEach((x) => {
            if (x.localName === 'text' && getComputedStyle(x).transform !== 'none' && x.getBBox().width > 0) labels.push(x);
        });
    });
    if (!labels.length) return;
    // The plot: the box its builder wrote, else what its marks cover.
    var plot = twPlotBox(svg), marks = null;
    if (plot) plot = [plot.l, plot.t, plot.l + plot.w, plot.t + plot.h];
    else {
        var userBox = twBoxes(svg).userBox;
        svg.querySelectorAll('[data-idx]').forEach((el) => {
            var b = userBox(el);
            if (!b) return;
            marks = marks ? [Math.min(marks[0], b[0]), Math.min(marks[1], b[1]), Math.max(marks[2], b[2]),
                Math.max(marks[3], b[3])] : b;
        });
        plot = marks;
    }
    if (!plot) return;
    // Each label hangs from the edge of its upright box that faces the plot.
    var row = labels.map((t) => {
        var b = t.getBBox(), above = b.y + b.height / 2 < (plot[1] + plot[3]) / 2;
        return {t: t, above: above, edge: above ? b.y + b.height : b.y};
    });
    // A label its builder wrote turned (a heatmap's column name, ending at
    // its tick) stands where the style's turn about its middle puts it, unless
    // there a name reaches into the plot, runs into another name or under a
    // line of the tree over them: then every such label of the row keeps one
    // end at its tick instead, turned about that point (the end nearer the
    // plot, the rest reaching away from it), so that names of any length
    // stand side by side as their ticks do.
    var written = row.filter((r) => /rotate/.test(r.t.getAttribute('transform') || ''));
    // The style turns a label about its middle; a name written to end at its
    // tick has its middle half its length away, so it is set by its middle
    // first and the turn keeps that over the tick.
    written.forEach((r) => r.t.setAttribute('text-anchor', 'middle'));
    var outlines = (rs) => rs.map((r) => corners(r.t)).filter(Boolean);
    var crowded = (rs) => {
        var polys = outlines(rs), tree = treeOver(rs, plot);
        if (rs.some((r, i) => polys[i] && (r.above ? extent(polys[i], 1)[1] > plot[1] + 0.5 : extent(polys[i], 1)[0] < plot[3] - 0.5)))
            return true;
        for (var i = 1; i < polys.length; i++) if (overlap(polys[i - 1], polys[i]) > SLIVER) return true;
        return treeLift(tree, polys, 0) > 0.5;
    };
    if (written.length && crowded(sortedAlong(written))) {
        written.forEach((r) => {
            var t = r.t;
            var m = new DOMMatrix(getComputedStyle(t).transform), a = Math.atan2(m.b, m.a) * 180 / Math.PI;
            var down = Math.sin(a * Math.PI / 180) > 0;
            t.setAttribute('text-anchor', down === r.above ? 'end' : 'start');
            t.style.transformBox = 'view-box';
            t.style.transformOrigin = (parseFloat(t.getAttribute('x')) || 0) + 'px ' + (parseFloat(t.getAttribute('y')) || 0) + 'px';
            t.style.transform = twRotateStyle(a.toFixed(2));
        });
    }
    // Each label hangs from the edge of its upright box that faces the plot.
    row.forEach((r) => {
        var c = corners(r.t);
        if (!c) return;
        var ys = extent(c, 1), by = r.above ? Math.min(0, r.edge - ys[1]) : Math.max(0, r.edge - ys[0]);
        if (Math.abs(by) > 0.05) r.t.style.translate = '0 ' + by.toFixed(2) + 'px';
    });
    row.forEach((r) => { r.poly = corners(r.t); });
    row = row.filter((r) => r.poly);
    [true, false].forEach((above) => thin(row.filter((r) => r.above === above)));
    var shown = row.filter((r) => !r.t.hasAttribute('data-tw-thinned'));
    var under = shown.filter((r) => !r.above), over = shown.filter((r) => r.above);
    if (under.length) roomBelow(under);
    if (over.length) roomAbove(over, plot);
};

// Labels in the order of their ticks (their written x).
var sortedAlong = (rs) => rs.slice().sort((a, b) => (parseFloat(a.t.getAttribute('x')) || 0) - (parseFloat(b.t.getAttribute('x')) || 0));

// Every k-th label of a side, the first kept, the least k whose kept
// neighbours overlap by a sliver at most; the rest are hidden.
var thin = (side) => {
    side = sortedAlong(side);
    var clashes = (k) => {
        for (var i = k; i < side.length; i += k) if (overlap(side[i - k].poly, side[i].poly) > SLIVER) return true;
        return false;
    };
    var k = 1;
    while (k < side.length && clashes(k)) k++;
    if (k === 1) return;
    side.forEach((r, i) => {
        if (i % k) {
            r.t.setAttribute('data-tw-thinned', '');
            r.t.style.visibility = 'hidden';
        }
    });
};

// The axis title under the labels goes down clear of them, and the picture
// grows down to what then stands lowest. A picture that cannot grow on its
// page (in a window that cannot scroll, a frame, a dashboard's layer) keeps its drawing's size:
// its labels hang by as much of the way as its foot leaves room for, never
// higher than the style turned them.
var roomBelow = (under) => {
    var view = twView(svg);
    if (!view) return;
    var boxes = twBoxes(svg), top = Math.min.apply(null, under.map((r) => r.edge));
    var hung = under.map((r) => parseFloat((r.t.style.translate || '0 0').split(' ')[1]) || 0);
    var titles = Array.from(svg.querySelectorAll('.tw-xl')).map((el) => {
        return el.ownerSVGElement === svg && {el: el, box: boxes.clearBox(el), y: parseFloat(el.getAttribute('y')) || 0};
    }).filter((q) => q && q.box && q.box[1] >= top);
    // How far past the picture's foot what stands lowest reaches once each
    // label hangs `up` less (the titles clear of the labels).
    var place = (up) => {
        var low = -Infinity;
        under.forEach((r, i) => {
            var by = Math.max(0, hung[i] - up);
            low = Math.max(low, extent(r.poly, 1)[1] - hung[i] + by);
            if (up > 0) r.t.style.translate = by > 0.05 ? '0 ' + by.toFixed(2) + 'px' : '';
        });
        var foot = low;
        titles.forEach((q) => {
            var by = Math.max(0, low + PAD - q.box[1]);
            q.el.setAttribute('y', q.y + by);
            foot = Math.max(foot, q.box[3] + by);
        });
        return foot + PAD - (view[1] + view[3]);
    };
    var need = place(0);
    if (need <= 0.5) return;
    var rect = svg.getBoundingClientRect(), k = view[3] > 0 ? rect.height / view[3] : 1;
    if (twPlaced(svg) || (twUnscrolled() && rect.bottom + need * k > innerHeight + 0.5)) {
        place(need);
        return;
    }
    twReframe(svg, view, [view[0], view[1], view[2], view[3] + need], {grow: ['height']});
};

// The lines drawn between the names over the plot `rs` and the picture's
// top, over the plot's columns (a column tree).
var treeOver = (rs, plot) => {
    var over = rs.filter((r) => r.above);
    if (!over.length) return [];
    var edge = Math.min.apply(null, over.map((r) => r.edge));
    return Array.from(svg.querySelectorAll('line')).filter((l) => {
        if (l.ownerSVGElement !== svg || l.hasAttribute('data-idx') || twFurniture(l)) return false;
        var x1 = +l.getAttribute('x1'), x2 = +l.getAttribute('x2'), y1 = +l.getAttribute('y1'), y2 = +l.getAttribute('y2');
        return Math.max(y1, y2) <= edge + 0.5 && Math.min(x1, x2) >= plot[0] - 1 && Math.max(x1, x2) <= plot[2] + 1;
    });
};
// How far the lines `tree` must go up to stand `pad` clear over every
// outline of `polys`.
var treeLift = (tree, polys, pad) => {
    var lift = 0;
    tree.forEach((l) => {
        var x1 = +l.getAttribute('x1'), x2 = +l.getAttribute('x2'), low = Math.max(+l.getAttribute('y1'), +l.getAttribute('y2'));
        polys.forEach((poly) => {
            var t = topOver(poly, Math.min(x1, x2) - pad, Math.max(x1, x2) + pad);
            if (t < Infinity) lift = Math.max(lift, low + pad - t);
        });
    });
    return lift;
};

// The column tree goes up until no line runs through a turned name; the
// header goes up clear of the tree and of the names where they reach it, or,
// on a picture without one, the picture opens room above what reaches past
// its top.
var roomAbove = (over, plot) => {
    var view = twView(svg);
    if (!view) return;
    var tree = treeOver(over, plot), lift = treeLift(tree, over.map((r) => r.poly), PAD);
    if (lift > 0.05) tree.forEach((l) => {
        ['y1', 'y2'].forEach((a) => l.setAttribute(a, +l.getAttribute(a) - lift));
    });
    var shapes = tree.concat(over.map((r) => r.t)), header = twHeader(svg);
    if (header) {
        var s = twHeaderSurvey(svg, view, header, {shapes: shapes});
        if (s.need > 0) twLiftHeader(svg, view, header, s.need, s);
        return;
    }
    var top = Infinity;
    tree.forEach((l) => { top = Math.min(top, +l.getAttribute('y1'), +l.getAttribute('y2')); });
    over.forEach((r) => { top = Math.min(top, extent(corners(r.t) || r.poly, 1)[0]); });
    if (top < view[1] + PAD) twOpenBand(svg, view, view[1] + PAD - top, []);
};

twWhenShown(run);
})();
