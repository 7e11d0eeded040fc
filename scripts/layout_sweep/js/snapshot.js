/* What the document shows: every mark, text, axis line, legend entry and
   background, with its box on screen, whether it is shown, the box it is
   clipped to and the window it can be scrolled to. */
(maxMarks) => {
  const ids = window.__twSweepIds || new WeakMap();
  const html = document.documentElement, body = document.body || html;
  const hs = getComputedStyle(html), bs = getComputedStyle(body);
  const vw = innerWidth, vh = innerHeight;
  const over = a => hs['overflow' + a] !== 'visible' ? hs['overflow' + a] : bs['overflow' + a];
  const fixedX = /hidden|clip/.test(over('X')), fixedY = /hidden|clip/.test(over('Y'));
  const se = document.scrollingElement || html;
  const reach = [0, 0, fixedX ? vw : Math.max(vw, se.scrollWidth), fixedY ? vh : Math.max(vh, se.scrollHeight)];
  // The body's overflow is the window's unless the root element has its own.
  const bodyClips = hs.overflowX !== 'visible' || hs.overflowY !== 'visible';
  const INF = 1e9;
  const clips = [], clipIndex = new Map(), cache = new Map();
  function own(el) {
    if (el === html || (el === body && !bodyClips)) return null;
    const cs = getComputedStyle(el);
    const hx = /hidden|clip/.test(cs.overflowX), hy = /hidden|clip/.test(cs.overflowY);
    if (!hx && !hy) return null;
    const svg = el instanceof SVGElement;
    if (svg && !/^(svg|foreignObject)$/.test(el.tagName)) return null;
    const r = el.getBoundingClientRect();
    let box;
    if (svg) box = [r.left, r.top, r.right, r.bottom];
    else {
      const sx = el.offsetWidth ? r.width / el.offsetWidth : 1, sy = el.offsetHeight ? r.height / el.offsetHeight : 1;
      const l = r.left + el.clientLeft * sx, t = r.top + el.clientTop * sy;
      box = [l, t, l + el.clientWidth * sx, t + el.clientHeight * sy];
    }
    return [hx ? box[0] : -INF, hy ? box[1] : -INF, hx ? box[2] : INF, hy ? box[3] : INF];
  }
  // What stands fixed on the window (a watermark over the page) is not
  // clipped by the boxes it is written in, only by its own.
  const pinned = el => !(el instanceof SVGElement) && getComputedStyle(el).position === 'fixed';
  function clipOf(el) {
    if (!el || el === html) return [-INF, -INF, INF, INF];
    if (cache.has(el)) return cache.get(el);
    const up = pinned(el) ? [-INF, -INF, INF, INF] : clipOf(el.parentElement), mine = own(el);
    const c = mine ? [Math.max(up[0], mine[0]), Math.max(up[1], mine[1]), Math.min(up[2], mine[2]),
                      Math.min(up[3], mine[3])] : up;
    cache.set(el, c);
    return c;
  }
  function clipId(el) {
    const c = pinned(el) ? [-INF, -INF, INF, INF] : clipOf(el.parentElement);
    const key = c.join(',');
    if (!clipIndex.has(key)) { clipIndex.set(key, clips.length); clips.push(c); }
    return clipIndex.get(key);
  }
  function opaque(el) {
    for (let e = el; e && e !== html; e = e.parentElement) {
      const o = parseFloat(getComputedStyle(e).opacity);
      if (o < 0.05) return false;
    }
    return true;
  }
  const SHAPE = /^(rect|circle|ellipse|path|polygon|polyline|line|text)$/;
  function painted(el, cs) {
    if (!SHAPE.test(el.tagName)) return true;
    const none = (p, o) => p === 'none' || /rgba\([^)]*,\s*0\)$/.test(p) || p === 'transparent' || parseFloat(o) === 0;
    return !(none(cs.fill, cs.fillOpacity) && none(cs.stroke, cs.strokeOpacity));
  }
  function shown(el, r) {
    if (!(r.width > 0 || r.height > 0)) return false;
    if (el.checkVisibility && !el.checkVisibility({visibilityProperty: true})) return false;
    const cs = getComputedStyle(el);
    if (cs.visibility !== 'visible' || !painted(el, cs)) return false;
    return opaque(el);
  }
  const out = {vw, vh, reach, clips, els: [], roots: []};
  // Document order, which is the order of painting within a drawing.
  const order = new Map();
  {
    const w = document.createTreeWalker(body, NodeFilter.SHOW_ELEMENT);
    let n = 0;
    for (let el = w.nextNode(); el; el = w.nextNode()) order.set(el, n++);
  }
  // What a mark draws, judged apart: the box of its shapes without its
  // texts (a node's label may keep its least font size while its circle is
  // drawn smaller), and for each of its texts how much wider than tall its
  // transform draws the letters (a box would follow the font's hinting).
  const DRAWN = 'rect,circle,ellipse,path,polygon,polyline,line,image,use';
  function drawnOf(el, e) {
    const texts = el.tagName === 'text' ? [el] : [...el.querySelectorAll('text')];
    if (!texts.length) return;
    e.texts = texts.map(t => {
      const m = t.getScreenCTM(), r = t.getBoundingClientRect();
      const sy = m ? Math.hypot(m.c, m.d) : 0;
      return [m && sy > 1e-9 ? Math.hypot(m.a, m.b) / sy : 1, r.width, r.height];
    });
    let box = null;
    for (const s of el.matches(DRAWN) ? [el] : el.querySelectorAll(DRAWN)) {
      const r = s.getBoundingClientRect();
      if (!shown(s, r)) continue;
      box = box ? [Math.min(box[0], r.left), Math.min(box[1], r.top), Math.max(box[2], r.right), Math.max(box[3], r.bottom)]
                : [r.left, r.top, r.right, r.bottom];
    }
    if (box) e.drawn = box;
  }
  const seen = new Set();
  function add(el, kind, root) {
    if (seen.has(el)) return;
    seen.add(el);
    const r = el.getBoundingClientRect();
    const cls = el.getAttribute('class') || '';
    const e = {id: ids.has(el) ? ids.get(el) : null, kind, tag: el.tagName, cls, root,
               box: [r.left, r.top, r.right, r.bottom], on: shown(el, r), clip: clipId(el), order: order.get(el)};
    if (el.hasAttribute('data-idx')) e.idx = el.getAttribute('data-idx');
    if (el.hasAttribute('data-v')) e.v = el.getAttribute('data-v');
    // What a method that drew it says it belongs to (`data-tw-add`: "plot"
    // for something over the plot that belongs to no one mark).
    const added = el.closest('[data-tw-add]');
    if (added) e.added = added.getAttribute('data-tw-add');
    // The legend entry a text or swatch belongs to: its label stands by its own swatch.
    const entry = el.closest('g[data-legend],.tw-leg-grp > g');
    if (entry && entry !== el && ids.has(entry)) e.entry = ids.get(entry);
    if (kind === 'mark' && el instanceof SVGElement) drawnOf(el, e);
    if (kind === 'bg') e.fill = getComputedStyle(el).fill;
    if (kind === 'legend') {
      e.text = (el.textContent || '').trim().slice(0, 40);
      if (el.parentElement && el.parentElement.classList.contains('tw-leg-grp')) e.placed = 1;
    }
    // A word that is its own mark (a word cloud's) is read as a text too.
    const svgText = kind === 'text' || (kind === 'mark' && el.tagName === 'text');
    if (svgText || kind === 'htext') {
      e.text = (el.textContent || '').trim().slice(0, 80);
      const cs = getComputedStyle(el);
      // A block of the page holds its own words and those of the blocks in
      // it: its letters are those of its own lines of text.
      if (kind === 'htext') {
        const lines = [];
        for (const n of el.childNodes) {
          if (n.nodeType !== 3 || !n.textContent.trim()) continue;
          const range = document.createRange();
          range.selectNodeContents(n);
          const b = range.getBoundingClientRect();
          if (b.width > 0 && b.height > 0) lines.push(b);
        }
        if (lines.length) e.lines = lines.map(b => [b.left, b.top, b.right, b.bottom]);
      }
      // How strongly its letters are painted: a watermark seen through.
      const paint = svgText ? cs.fill : cs.color, m4 = /rgba?\(([^)]*)\)/.exec(paint || '');
      const channels = m4 ? m4[1].split(/[\s,\/]+/).filter(Boolean) : [];
      let alpha = channels.length > 3 ? parseFloat(channels[3]) : 1;
      if (svgText) alpha *= parseFloat(cs.fillOpacity);
      for (let p = el; p && p !== html; p = p.parentElement) alpha *= parseFloat(getComputedStyle(p).opacity);
      e.alpha = alpha;
      e.fs = parseFloat(cs.fontSize) || 0;
      e.fw = parseInt(cs.fontWeight, 10) || 400;
      // A text turned by a slant (a rotated tick label) fills a slanted band
      // of its box: its letters' corners on screen, from the baseline's
      // ascent to its descent as `ink` trims a level text.
      const m = svgText && el.getScreenCTM();
      if (m && (Math.abs(m.b) > 1e-3 || Math.abs(m.c) > 1e-3) && Math.abs(m.a) > 1e-3 && Math.abs(m.d) > 1e-3) {
        try {
          const b = el.getBBox(), top = b.y + 0.18 * e.fs, foot = b.y + b.height - 0.1 * e.fs;
          e.quad = [[b.x, top], [b.x + b.width, top], [b.x + b.width, foot], [b.x, foot]].map(([x, y]) => {
            const q = new DOMPoint(x, y).matrixTransform(m);
            return [q.x, q.y];
          });
        } catch (err) { /* a text not drawn has no box */ }
      }
    }
    out.els.push(e);
  }
  // The colour seen behind a drawing where it draws nothing.
  function backdrop(el) {
    for (let e = el; e; e = e.parentElement) {
      const c = getComputedStyle(e).backgroundColor;
      if (c && c !== 'transparent' && !/rgba\([^)]*,\s*0\)$/.test(c)) return c;
    }
    return 'rgb(255, 255, 255)';
  }
  // The drawing's own area on screen: its viewBox, inside any room the
  // element gives it beyond the box's proportions.
  function viewOf(svg, r, m) {
    const vb = svg.viewBox && svg.viewBox.baseVal;
    if (!m || !vb || !(vb.width > 0) || !(vb.height > 0)) return [r.left, r.top, r.right, r.bottom];
    const p = new DOMPoint(vb.x, vb.y).matrixTransform(m), q = new DOMPoint(vb.x + vb.width, vb.y + vb.height).matrixTransform(m);
    return [Math.min(p.x, q.x), Math.min(p.y, q.y), Math.max(p.x, q.x), Math.max(p.y, q.y)];
  }
  const roots = [...document.querySelectorAll('svg')].filter(s => !s.parentElement || !s.parentElement.closest('svg'));
  roots.forEach((svg, ri) => {
    const r = svg.getBoundingClientRect(), m = svg.getScreenCTM();
    out.roots.push({id: ids.has(svg) ? ids.get(svg) : null, box: [r.left, r.top, r.right, r.bottom],
                    clip: clipId(svg), on: shown(svg, r), scale: m ? [Math.hypot(m.a, m.b), Math.hypot(m.c, m.d)] : [1, 1],
                    plot: svg.getAttribute('data-tw') || '', layout: svg.getAttribute('data-tw-layout'), backdrop: backdrop(svg), view: viewOf(svg, r, m)});
    add(svg, 'root', ri);
    let marks = [...svg.querySelectorAll('[data-idx]')].filter(el => !el.closest('[data-legend],.tw-leg-grp'));
    if (marks.length > maxMarks) {
      const k = Math.ceil(marks.length / maxMarks);
      marks = marks.filter((el, i) => (parseInt(el.getAttribute('data-idx'), 10) || i) % k === 0);
    }
    marks.forEach(el => add(el, 'mark', ri));
    svg.querySelectorAll('.tw-ax-x,.tw-ax-y,.tw-gl').forEach(el => add(el, 'axis', ri));
    svg.querySelectorAll('g[data-legend],.tw-leg-grp > g').forEach(el => add(el, 'legend', ri));
    svg.querySelectorAll('g[data-legend] rect,g[data-legend] circle,g[data-legend] path,g[data-legend] line,' +
                         '.tw-leg-sw').forEach(el => add(el, 'swatch', ri));
    svg.querySelectorAll('text').forEach(el => add(el, 'text', ri));
    // A shape that is no mark and covers most of the drawing may be its background.
    const area = Math.max(1, r.width * r.height);
    svg.querySelectorAll('rect:not([data-idx]),path:not([data-idx])').forEach(el => {
      const b = el.getBoundingClientRect();
      const w = Math.min(b.right, r.right) - Math.max(b.left, r.left), h = Math.min(b.bottom, r.bottom) - Math.max(b.top, r.top);
      if (w > 0 && h > 0 && w * h >= 0.5 * area) add(el, "bg", ri);
    });
    // Shapes drawn beside the marks (frames, bands, decorations).
    let shapes = 0;
    for (const el of svg.querySelectorAll('rect,circle,ellipse,path,polygon,polyline,line,image,use')) {
      if (shapes >= 2000) break;
      if (seen.has(el) || el.closest('defs,clipPath,mask,pattern,marker,symbol')) continue;
      add(el, 'shape', ri);
      shapes++;
    }
  });
  document.querySelectorAll('canvas,iframe,img,video').forEach(el => add(el, 'mark', -1));
  // Texts of the page around the drawings (headings, HTML legends, cards).
  let texts = 0;
  const walker = document.createTreeWalker(body, NodeFilter.SHOW_ELEMENT);
  for (let el = walker.nextNode(); el && texts < 1500; el = walker.nextNode()) {
    if (el instanceof SVGElement || /^(SCRIPT|STYLE|NOSCRIPT|TEMPLATE)$/.test(el.tagName)) continue;
    if (![...el.childNodes].some(n => n.nodeType === 3 && n.textContent.trim())) continue;
    if (/(^|\s)tw-sr-only(\s|$)/.test(el.className) || el.getBoundingClientRect().width * el.getBoundingClientRect().height < 4) continue;
    if (el.closest('svg') || el.closest('#tw-tip')) continue;
    add(el, 'htext', -1);
    texts++;
  }
  return out;
}
