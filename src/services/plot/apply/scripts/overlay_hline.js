// A dashed line at the configured value on the bar scale, labelled when the
// label is a non-empty text; drawn wherever the value falls.
var R = plotRect(), ms = marks(true);
if (!ms.length) return;
var mx = barMax(values(ms, true));
if (!(mx > 0)) return;
var y = R.t + R.h - (C.v / mx) * R.h;
append(across(R, y, {stroke: C.c, 'stroke-width': '1.5', 'stroke-dasharray': '6,4'}));
if (typeof C.lbl === 'string' && C.lbl !== '') {
  append(el('text', {x: R.l + R.w - 4, y: y - 6, 'text-anchor': 'end', 'font-size': '11', fill: C.c})).textContent = C.lbl;
}
