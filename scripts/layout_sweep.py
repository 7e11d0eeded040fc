"""A sweep of the gallery's pages under the layout methods, in headless Chromium.

    .venv/bin/python scripts/layout_sweep.py [--pages out] [--jobs 4] [--report sweep.json]

Every page of the pages folder (by default `out/` of the current folder, else
of the checkout this script belongs to, as `make demo` writes them) is opened in a 1400 x 1000 window as it
was built, then once more with each layout method applied through the Python
surface (`tarnwick.Chart(page).margin(40)`), singly and in ordered pairs
(`tarnwick.Chart(page).margin(40).flip()`), and the two pictures are compared
the way a person would look at them. The `tarnwick` module is the one of the
Python running this script, so `<worktree>/.venv/bin/python` sweeps that
worktree's methods over the pages given.

The methods (METHODS below) are the layout methods of the chart page: the
title methods (`title`, `subtitle`, `title_size`, `no_title`), the size and
margin methods (`margin`, `padding`, `scale`, `width`, `height`, `size`), the
legend at each of its four places, `flip`, and the bar gap. Each runs with
one argument that a user would plausibly give.

What is checked on each page (CHECKS below), always against the same page as
built, so that what a page shows before any method is never held against a
method:
- `console_error`: the page reports a JavaScript error it did not report as built;
- `outside_picture`: a mark, text, tick, legend entry or axis line is cut by
  the edge of the visible picture (the drawing's own box and any box around it
  that hides what overflows it);
- `cut_by_window`: something lies beyond the window where the page cannot be
  scrolled to it;
- `mark_hidden`: a mark that was shown is no longer shown;
- `off_axis`: a mark no longer stands where its axes say: the tick labels and
  axis lines give each axis's map from the page as built to the page after
  the method, and every mark inside the axes must follow that map;
- `bar_value`: a bar's length no longer agrees with the numbers written at the
  ticks along it (judged on the page after the method alone, so it holds for
  bars laid down by `flip` too);
- `shape`: a glyph (a dot, a symbol, an icon, a wedge, a tile) or a whole
  picture without axes changed its proportions;
- `text_apart`: a text that stood by a mark (a value label, a category label,
  a legend label by its swatch) moved away from it;
- `title_covered`: the title or the subtitle overlaps a mark or another text
  (a shape only where it paints into the letters, not where its box does);
- `title`: `title()` left the old title showing beside the new one, or gave
  none that shows; `no_title()` left the title showing; a subtitle does not
  stand under its title, aligned with it;
- `legend_place`: the legend does not stand on the side of the drawing that
  the last `legend()` call asked for;
- `background`: a background that filled the drawing no longer does (within
  the drawing's own area: the room a size method leaves around a drawing
  kept in proportion is the page's).

Only what a method changes is held against it: a page the method leaves as it
is (the same bytes, or the same picture on screen) passes, and every finding
is one the page as built does not show. Each page as built is opened twice,
and what it draws differently each time (at random, by the clock) is left
out of the judgement. The tolerances (a few pixels, a few
per cent; see the constants below) let pass what the methods do soundly
today: plain bars laid out again by `margin` and `bar_gap`, line and scatter
plots inside a margin, legends that fit.

Which loads: by default every page singly under every method, and each
method pair on one page of each family (`--pairs-per-family`); `--singles` or
`--pairs` alone runs only those. `--sample N --seed S` draws N loads instead,
every family and every method among them. `--report FILE` writes the findings
as JSON (page, methods, check, detail); `--baseline FILE` (an earlier report)
sets apart the findings that are new and the ones that are gone. Exits 1 when
there is any finding (or any new one, with a baseline).
"""
import argparse
import bisect
import copy
import json
import math
import os
import random
import re
import sys
import tempfile
import time
from collections import defaultdict
from concurrent.futures import ProcessPoolExecutor, as_completed
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
WINDOW = (1400, 1000)
CHROMIUM = os.environ.get("TARNWICK_CHROMIUM", "/usr/bin/chromium")

# The layout methods, in the order the report lists them: name, then what is
# called on the chart.
METHODS = {
    "margin": lambda c: c.margin(40),
    "bar_gap": lambda c: c.bar_gap(0.5),
    "flip": lambda c: c.flip(),
    "subtitle": lambda c: c.subtitle("Weekly figures, second line under the title"),
    "title": lambda c: c.title("A title set by the sweep"),
    "legend_top": lambda c: c.legend("top"),
    "legend_bottom": lambda c: c.legend("bottom"),
    "legend_left": lambda c: c.legend("left"),
    "legend_right": lambda c: c.legend("right"),
    "scale": lambda c: c.scale(1.5),
    "width": lambda c: c.width(1100),
    "height": lambda c: c.height(640),
    "size": lambda c: c.size(width=760, height=420),
    "padding": lambda c: c.padding(24),
    "title_size": lambda c: c.title_size(26),
    "no_title": lambda c: c.no_title(),
}
NEW_TITLE = "A title set by the sweep"
NEW_SUBTITLE = "Weekly figures, second line under the title"

CHECKS = ["console_error", "outside_picture", "cut_by_window", "mark_hidden", "off_axis", "bar_value", "shape",
          "text_apart", "title_covered", "title", "legend_place", "background"]

# Tolerances, in screen pixels unless said otherwise.
CUT = 2.0            # an edge may pass the picture's edge by this much (antialiasing, a stroke)
AXIS_SLACK = 3.0     # a mark's centre may stand this far off its axes' map, plus AXIS_SHARE of the axis
AXIS_SHARE = 0.01
ASPECT = 1.06        # a glyph's width : height may change by this factor
GLYPH_MIN = 4.0      # glyphs smaller than this are not judged by shape
SHAPE_PX = 2.0       # ... nor a change of proportions that moves no edge this far
SPAN_SHARE = 0.3     # a mark wider or taller than this share of its axes is drawn along them, no glyph
NEAR = 30.0          # a text this close to a mark (edge to edge) stands by it
APART = 6.0          # ... and may move this much further from it, plus APART_SHARE of the distance
APART_SHARE = 0.25
TITLE_APART = 60.0   # an axis title may stand this much further from its tick labels (it stays as the plot shrinks)
OVERLAP = 3.0        # two boxes overlap when they share this much in both directions
BAR_SLACK = 2.0      # a bar's length may differ from its ticks' reading by this, plus BAR_SHARE
BAR_SHARE = 0.03
FILLED = 0.97        # a background fills the picture when it covers this share of it
MAX_MARKS = 4000     # larger pages are judged on every k-th mark (the same ones before and after)

# ---------------------------------------------------------------------------
# In the page.

# Names every element of the document as it first enters it, so that the same
# element has the same name on the page as built and after a method: its tag,
# class and `data-idx` as written, and how many elements of that kind came
# before it. A group a method wraps around the drawing, or a block it adds,
# renames nothing else. Runs in every frame before the page's own scripts.
NUMBERING = r"""(() => {
  const ids = new WeakMap(), counts = new Map();
  const SKIP = /^(style|script|link|meta|title|desc|metadata|defs|noscript|template|head|html|body)$/i;
  function name(node) {
    if (node.nodeType !== 1 || SKIP.test(node.tagName)) return;
    if (!ids.has(node)) {
      const kind = [node.tagName, node.getAttribute('class') || '', node.getAttribute('data-idx') || '',
                    node.hasAttribute('data-legend') ? 'legend' : ''].join('|');
      const n = counts.get(kind) || 0;
      counts.set(kind, n + 1);
      ids.set(node, kind + '|' + n);
    }
    for (const child of node.children) name(child);
  }
  new MutationObserver(records => {
    for (const r of records) for (const n of r.addedNodes) name(n);
  }).observe(document, {childList: true, subtree: true});
  Object.defineProperty(window, '__twSweepIds', {value: ids, enumerable: false});
})();"""

