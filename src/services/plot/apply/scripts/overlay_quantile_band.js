// A band between two quantiles of the page's data values (at least one pixel
// high) on the bar scale (barScale), beneath the marks. PCT unset: the interquartile
// range, of the bar marks on a page without lines; set: the configured
// percentiles, of all marks on such a page.
import {twBarRule} from "../../html/scripts/kit/box.js";
var R = plotRect(), lined = dataLines().length > 0, s = ascending(dataValues(marks(!PCT), true));
if (!s.length) return;
var mx = s[s.length - 1];
if (!(mx > 0)) return;
var qlo = quantile(s, PCT ? C.lo / 100 : 0.25), qhi = quantile(s, PCT ? C.hi / 100 : 0.75), sc = barScale(mx);
function yOf(v) { return R.t + R.h - (v - sc.lo) / (sc.hi - sc.lo) * R.h; }
var y1 = yOf(qhi), y2 = yOf(qlo);
beneath(PCT || lined ? '[data-idx]' : twBarRule('mark'),
    el('rect', {x: R.l, width: R.w, y: y1, height: Math.max(1, y2 - y1), fill: C.c, opacity: C.op}, 'plot'));
