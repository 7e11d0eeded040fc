// Each bar's difference from the mean of all bars (a value that is not a
// number counting 0).
var bars = Array.prototype.slice.call(S.querySelectorAll(BAR_SEL));
if (bars.length < 2) return;
var vs = values(bars, true), sum = 0;
for (var i = 0; i < vs.length; i++) sum += vs[i];
var mean = sum / vs.length;
bars.forEach(function (b, i) {
  var prior = window.__twStackClaim(b.getAttribute('data-idx'), 15);
  var diff = vs[i] - mean, up = diff >= 0;
  append(el('text', {x: centreX(b), y: num(b.getAttribute('y')) - prior - 4, 'text-anchor': 'middle',
    'font-size': '10.5', 'font-weight': '700', fill: up ? C.pc : C.nc})).textContent =
    (up ? '+' : '') + diff.toFixed(1);
});