# Waits until the page has drawn: finite animations and transitions are run
# to their end, endless ones are held at their start.
SETTLE = r"""async () => {
  const frame = () => new Promise(r => requestAnimationFrame(() => r()));
  for (let i = 0; i < 60; i++) {
    await frame();
    let finite = 0;
    for (const a of document.getAnimations()) {
      if (a.playState !== 'running') continue;
      const t = a.effect && a.effect.getComputedTiming();
      if (t && isFinite(t.endTime)) { finite++; try { a.finish(); } catch (e) {} }
    }
    if (!finite && i >= 2) break;
  }
  for (const a of document.getAnimations()) {
    const t = a.effect && a.effect.getComputedTiming();
    if (t && !isFinite(t.endTime)) { try { a.pause(); a.currentTime = 0; } catch (e) {} }
  }
  await frame();
  await frame();
}"""

# What the document shows: every mark, text, axis line, legend entry and
# background, with its box on screen, whether it is shown, the box it is
# clipped to and the window it can be scrolled to.
SNAPSHOT = r"""(maxMarks) => {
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
    // The legend entry a text or swatch belongs to: its label stands by its own swatch.
    const entry = el.closest('g[data-legend],.tw-leg-grp > g');
    if (entry && entry !== el && ids.has(entry)) e.entry = ids.get(entry);
    if (kind === 'bg') e.fill = getComputedStyle(el).fill;
    if (kind === 'legend') {
      e.text = (el.textContent || '').trim().slice(0, 40);
      if (el.parentElement && el.parentElement.classList.contains('tw-leg-grp')) e.placed = 1;
    }
    if (kind === 'text' || kind === 'htext') {
      e.text = (el.textContent || '').trim().slice(0, 80);
      const cs = getComputedStyle(el);
      e.fs = parseFloat(cs.fontSize) || 0;
      e.fw = parseInt(cs.fontWeight, 10) || 400;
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
                    plot: svg.getAttribute('data-tw') || '', backdrop: backdrop(svg), view: viewOf(svg, r, m)});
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
}"""

# Whether shapes paint into boxes: a grid of points of each box is tested
# against the fill and stroke of the shape (or of the shapes in a group), in
# the shape's own coordinates. Boxes are in the frame's pixels.
TOUCHES = r"""(pairs) => {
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
}"""

# ---------------------------------------------------------------------------
# Pages, families and loads.


def page_family(stem, names):
    """The chart family a page shows: the longest chart name of the catalogue
    the file name starts with, else the file name's first word."""
    best = ""
    for name in names:
        if (stem == name or stem.startswith(name + "_")) and len(name) > len(best):
            best = name
    if best:
        return best
    return stem.split("_")[0]


def family_names():
    import tarnwick
    return set(json.loads(tarnwick._params_json())) | set(json.loads(tarnwick._chart_variants_json()))


def representative(stems):
    """The page of a family its method pairs run on: its basic page if it has one."""
    for stem in sorted(stems):
        if stem.endswith("_basic") or stem.endswith("_demo_basic"):
            return stem
    return sorted(stems)[0]


def all_combos(methods, singles, pairs):
    combos = []
    if singles:
        combos += [(m,) for m in methods]
    if pairs:
        combos += [(a, b) for a in methods for b in methods if a != b]
    return combos


def plan_loads(stems, methods, singles=True, pairs=True, pairs_per_family=1, names=None):
    """Every load of a full run: {stem: [combo, ...]}."""
    names = family_names() if names is None else names
    families = defaultdict(list)
    for stem in stems:
        families[page_family(stem, names)].append(stem)
    plan = {stem: [] for stem in stems}
    if singles:
        for stem in stems:
            plan[stem] += [(m,) for m in methods]
    if pairs:
        for fam, members in families.items():
            chosen = sorted(members) if pairs_per_family <= 0 else \
                [representative(members)] + [s for s in sorted(members) if s != representative(members)]
            for stem in chosen[:pairs_per_family] if pairs_per_family > 0 else chosen:
                plan[stem] += all_combos(methods, False, True)
    return {s: c for s, c in plan.items() if c}


def plan_sample(stems, methods, size, seed, singles=True, pairs=True, names=None):
    """A bounded sample of loads, the same for the same seed: families and
    methods are dealt round robin in a shuffled order, so that every family
    and every method is among the first loads drawn; each load takes a page
    of its family and a combination holding its method."""
    names = family_names() if names is None else names
    rng = random.Random(seed)
    families = defaultdict(list)
    for stem in sorted(stems):
        families[page_family(stem, names)].append(stem)
    fams = sorted(families)
    rng.shuffle(fams)
    order = list(methods)
    rng.shuffle(order)
    plan = defaultdict(list)
    taken = set()
    for i in range(size * 4):
        if sum(len(c) for c in plan.values()) >= size:
            break
        fam = fams[i % len(fams)]
        method = order[i % len(order)]
        stem = rng.choice(families[fam])
        kinds = (["single"] if singles else []) + (["pair"] if pairs else [])
        kind = kinds[(i // len(order)) % len(kinds)]
        if kind == "single":
            combo = (method,)
        else:
            other = rng.choice([m for m in methods if m != method])
            combo = (method, other) if rng.random() < 0.5 else (other, method)
        if (stem, combo) in taken:
            continue
        taken.add((stem, combo))
        plan[stem].append(combo)
    return dict(plan)


def apply_methods(page, combo, acted=None):
    """The page after the methods, each applied in turn through the Python
    surface, and the page as a user holds it before them; `acted`, a set,
    receives the methods that changed the page."""
    import tarnwick
    chart = tarnwick.Chart(page)
    before = text = str(chart)
    for name in combo:
        chart = METHODS[name](chart)
        now = str(chart)
        if acted is not None and now != text:
            acted.add(name)
        text = now
    return before, text


# ---------------------------------------------------------------------------
# The browser.


class Browser:
    """One Chromium with one tab in the sweep's window; opens page texts and
    reads what they show."""

    def __init__(self, driver=None, workdir=None):
        from playwright.sync_api import sync_playwright
        self._own = driver is None
        self._pw = sync_playwright().start() if driver is None else driver
        exe = CHROMIUM if os.access(CHROMIUM, os.X_OK) else None
        self.browser = self._pw.chromium.launch(
            executable_path=exe, headless=True,
            args=["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--no-first-run",
                  "--hide-scrollbars", "--font-render-hinting=none"])
        self.context = self.browser.new_context(viewport={"width": WINDOW[0], "height": WINDOW[1]},
                                                device_scale_factor=1)
        self.context.add_init_script(NUMBERING)
        self.page = self.context.new_page()
        self.page.set_default_timeout(60000)
        self.errors = []
        self.page.on("console", lambda msg: msg.type == "error" and self.errors.append(msg.text))
        self.page.on("pageerror", lambda exc: self.errors.append(str(exc)))
        self.page.on("dialog", lambda d: d.dismiss())
        self._tmp = tempfile.TemporaryDirectory(prefix="tw-sweep-", dir=workdir)
        self._n = 0

    def close(self):
        try:
            self.context.close()
            self.browser.close()
        finally:
            if self._own:
                self._pw.stop()
            self._tmp.cleanup()

    def open(self, html, name):
        self._n += 1
        path = Path(self._tmp.name) / f"{self._n % 4}-{name}.html"
        path.write_text(html, encoding="utf-8")
        self.errors = []
        try:
            self.page.goto(path.as_uri(), wait_until="load")
        except Exception:
            # A busy machine: once more, with time to spare.
            self.page.goto(path.as_uri(), wait_until="load", timeout=120000)
        # Embedded pages draw in frames of their own, each settled in turn.
        for frame in self.page.frames:
            try:
                frame.wait_for_load_state("load")
                frame.evaluate(SETTLE)
            except Exception:
                pass

    def snapshot(self):
        """What every frame of the open page shows, boxes in the window's pixels."""
        frames = []
        for index, frame in enumerate(self.page.frames):
            try:
                snap = frame.evaluate(SNAPSHOT, MAX_MARKS)
            except Exception:
                continue
            key, offset, limit = "", (0.0, 0.0), None
            if frame.parent_frame is not None:
                try:
                    holder = frame.frame_element()
                    fid = holder.evaluate("e => window.__twSweepIds ? window.__twSweepIds.get(e) : null")
                    box = holder.evaluate("""e => { const r = e.getBoundingClientRect();
                        return [r.left + e.clientLeft, r.top + e.clientTop]; }""")
                except Exception:
                    continue
                parent = next((f for f in frames if f["frame"] is frame.parent_frame), None)
                if parent is None:
                    continue
                key = f"{parent['key']}/{fid}"
                offset = (parent["offset"][0] + box[0], parent["offset"][1] + box[1])
                limit = parent["limit"]
            frames.append({"frame": frame, "key": key, "offset": offset, "limit": limit, "snap": snap})
        self.frames_by_key = {f["key"]: f["frame"] for f in frames}
        return [shift(f) for f in frames]

    def touches(self, key, pairs):
        """For (box, name of a text, name of a shape) in one frame: whether the
        shape's painted area reaches into the box."""
        frame = getattr(self, "frames_by_key", {}).get(key)
        if frame is None:
            return [True] * len(pairs)
        try:
            return frame.evaluate(TOUCHES, pairs)
        except Exception:
            return [True] * len(pairs)

    def screenshot(self):
        return self.page.screenshot(animations="disabled")


def shift(frame):
    """A frame's snapshot moved into the window's pixels, its window limit
    narrowed by the frames around it."""
    dx, dy = frame["offset"]
    snap = frame["snap"]

    def mv(b):
        return [b[0] + dx, b[1] + dy, b[2] + dx, b[3] + dy]
    reach = mv(snap["reach"])
    if frame["limit"] is not None:
        reach = meet(reach, frame["limit"])
    frame["limit"] = reach
    clips = [mv(c) for c in snap["clips"]]
    if frame["key"]:
        # A frame shows nothing beyond its own window.
        view = mv([0, 0, snap["vw"], snap["vh"]])
        clips = [meet(c, view) for c in clips]
    els = {}
    for e in snap["els"]:
        e["box"] = ink(mv(e["box"]), e)
        e["cliprect"] = clips[e["clip"]]
        e["reach"] = reach
        e["frame"] = frame["key"]
        if e["id"] is not None:
            els[(frame["key"], e["id"])] = e
    roots = []
    for r in snap["roots"]:
        r["box"] = mv(r["box"])
        r["view"] = mv(r["view"])
        r["cliprect"] = clips[r["clip"]]
        roots.append(r)
    return {"key": frame["key"], "els": els, "roots": roots, "reach": reach}


def ink(box, e):
    """A text's box as its letters fill it: the browser's box of a text runs
    from the font's ascent to its descent, above capitals and below the
    baseline, where a cut or an overlap shows nothing."""
    fs = e.get("fs") or 0
    if e["kind"] not in ("text", "htext") or not fs:
        return box
    l, t, r, b = box
    if (b - t) > 1.5 * fs and (r - l) < 1.5 * fs:  # turned a quarter
        scale = (r - l) / (1.15 * fs) if r > l else 1
        return [l + 0.18 * fs * scale, t, r - 0.1 * fs * scale, b]
    scale = (b - t) / (1.15 * fs) if b > t else 1
    return [l, t + 0.18 * fs * scale, r, b - 0.1 * fs * scale]


def meet(a, b):
    return [max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3])]


