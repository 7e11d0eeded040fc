// A thin solid line beneath the bars at each configured value on the page's
// value scale (a bar page's from 0, a line page's as drawn), its label above
// them; values more than 2 pixels outside the plot are skipped.
import {twBarRule} from "../../html/scripts/kit/box.js";
var R = plotRect(), sc = refScale();
if (!sc) return;
var col = C.c || '#64748b';
for (var i = 0; i < C.vs.length; i++) {
  var y = R.t + R.h - (C.vs[i] - sc.lo) / (sc.hi - sc.lo) * R.h;
  if (y < R.t - 2 || y > R.t + R.h + 2) continue;
  beneath(twBarRule('mark'), across(R, y, {stroke: col, 'stroke-width': '1', 'stroke-opacity': '0.75'}), true);
  if (C.ls && C.ls[i] != null) {
    append(el('text', {x: R.l + R.w - 4, y: y - 4, 'text-anchor': 'end', 'font-size': '10', fill: col}, 'plot'))
      .textContent = C.ls[i];
  }
}
