// Stretches each bar by its own factor about its bottom edge, in the order of
// the bars' indexes; the data values stay.
import {twBarRule} from "../../html/scripts/kit/box.js";
(function () {
    var f = window.__tw_bar_scale__;
    if (!f || !f.length) return;
    var svg = document.querySelector('svg');
    if (!svg) return;
    var bars = Array.prototype.slice.call(svg.querySelectorAll(twBarRule('value')));
    bars.sort(function (a, b) {
        return (parseInt(a.getAttribute('data-idx'), 10) || 0) - (parseInt(b.getAttribute('data-idx'), 10) || 0);
    });
    for (var i = 0; i < bars.length && i < f.length; i++) {
        var k = f[i];
        // A factor without a size (NaN, an infinity) leaves its bar as drawn.
        if (!isFinite(k) || Math.abs(k - 1) < 0.001) continue;
        var b = bars[i];
        var h = parseFloat(b.getAttribute('height')) || 1;
        var y = parseFloat(b.getAttribute('y')) || 0;
        var nh = Math.max(1, h * k);
        b.setAttribute('height', nh);
        b.setAttribute('y', y + h - nh);
    }
})();