# ---------------------------------------------------------------------------
# Judging a page after a method against the page as built.


def width(b):
    return b[2] - b[0]


def height(b):
    return b[3] - b[1]


def centre(b):
    return ((b[0] + b[2]) / 2, (b[1] + b[3]) / 2)


def cut_by(b, c):
    """How far a box reaches past a clip box, at the most on any side."""
    return max(c[0] - b[0], b[2] - c[2], c[1] - b[1], b[3] - c[3], 0.0)


def gap_between(a, b):
    """Edge-to-edge distance of two boxes (0 when they touch or overlap)."""
    dx = max(a[0] - b[2], b[0] - a[2], 0.0)
    dy = max(a[1] - b[3], b[1] - a[3], 0.0)
    return math.hypot(dx, dy)


def down_overlap(a, b):
    return min(a[3], b[3]) - max(a[1], b[1])


def overlap(a, b, across=OVERLAP, down=OVERLAP):
    w = min(a[2], b[2]) - max(a[0], b[0])
    h = min(a[3], b[3]) - max(a[1], b[1])
    return w >= across and h >= down


NUMBER = re.compile(r"^[$\u20ac\u00a3\u00a5~<>]?([-+]?\d[\d,]*(?:\.\d+)?|[-+]?\.\d+)(?:e[-+]?\d+)?\s*([kKMBGT%]?)[^\d]{0,3}$")
SUFFIX = {"": 1, "%": 1, "k": 1e3, "K": 1e3, "M": 1e6, "B": 1e9, "G": 1e9, "T": 1e12}


def number(text):
    """The number a tick label reads, or None."""
    t = (text or "").strip().replace("\u2212", "-").replace("\u2009", "").replace(" ", "")
    m = NUMBER.match(t)
    if not m:
        return None
    try:
        whole = re.match(r"[-+]?[\d,.]+(?:e[-+]?\d+)?", t[t.index(m.group(1)[0]):], re.I).group(0)
        return float(whole.replace(",", "")) * SUFFIX[m.group(2)]
    except (ValueError, AttributeError):
        return None


def fit(pairs, least=20):
    """The line y = a x + b through (x, y) pairs by least squares, with its
    largest miss; None unless the xs span more than `least`."""
    if len(pairs) < 2:
        return None
    xs = [p[0] for p in pairs]
    if max(xs) - min(xs) <= least:
        return None
    n = len(pairs)
    mx = sum(xs) / n
    my = sum(p[1] for p in pairs) / n
    sxx = sum((x - mx) ** 2 for x in xs)
    a = sum((p[0] - mx) * (p[1] - my) for p in pairs) / sxx
    b = my - a * mx
    miss = max(abs(a * x + b - y) for x, y in pairs)
    return a, b, miss


def listing(found, what):
    """One line for many elements: how many, the worst, a few others."""
    found = sorted(found, key=lambda f: -f[0])
    worst = found[0]
    head = f"{len(found)} {what}" + (f", most {worst[1]} by {worst[0]:.0f}px" if worst[0] else f": {worst[1]}")
    rest = [f[1] for f in found[1:4]]
    return head + (f" (also {', '.join(rest)}{', ...' if len(found) > 4 else ''})" if rest else "")


def describe(e):
    what = e.get("text") or e.get("idx")
    name = e["tag"] + (f".{e['cls'].split()[0]}" if e["cls"] else "")
    return f"{name}[{what}]" if what not in (None, "") else name


