"""Whether the texts of the gallery's pages can be read where they stand, in
headless Chromium.

    .venv/bin/python scripts/text_check.py [--pages out] [--jobs 4] [--report texts.json]

Every page of the pages folder (by default `out/`, as `make demo` writes them)
is opened in a 1400 x 1000 window under each background of BACKGROUNDS: as
built, built again under `theme("dark")` (the gallery by its builders; a
page of any other folder, or one the gallery's builders do not write, is
wrapped again under the theme from the page itself), after `void_bg()`, after `dark_bg()` and after
`set_bg` with three mid-grey colours (one on the dark side of the point where
light and dark text read alike, one just past it, one on the light side). The `tarnwick` module is the one of the
Python running this script.

What is checked on each load:
- `contrast`: a text that is part of the furniture (a title, a subtitle, an
  axis title, a tick label, a legend name, a caption, any other text that does
  not stand on a mark) reads below 4.5 : 1 against what stands behind it: the
  colour the browser paints there with every text of the page taken away (the
  median of its pixels within the text's box), and the text's own colour as
  painted over it (its fill, opacity and fill opacity); a text that paints
  its own halo behind its glyphs (a stroke painted first, wide enough) is
  read against the halo. A text standing on a mark (a value label on a bar,
  a name on a tile, a name over a link) keeps its colour and is not judged
  here: most of its box lies over a shape of the data, or over a filled shape
  of its picture smaller than half the picture and painted in a colour, not
  a grey (a card or panel a builder paints is grey, light or dark); nor is a
  text that a box of the page laid over its picture hides (a floating
  toolbar, a panel with a background of its own);
- `mark_label`: a text standing on a mark drawn in another colour than the
  builder wrote for it, on a page the background method changed (value
  labels on marks keep their colours);
- `cut`: a text is cut by the edge of its own picture (the `svg` it is drawn
  in) or by a box around it that hides what overflows, by more than a couple
  of pixels;
- `overlap`: a text drawn level over another, their letters sharing more
  than a small share of the smaller one's (the layout sweep's measure, which
  judges slanted texts by their letters too).

A text drawn in an embedded frame is read where the browser paints it on the
page, however the page moves, turns or scales the frame (a marginal plot
turned a quarter round beside its joint plot).

`--sample N --seed S` draws N loads (page and background) instead, every
background among them; `--report FILE` writes the findings as JSON (page,
background, check, text, detail). A variant that cannot be built from its
page (a page that cannot be read, or that its method refuses) is not
checked: it is printed, and listed under `not_built` in the report. Exits 1
when there is any finding.
"""
import argparse
import io
import json
import random
import subprocess
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor, as_completed
from pathlib import Path

from layout_sweep import browser as sweep_browser
from layout_sweep.checks import text_over_text
from layout_sweep.report_text import describe

REPO = Path(__file__).resolve().parent.parent
WINDOW = (1400, 1000)

# The backgrounds each page is read under: name, then the method called on
# the page as built (None: the page as built; "theme:NAME": the gallery built
# again under that theme).
BACKGROUNDS = {
    "built": None,
    "theme_dark": "theme:dark",
    "void_bg": lambda c: c.void_bg(),
    "dark_bg": lambda c: c.dark_bg(),
    "grey_646464": lambda c: c.set_bg("#646464"),
    "grey_777777": lambda c: c.set_bg("#777777"),
    "grey_8c8c8c": lambda c: c.set_bg("#8c8c8c"),
}
CHECKS = ["contrast", "mark_label", "cut", "overlap"]

LEAST_CONTRAST = 4.5
LARGE_CONTRAST = 3.0  # large text: 24 pixels, or 18.66 bold
CUT = 2.0          # a text may pass its picture's edge by this many pixels (antialiasing)
FAINT = 0.15       # a text painted fainter than this is not shown
HALO = 0.2         # a halo this wide (in ems) or wider stands behind a text's glyphs
GREY = 24          # a paint whose channels lie this close together is a grey

