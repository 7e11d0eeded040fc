// Dims the value marks on one side of a threshold. Runs right after the
// declarations of thr (the threshold), dim (the opacity of dimmed marks)
// and below (true: marks under the threshold are dimmed; false: marks over
// it). A mark without a numeric value is always dimmed.
var svg = document.querySelector('svg');
if (!svg) return;
svg.querySelectorAll('[data-idx][data-v],[data-idx][data-y]').forEach(function (el) {
    var v = el.getAttribute('data-v');
    if (v == null || v === '') v = el.getAttribute('data-y');
    v = parseFloat(v == null ? '' : v);
    var bright = v === v && (below ? v >= thr : v <= thr);
    el.style.opacity = bright ? '1' : String(dim);
    el.style.transition = 'opacity .2s';
});