class Judge:
    """The findings of one load: the page as built (`before`) against the page
    after the methods (`after`), frames matched by their place."""

    def __init__(self, combo, before, after, errors_before, errors_after, unstable=frozenset(), touches=None,
                 acted=None):
        self.combo = combo
        # The methods that changed the page: one that left it as it was is
        # not judged by what it would have shown.
        self.acted = set(combo) if acted is None else set(acted)
        self.touches = touches
        self.before = {f["key"]: f for f in before}
        self.after = {f["key"]: f for f in after}
        for frames in (self.before, self.after):
            for f in frames.values():
                for k in unstable & f["els"].keys():
                    del f["els"][k]
        self.errors_before = errors_before
        self.errors_after = errors_after
        self.found = defaultdict(list)

    def flag(self, check, detail):
        self.found[check].append(detail)

    def pairs(self):
        """(element before or None, element after) for every element shown
        after the method."""
        for key, fa in self.after.items():
            fb = self.before.get(key, {"els": {}})
            for k, e in fa["els"].items():
                yield fb["els"].get(k), e

    def run(self):
        self.console()
        self.outside()
        self.hidden()
        flipped = "flip" in self.acted
        for key, fa in self.after.items():
            fb = self.before.get(key)
            if fb is None:
                continue
            for ri, root in enumerate(fa["roots"]):
                rb = next((r for r in fb["roots"] if r["id"] == root["id"]), None)
                if rb is None:
                    continue
                jb = [e for e in fb["els"].values() if e["root"] == fb["roots"].index(rb)]
                ja = {(e["id"],): e for e in fa["els"].values() if e["root"] == ri}
                self.per_root(jb, ja, rb, root, flipped, key)
        self.background()
        self.title_method()
        self.legend_place()
        return {check: details for check, details in self.found.items() if details}

    # -- the window and the picture
    def console(self):
        norm = lambda s: re.sub(r"\d+", "#", s)[:300]  # noqa: E731
        old = {norm(e) for e in self.errors_before}
        new = [e for e in self.errors_after if norm(e) not in old]
        if new:
            self.flag("console_error", new[0][:200] + (f" (+{len(new) - 1} more)" if len(new) > 1 else ""))

    def outside(self):
        cuts = {"outside_picture": [], "cut_by_window": []}
        for b, a in self.pairs():
            if not a["on"] or a["kind"] in ("bg", "root"):
                continue  # what is drawn is judged, not the boxes it is drawn in
            for check, limit in (("outside_picture", "cliprect"), ("cut_by_window", "reach")):
                # The window can only cut what the picture shows: a part the
                # picture already hides is judged as cut by the picture.
                box = a["box"] if check == "outside_picture" else meet(a["box"], a["cliprect"])
                if width(box) < 0 or height(box) < 0:
                    continue
                cut = cut_by(box, a[limit])
                if cut <= CUT:
                    continue
                # What was cut as built, or not shown then, is judged by how
                # much more of it is cut now; a cut that was there grows with
                # its drawing when the drawing grows (a zoom), so it is judged
                # in the drawing's own units.
                was = 0.0
                if b is not None and b["on"]:
                    shown = b["box"] if check == "outside_picture" else meet(b["box"], b["cliprect"])
                    was = cut_by(shown, b[limit]) * self.grown(b, a)
                if cut > was + CUT:
                    cuts[check].append((cut, describe(a)))
        for check, found in cuts.items():
            if found:
                self.flag(check, listing(found, "cut"))

    def grown(self, b, a):
        """How much larger an element's drawing is drawn after the method than
        as built (1 where it is not larger, or has no drawing)."""
        def scale(e, frames):
            roots = frames.get(e["frame"], {"roots": []})["roots"]
            return roots[e["root"]]["scale"] if 0 <= e["root"] < len(roots) else None
        sb, sa = scale(b, self.before), scale(a, self.after)
        if not sb or not sa or min(sb) <= 0:
            return 1.0
        return max(1.0, min(sa[0] / sb[0], sa[1] / sb[1]))

    def hidden(self):
        gone = []
        for b, a in self.pairs():
            if b is None or a["kind"] != "mark" or not b["on"] or a["on"]:
                continue
            if a["tag"] in ("IFRAME", "CANVAS", "IMG", "VIDEO"):
                continue
            gone.append((0, describe(a)))
        if gone:
            self.flag("mark_hidden", listing(gone, "no longer shown"))

    def background(self):
        for key, fa in self.after.items():
            fb = self.before.get(key)
            if fb is None:
                continue
            for ra in fa["roots"]:
                rb = next((r for r in fb["roots"] if r["id"] == ra["id"]), None)
                if rb is None or not ra["on"]:
                    continue
                bgs = [(k, e) for k, e in fb["els"].items() if e["kind"] == "bg" and e["on"]]
                for k, eb in bgs:
                    ea = fa["els"].get(k)
                    if ea is None or not ea["on"]:
                        continue
                    if same_colour(ea.get("fill"), ra.get("backdrop")):
                        continue  # what it leaves uncovered looks the same
                    # Judged within the drawing's own area: the room a size
                    # method leaves around a drawing kept in proportion is
                    # the page's.
                    pb, pa = meet(rb["view"], rb["box"]), meet(ra["view"], ra["box"])
                    if covers(eb["box"], pb) >= FILLED and covers(ea["box"], pa) < FILLED:
                        self.flag("background", f"{describe(ea)} covers {covers(ea['box'], pa):.0%} of the picture")

    # -- one drawing
    def per_root(self, jb, ja, rb, ra, flipped, key=""):
        # `flip` laid this drawing down where a row of tick labels turned
        # from running along one axis to running along the other.
        flipped = flipped and (turned(jb, ja) if turned(jb, ja) is not None else True)
        before = {(e["id"],): e for e in jb}
        shown_b = {k: e for k, e in before.items() if e["on"]}
        shown_a = {k: e for k, e in ja.items() if e["on"]}
        marks = [k for k, e in shown_b.items() if e["kind"] == "mark" and k in shown_a]
        axes, strays = axis_maps(shown_b, shown_a)
        frame_b = axes_frame(shown_b)
        scale = math.sqrt(max(1e-6, ra["scale"][0] * ra["scale"][1] / max(1e-6, rb["scale"][0] * rb["scale"][1])))
        if not flipped:
            self.off_axis(marks, shown_b, shown_a, axes, frame_b, strays)
        self.bar_value(shown_b, shown_a)
        self.shape(marks, shown_b, shown_a, frame_b, flipped)
        self.text_apart(shown_b, shown_a, scale, frame_b if flipped else None)
        self.titles(before, ja, shown_b, shown_a, key)

    def off_axis(self, marks, sb, sa, axes, frame, strays):
        if strays:
            strays.sort(reverse=True)
            miss, k, along = strays[0]
            self.flag("off_axis", f"{len(strays)} tick labels off their axis, {describe(sa[k])} by {miss:.0f}px "
                                  f"along {along}")
        if frame is None:
            return
        wrong = []
        for k in marks:
            b, a = sb[k], sa[k]
            cb, ca = centre(b["box"]), centre(a["box"])
            if not (frame[0] - 2 <= cb[0] <= frame[2] + 2 and frame[1] - 2 <= cb[1] <= frame[3] + 2):
                continue
            for i, m in enumerate(axes):
                if m is None:
                    continue
                ax, bx, span = m
                want = ax * cb[i] + bx
                if abs(ca[i] - want) > AXIS_SLACK + AXIS_SHARE * span:
                    wrong.append((abs(ca[i] - want), describe(a), "xy"[i]))
        if wrong:
            wrong.sort(reverse=True)
            miss, what, along = wrong[0]
            self.flag("off_axis", f"{len(wrong)} marks off their axes, {what} by {miss:.0f}px along {along}")

    def bar_value(self, sb, sa):
        def agreeing(shown):
            reads = value_axes(shown)
            ok = set()
            for k, e in shown.items():
                if e["kind"] != "mark" or e["tag"] != "rect" or "v" not in e:
                    continue
                v = number(e["v"])
                if v is None:
                    continue
                for i, read in enumerate(reads):
                    if read is None:
                        continue
                    length = abs(read(v) - read(0))
                    drawn = width(e["box"]) if i == 0 else height(e["box"])
                    if abs(drawn - length) <= BAR_SLACK + BAR_SHARE * length:
                        ok.add(k)
            return ok
        held = agreeing(sb)
        if not held:
            return
        now = agreeing(sa)
        lost = [k for k in held if k in sa and k not in now]
        if lost:
            self.flag("bar_value", f"{len(lost)} of {len(held)} bars no longer as long as their values read "
                                   f"on the ticks, first {describe(sa[lost[0]])}")

    def shape(self, marks, sb, sa, frame, flipped):
        cartesian = frame is not None
        bad = []
        for k in marks:
            b, a = sb[k], sa[k]
            if a["tag"] in ("IFRAME", "CANVAS", "IMG", "VIDEO", "text"):
                continue  # a text's box follows the font's hinting as it is scaled
            wb, hb, wa, ha = width(b["box"]), height(b["box"]), width(a["box"]), height(a["box"])
            if min(wb, hb, wa, ha) < GLYPH_MIN:
                continue
            if cartesian:
                if a["tag"] in ("rect", "line", "polyline"):
                    continue
                if wb > SPAN_SHARE * width(frame) or hb > SPAN_SHARE * height(frame):
                    continue
            ratio = (wa / ha) / (wb / hb)
            if flipped:
                ratio = min(ratio, 1 / ratio, key=lambda r: abs(math.log(r)))
            off = math.exp(abs(math.log(ratio)))
            if off > ASPECT and max(wa, ha) * (1 - 1 / off) >= SHAPE_PX:
                bad.append((abs(math.log(ratio)), ratio, describe(a)))
        if not cartesian and not flipped:
            ub = union([sb[k]["box"] for k in marks])
            ua = union([sa[k]["box"] for k in marks])
            # A round picture (a pie, radial bars, a wheel) keeps its round.
            if ub and ua and min(width(ub), height(ub), width(ua), height(ua)) >= 20 and \
                    0.75 <= width(ub) / height(ub) <= 1.33:
                ratio = (width(ua) / height(ua)) / (width(ub) / height(ub))
                if abs(math.log(ratio)) > math.log(ASPECT):
                    bad.append((abs(math.log(ratio)), ratio, "the whole picture"))
        if bad:
            bad.sort(reverse=True)
            _, ratio, what = bad[0]
            self.flag("shape", f"{len(bad)} glyphs change proportions, {what} by {ratio:.2f} : 1")

    def text_apart(self, sb, sa, scale, laid_down=None):
        anchors = [k for k, e in sb.items() if e["kind"] in ("mark", "swatch") and k in sa
                   and e["tag"] not in ("IFRAME", "CANVAS", "IMG", "VIDEO", "svg")]
        if not anchors:
            return
        apart = []
        bars = [m for m in anchors if sb[m]["kind"] == "mark"]
        # A row of tick labels names categories when its labels stand at the
        # middles of marks (years may name categories too); a row of numbers
        # that does not is a value axis, whose labels stand by no mark.
        labels_of = {}
        for cls, along in (("tw-xt", 0), ("tw-yt", 1)):
            row = {}
            for k, t in sb.items():
                if t["kind"] == "text" and k in sa and t.get("text") and re.search(r"\b%s\b" % cls, t["cls"]):
                    row[k] = category_mark(t, bars, sb, along)
            centred = [k for k, best in row.items() if best is not None and best[0] <= 2]
            for k, best in row.items():
                if best is not None and (len(centred) >= 0.6 * len(row) or number(sb[k]["text"]) is None):
                    labels_of[k] = (along, best)
        # Unclassed numbers in a column beside the axes (a second axis another
        # method draws) are an axis's tick labels, which stand by no mark.
        beside = set()
        frame = axes_frame(sb)
        if frame is not None:
            column = sorted((t["box"][0], k) for k, t in sb.items() if t["kind"] == "text" and not t["cls"]
                            and number(t.get("text")) is not None
                            and not frame[0] <= centre(t["box"])[0] <= frame[2])
            lefts = [x for x, _ in column]
            for x, _ in column:
                lo, hi = bisect.bisect_left(lefts, x - 1.5), bisect.bisect_right(lefts, x + 1.5)
                if hi - lo >= 3:
                    beside.update(k for _, k in column[lo:hi])
        for k, t in sb.items():
            if t["kind"] != "text" or k not in sa or not t.get("text") or k in beside:
                continue
            cls = t["cls"]
            if re.search(r"\btw-(ttl|subtitle|xl|yl)\b", cls):
                continue
            tick = re.search(r"\btw-(xt|yt)\b", cls)
            ta = sa[k]
            if tick:
                # A category label: its mark is the one whose middle it stands
                # under or beside; judged along the category axis, whichever
                # way round the axes now stand.
                if k not in labels_of:
                    continue
                _, (d0, m) = labels_of[k]
                ma, tc = sa[m]["box"], centre(ta["box"])
                d1 = min(abs(centre(ma)[0] - tc[0]), abs(centre(ma)[1] - tc[1]))
                room = max(APART, 0.5 * min(width(ma), height(ma)))
            else:
                if laid_down is not None:
                    # Bars laid down by flip take their labels along; a note
                    # outside the plot (a hint under the axis) names no bar.
                    c = centre(t["box"])
                    if not (laid_down[0] <= c[0] <= laid_down[2] and laid_down[1] <= c[1] <= laid_down[3]):
                        continue
                best = None
                # A legend label stands by its own entry's swatch, however
                # near a mark it is drawn.
                own = [m for m in anchors if t.get("entry") is None or sb[m].get("entry") == t["entry"]]
                for m in own:
                    d = gap_between(t["box"], sb[m]["box"])
                    if d <= NEAR:
                        area = width(sb[m]["box"]) * height(sb[m]["box"])
                        if best is None or (d, area) < (best[0], best[2]):
                            best = (d, m, area)
                if best is None:
                    continue
                d0, m, _ = best
                d1 = gap_between(ta["box"], sa[m]["box"])
                room = APART
            if d1 > d0 * max(1.0, scale) + room + APART_SHARE * d0:
                apart.append((d1 - d0, describe(ta), describe(sa[m])))
        # An axis title stands by its axis's tick labels.
        rows = {}
        for cls in ("tw-xt", "tw-yt"):
            ks = [k for k, e in sb.items() if e["kind"] == "text" and re.search(r"\b%s\b" % cls, e["cls"]) and k in sa]
            if ks:
                rows[cls] = ks
        for k, t in sb.items():
            if t["kind"] != "text" or k not in sa or not re.search(r"\btw-(xl|yl)\b", t["cls"]) or not rows:
                continue
            near = min(rows, key=lambda c: gap_between(t["box"], union([sb[j]["box"] for j in rows[c]])))
            d0 = gap_between(t["box"], union([sb[j]["box"] for j in rows[near]]))
            d1 = gap_between(sa[k]["box"], union([sa[j]["box"] for j in rows[near]]))
            if d0 <= 3 * NEAR and d1 > d0 * max(1.0, scale) + TITLE_APART + APART_SHARE * d0:
                apart.append((d1 - d0, describe(sa[k]), "its tick labels"))
        if apart:
            apart.sort(reverse=True)
            dist, what, mark = apart[0]
            self.flag("text_apart", f"{len(apart)} texts apart from their marks, {what} {dist:.0f}px further "
                                    f"from {mark}")

    def titles(self, before, after, sb, sa, key=""):
        heads_a = [k for k, e in sa.items() if e["kind"] == "text" and re.search(r"\btw-(ttl|subtitle)\b", e["cls"])]
        others = [k for k, e in sa.items() if e["kind"] in ("mark", "text", "legend", "swatch", "shape")]
        covered = []
        for h in heads_a:
            for o in others:
                if o == h or sa[o]["kind"] == "text" and re.search(r"\btw-(ttl|subtitle)\b", sa[o]["cls"]) and \
                        ("tw-ttl" in sa[h]["cls"]) == ("tw-ttl" in sa[o]["cls"]):
                    continue
                if sa[o]["kind"] == "mark" and sa[o]["tag"] in ("IFRAME", "svg"):
                    continue
                if sa[o]["kind"] == "shape" and (sa[o].get("order") or 0) < (sa[h].get("order") or 0):
                    continue  # a panel or band drawn behind the title
                # Letters a pixel into each other's line already collide.
                if not overlap(sa[h]["box"], sa[o]["box"], OVERLAP, 1):
                    continue
                if h in sb and o in sb and overlap(sb[h]["box"], sb[o]["box"], OVERLAP * 0.5, 0.5):
                    continue
                # Lines of letters that already met as built may share a pixel
                # more in a picture drawn at another size: the letters' boxes
                # are rounded to the new font size, not moved.
                if h in sb and o in sb and overlap(sb[h]["box"], sb[o]["box"], OVERLAP * 0.5, 0) and \
                        down_overlap(sa[h]["box"], sa[o]["box"]) <= down_overlap(sb[h]["box"], sb[o]["box"]) + 1.0:
                    continue
                covered.append((h, o))
        # A shape's box is not where it paints: a curve or a wedge reaching
        # past a title's corner need not touch its letters.
        shapes = [(h, o) for h, o in covered if sa[o]["kind"] != "text"]
        if shapes and self.touches is not None:
            hits = self.touches(key, [[sa[h]["box"], sa[o]["id"]] for h, o in shapes])
            missed = {pair for pair, hit in zip(shapes, hits) if not hit}
            covered = [pair for pair in covered if pair not in missed]
        covered = [f"{describe(sa[h])} by {describe(sa[o])}" for h, o in covered]
        if covered:
            self.flag("title_covered", covered[0] + (f" (+{len(covered) - 1} more)" if len(covered) > 1 else ""))

    def legend_place(self):
        """The legend stands on the side of the drawing the last `legend()`
        call asked for."""
        asked = [m for m in self.combo if m.startswith("legend_") and m in self.acted]
        if not asked:
            return
        side = asked[-1].split("_", 1)[1]
        for fa in self.after.values():
            shown = [e for e in fa["els"].values() if e["on"]]
            for root in {e["root"] for e in shown if e.get("placed")}:
                entries = union([e["box"] for e in shown if e.get("placed") and e["root"] == root])
                marks = union([e["box"] for e in shown if e["kind"] == "mark" and e["root"] == root])
                if entries is None or marks is None:
                    continue
                slack = 10
                where = {"top": entries[3] <= marks[1] + slack, "bottom": entries[1] >= marks[3] - slack,
                         "left": entries[2] <= marks[0] + slack, "right": entries[0] >= marks[2] - slack}
                if not where[side]:
                    stands = [s for s, ok in where.items() if ok]
                    self.flag("legend_place", f"the legend asked for at the {side} stands "
                                              f"{'at the ' + stands[0] if stands else 'over the marks'}")
                return

    def subtitle_place(self):
        main = self.after.get("")
        if main is None:
            return
        shown = [e for e in main["els"].values() if e["on"] and e["kind"] == "text"]
        titles = [e for e in shown if re.search(r"\btw-ttl\b", e["cls"])]
        subs = [e for e in shown if re.search(r"\btw-subtitle\b", e["cls"])]
        for sub in subs:
            # Under the title, or under the subtitle before it.
            above = [t for t in titles + subs if t is not sub and t["box"][3] <= sub["box"][1] + 2
                     and sub["box"][1] - t["box"][3] <= 24]
            if titles and not any(aligned(t["box"], sub["box"]) for t in above):
                self.flag("title", f"the subtitle {sub['text'][:30]!r} does not stand under its title")

    def title_method(self):
        """`title()` shows its text in place of the old title, `no_title()`
        hides the title, a subtitle stands under its title, aligned with it;
        judged where one of them is called."""
        if "subtitle" in self.acted and "no_title" not in self.combo:
            self.subtitle_place()
        asked = [m for m in self.combo if m in ("title", "no_title") and m in self.acted]
        if len(asked) != 1:
            return
        # The page's own title: embedded charts keep theirs.
        shown_b = {k: e for k, e in self.before.get("", {"els": {}})["els"].items() if e["on"]}
        shown_a = {k: e for k, e in self.after.get("", {"els": {}})["els"].items() if e["on"]}
        old = [e for e in title_of(shown_b) if e.get("text") != NEW_TITLE]
        still = [e for e in old if any(a.get("text") == e["text"] for a in shown_a.values()
                                       if a["kind"] in ("text", "htext"))]
        if asked[0] == "title":
            if not any(e.get("text") == NEW_TITLE for e in shown_a.values() if e["kind"] in ("text", "htext")):
                self.flag("title", "no title shows the text given")
            elif still:
                self.flag("title", f"the old title {still[0]['text']!r} shows beside the new one")
        elif still:
            self.flag("title", f"the title {still[0]['text']!r} still shows")


