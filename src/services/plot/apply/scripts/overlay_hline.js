// A dashed line at the configured value on the page's value scale (a bar
// page's from 0, a line page's as drawn), labelled when the label is a
// non-empty text; drawn wherever the value falls.
var R = plotRect(), sc = refScale();
if (!sc) return;
var y = R.t + R.h - (C.v - sc.lo) / (sc.hi - sc.lo) * R.h;
append(across(R, y, {stroke: C.c, 'stroke-width': '1.5', 'stroke-dasharray': '6,4'}));
if (typeof C.lbl === 'string' && C.lbl !== '') {
  var t = append(el('text', {x: R.l + R.w - 4, y: y - 6, 'text-anchor': 'end', 'font-size': '11', fill: C.c}, 'plot'));
  t.textContent = C.lbl;
  standApart(t, y);
  // The line keeps the colour exactly, the caller's too; its label keeps it
  // where it reads on what stands behind it, and is else moved in its own hue
  // until it does.
  t.setAttribute('fill', refInk(t, C.c));
}
