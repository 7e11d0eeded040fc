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
  var v = markVal(b), diff = (v === v ? v : 0) - mean, up = diff >= 0, at, text = (up ? '+' : '') + diff.toFixed(1);
  if (b.localName === 'rect') {
    at = stackSpot(b, 15, function () { return textWidth(text, '10.5', '700'); });
  } else {
    var top = markTop(b), prior = window.__twStackClaim(b.getAttribute('data-idx'), 15);
    at = {x: top.x, base: top.y - prior - 4, anchor: 'middle'};
  }
  appendAt(b, el('text', {x: at.x, y: at.base, 'text-anchor': at.anchor, 'font-size': '10.5', 'font-weight': '700',
    'data-tw-on': b.getAttribute('data-idx'), fill: labelInk(up ? C.pc : C.nc, false, groundAt(at.x, at.base - 4))},
    'bar')).textContent = text;
});
