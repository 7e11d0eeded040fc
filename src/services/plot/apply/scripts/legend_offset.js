// Moves the legend by the configured offset: the legend group's translation
// grows by it, or the legend items are gathered into one translated group.
(function () {
    var o = window.__tw_leg_off__;
    if (!o) return;
    var svg = document.querySelector('svg');
    if (!svg) return;
    function shift(el) {
        var t = el.getAttribute('transform') || '';
        var ox = 0, oy = 0, rest = t;
        var i = t.indexOf('translate(');
        if (i >= 0) {
            var j = t.indexOf(')', i);
            var inner = (j < 0 ? t.slice(i + 10) : t.slice(i + 10, j)).trim();
            var parts = inner ? inner.split(/\s*,\s*|\s+/) : [];
            if (parts.length === 2) {
                ox = parseFloat(parts[0]);
                oy = parseFloat(parts[1]);
                if (isNaN(ox)) ox = 0;
                if (isNaN(oy)) oy = 0;
            }
            rest = t.slice(0, i) + (j < 0 ? '' : t.slice(j + 1));
        }
        rest = rest.trim();
        el.setAttribute('transform', 'translate(' + (ox + o.dx) + ',' + (oy + o.dy) + ')' + (rest ? ' ' + rest : ''));
    }
    var grp = svg.querySelector('.tw-leg-grp');
    if (grp) {
        shift(grp);
        return;
    }
    var items = svg.querySelectorAll('g[data-legend]');
    if (!items.length) return;
    var g = document.createElementNS('http://www.w3.org/2000/svg', 'g');
    g.setAttribute('transform', 'translate(' + o.dx + ',' + o.dy + ')');
    items[0].parentNode.insertBefore(g, items[0]);
    for (var k = 0; k < items.length; k++) g.appendChild(items[k]);
})();
