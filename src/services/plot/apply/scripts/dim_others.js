// Dims every mark whose position is not in `keep` to `op`; the kept ones get
// full opacity back. A line carrying its values (data-pts) is no mark of its
// own index: it stays as drawn. Runs right after the declarations of keep and op.
var svg = document.querySelector('svg');
if (!svg) return;
svg.querySelectorAll('[data-idx]:not([data-pts])').forEach(function (el) {
    el.style.opacity = keep.indexOf(parseInt(el.getAttribute('data-idx'), 10)) >= 0 ? '1' : String(op);
    el.style.transition = 'opacity .2s';
});
