// The area under the first polyline down to the plot's bottom edge, beneath
// that polyline.
var pl = S.querySelector('polyline');
if (!pl) return;
var pts = (pl.getAttribute('points') || '').trim();
if (!pts) return;
var R = plotRect(), base = R.t + R.h, parts = pts.split(/\s+/);
var first = parts[0].split(',')[0], last = parts[parts.length - 1].split(',')[0];
if (pl.parentNode !== S) return;
S.insertBefore(el('polygon', {points: pts + ' ' + last + ',' + base + ' ' + first + ',' + base, fill: C.c, opacity: C.op, stroke: 'none'}, 'plot'), pl);
