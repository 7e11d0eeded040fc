// Reading the marks of a chart page. Runs inside the overlay's own function,
// before its body, which may then use:
//   lead(text)  the leading decimal number of a text (NaN without one)
//   val(el)     a mark's value: its data-v, or its data-y when data-v is
//               missing or empty, read by `lead`
//   num0(text)  `lead`, with 0 in place of NaN
//   geo(el, a)  a geometry attribute read by `num0`
//   pos(el)     the integer of data-idx
//   byPos(els)  a copy sorted by position, equal positions in page order
//               (an unreadable position after every readable one)
//   plot(svg)   [left, top, width, height]: the overlay kit's plot rectangle
//               of the page's picture; null on a picture without one (or on
//               a page without the kit), where nothing drawn on the plot's
//               scale has a place
//   all(svg, s) the elements of svg matching s, as an array
//   make(tag, attrs, text) a new element of the picture (the overlay kit's
//               element writer: a text in the page's font)
//   inkAt(c, x, y) the ink of a text of colour c standing at (x, y) of the
//               picture: the overlay kit's label ink over what is painted
//               there (c itself on a page without the kit)
var lead = function (t) { return parseFloat(t == null ? '' : String(t)); };
var val = function (el) {
    var v = el.getAttribute('data-v');
    if (v == null || v === '') v = el.getAttribute('data-y');
    return lead(v);
};
var num0 = function (t) { var v = lead(t); return v === v ? v : 0; };
var geo = function (el, a) { return num0(el.getAttribute(a)); };
var pos = function (el) { return parseInt(el.getAttribute('data-idx'), 10); };
var byPos = function (els) {
    return els.slice().sort(function (a, b) {
        var pa = pos(a), pb = pos(b);
        if (pa !== pa) return pb !== pb ? 0 : 1;
        if (pb !== pb) return -1;
        return pa < pb ? -1 : pa > pb ? 1 : 0;
    });
};
var inkKit = null;
var kit = function () {
    var K = window.__twKit__;
    if (!inkKit) inkKit = (K && K.overlay && K.overlay()) || {};
    return inkKit;
};
var plot = function (svg) {
    var R = svg === kit().S && kit().plotRect ? kit().plotRect() : null;
    return R ? [R.l, R.t, R.w, R.h] : null;
};
var all = function (svg, s) { return Array.prototype.slice.call(svg.querySelectorAll(s)); };
var NS = 'http://www.w3.org/2000/svg';
var make = function (tag, attrs, text) {
    var el;
    if (kit().el) {
        el = kit().el(tag, attrs);
    } else {
        el = document.createElementNS(NS, tag);
        for (var k in attrs) el.setAttribute(k, attrs[k]);
    }
    if (text != null) el.textContent = text;
    return el;
};
var inkAt = function (c, x, y) {
    return kit().labelInk ? kit().labelInk(c, false, kit().groundAt(x, y)) : c;
};
