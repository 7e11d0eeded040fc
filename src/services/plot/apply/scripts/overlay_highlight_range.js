// A full-height band over the bars whose index lies in lo..hi, overhanging
// them by 4 pixels on each side, beneath the bars.
var R = plotRect(), ms = marks(true);
if (!ms.length) return;
var lo = Math.min(C.lo, C.hi), hi = Math.max(C.lo, C.hi), minX = Infinity, maxX = -Infinity, any = false;
for (var i = 0; i < ms.length; i++) {
  var k = parseInt(ms[i].getAttribute('data-idx'), 10);
  if (!(k >= lo && k <= hi)) continue;
  var x = num(ms[i].getAttribute('x')), w = num(ms[i].getAttribute('width'));
  any = true;
  if (x < minX) minX = x;
  if (x + w > maxX) maxX = x + w;
}
if (!any) return;
beneath('rect[data-idx]', el('rect', {x: minX - 4, y: R.t, width: maxX - minX + 8, height: R.h, fill: C.c, opacity: C.op}));
