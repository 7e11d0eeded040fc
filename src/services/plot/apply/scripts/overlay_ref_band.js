// A band between two values on the page's value scale (a bar page's from 0,
// a line page's as drawn), beneath the bars or the lines.
import {twBarRule} from "../../html/scripts/kit/box.js";
var R = plotRect(), sc = refScale();
if (!sc) return;
function yOf(v) { return R.t + R.h - (v - sc.lo) / (sc.hi - sc.lo) * R.h; }
var a = yOf(C.lo), b = yOf(C.hi), bars = marks(true).length > 0;
beneath(bars ? twBarRule('mark') : 'svg [data-pts]', el('rect', {x: R.l, width: R.w, y: Math.min(a, b), height: Math.abs(a - b), fill: C.c, opacity: C.op}, 'plot'), !bars);