def category_mark(label, bars, shown, along):
    """The mark a tick label stands at the middle of, along its axis:
    (distance of the middles, mark), or None."""
    c = centre(label["box"])[along]
    best = None
    for m in bars:
        mb = shown[m]["box"]
        lo, hi = (mb[0], mb[2]) if along == 0 else (mb[1], mb[3])
        if lo - 2 <= c <= hi + 2:
            d = abs(centre(mb)[along] - c)
            if best is None or d < best[0]:
                best = (d, m)
    return best


def aligned(a, b):
    """Two boxes one above the other share a left edge, a middle or a right edge."""
    return min(abs(a[0] - b[0]), abs(centre(a)[0] - centre(b)[0]), abs(a[2] - b[2])) <= 4


def turned(before, after):
    """Whether a row of tick labels runs along the other axis now; None
    without rows to tell."""
    def runs(els):
        out = {}
        for cls in ("tw-xt", "tw-yt"):
            cs = [centre(e["box"]) for e in els if e["on"] and e["kind"] == "text" and re.search(r"\b%s\b" % cls, e["cls"])]
            if len(cs) >= 2:
                spread = [max(c[i] for c in cs) - min(c[i] for c in cs) for i in range(2)]
                out[cls] = 0 if spread[0] >= spread[1] else 1
        return out
    # Tick labels that traded classes with the other axis's (flip's value
    # ticks become the x axis's labels) ran along the other axis before.
    def axis_of(e):
        m = re.search(r"\btw-([xy])t\b", e["cls"]) if e["kind"] == "text" else None
        return m.group(1) if m else None
    if any(axis_of(e) and (e["id"],) in after and axis_of(after[(e["id"],)]) not in (None, axis_of(e))
           for e in before if e["on"]):
        return True
    rb, ra = runs(before), runs(list(after.values()))
    both = [c for c in rb if c in ra]
    if not both:
        return None
    return any(rb[c] != ra[c] for c in both)


