// Each bar's difference from the mean of the page's data values (of all bars
// on a page without lines; a value that is not a number counting 0); on a page
// without bars, each drawn point's.
var ms = Array.prototype.slice.call(S.querySelectorAll(BAR_SEL));
if (!ms.length) ms = Array.prototype.slice.call(S.querySelectorAll('circle[data-idx][data-y]'));
var vs = dataValues(ms, true);
if (vs.length < 2 || !ms.length) return;
var sum = 0;
for (var i = 0; i < vs.length; i++) sum += vs[i];
var mean = sum / vs.length;
ms.forEach(function (b) {
  var prior = window.__twStackClaim(b.getAttribute('data-idx'), 15), v = markVal(b), top = markTop(b);
  var diff = (v === v ? v : 0) - mean, up = diff >= 0;
  append(el('text', {x: top.x, y: top.y - prior - 4, 'text-anchor': 'middle', 'font-size': '10.5',
    'font-weight': '700', fill: labelInk(up ? C.pc : C.nc, false, groundAt(top.x, top.y - prior - 8))}, 'bar')).textContent =
    (up ? '+' : '') + diff.toFixed(1);
});