# Takes every text of a document away and keeps its box: picture text turns
# hidden, page text transparent.
NO_TEXT = ("svg text,svg tspan,svg textPath{visibility:hidden!important}"
           "*{color:transparent!important;-webkit-text-fill-color:transparent!important;"
           "text-shadow:none!important;caret-color:transparent!important}")

# Every text the document shows: its words, classes, box on screen, colour as
# painted (rgb and opacity), whether it stands on a mark, and how far it
# passes the box that clips it (its picture, or a box that hides overflow).
TEXTS = r"""([faint, halo]) => {
  const out = [];
  const INF = 1e9;
  function paintedOpacity(el) {
    let o = 1;
    for (let e = el; e && e.nodeType === 1; e = e.parentElement) {
      const cs = getComputedStyle(e);
      if (cs.display === 'none') return 0;
      o *= parseFloat(cs.opacity);
    }
    return o;
  }
  function rgba(text) {
    const m = text && text.match(/rgba?\(([^)]*)\)/);
    if (!m) return null;
    const p = m[1].split(/[ ,/]+/).filter(Boolean).map(parseFloat);
    return [p[0], p[1], p[2], p.length > 3 ? p[3] : 1];
  }
  // The box that clips an element: every svg it is drawn in and every box
  // around it that hides what overflows.
  function clipOf(el) {
    let c = [-INF, -INF, INF, INF];
    for (let e = el.parentElement; e && e !== document.documentElement; e = e.parentElement) {
      let clips = false;
      if (e instanceof SVGSVGElement) {
        clips = getComputedStyle(e).overflow !== 'visible';
      } else if (!(e instanceof SVGElement)) {
        const cs = getComputedStyle(e);
        clips = /hidden|clip/.test(cs.overflowX) || /hidden|clip/.test(cs.overflowY);
        if (cs.position === 'fixed') break;
      }
      if (!clips) continue;
      const r = e.getBoundingClientRect();
      c = [Math.max(c[0], r.left), Math.max(c[1], r.top), Math.min(c[2], r.right), Math.min(c[3], r.bottom)];
    }
    return c;
  }
  // What a text stands on: the first thing painted under each point of a
  // grid over its box, the texts of the page left aside. A text stands on a
  // mark when most of its points fall on a mark: a shape of the data
  // (`data-idx`), or a filled shape of its picture smaller than half the
  // picture (a link, a frame, a petal, a bar), which no card or page
  // background is. Marks of the second kind are taken as marks only where
  // their paint is a colour of the data, not a grey (told from the picture).
  function isGround(hit) {
    if (!(hit instanceof SVGElement) || hit instanceof SVGSVGElement) return true;
    const svg = hit.ownerSVGElement;
    if (!svg) return true;
    const a = hit.getBoundingClientRect(), b = svg.getBoundingClientRect();
    return a.width * a.height >= 0.5 * b.width * b.height;
  }
  // How opaque a shape paints its fill: the colour's alpha, the fill
  // opacity and the opacity of the shape and of every group around it.
  function fillOpacity(hit) {
    const cs = getComputedStyle(hit);
    let o = /^url\(/.test(cs.fill) ? 1 : (rgba(cs.fill) || [0, 0, 0, 0])[3];
    o *= parseFloat(cs.fillOpacity);
    for (let e = hit; e && e.nodeType === 1 && !(e instanceof SVGSVGElement); e = e.parentElement)
      o *= parseFloat(getComputedStyle(e).opacity);
    return o;
  }
  function onMark(el, r) {
    let idx = 0, shape = 0, n = 0;
    for (const fy of [0.3, 0.5, 0.7]) {
      for (const fx of [0.1, 0.3, 0.5, 0.7, 0.9]) {
        const x = r.left + fx * r.width, y = r.top + fy * r.height;
        n += 1;
        for (const hit of document.elementsFromPoint(x, y)) {
          if (hit === el || el.contains(hit) || hit.tagName === 'text' || hit.tagName === 'tspan') continue;
          // A gridline or an outline drawn over the place is not what the text stands on.
          if (hit instanceof SVGElement && getComputedStyle(hit).fill === 'none') continue;
          // A shape painted half see-through or more (a link, a band, a
          // veil; a link between two marks even when it is a mark of its
          // own) shows what lies below it: the text stands on the blend,
          // which the page's text colours are for, and is read against it.
          const seeThrough = hit instanceof SVGElement && !isGround(hit) && !(fillOpacity(hit) > 0.5);
          const mark = hit.closest && hit.closest('[data-idx]');
          if (seeThrough && (!mark || (mark.hasAttribute('data-src') && mark.hasAttribute('data-tgt')))) continue;
          if (mark) idx += 1;
          else if (!isGround(hit)) shape += 1;
          break;
        }
      }
    }
    if (2 * idx > n) return 'idx';
    return 2 * (idx + shape) > n ? 'shape' : null;
  }
  // Whether a text lies under a box of the page laid over its picture (a
  // floating toolbar, a panel): the topmost thing under most points of a grid
  // over its box is outside the picture and the text's own boxes, and paints
  // a background that lets less of the text through than a faint text shows.
  // Such a text is not shown where it stands.
  function opaqueBox(hit, el) {
    for (let e = hit; e && e.nodeType === 1 && !e.contains(el); e = e.parentElement) {
      const c = rgba(getComputedStyle(e).backgroundColor);
      if (c && 1 - c[3] * parseFloat(getComputedStyle(e).opacity) < faint) return true;
    }
    return false;
  }
  function covered(el, r) {
    const picture = el.ownerSVGElement || null;
    let over = 0, n = 0;
    for (const fy of [0.3, 0.5, 0.7]) {
      for (const fx of [0.1, 0.3, 0.5, 0.7, 0.9]) {
        n += 1;
        const hit = document.elementFromPoint(r.left + fx * r.width, r.top + fy * r.height);
        if (!hit || hit === el || el.contains(hit) || hit.contains(el)) continue;
        if (picture && picture.contains(hit)) continue;
        if (opaqueBox(hit, el)) over += 1;
      }
    }
    return 2 * over > n;
  }
  // The halo a text paints behind its glyphs (a stroke painted first), when
  // it is wide enough to stand behind them: its colour and opacity.
  function haloOf(el) {
    const cs = getComputedStyle(el);
    if (!/^stroke/.test((cs.paintOrder || '').trim())) return null;
    const c = rgba(cs.stroke);
    if (!c) return null;
    const width = parseFloat(cs.strokeWidth) || 0;
    if (width < halo * (parseFloat(cs.fontSize) || 0)) return null;
    return {rgb: c.slice(0, 3), opacity: c[3] * parseFloat(cs.strokeOpacity)};
  }
  const pen = document.createElement('canvas').getContext('2d');
  // The colour a fill attribute names, as the computed style writes it.
  function named(text) {
    if (!text) return null;
    pen.fillStyle = '#010203';
    pen.fillStyle = text;
    const h = pen.fillStyle;
    if (h === '#010203' && text.trim().toLowerCase() !== '#010203') return null;
    const m = h.match(/^#(..)(..)(..)$/);
    return m ? [parseInt(m[1], 16), parseInt(m[2], 16), parseInt(m[3], 16)] : null;
  }
  // A text drawn turned by a slant, whose box on screen is not where its
  // letters are.
  function turned(el) {
    const m = el instanceof SVGGraphicsElement && el.getScreenCTM();
    if (m) return Math.abs(m.b) > 1e-3 || Math.abs(m.c) > 1e-3;
    const t = getComputedStyle(el).transform;
    return !!t && t !== 'none' && !/^matrix\([^,]+, 0, 0,/.test(t);
  }
  function push(el, words, r, colour, kind) {
    if (r.width < 1 || r.height < 1) return;
    // A text kept for screen readers alone is no text on the picture.
    if (kind === 'html') {
      const own = el.getBoundingClientRect();
      if (own.width <= 2 || own.height <= 2) return;
    }
    const c = rgba(colour);
    if (!c) return;
    const o = paintedOpacity(el) * c[3] * (kind === 'svg' ? parseFloat(getComputedStyle(el).fillOpacity) : 1);
    if (o < faint) return;
    if (getComputedStyle(el).visibility !== 'visible') return;
    const clip = clipOf(el);
    const cut = Math.max(clip[0] - r.left, clip[1] - r.top, r.right - clip[2], r.bottom - clip[3], 0);
    out.push({words: words.slice(0, 60), cls: el.getAttribute('class') || '', tag: el.tagName.toLowerCase(),
              box: [r.left, r.top, r.right, r.bottom], rgb: c.slice(0, 3), opacity: o,
              on_mark: el.closest('[data-idx]') ? 'idx' : onMark(el, r), cut: cut, clip: clip,
              covered: covered(el, r),
              halo: kind === 'svg' ? haloOf(el) : null,
              written: kind === 'svg' ? named(el.getAttribute('fill')) : null,
              fs: parseFloat(getComputedStyle(el).fontSize) || 0, fw: parseInt(getComputedStyle(el).fontWeight, 10) || 400,
              turned: turned(el), mark: !!el.closest('[data-idx]')});
  }
  for (const t of document.querySelectorAll('svg text')) {
    if (t.closest('defs,clipPath,mask,pattern,marker,symbol')) continue;
    const words = (t.textContent || '').trim();
    if (!words) continue;
    push(t, words, t.getBoundingClientRect(), getComputedStyle(t).fill, 'svg');
  }
  const walker = document.createTreeWalker(document.body || document.documentElement, NodeFilter.SHOW_TEXT);
  const seen = new Set();
  for (let n = walker.nextNode(); n; n = walker.nextNode()) {
    const el = n.parentElement;
    if (!el || seen.has(el) || el.closest('svg,script,style,noscript,template,textarea,select,option')) continue;
    const words = (n.textContent || '').trim();
    if (!words) continue;
    seen.add(el);
    const range = document.createRange();
    range.selectNodeContents(n);
    push(el, words, range.getBoundingClientRect(), getComputedStyle(el).color, 'html');
  }
  return out;
}"""


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def over(colour, opacity, behind):
    """A colour painted with an opacity over another."""
    return tuple(c * opacity + d * (1 - opacity) for c, d in zip(colour, behind))


