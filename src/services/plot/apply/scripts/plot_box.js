// The plot box of a chart page and where a label stands against it, shared by
// the scripts that lay the plot out again (the margin, the bar gap).
//
// The box is the page's `data-tw` (left, top, width, height); null where the
// page states none or one without a width and a height.
function twPlotBox(svg) {
    var r = (svg.getAttribute('data-tw') || '').split(',').map(Number);
    if (r.length < 4 || !r.every(isFinite) || !(r[2] > 0) || !(r[3] > 0)) return null;
    return {l: r[0], t: r[1], w: r[2], h: r[3]};
}
// The side of the box a label's anchor stands beyond: the side it stands
// furthest beyond, the left one on a tie (the value tick at the foot of a
// vertical axis stands as far left of the plot as below it); '' for an anchor
// inside the box or on its edge.
function twSide(box, x, y) {
    var beyond = [['left', box.l - x], ['below', y - box.t - box.h], ['above', box.t - y], ['right', x - box.l - box.w]];
    var side = '', far = 0;
    beyond.forEach(function (s) {
        if (s[1] > far) {
            far = s[1];
            side = s[0];
        }
    });
    return side;
}
// Moves a label's anchor to (x, y); a rotation about its anchor turns about
// the new one.
function twMoveText(el, x, y) {
    var dx = x - parseFloat(el.getAttribute('x')), dy = y - parseFloat(el.getAttribute('y'));
    el.setAttribute('x', x);
    el.setAttribute('y', y);
    var t = el.getAttribute('transform');
    if (!t || !isFinite(dx) || !isFinite(dy)) return;
    el.setAttribute('transform', t.replace(/rotate\(\s*([^\s,()]+)[\s,]+([^\s,()]+)[\s,]+([^\s,()]+)\s*\)/,
        function (all, a, cx, cy) {
            var px = parseFloat(cx), py = parseFloat(cy);
            return isFinite(px) && isFinite(py) ? 'rotate(' + a + ',' + (px + dx) + ',' + (py + dy) + ')' : all;
        }));
}
