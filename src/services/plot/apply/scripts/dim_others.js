// Dims every mark whose position is not in `keep` to `op`; the kept ones get
// full opacity back. Runs right after the declarations of keep and op.
var svg = document.querySelector('svg');
if (!svg) return;
svg.querySelectorAll('[data-idx]').forEach(function (el) {
    el.style.opacity = keep.indexOf(parseInt(el.getAttribute('data-idx'), 10)) >= 0 ? '1' : String(op);
    el.style.transition = 'opacity .2s';
});
