// Turns every x tick label about its own anchor point; 0 sets them upright.
(function () {
    var a = window.__tw_xlrot__;
    if (a == null) return;
    var svg = document.querySelector('svg');
    if (!svg) return;
    function num(el, n) {
        var v = parseFloat(el.getAttribute(n));
        return isNaN(v) ? 0 : v;
    }
    // A page of many labels classes the group that holds them: its texts
    // turn, and the group moves over the bars drawn after it, as labels written
    // after their bars stand.
    var labels = [];
    svg.querySelectorAll('.tw-xt').forEach(function (t) {
        if (t.localName !== 'g') {
            labels.push(t);
            return;
        }
        labels.push.apply(labels, t.querySelectorAll(':scope > text'));
        if (a !== 0) t.parentNode.appendChild(t);
    });
    labels.forEach(function (t) {
        if (a === 0) {
            t.removeAttribute('transform');
            t.setAttribute('text-anchor', 'middle');
        } else {
            t.setAttribute('transform', 'rotate(' + a + ',' + num(t, 'x') + ',' + num(t, 'y') + ')');
            t.setAttribute('text-anchor', a > 0 ? 'end' : 'start');
        }
    });
})();