def union(boxes):
    if not boxes:
        return None
    return [min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes)]


def rgb(colour):
    m = re.match(r"rgba?\(([^)]*)\)", colour or "")
    if not m:
        return None
    parts = [float(p) for p in re.split(r"[\s,/]+", m.group(1).strip()) if p]
    return parts[:3] if len(parts) >= 3 else None


def same_colour(a, b):
    ca, cb = rgb(a), rgb(b)
    return ca is not None and cb is not None and max(abs(x - y) for x, y in zip(ca, cb)) <= 3


def covers(box, pic):
    w = min(box[2], pic[2]) - max(box[0], pic[0])
    h = min(box[3], pic[3]) - max(box[1], pic[1])
    area = width(pic) * height(pic)
    return max(0.0, w) * max(0.0, h) / area if area > 0 else 0.0


def title_of(shown):
    """The titles a person reads on a page: the texts marked as titles, else
    the largest bold text near the top."""
    texts = [e for e in shown.values() if e["kind"] in ("text", "htext") and e.get("text")]
    marked = [e for e in texts if re.search(r"\btw-ttl\b", e["cls"])]
    if marked:
        return marked
    if not texts:
        return []
    top = min(e["box"][1] for e in shown.values())
    heads = [e for e in texts if re.search(r"[^\W\d_]", e["text"]) and len(e["text"]) >= 4
             and (e["fs"] >= 18 or (e["fs"] >= 14 and e["fw"] >= 600)) and e["box"][1] <= top + 120
             and not re.search(r"\btw-(sr-only|subtitle|xl|yl|xt|yt)\b", e["cls"])]
    if not heads:
        return []
    return [max(heads, key=lambda e: (e["fs"], -e["box"][1]))]


