// Lowers the colour saturation of the listed marks (i), or of every mark
// when i is null, to the factor f. A line carrying its values (data-pts) is
// no mark of its own index: only the whole picture's desaturation takes it.
(function () {
    var cfg = window.__tw_desat__;
    if (!cfg) return;
    var svg = document.querySelector('svg');
    if (!svg) return;
    svg.querySelectorAll('[data-idx]').forEach(function (el) {
        if (Array.isArray(cfg.i) && (el.hasAttribute('data-pts') || cfg.i.indexOf(parseInt(el.getAttribute('data-idx'), 10)) < 0)) return;
        el.style.filter = 'saturate(' + cfg.f + ')';
        el.style.transition = 'filter .2s';
    });
})();
