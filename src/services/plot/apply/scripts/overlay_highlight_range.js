// A full-height band over the bars whose index lies in lo..hi, or on a page
// without bars over its line points of those data indices (drawn or thinned
// out; not a canvas scatter's points, which no line joins), overhanging them by 4 pixels on each side, beneath the marks.
import {twBarRule} from "../../html/scripts/kit/box.js";
var R = plotRect(), ms = marks(true), lo = Math.min(C.lo, C.hi), hi = Math.max(C.lo, C.hi);
var minX = Infinity, maxX = -Infinity, any = false, i, x;
if (ms.length) {
  for (i = 0; i < ms.length; i++) {
    var k = parseInt(ms[i].getAttribute('data-idx'), 10);
    if (!(k >= lo && k <= hi)) continue;
    x = num(ms[i].getAttribute('x'));
    var w = num(ms[i].getAttribute('width'));
    any = true;
    if (x < minX) minX = x;
    if (x + w > maxX) maxX = x + w;
  }
} else if (!scattered()) {
  var ps = linePoints();
  for (i = 0; i < ps.length; i++) {
    if (!(ps[i].k >= lo && ps[i].k <= hi) || ps[i].x !== ps[i].x) continue;
    any = true;
    if (ps[i].x < minX) minX = ps[i].x;
    if (ps[i].x > maxX) maxX = ps[i].x;
  }
}
if (!any) return;
beneath(ms.length ? twBarRule('mark') : '[data-idx]', el('rect', {x: minX - 4, y: R.t, width: maxX - minX + 8, height: R.h, fill: C.c, opacity: C.op}, 'plot'));
