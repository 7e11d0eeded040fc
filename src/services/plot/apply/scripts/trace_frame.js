// The plot rectangle of a drawn line: data-tw, with 0 for a missing, zero or
// unreadable left or top, and the svg's own width and height (else 900 and
// 500) for such a width or height. Runs after the declarations of C (stroke
// colour), W (stroke width) and D (dash pattern or null) and the line's own
// numbers, before the body of the line kind.
var svg = document.querySelector('svg');
if (!svg) return;
var tw = (svg.getAttribute('data-tw') || '').split(',');
var part = function (k, alt) { var v = parseFloat(tw[k]); return v && v === v ? v : alt(); };
var side = function (a, d) { return function () { var v = parseFloat(svg.getAttribute(a)); return v && v === v ? v : d; }; };
var L = part(0, function () { return 0; }), T = part(1, function () { return 0; });
var PW = part(2, side('width', 900)), PH = part(3, side('height', 500));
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
