// Moves the chart title by the configured offset (added to where it stands).
(function () {
    var o = window.__tw_ttl_off__;
    if (!o) return;
    var svg = document.querySelector('svg');
    if (!svg) return;
    var t = svg.querySelector('.tw-ttl');
    if (!t) return;
    function num(el, a) {
        var v = parseFloat(el.getAttribute(a));
        return isNaN(v) ? 0 : v;
    }
    t.setAttribute('x', num(t, 'x') + o.dx);
    t.setAttribute('y', num(t, 'y') + o.dy);
})();
