// Dims every mark whose label (data-lbl, else data-group) is not listed.
// Configuration: g the labels, d the opacity of the others.
(function () {
    var cfg = window.__tw_hl_grp__;
    if (!cfg) return;
    var svg = document.querySelector('svg');
    if (!svg) return;
    var els = svg.querySelectorAll('[data-lbl],[data-group]');
    if (!els.length) return;
    els.forEach(function (el) {
        var l = el.getAttribute('data-lbl');
        if (l == null) l = el.getAttribute('data-group');
        if (l == null) l = '';
        if (cfg.g.indexOf(l) >= 0) return;
        el.style.opacity = String(cfg.d);
        el.style.transition = 'opacity .18s';
    });
})();