def axis_refs(shown):
    """Positions along x and along y that the axes stand by, as two sets:
    axis and grid lines (at their ends, or where they cross the other axis)
    and tick labels (at their middles)."""
    lines, ticks = ({}, {}), ({}, {})
    for k, e in shown.items():
        cls = e["cls"]
        b = e["box"]
        if e["kind"] == "text" and re.search(r"\btw-xt\b", cls):
            ticks[0][k] = centre(b)[0]
        elif e["kind"] == "text" and re.search(r"\btw-yt\b", cls):
            ticks[1][k] = centre(b)[1]
        elif e["kind"] == "axis":
            if width(b) >= 2:
                lines[0][k + ("l",)] = b[0]
                lines[0][k + ("r",)] = b[2]
            else:
                lines[0][k + ("m",)] = centre(b)[0]
            if height(b) >= 2:
                lines[1][k + ("t",)] = b[1]
                lines[1][k + ("b",)] = b[3]
            else:
                lines[1][k + ("m",)] = centre(b)[1]
    # A text the page classes as a tick label but that stands well inside the
    # axes (a watermark, a note) marks no axis.
    xs, ys = list(lines[0].values()), list(lines[1].values())
    if len(xs) >= 2 and len(ys) >= 2:
        inner = [min(xs) + 4, min(ys) + 4, max(xs) - 4, max(ys) - 4]
        for row in ticks:
            for k in [k for k in row if inner[0] < centre(shown[k]["box"])[0] < inner[2]
                      and inner[1] < centre(shown[k]["box"])[1] < inner[3]]:
                del row[k]
    return lines, ticks


def axis_maps(sb, sa):
    """For x and for y, the map the axes moved by (a, b, span), or None where
    the page has no axis along it; and the tick labels that left it. The axis
    and grid lines make the map where they span the axis, else the ticks."""
    (lb, tb), (la, ta) = axis_refs(sb), axis_refs(sa)
    maps, strays = [], []
    for i in range(2):
        line_pairs = [(lb[i][k], la[i][k]) for k in lb[i] if k in la[i]]
        tick_pairs = {k: (tb[i][k], ta[i][k]) for k in tb[i] if k in ta[i]}
        f = fit(line_pairs)
        pairs = line_pairs
        if f is None:
            f = fit(list(tick_pairs.values()))
            pairs = list(tick_pairs.values())
        if f is None:
            maps.append(None)
            continue
        a, b, miss = f
        span = max(p[1] for p in pairs) - min(p[1] for p in pairs)
        if miss > AXIS_SLACK + AXIS_SHARE * abs(span):
            maps.append(None)  # the lines themselves were not moved by one map
            continue
        maps.append((a, b, abs(span)))
        for k, (x0, x1) in tick_pairs.items():
            miss = abs(a * x0 + b - x1)
            if miss > AXIS_SLACK + AXIS_SHARE * abs(span):
                strays.append((miss, k, "xy"[i]))
    return maps, strays


def axes_frame(shown):
    """The box the axes of a drawing span, or None without two axes."""
    lines, ticks = axis_refs(shown)
    xs, ys = list(lines[0].values()) + list(ticks[0].values()), list(lines[1].values()) + list(ticks[1].values())
    if len(xs) < 2 or len(ys) < 2:
        return None
    if max(xs) - min(xs) < 20 or max(ys) - min(ys) < 20:
        return None
    return [min(xs), min(ys), max(xs), max(ys)]


def value_axes(shown):
    """For x and for y, the position a value stands at as the numbers written
    at the ticks tell, or None. A row of tick labels tells the axis it runs
    along, whatever its class (`flip` lays the value labels along x)."""
    reads = [None, None]
    for cls in ("tw-xt", "tw-yt"):
        pts = []
        for e in shown.values():
            if e["kind"] == "text" and re.search(r"\b%s\b" % cls, e["cls"]):
                v = number(e.get("text"))
                if v is not None:
                    pts.append((v, centre(e["box"])))
        if len({p[0] for p in pts}) < 2:
            continue
        spread = [max(p[1][i] for p in pts) - min(p[1][i] for p in pts) for i in range(2)]
        i = 0 if spread[0] > spread[1] else 1
        f = fit([(v, c[i]) for v, c in pts], least=0)
        if f is None or reads[i] is not None:
            continue
        a, b, miss = f
        if miss > 3:
            continue  # not a linear axis (a log axis, dates, a panel grid)
        reads[i] = lambda v, a=a, b=b: a * v + b
    return reads


# ---------------------------------------------------------------------------
# Running loads.


def judge_page(browser, stem, html, combos, shots=None):
    """Every load of one page: findings [{page, methods, check, detail}] and counts."""
    findings, afters, before_html = [], [], None
    for combo in combos:
        try:
            acted = set()
            baked, after_html = apply_methods(html, combo, acted)
        except Exception as exc:  # a method that raises is a finding of its own
            findings.append({"page": stem, "methods": list(combo), "check": "console_error",
                             "detail": f"the method raised {type(exc).__name__}: {exc}"[:300]})
            continue
        before_html = baked
        afters.append((combo, after_html, acted))
    if before_html is None:
        return findings, {"loads": 0, "same_bytes": 0, "same_picture": 0}
    found, counts = judge_loads(browser, stem, before_html, afters, shots)
    return findings + found, counts


def unsteady(first, second):
    """The elements two openings of one page show differently."""
    a = {k: e for f in first for k, e in f["els"].items()}
    b = {k: e for f in second for k, e in f["els"].items()}
    moved = set(a.keys() ^ b.keys())
    for k in a.keys() & b.keys():
        x, y = a[k], b[k]
        if x["on"] != y["on"] or x.get("text") != y.get("text") or \
                max(abs(p - q) for p, q in zip(x["box"], y["box"])) > 1:
            moved.add(k)
    return frozenset(moved)


def judge_loads(browser, stem, before_html, afters, shots=None):
    """Judges pages after methods [(combo, page)] against the page as built."""
    findings, counts = [], {"loads": 0, "same_bytes": 0, "same_picture": 0}
    snap_before = errors_before = shot_before = None
    unstable = frozenset()
    for combo, after_html, *acted in afters:
        acted = acted[0] if acted else set(combo)
        if after_html == before_html:
            counts["same_bytes"] += 1
            continue
        if snap_before is None:
            browser.open(before_html, stem)
            snap_before, errors_before = browser.snapshot(), list(browser.errors)
            # Opened twice: what a page draws differently each time it is
            # opened (at random, or by the clock) is no method's doing.
            browser.open(before_html, stem)
            unstable = unsteady(snap_before, browser.snapshot())
            counts["loads"] += 2
        browser.open(after_html, stem)
        counts["loads"] += 1
        found = Judge(combo, copy.deepcopy(snap_before), browser.snapshot(), errors_before, list(browser.errors),
                      unstable, browser.touches, acted).run()
        if not found:
            continue
        shot_after = browser.screenshot()
        if shot_before is None:
            browser.open(before_html, stem)
            shot_before = browser.screenshot()
            browser.open(after_html, stem)
        if shot_after == shot_before and "console_error" not in found:
            counts["same_picture"] += 1
            continue
        if shots:
            Path(shots, f"{stem}__{'+'.join(combo)}.png").write_bytes(shot_after)
            Path(shots, f"{stem}__as_built.png").write_bytes(shot_before)
        for check, details in found.items():
            findings.append({"page": stem, "methods": list(combo), "check": check, "detail": "; ".join(details)})
    return findings, counts


