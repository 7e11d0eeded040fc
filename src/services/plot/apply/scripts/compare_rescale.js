// Puts the bars and points of one chart on a common value scale: a value of R
// reaches the top of the plot rectangle. Runs once per inserted copy (no
// guard); the caller appends the reference, as in `(200);`.
import {twPlotBox} from "../../html/scripts/kit/box.js";
(function (R) {
    var svg = document.querySelector('svg');
    if (!svg) return;
    var box = twPlotBox(svg);
    if (!box) return;
    var top = box.t, h = box.h;
    var marks = svg.querySelectorAll('[data-idx][data-v]');
    for (var i = 0; i < marks.length; i++) {
        var el = marks[i];
        var v = parseFloat(el.getAttribute('data-v'));
        if (isNaN(v)) continue;
        var nh = v / R * h, ny = top + h - nh;
        // A length that is not finite would be refused by the browser.
        if (!isFinite(nh) || !isFinite(ny)) continue;
        var tag = el.tagName.toLowerCase();
        if (tag === 'rect') {
            el.setAttribute('height', Math.max(0, nh));
            el.setAttribute('y', ny);
        } else if (tag === 'circle') {
            el.setAttribute('cy', ny);
        }
    }
})
