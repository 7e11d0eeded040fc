// Turning the tick labels of one axis. Runs inside the method's own function,
// before its body, which then calls
//   turnTicks(a, sel, upright, turned)  every tick label `sel` selects turned
//       by `a` degrees about its own anchor point and anchored as `turned(a)`
//       says; 0 sets them upright, anchored as `upright` says; a missing `a`
//       leaves them as they are.
import {twRotate} from "../../html/scripts/kit/box.js";
function turnTicks(a, sel, upright, turned) {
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
    svg.querySelectorAll(sel).forEach(function (t) {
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
            t.setAttribute('text-anchor', upright);
        } else {
            t.setAttribute('transform', twRotate(a, num(t, 'x'), num(t, 'y')));
            t.setAttribute('text-anchor', turned(a));
        }
    });
}
