/* Whether shapes paint into boxes: a grid of points of each box is tested
   against the fill and stroke of the shape (or of the shapes in a group), in
   the shape's own coordinates. Boxes are in the frame's pixels. */
(pairs) => {
  const ids = window.__twSweepIds, byName = new Map();
  if (!ids) return pairs.map(() => true);
  for (const el of document.querySelectorAll('*')) { const k = ids.get(el); if (k !== undefined) byName.set(k, el); }
  const geoms = el => el instanceof SVGGeometryElement ? [el] : [...el.querySelectorAll('*')].filter(e => e instanceof SVGGeometryElement);
  return pairs.map(([box, name]) => {
    const el = byName.get(name);
    if (!el) return true;
    if (!(el instanceof SVGElement)) return true;
    for (const g of geoms(el)) {
      const cs = getComputedStyle(g), m = g.getScreenCTM();
      if (!m || cs.visibility !== 'visible' || cs.display === 'none') continue;
      const inv = m.inverse(), fill = cs.fill !== 'none', stroke = cs.stroke !== 'none';
      for (let i = 0; i < 24; i++) for (let j = 0; j < 5; j++) {
        const x = box[0] + (box[2] - box[0]) * (i + 0.5) / 24, y = box[1] + (box[3] - box[1]) * (j + 0.5) / 5;
        const p = new DOMPoint(x, y).matrixTransform(inv);
        if ((fill && g.isPointInFill(p)) || (stroke && g.isPointInStroke(p))) return true;
      }
    }
    return false;
  });
}