_BROWSER = None


def _worker_start():
    global _BROWSER
    try:
        # A worker ends with the sweep that started it (Linux).
        import ctypes
        import signal
        ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGTERM)
    except (OSError, AttributeError):
        pass
    _BROWSER = Browser()


def _worker_job(stem, path, combos, shots):
    html = Path(path).read_text(encoding="utf-8")
    try:
        return stem, judge_page(_BROWSER, stem, html, combos, shots), None
    except Exception as exc:
        return stem, ([], {"loads": 0, "same_bytes": 0, "same_picture": 0}), f"{type(exc).__name__}: {exc}"


def chunks(plan, size=48):
    for stem in sorted(plan):
        combos = plan[stem]
        for i in range(0, len(combos), size):
            yield stem, combos[i:i + size]


def run(paths, plan, jobs=1, shots=None, progress=None):
    """Runs the planned loads ({stem: combos}) over the pages ({stem: path});
    answers the findings, the counts and the pages that could not be judged."""
    findings, counts, broken = [], defaultdict(int), {}
    work = list(chunks(plan))
    done = 0

    def take(stem, result, error):
        nonlocal done
        found, c = result
        findings.extend(found)
        for k, v in c.items():
            counts[k] += v
        if error:
            broken[stem] = error
        done += 1
        if progress:
            progress(done, len(work))

    if jobs <= 1:
        global _BROWSER
        _worker_start()
        try:
            for stem, combos in work:
                take(*_worker_job(stem, str(paths[stem]), combos, shots))
        finally:
            _BROWSER.close()
            _BROWSER = None
    else:
        with ProcessPoolExecutor(max_workers=jobs, initializer=_worker_start) as pool:
            futures = [pool.submit(_worker_job, stem, str(paths[stem]), combos, shots) for stem, combos in work]
            for fut in as_completed(futures):
                take(*fut.result())
    findings.sort(key=lambda f: (f["check"], f["methods"], f["page"]))
    return findings, dict(counts), broken


def summary(findings, out=sys.stdout, limit=12):
    """Findings per check, then per method or pair, with the pages."""
    by = defaultdict(lambda: defaultdict(list))
    for f in findings:
        by[f["check"]]["+".join(f["methods"])].append(f["page"])
    for check in CHECKS:
        if check not in by:
            continue
        total = sum(len(v) for v in by[check].values())
        print(f"{check}: {total} loads", file=out)
        for combo, pages in sorted(by[check].items(), key=lambda kv: (-len(kv[1]), kv[0])):
            pages = sorted(set(pages))
            shown = ", ".join(pages[:limit]) + (f", ... ({len(pages) - limit} more)" if len(pages) > limit else "")
            print(f"  {combo} ({len(pages)}): {shown}", file=out)


def finding_key(f):
    return (f["page"], tuple(f["methods"]), f["check"])


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                 formatter_class=argparse.RawDescriptionHelpFormatter, epilog=__doc__)
    ap.add_argument("--pages", default=None,
                    help="folder of pages (*.html); default out/ of the current folder, else of this checkout")
    ap.add_argument("--only", default="", help="comma-separated page names or shell patterns to sweep")
    ap.add_argument("--methods", default=",".join(METHODS),
                    help="comma-separated methods of: " + ", ".join(METHODS))
    ap.add_argument("--singles", action="store_true", help="each method alone on every page")
    ap.add_argument("--pairs", action="store_true", help="ordered pairs of methods (see --pairs-per-family)")
    ap.add_argument("--pairs-per-family", type=int, default=1,
                    help="pages of each family the pairs run on (0: every page), default 1")
    ap.add_argument("--sample", type=int, default=0, help="draw this many loads instead of a full run")
    ap.add_argument("--seed", type=int, default=1, help="seed of the sample")
    ap.add_argument("--jobs", type=int, default=4, help="browsers side by side, default 4")
    ap.add_argument("--report", help="write the findings here as JSON")
    ap.add_argument("--baseline", help="an earlier report: list what is new and what is gone")
    ap.add_argument("--shots", help="save screenshots of the flagged loads (and the pages as built) here")
    ap.add_argument("--list", action="store_true", help="print the planned loads and stop")
    args = ap.parse_args(argv)

    methods = [m.strip() for m in args.methods.split(",") if m.strip()]
    unknown = [m for m in methods if m not in METHODS]
    if unknown:
        ap.error(f"unknown methods: {', '.join(unknown)}")
    singles, pairs = args.singles, args.pairs
    if not singles and not pairs:
        singles = pairs = True
    folder = Path(args.pages) if args.pages else (Path("out") if Path("out").is_dir() else REPO / "out")
    paths = {p.stem: p for p in sorted(folder.glob("*.html"))}
    if args.only:
        import fnmatch
        pats = [p.strip() for p in args.only.split(",") if p.strip()]
        paths = {s: p for s, p in paths.items() if any(fnmatch.fnmatch(s, q) for q in pats)}
    if not paths:
        ap.error(f"no pages in {folder}")
    if args.sample:
        plan = plan_sample(list(paths), methods, args.sample, args.seed, singles, pairs)
    else:
        plan = plan_loads(list(paths), methods, singles, pairs, args.pairs_per_family)
    total = sum(len(c) for c in plan.values())
    if args.list:
        for stem in sorted(plan):
            for combo in plan[stem]:
                print(stem, "+".join(combo))
        return 0
    if args.shots:
        Path(args.shots).mkdir(parents=True, exist_ok=True)
    import tarnwick
    print(f"sweeping {len(plan)} pages of {folder.resolve()} with {tarnwick.__file__}: {total} method loads, "
          f"{args.jobs} browsers, window {WINDOW[0]} x {WINDOW[1]}", file=sys.stderr)
    started = time.time()

    def progress(done, of):
        if done == of or done % 20 == 0:
            print(f"  {done}/{of} page batches, {time.time() - started:.0f} s", file=sys.stderr)
    findings, counts, broken = run(paths, plan, args.jobs, args.shots, progress)
    took = time.time() - started
    report = {"pages": len(plan), "method_loads": total, "window": list(WINDOW), "methods": methods,
              "singles": singles, "pairs": pairs, "sample": args.sample, "seed": args.seed,
              "seconds": round(took, 1), "counts": counts, "broken": broken, "findings": findings}
    if args.report:
        Path(args.report).write_text(json.dumps(report, indent=1), encoding="utf-8")
    summary(findings)
    for stem, error in sorted(broken.items()):
        print(f"could not judge {stem}: {error}")
    loads = {(f["page"], tuple(f["methods"])) for f in findings}
    print(f"{len(findings)} findings in {len(loads)} of {total} loads ({counts.get('same_bytes', 0)} left the page's "
          f"bytes as they were, {counts.get('same_picture', 0)} its picture), {took:.0f} s")
    failing = bool(findings) or bool(broken)
    if args.baseline:
        known = json.loads(Path(args.baseline).read_text(encoding="utf-8"))["findings"]
        old = {finding_key(f) for f in known}
        now = {finding_key(f) for f in findings}
        new = [f for f in findings if finding_key(f) not in old]
        gone = sorted(old - now)
        print(f"against {args.baseline}: {len(new)} new, {len(gone)} gone")
        for f in new:
            print(f"  new: {f['page']} {'+'.join(f['methods'])} {f['check']}: {f['detail']}")
        for page, combo, check in gone[:200]:
            print(f"  gone: {page} {'+'.join(combo)} {check}")
        failing = bool(new) or bool(broken)
    return 1 if failing else 0


if __name__ == "__main__":
    sys.exit(main())
