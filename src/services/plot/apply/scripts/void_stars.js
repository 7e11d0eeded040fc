// The void's background and its star field, the body of a function whose `C`
// is the void's colour. Every background rectangle of the picture (a step may
// have moved it into a group, a builder may draw a second one) takes the
// colour as an attribute and as an inline style: the page's own `.tw-bg` rule
// would outweigh the attribute alone. The stars lie just over the first, in
// the group that holds it, drawn across the picture's view whatever that
// group's transform; the void asked for again paints the same rectangles and
// draws its stars anew in place of the earlier ones.
var svg = document.querySelector('svg');
if (!svg) return;
var NS = 'http://www.w3.org/2000/svg';
var vb = svg.viewBox && svg.viewBox.baseVal, has = vb && vb.width > 0 && vb.height > 0;
var sx = has ? vb.x : 0, sy = has ? vb.y : 0;
var sw = has ? vb.width : (parseFloat(svg.getAttribute('width')) || 900);
var sh = has ? vb.height : (parseFloat(svg.getAttribute('height')) || 500);
var backs = Array.prototype.slice.call(svg.querySelectorAll('rect.tw-bg'));
if (!backs.length && svg.firstChild && svg.firstChild.nodeName === 'rect') backs = [svg.firstChild];
if (!backs.length) {
  var bg = document.createElementNS(NS, 'rect');
  bg.setAttribute('width', '100%');
  bg.setAttribute('height', '100%');
  svg.insertBefore(bg, svg.firstChild);
  backs = [bg];
}
backs.forEach(function (b) {
  b.setAttribute('fill', C);
  b.style.setProperty('fill', C);
  b.setAttribute('data-tw-bg', '');
});
var old = svg.querySelectorAll('g[data-tw-stars]');
for (var k = 0; k < old.length; k++) old[k].parentNode.removeChild(old[k]);
var first = backs[0], holder = first.parentNode;
// From the holder's units to the picture's: the transforms of the groups
// between them, read from their attributes (a hidden frame lays nothing out).
var m = svg.createSVGMatrix();
for (var e = holder; e && e !== svg; e = e.parentNode) {
  var t = e.transform && e.transform.baseVal && e.transform.baseVal.consolidate();
  if (t) m = t.matrix.multiply(m);
}
var n = Math.ceil(sw * sh / 3800), s = 2654435761;
function rnd() { s = (s ^ (s << 13)) >>> 0; s = (s ^ (s >> 7)) >>> 0; s = (s ^ (s << 17)) >>> 0; return s / 4294967296; }
var g = document.createElementNS(NS, 'g');
g.setAttribute('pointer-events', 'none');
g.setAttribute('data-tw-stars', '');
if ((m.a !== 1 || m.b || m.c || m.d !== 1 || m.e || m.f) && m.a * m.d - m.b * m.c) {
  var i0 = m.inverse();
  g.setAttribute('transform', 'matrix(' + [i0.a, i0.b, i0.c, i0.d, i0.e, i0.f].join(',') + ')');
}
holder.insertBefore(g, first.nextSibling);
for (var i = 0; i < n; i++) {
  var c = document.createElementNS(NS, 'circle');
  c.setAttribute('cx', (sx + rnd() * sw).toFixed(1));
  c.setAttribute('cy', (sy + rnd() * sh).toFixed(1));
  c.setAttribute('r', (rnd() * 1.1 + 0.2).toFixed(2));
  c.setAttribute('fill-opacity', (rnd() * 0.32 + 0.04).toFixed(2));
  c.setAttribute('fill', '#ffffff');
  g.appendChild(c);
}
