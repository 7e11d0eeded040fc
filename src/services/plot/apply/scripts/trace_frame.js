// The plot rectangle of a drawn line: the plot box the picture states (the
// picture kit's twPlotBox), else the whole picture from 0, 0 at its own width
// and height (else 900 and 500). Runs after the declarations of C (stroke
// colour), W (stroke width) and D (dash pattern or null) and the line's own
// numbers, before the body of the line kind.
import {twPlotBox} from "../../html/scripts/kit/box.js";
var svg = document.querySelector('svg');
if (!svg) return;
var side = function (a, d) { var v = parseFloat(svg.getAttribute(a)); return v && v === v ? v : d; };
var box = twPlotBox(svg) || {l: 0, t: 0, w: side('width', 900), h: side('height', 500)};
var L = box.l, T = box.t, PW = box.w, PH = box.h;
var NS = 'http://www.w3.org/2000/svg';
var put = function (tag, attrs) {
    var el = document.createElementNS(NS, tag);
    for (var k in attrs) el.setAttribute(k, attrs[k]);
    el.setAttribute('stroke', C);
    el.setAttribute('stroke-width', W);
    el.setAttribute('stroke-linecap', 'round');
    if (D !== null) el.setAttribute('stroke-dasharray', D);
    el.setAttribute('pointer-events', 'none');
    svg.appendChild(el);
};