def behind_colour(image, box):
    """The median colour (by luminance) of the picture within a box, or None
    when the box lies outside it."""
    w, h = image.size
    left, top = max(0, int(box[0])), max(0, int(box[1]))
    right, bottom = min(w, int(box[2] + 0.999)), min(h, int(box[3] + 0.999))
    if right <= left or bottom <= top:
        return None
    part = image.crop((left, top, right, bottom))
    pixels = list(part.get_flattened_data() if hasattr(part, "get_flattened_data") else part.getdata())
    step = max(1, len(pixels) // 2000)
    pixels = sorted(pixels[::step], key=lambda p: 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2])
    return tuple(pixels[len(pixels) // 2][:3])


def stands_on_mark(text, image):
    """Whether a text stands on a mark: on a shape of the data, or on a shape
    of its picture painted in a colour of the data rather than a grey (a
    builder's card or panel is grey, light or dark)."""
    if text["on_mark"] != "shape":
        return text["on_mark"] == "idx"
    behind = behind_colour(image, text["box"])
    return behind is not None and max(behind) - min(behind) > GREY


def least_contrast(text):
    """The least contrast a text must read at: 3 : 1 for large text (24
    pixels, or 18.66 bold), 4.5 : 1 for the rest, as the page's own ink
    rule holds it."""
    fs = text.get("fs") or 0
    return LARGE_CONTRAST if fs >= 24 or (fs >= 18.66 and (text.get("fw") or 400) >= 700) else LEAST_CONTRAST


def mended_on_mark(text, written, image):
    """Whether a label on a mark took another colour because its own does
    not read on the mark as the page now paints it (a mark part see-through
    shows the new background), while the one it is drawn in does."""
    behind = behind_colour(image, text["box"])
    if behind is None:
        return False
    return contrast(over(written, text["opacity"], behind), behind) < LEAST_CONTRAST <= \
        contrast(over(text["rgb"], text["opacity"], behind), behind)


def overlaps(texts, page, background):
    """Texts drawn over texts (the sweep's measure, `text_over_text`), among
    the texts drawn level, whose boxes are where their letters are, and that
    are no marks of the data (the words of a word cloud)."""
    els = {i: {"kind": "text", "on": True, "text": t["words"], "tag": t["tag"], "cls": t["cls"],
               "box": sweep_browser.ink(t["box"], {"kind": "text", "fs": t.get("fs") or 0}), "cliprect": t["clip"],
               "alpha": t["opacity"]} for i, t in enumerate(texts) if not t.get("turned") and not t.get("mark")}
    pairs = text_over_text.overlapping(els)
    return [{"page": page, "background": background, "check": "overlap", "text": els[a]["text"],
             "detail": f"{describe(els[a])} and {describe(els[b])} share {share:.0%}"}
            for (a, b), share in sorted(pairs.items())]


def judge_texts(texts, image, page, background):
    """The findings for the texts of one load, read against its picture with
    the texts taken away."""
    found = overlaps(texts, page, background)
    for t in texts:
        if t["cut"] > CUT:
            found.append({"page": page, "background": background, "check": "cut", "text": t["words"],
                          "detail": f"{t['tag']}.{t['cls'] or '-'} passes its picture by {t['cut']:.0f} px"})
        if t["on_mark"]:
            written = t.get("written")
            if background != "built" and written and any(abs(a - b) > 1 for a, b in zip(written, t["rgb"])) \
                    and not mended_on_mark(t, written, image):
                found.append({"page": page, "background": background, "check": "mark_label", "text": t["words"],
                              "detail": f"{t['tag']}.{t['cls'] or '-'} written rgb{tuple(written)}, drawn"
                                        f" rgb{tuple(round(c) for c in t['rgb'])}"})
            continue
        if t.get("covered"):
            continue
        shown = [max(a, b) for a, b in zip(t["box"][:2], t["clip"][:2])] + \
                [min(a, b) for a, b in zip(t["box"][2:], t["clip"][2:])]
        behind = behind_colour(image, shown)
        if behind is None:
            continue
        halo = t.get("halo")
        if halo:
            # The text is read against its own halo, painted over what stands behind.
            behind = tuple(round(c) for c in over(halo["rgb"], halo["opacity"] * t["opacity"], behind))
        ratio = contrast(over(t["rgb"], t["opacity"], behind), behind)
        if ratio < least_contrast(t):
            found.append({"page": page, "background": background, "check": "contrast", "text": t["words"],
                          "detail": f"{t['tag']}.{t['cls'] or '-'} rgb{tuple(round(c) for c in t['rgb'])}"
                                    f" on rgb{behind}: {ratio:.2f} : 1"})
    return found


# How a frame's window lies on the window of the document holding it: the
# affine map (a, b, c, d, e, f), x' = a x + c y + e, y' = b x + d y + f, from
# the frame's window to its holder's. Every transform drawn around the frame
# element (its own and its ancestors', individual `rotate` and `scale`
# included) gives the linear part; the element's box as laid out, turned by it,
# must fill the box the browser reports for it, which gives the shift. The
# frame's window starts inside the element's border and padding.
FRAME_MAP = r"""(holder) => {
  function linear(el) {
    const cs = getComputedStyle(el);
    let m = new DOMMatrix();
    if (cs.rotate && cs.rotate !== 'none') {
      const p = cs.rotate.trim().split(/\s+/);
      const angle = p.pop();
      const axis = p.length === 1 ? {x: '1,0,0', y: '0,1,0', z: '0,0,1'}[p[0]] : p.join(',');
      m = m.multiply(new DOMMatrix(axis ? `rotate3d(${axis},${angle})` : `rotate(${angle})`));
    }
    if (cs.scale && cs.scale !== 'none') {
      const p = cs.scale.trim().split(/\s+/);
      m = m.multiply(new DOMMatrix(`scale3d(${p[0]},${p[1] || p[0]},${p[2] || 1})`));
    }
    if (cs.transform && cs.transform !== 'none') m = m.multiply(new DOMMatrix(cs.transform));
    return m;
  }
  let m = new DOMMatrix();
  for (let el = holder; el && el.nodeType === 1; el = el.parentElement) m = linear(el).multiply(m);
  const cs = getComputedStyle(holder);
  const w = holder.offsetWidth, h = holder.offsetHeight;
  const xs = [0, m.a * w, m.c * h, m.a * w + m.c * h], ys = [0, m.b * w, m.d * h, m.b * w + m.d * h];
  const r = holder.getBoundingClientRect();
  const x0 = holder.clientLeft + parseFloat(cs.paddingLeft), y0 = holder.clientTop + parseFloat(cs.paddingTop);
  return [m.a, m.b, m.c, m.d, r.left - Math.min(...xs) + m.a * x0 + m.c * y0,
          r.top - Math.min(...ys) + m.b * x0 + m.d * y0];
}"""


def compose(outer, inner):
    """The affine map `inner`, then `outer`."""
    a, b, c, d, e, f = outer
    p, q, r, s, t, u = inner
    return (a * p + c * q, b * p + d * q, a * r + c * s, b * r + d * s, a * t + c * u + e, b * t + d * u + f)


def mapped_box(m, box):
    """The box on the window that holds a box of a frame's window mapped by `m`."""
    a, b, c, d, e, f = m
    xs = [a * x + c * y + e for x in (box[0], box[2]) for y in (box[1], box[3])]
    ys = [b * x + d * y + f for x in (box[0], box[2]) for y in (box[1], box[3])]
    return [min(xs), min(ys), max(xs), max(ys)]


class Browser(sweep_browser.Browser):
    """One Chromium with one tab in the check's window."""

    def __init__(self, driver=None, workdir=None):
        super().__init__(driver, workdir, window=WINDOW, numbering=False, prefix="tw-texts-")

    def read(self, html, name):
        """The texts of a page and its picture with the texts taken away."""
        from PIL import Image
        self.open(html, name)
        texts = []
        maps = {}

        def window_map(frame):
            # Frame window to page window, through every frame it lies in.
            if frame not in maps:
                parent = frame.parent_frame
                maps[frame] = ((1.0, 0.0, 0.0, 1.0, 0.0, 0.0) if parent is None else
                               compose(window_map(parent), frame.frame_element().evaluate(FRAME_MAP)))
            return maps[frame]

        for frame in self.page.frames:
            try:
                m = window_map(frame)
                found = frame.evaluate(TEXTS, [FAINT, HALO])
            except Exception:
                continue
            for t in found:
                t["box"] = mapped_box(m, t["box"])
                t["clip"] = mapped_box(m, t["clip"])
                # A frame turned by a slant turns its texts with it.
                t["turned"] = t.get("turned") or abs(m[1]) > 1e-3 or abs(m[2]) > 1e-3
            texts += found
        for frame in self.page.frames:
            try:
                frame.add_style_tag(content=NO_TEXT)
            except Exception:
                pass
        shot = self.page.screenshot(full_page=True, animations="disabled")
        image = Image.open(io.BytesIO(shot)).convert("RGB")
        for t in texts:
            t["on_mark"] = stands_on_mark(t, image)
        return texts, image


def load_html(pages, stem, background):
    """The page text of one load: the page as built, built under a theme, or
    after a background method."""
    how = BACKGROUNDS[background]
    folder = pages.get(background, pages["built"]) if isinstance(how, str) else pages["built"]
    html = (folder / f"{stem}.html").read_text(encoding="utf-8")
    if how is None or isinstance(how, str):
        return html
    import tarnwick
    return how(tarnwick.Chart(html)).html


def check_load(browser, pages, stem, background):
    return check_html(browser, load_html(pages, stem, background), stem, background)


def check_html(browser, html, stem, background):
    texts, image = browser.read(html, f"{stem}-{background}")
    return judge_texts(texts, image, stem, background)


def build_under_theme(theme, folder):
    """The gallery as `make demo` writes it into `folder`, built under a theme
    (None: none), in a process of its own, so the theme stays there."""
    code = ("import sys, tarnwick; sys.path.insert(0, sys.argv[1]); import demo; from pathlib import Path; "
            "sys.argv[2] and tarnwick.theme(sys.argv[2]); demo.OUT = Path(sys.argv[3]); demo.main()")
    subprocess.run([sys.executable, "-c", code, str(REPO / "scripts"), theme or "", str(folder)], check=True,
                   stdout=subprocess.DEVNULL, cwd=str(REPO))


def build_from_pages(theme, folder, stems, out):
    """The pages `stems` of `folder` wrapped again under a theme, in a process
    of their own (the theme stays there), and written into `out`: a page that
    no builder of the gallery wrote takes the theme's look (its background,
    its ink) from the page itself. Answers {page: why} for each page it could
    not build."""
    code = ("import json, sys; sys.path.insert(0, sys.argv[1]); import text_check; "
            "print(json.dumps(text_check.wrap_under_theme(sys.argv[2], sys.argv[3], sys.argv[4], "
            "json.loads(sys.stdin.read()))))")
    run = subprocess.run([sys.executable, "-c", code, str(REPO / "scripts"), theme, str(folder), str(out)],
                         input=json.dumps(list(stems)), capture_output=True, text=True, cwd=str(REPO))
    if run.returncode != 0:
        why = (run.stderr.strip().splitlines() or [f"exit status {run.returncode}"])[-1][:200]
        return {stem: why for stem in stems}
    return json.loads(run.stdout.strip().splitlines()[-1])


def wrap_under_theme(theme, folder, out, stems):
    """The work of `build_from_pages`, in the process that holds the theme."""
    import tarnwick
    tarnwick.theme(theme)
    failed = {}
    for stem in stems:
        try:
            html = (Path(folder) / f"{stem}.html").read_text(encoding="utf-8")
            (Path(out) / f"{stem}.html").write_text(tarnwick.Chart(html).html, encoding="utf-8")
        except Exception as exc:  # a page that cannot be built is said, not checked
            failed[stem] = _first_line(exc)
    return failed


def build_variants(folder, stems, loads, themed, gallery):
    """The folders of the pages as each background of `loads` shows them
    (the method backgrounds are built at each load, from the page), and
    {(page, background): why} for the variants that could not be built. The
    gallery (`gallery`: the folder `make demo` writes) is built again under
    each theme, and any page of the folder it does not write is built from
    the page itself, as every page of any other folder is."""
    pages, unbuilt = {"built": folder}, {}
    for b in sorted({b for _, b in loads}):
        how = BACKGROUNDS[b]
        if not isinstance(how, str):
            continue
        pages[b] = Path(themed) / b
        pages[b].mkdir()
        theme = how.split(":", 1)[1]
        if gallery:
            build_under_theme(theme, pages[b])
        rest = [s for s in stems if not (pages[b] / f"{s}.html").is_file()]
        if rest:
            for stem, why in build_from_pages(theme, folder, rest, pages[b]).items():
                unbuilt[(stem, b)] = why
    return pages, unbuilt


def plan_loads(stems, backgrounds, sample=None, seed=0):
    """(page, background) pairs: all of them, or `sample` drawn with `seed`
    with every background among them."""
    loads = [(s, b) for s in stems for b in backgrounds]
    if sample is None or sample >= len(loads):
        return loads
    rng = random.Random(seed)
    chosen = [(rng.choice(stems), b) for b in backgrounds][:sample]
    rest = [x for x in loads if x not in chosen]
    chosen += rng.sample(rest, sample - len(chosen))
    return sorted(chosen)


def _first_line(exc):
    return (str(exc).strip().splitlines() or [type(exc).__name__])[0][:200]


def _load_finding(stem, background, exc):
    return {"page": stem, "background": background, "check": "load", "text": "", "detail": _first_line(exc)}


def _work(args):
    pages, loads = args
    browser = Browser()
    found, unbuilt = [], {}
    try:
        for stem, background in loads:
            try:
                html = load_html(pages, stem, background)
            except Exception as exc:
                if background == "built":  # a page that cannot be read is a finding
                    found.append(_load_finding(stem, background, exc))
                else:  # a variant the page's own method cannot build is said, not checked
                    unbuilt[(stem, background)] = _first_line(exc)
                continue
            try:
                found += check_html(browser, html, stem, background)
            except Exception as exc:  # so is a page the browser cannot read
                found.append(_load_finding(stem, background, exc))
    finally:
        browser.close()
    return found, unbuilt


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--pages", default=None, help="folder of pages (default: out/)")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--report", default=None, help="write the findings as JSON to this file")
    parser.add_argument("--sample", type=int, default=None, help="this many loads instead of all")
    parser.add_argument("--seed", type=int, default=0)
    parser.add_argument("--backgrounds", default=",".join(BACKGROUNDS),
                        help="comma-separated names among " + ", ".join(BACKGROUNDS))
    parser.add_argument("--only", default=None, help="only the pages whose names hold this text")
    opts = parser.parse_args(argv)
    folder = Path(opts.pages) if opts.pages else (Path("out") if Path("out").is_dir() else REPO / "out")
    backgrounds = [b for b in opts.backgrounds.split(",") if b]
    unknown = [b for b in backgrounds if b not in BACKGROUNDS]
    if unknown:
        parser.error("unknown background: " + ", ".join(unknown))
    stems = sorted(p.stem for p in folder.glob("*.html") if not opts.only or opts.only in p.stem)
    if not stems:
        parser.error(f"no pages in {folder}")
    loads = plan_loads(stems, backgrounds, opts.sample, opts.seed)
    gallery = folder.resolve() == (REPO / "out").resolve()
    with tempfile.TemporaryDirectory(prefix="tw-themed-") as themed:
        pages, unbuilt = build_variants(folder, stems, loads, themed, gallery)
        loads = [load for load in loads if load not in unbuilt]
        jobs = max(1, min(opts.jobs, len(loads)))
        shares = [(pages, loads[i::jobs]) for i in range(jobs)]
        found = []
        with ProcessPoolExecutor(jobs) as pool:
            for done in as_completed([pool.submit(_work, s) for s in shares]):
                share_found, share_unbuilt = done.result()
                found += share_found
                unbuilt.update(share_unbuilt)
    loads = [load for load in loads if load not in unbuilt]
    found.sort(key=lambda f: (f["page"], f["background"], f["check"], f["text"]))
    for f in found:
        print(f"{f['page']} [{f['background']}] {f['check']}: {f['text']!r} {f['detail']}")
    not_built = [{"page": stem, "background": b, "detail": why} for (stem, b), why in sorted(unbuilt.items())]
    for n in not_built:
        print(f"{n['page']} [{n['background']}] not built, not checked: {n['detail']}")
    counts = {}
    for f in found:
        counts[f["check"]] = counts.get(f["check"], 0) + 1
    print(f"{len(loads)} loads, findings: " + (", ".join(f"{k} {v}" for k, v in sorted(counts.items())) or "none")
          + (f"; {len(not_built)} variants not built" if not_built else ""))
    if opts.report:
        Path(opts.report).write_text(json.dumps({"loads": len(loads), "findings": found, "not_built": not_built},
                                                indent=1), encoding="utf-8")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
