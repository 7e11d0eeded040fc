// Re-sorts the bars of a bar chart by value or label: the bars trade places
// along the category axis and the tick labels follow. The first copy in a
// page acts alone.
import {twBarRule} from "../../html/scripts/kit/box.js";
(function () {
    if (window.__twso__) return;
    window.__twso__ = 1;
    var ord = window.__tw_sort__ || 'desc';
    if (ord === 'none') return;
    var svg = document.querySelector('svg');
    if (!svg) return;
    var rects = svg.querySelectorAll(twBarRule('value'));
    if (rects.length < 2) return;
    function num(v) {
        v = parseFloat(v);
        return isNaN(v) ? 0 : v;
    }
    var marks = [];
    for (var i = 0; i < rects.length; i++) {
        var r = rects[i];
        marks.push({el: r, at: i, v: num(r.getAttribute('data-v')), lb: r.getAttribute('data-lbl') || '',
            x: num(r.getAttribute('x')), y: num(r.getAttribute('y')),
            w: num(r.getAttribute('width')), h: num(r.getAttribute('height'))});
    }
    // Flat bars lie horizontal when they share one left edge (a short first
    // bar of a vertical chart is flat as well; horizontal bars start wherever
    // their labels end).
    var hz = marks[0].h < marks[0].w / 2 && marks.every(function (m) { return m.x === marks[0].x; });
    var cmp = ord === 'asc' ? function (a, b) { return a.v - b.v; }
        : ord === 'alpha' ? function (a, b) { return a.lb.localeCompare(b.lb); }
        : ord === 'alpha_desc' ? function (a, b) { return b.lb.localeCompare(a.lb); }
        : function (a, b) { return b.v - a.v; };
    var sorted = marks.slice().sort(function (a, b) { return cmp(a, b) || a.at - b.at; });
    var slots = marks.map(function (m) { return hz ? m.y : m.x; }).sort(function (a, b) { return a - b; });
    sorted.forEach(function (m, k) { m.el.setAttribute(hz ? 'y' : 'x', slots[k]); });
    var names = {};
    marks.forEach(function (m) { names[m.lb] = 1; });
    var ticks = Array.prototype.filter.call(svg.querySelectorAll(hz ? '.tw-yt' : '.tw-xt'), function (t) {
        return Object.prototype.hasOwnProperty.call(names, t.textContent.trim());
    });
    if (ticks.length !== sorted.length) return;
    ticks.forEach(function (t, k) { t.textContent = sorted[k].lb; });
})();
