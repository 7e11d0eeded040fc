// Hides the point marks whose position is not in `keep` (a Set). Runs right
// after the declaration of keep.
var svg = document.querySelector('svg');
if (!svg) return;
svg.querySelectorAll('[data-idx][data-x][data-y]').forEach(function (el) {
    if (!keep.has(parseInt(el.getAttribute('data-idx'), 10))) el.style.display = 'none';
});
