// Puts the value axis of standing bars on a decimal logarithmic scale, from
// the smallest value above 0 (drawn one pixel tall) to the largest: the bars
// of a bar chart (their values in `data-v`, the plot box in `data-tw`) and the
// bars of a histogram (their counts in `data-kv-Count`). A value of 0 has no
// place on such a scale and its bar is drawn with no height. The value ticks
// keep their places and show the values standing there. Bars that do not all
// stand on one baseline, each as tall as its value (stacked, lying, below 0),
// and a histogram drawn as an outline keep their linear axis.
import {twBarRule, twPlotBoxOrUsual, twMarkValue} from "../../html/scripts/kit/box.js";
import {twTicks} from "../../html/scripts/kit/ticks.js";
(function () {
if (window.__twlg__) return;
window.__twlg__=1;
var svg = document.querySelector('svg');
if (!svg) return;
var ticks = svg.querySelectorAll('.tw-yt');
function attr(e, a) { return parseFloat(e.getAttribute(a)); }
// The bars stand on one baseline, each as tall as its value in one
// proportion (drawn lengths are whole pixels, a bar of 0 may be drawn as a
// sliver anywhere): {base, per, tall}, the baseline, the height of one unit
// of value and the tallest bar, else null.
function standing(bars, vals) {
  var tall = 0, i;
  for (i = 1; i < bars.length; i++) if (vals[i] > vals[tall]) tall = i;
  var base = attr(bars[tall], 'y') + attr(bars[tall], 'height'), per = attr(bars[tall], 'height') / vals[tall];
  if (!isFinite(base) || !(per > 0) || !isFinite(per)) return null;
  for (i = 0; i < bars.length; i++) {
    var want = vals[i] * per;
    if (!vals[i]) continue;
    if (!(Math.abs(attr(bars[i], 'y') + attr(bars[i], 'height') - base) <= 0.5) ||
        !(Math.abs(attr(bars[i], 'height') - want) <= 1.5 + 0.02 * want))
      return null;
  }
  return {base: base, per: per, tall: bars[tall]};
}
// Bars of a chart that writes their values: the plot box it wrote (or the
// box most builders draw in), its ticks 4 below their places.
function valueBars() {
  var bars = Array.prototype.slice.call(svg.querySelectorAll(twBarRule()));
  if (!bars.length) return null;
  var box = twPlotBoxOrUsual(svg), vals = [];
  bars.forEach(function (b) { vals.push(parseFloat(twMarkValue(b)) || 0); });
  if (!standing(bars, vals)) return false;
  return {bars: bars, vals: vals, top: box.t, height: box.h, drop: 4, unit: 1};
}
// A histogram's bars, where they stand painted on one baseline, each as tall
// as its count in one proportion, under at least two value ticks that run
// from the baseline to the plot's top. The ticks may count in another unit
// than the bars (a density): `unit` is the ticks' value of one count.
function countBars() {
  var bars = Array.prototype.slice.call(svg.querySelectorAll(twBarRule('histogram')));
  if (!bars.length || ticks.length < 2) return null;
  var vals = [];
  for (var i = 0; i < bars.length; i++) {
    var c = Number(bars[i].getAttribute('data-kv-count')), cs = getComputedStyle(bars[i]);
    if (!(c >= 0) || cs.fill === 'none' || /^(transparent|rgba\(.*,\s*0\))$/.test(cs.fill)) return null;
    vals.push(c);
  }
  var st = standing(bars, vals);
  if (!st) return null;
  var base = st.base, per = st.per;
  var lo = ticks[0], hi = ticks[ticks.length - 1];
  var vLo = parseFloat(lo.textContent), vHi = parseFloat(hi.textContent), drop = attr(lo, 'y') - base;
  var height = attr(lo, 'y') - attr(hi, 'y');
  if (!(vHi > vLo) || !(height > 0) || !(Math.abs(drop) <= 6)) return null;
  // Counts standing in the ticks' own unit are read as they are; drawn
  // heights are whole pixels.
  var unit = (vHi - vLo) / height * per;
  if (Math.abs(unit - 1) * attr(st.tall, 'height') <= 1.5) unit = 1;
  return {bars: bars, vals: vals, top: base - height, height: height, drop: drop, unit: unit};
}
// A page of value bars that do not stand is left as it is.
var d = valueBars();
if (d === null) d = countBars();
if (!d) return;
var minV = Infinity, maxV = 0;
d.vals.forEach(function (v) { if (v > 0 && v < minV) minV = v; if (v > maxV) maxV = v; });
if (!isFinite(minV) || maxV <= 0 || minV >= maxV) return;
var lmin = Math.log10(minV), lr = Math.log10(maxV) - lmin, pT = d.top, pH = d.height;
// What the overlays drew at the bars' ends (value labels, whiskers) follows
// the bars onto the new scale.
var O = window.__twKit__.overlay && window.__twKit__.overlay(), was = O && O.barsBefore(d.bars);
d.bars.forEach(function (b, i) {
  var v = d.vals[i], hh = v > 0 ? Math.max(1, (Math.log10(v) - lmin) / lr * pH) : 0;
  b.setAttribute('height', hh);
  b.setAttribute('y', pT + pH - hh);
});
if (was) O.barsMoved(d.bars, was, function (u) { return u > 0 ? pT + pH - (Math.log10(u) - lmin) / lr * pH : pT + pH; });
var nT = ticks.length, at = [];
ticks.forEach(function (t, j) { at.push(Math.pow(10, lmin + (nT > 1 ? j / (nT - 1) : 0) * lr) * d.unit); });
// One form for the axis, the builders' form of value ticks (the kit's tick
// rule), told apart at a step that reads the lowest tick (where the ticks
// stand closest) to two digits.
var text = twTicks(at[0], at[nT - 1], at[0] / 10);
ticks.forEach(function (t, j) {
  var f = nT > 1 ? j / (nT - 1) : 0;
  t.setAttribute('y', pT + pH - f * pH + d.drop);
  t.textContent = text(at[j]);
});
})();
