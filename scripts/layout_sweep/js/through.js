/* Which lines run through which texts: for every text of a picture that is
   shown and every line, polyline, polygon or path painted over it (drawn
   after it) whose stroke outlines no filled shape, whether the stroke
   passes through the middle of the text's letters (the band from their
   middle height to their foot, inside the text's ends), where the picture
   shows the text. Points along the stroke are tested against that band in
   the text's own coordinates, so a turned text is judged by its own band.
   Axis and grid lines, which labels stand on by design, what a builder drew
   under its texts (rings, spokes, links) and lines drawn in the text's own
   group (its leader line, its bracket) are left out. Answers [text name,
   line name] pairs. */
(limit) => {
  const ids = window.__twSweepIds;
  if (!ids) return [];
  const SKIP = '.tw-ax-x,.tw-ax-y,.tw-gl,defs,clipPath,mask,pattern,marker,symbol';
  const faint = el => {
    for (let e = el; e && e.nodeType === 1; e = e.parentElement) {
      const cs = getComputedStyle(e);
      if (parseFloat(cs.opacity) < 0.35 || cs.display === 'none') return true;
    }
    return false;
  };
  const none = (paint, opacity) => paint === 'none' || paint === 'transparent' || /rgba\([^)]*,\s*0\)$/.test(paint) ||
    parseFloat(opacity) <= 0.2;
  // A line: a stroke that outlines no filled shape (a wedge's or an area's
  // edge is the shape's, not a line drawn over the picture).
  const line = (g, cs) => cs.visibility === 'visible' && !none(cs.stroke, cs.strokeOpacity) &&
    parseFloat(cs.strokeWidth) > 0 && (g.localName === 'line' || none(cs.fill, cs.fillOpacity));
  // A text and a line drawn in one small group of their own (a label with its
  // leader, a bracket with its words), not in the picture or a layer of it.
  const together = (t, g) => {
    const p = t.parentNode;
    return p === g.parentNode && p.localName === 'g' && p.children.length <= 6;
  };
  const out = [];
  const roots = [...document.querySelectorAll('svg')].filter(s => !s.parentElement || !s.parentElement.closest('svg'));
  for (const svg of roots) {
    const texts = [];
    for (const t of svg.querySelectorAll('text')) {
      if (!ids.has(t) || !(t.textContent || '').trim() || t.closest(SKIP) || faint(t)) continue;
      const cs = getComputedStyle(t);
      if (cs.visibility !== 'visible' || parseFloat(cs.fillOpacity) < 0.35) continue;
      let b, m;
      try { b = t.getBBox(); m = t.getScreenCTM(); } catch (e) { continue; }
      if (!m || !(b.width > 0) || !(b.height > 0)) continue;
      const r = t.getBoundingClientRect();
      // The letters' middle and foot: the box runs from the font's ascent
      // to its descent.
      texts.push({t, inv: m.inverse(), box: [r.left, r.top, r.right, r.bottom],
                  band: [b.x + 0.04 * b.width, b.y + 0.35 * b.height, b.x + 0.96 * b.width, b.y + 0.75 * b.height]});
    }
    if (!texts.length) continue;
    let shapes = 0;
    for (const g of svg.querySelectorAll('line,polyline,polygon,path')) {
      if (shapes >= limit) break;
      if (!ids.has(g) || g.closest(SKIP) || faint(g)) continue;
      const cs = getComputedStyle(g);
      if (!line(g, cs)) continue;
      const r = g.getBoundingClientRect();
      // The boxes first: telling which of two elements comes first walks
      // their parent's children, thousands of them in a picture of many
      // marks, and most texts stand nowhere near the line.
      const near = texts.filter(x => x.box[0] < r.right + 1 && r.left - 1 < x.box[2] &&
                                     x.box[1] < r.bottom + 1 && r.top - 1 < x.box[3] && !together(x.t, g) &&
                                     (x.t.compareDocumentPosition(g) & Node.DOCUMENT_POSITION_FOLLOWING));
      if (!near.length) continue;
      shapes++;
      let m, length;
      try { m = g.getScreenCTM(); length = g.getTotalLength(); } catch (e) { continue; }
      if (!m || !(length > 0)) continue;
      // A point each screen pixel along the stroke, at most 4000.
      const unit = Math.hypot(m.a, m.b) || 1, steps = Math.min(4000, Math.ceil(length * unit));
      const hit = new Set();
      for (let i = 0; i <= steps; i++) {
        const p = g.getPointAtLength(length * i / steps).matrixTransform(m);
        for (const x of near) {
          if (hit.has(x) || p.x < x.box[0] || p.x > x.box[2] || p.y < x.box[1] || p.y > x.box[3]) continue;
          const q = p.matrixTransform(x.inv);
          if (q.x >= x.band[0] && q.x <= x.band[2] && q.y >= x.band[1] && q.y <= x.band[3]) hit.add(x);
        }
      }
      for (const x of hit) out.push([ids.get(x.t), ids.get(g)]);
    }
  }
  return out;
}
