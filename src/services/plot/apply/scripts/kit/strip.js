// ---- a strip of tools along the plot ------------------------------------------
// A strip of tools laid under a picture (the range slider, the range
// buttons) stands with its ends at the plot's left and right edges as the
// picture is drawn: the plot box is in the picture's units, which the page
// draws larger or smaller than its pixels (a method that scales or sizes the
// picture, a window the picture shrinks to fit), so the strip's padding is
// the plot's edges mapped through the picture's view onto its client box.
import {twPlotBoxOrUsual} from "../../../html/scripts/kit/box.js";
import {twView} from "./picture.js";

// The left and right edges of the plot of `svg` on the screen, [left, right],
// or null for a picture not drawn (hidden, no view to map through). The
// client box is in the picture's own pixels, which a zoom or a transform
// of the picture or of what holds it draws larger or smaller: its drawn
// box says by how much.
function plotEdges(svg) {
    var view = twView(svg), box = twPlotBoxOrUsual(svg), r = svg.getBoundingClientRect();
    var outer = svg.clientWidth + 2 * svg.clientLeft, z = outer > 0 ? r.width / outer : 1;
    var w = svg.clientWidth * z || r.width, h = svg.clientHeight * z || r.height;
    if (!view || !(w > 0) || !(h > 0)) return null;
    var fit = (svg.getAttribute('preserveAspectRatio') || '').trim(), kx = w / view[2], k = kx, ox = 0;
    if (!/^none\b/.test(fit)) {
        k = /\bslice\b/.test(fit) ? Math.max(kx, h / view[3]) : Math.min(kx, h / view[3]);
        ox = (w - view[2] * k) * (/^xMin/.test(fit) ? 0 : /^xMax/.test(fit) ? 1 : 0.5);
    }
    var left = r.left + svg.clientLeft * z + ox + (box.l - view[0]) * k;
    return [left, left + box.w * k];
}

// The part of the screen across which `el` can be seen, [left, right]: what
// the boxes holding it that cut what overflows them (no scrolling to it)
// leave of it.
function seenAcross(el) {
    var left = -Infinity, right = Infinity;
    for (var e = el.parentElement; e; e = e.parentElement) {
        if (!/^(hidden|clip)$/.test(getComputedStyle(e).overflowX)) continue;
        var r = e === document.documentElement ? {left: 0, right: e.clientWidth} : e.getBoundingClientRect();
        left = Math.max(left, r.left);
        right = Math.min(right, r.right);
    }
    return [left, right];
}

// Pads `strip` (a block laid in the picture's card) so that its content
// runs from the plot's left edge to its right edge, as far as the strip can
// be seen (a picture wider than a window that does not scroll is cut at its
// edge, and the strip's tools stay in it), and keeps it so as the window,
// the card, the strip or the picture's view changes.
export function twAlongPlot(strip, svg) {
    function place() {
        var edges = plotEdges(svg), s = strip.getBoundingClientRect(), seen = seenAcross(strip);
        if (!edges || !(s.width > 0) || !(strip.offsetWidth > 0)) return;
        // The padding is a share of the strip's width, which the card's
        // width does not take in: a padding in pixels would widen a card
        // that fits its content, and with it the picture and the padding.
        var from = Math.max(edges[0], seen[0]), to = Math.min(edges[1], seen[1]);
        var pads = [Math.max(0, from - s.left) / s.width, Math.max(0, s.right - to) / s.width];
        ['padding-left', 'padding-right'].forEach(function (side, i) {
            var share = Math.round(pads[i] * 1e6) / 1e4;
            if (Math.abs((parseFloat(strip.style.getPropertyValue(side)) || 0) - share) > 0.01)
                strip.style.setProperty(side, share + '%');
        });
    }
    place();
    addEventListener('resize', place);
    if (window.ResizeObserver) {
        var watch = new ResizeObserver(place);
        watch.observe(svg);
        watch.observe(strip);
        if (strip.parentElement) watch.observe(strip.parentElement);
    }
    if (window.MutationObserver)
        new MutationObserver(place).observe(svg, {attributes: true, attributeFilter: ['viewBox', 'data-tw', 'width', 'height']});
}
