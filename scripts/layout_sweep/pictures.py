"""Two modules side by side: every page under each layout method alone,
applied once by the module of the Python running the sweep ("this") and once
by another Python's ("reference", see `other.py`), both opened in the same
window and settled as the sweep settles a page, and their screenshots
compared pixel by pixel.

A page whose two texts are the same bytes draws the same and is not opened.
Otherwise each side is shot; where the two pictures differ, each side is
shot once more and what either draws differently each time (at random, by the
clock, marks still coming in when it was shot) is left out, with the tiles of
the picture around it. A difference is a share of pixels whose colour moved by
more than `PICTURE_TONE` in some channel, counted when more than
`PICTURE_PIXELS` of them remain, and reported with the box around them."""
import io
import time
from collections import defaultdict
from functools import partial
from pathlib import Path

from .browser import Browser
from .other import OtherError, OtherModule
from .plan import WINDOW, apply_methods
from .pool import deal
from .tolerances import PICTURE_PIXELS, PICTURE_TONE

# The methods of one page one worker draws in a row.
METHODS_PER_BATCH = 4


def pixels(png):
    """A screenshot as an array of height x width x RGB (signed, to subtract)."""
    import numpy as np
    from PIL import Image
    return np.asarray(Image.open(io.BytesIO(png)).convert("RGB"), dtype=np.int16)


def changed(a, b):
    """Where two pictures differ (a mask as large as the larger of them):
    pixels whose colour moved by more than the tone allowed, and every pixel
    one picture has and the other has not."""
    import numpy as np
    h, w = max(a.shape[0], b.shape[0]), max(a.shape[1], b.shape[1])
    mask = np.ones((h, w), dtype=bool)
    ch, cw = min(a.shape[0], b.shape[0]), min(a.shape[1], b.shape[1])
    mask[:ch, :cw] = np.abs(a[:ch, :cw] - b[:ch, :cw]).max(axis=2) > PICTURE_TONE
    return mask


def around(mask, tile=16):
    """A mask grown to the tiles it touches and the tiles beside them: a
    text drawn at random keeps some of its letters from one opening to the
    next, and those stand among the ones that changed."""
    import numpy as np
    h, w = mask.shape
    th, tw = -(-h // tile), -(-w // tile)
    padded = np.zeros((th * tile, tw * tile), dtype=bool)
    padded[:h, :w] = mask
    tiles = padded.reshape(th, tile, tw, tile).any(axis=(1, 3))
    grown = tiles.copy()
    grown[1:] |= tiles[:-1]
    grown[:-1] |= tiles[1:]
    wide = grown.copy()
    wide[:, 1:] |= grown[:, :-1]
    wide[:, :-1] |= grown[:, 1:]
    return np.repeat(np.repeat(wide, tile, axis=0), tile, axis=1)[:h, :w]


def either(a, b):
    """Two masks joined, as large as the larger of them (None: no mask)."""
    if a is None:
        return b
    import numpy as np
    out = np.zeros((max(a.shape[0], b.shape[0]), max(a.shape[1], b.shape[1])), dtype=bool)
    out[:a.shape[0], :a.shape[1]] |= a
    out[:b.shape[0], :b.shape[1]] |= b
    return out


def difference(ref, this, unsteady=None):
    """How two screenshots (PNG bytes) differ, leaving out the mask
    `unsteady` (where a side drew differently from itself): None
    when they draw the same, else {"pixels", "box": [left, top, right,
    bottom], "sizes": [[w, h] of the reference, of this]} and the mask."""
    if ref == this:
        return None, None
    a, b = pixels(ref), pixels(this)
    mask = changed(a, b)
    if unsteady is not None:
        uh, uw = min(unsteady.shape[0], mask.shape[0]), min(unsteady.shape[1], mask.shape[1])
        mask[:uh, :uw] &= ~unsteady[:uh, :uw]
    count = int(mask.sum())
    if count <= PICTURE_PIXELS:
        return None, None
    import numpy as np
    rows, cols = np.flatnonzero(mask.any(axis=1)), np.flatnonzero(mask.any(axis=0))
    box = [int(cols[0]), int(rows[0]), int(cols[-1]) + 1, int(rows[-1]) + 1]
    sizes = [[int(a.shape[1]), int(a.shape[0])], [int(b.shape[1]), int(b.shape[0])]]
    return {"pixels": count, "box": box, "sizes": sizes}, mask


def shoot(browser, html, name, window=None):
    """The whole page as a person scrolling it sees it, once it has settled."""
    browser.open(html, name, window)
    return browser.picture()


def compare_pictures(browser, name, ref_html, this_html, window=None):
    """How two page texts draw differently in one window: (difference or
    None, {"ref", "this", "diff": PNG bytes} for a difference)."""
    ref = shoot(browser, ref_html, name, window)
    this = shoot(browser, this_html, name, window)
    if difference(ref, this)[0] is None:
        return None, {}
    # A page that draws in time (marks coming in by the frame, a wave pushed
    # by the clock) may be shot on either side before it is whole.
    unsteady = None
    for html, first in ((ref_html, ref), (this_html, this)):
        again = shoot(browser, html, name, window)
        if again != first:
            unsteady = either(unsteady, around(changed(pixels(first), pixels(again))))
    found, mask = difference(ref, this, unsteady)
    if found is None:
        return None, {}
    return found, {"ref": ref, "this": this, "diff": diff_picture(this, mask, found["box"])}


def diff_picture(this, mask, box):
    """This side's picture faded, the pixels that differ in red, their box
    outlined."""
    import numpy as np
    from PIL import Image
    a = pixels(this)
    out = np.full(mask.shape + (3,), 255, dtype=np.int16)
    out[:a.shape[0], :a.shape[1]] = 255 - (255 - a) // 4
    out[mask] = (220, 0, 0)
    l, t, r, b = box
    l, t, r, b = max(0, l - 2), max(0, t - 2), min(mask.shape[1], r + 2) - 1, min(mask.shape[0], b + 2) - 1
    for y in (t, b):
        out[y, l:r + 1] = (200, 0, 200)
    for x in (l, r):
        out[t:b + 1, x] = (200, 0, 200)
    buf = io.BytesIO()
    Image.fromarray(out.astype(np.uint8)).save(buf, format="PNG")
    return buf.getvalue()


class Sides:
    """What a worker of the comparison holds: a Chromium that numbers no
    element (nothing is matched across loads) and the other module."""

    def __init__(self, python, window=WINDOW):
        self.browser = Browser(window=window, numbering=False, prefix="tw-pictures-")
        try:
            self.other = OtherModule(python)
        except Exception:
            self.browser.close()
            raise

    def close(self):
        try:
            self.other.close()
        finally:
            self.browser.close()


def compare_page(sides, stem, path, methods, window=WINDOW, shots=None):
    """Each method alone on one page, drawn by both modules: the pages that
    draw differently [{page, methods, window, pixels, box, sizes} or
    {..., detail} where one side raised], and counts."""
    html = Path(path).read_text(encoding="utf-8")
    found, counts = [], defaultdict(int)
    for m in methods:
        counts["compared"] += 1
        where = {"page": stem, "methods": [m], "window": list(window)}
        try:
            this_html, this_error = apply_methods(html, (m,))[1], None
        except Exception as exc:
            this_html, this_error = None, f"{type(exc).__name__}: {exc}"[:300]
        try:
            ref_html, ref_error = sides.other.apply(path, (m,)), None
        except OtherError as exc:
            ref_html, ref_error = None, str(exc)
        if this_error or ref_error:
            if this_error and ref_error:
                counts["both_raised"] += 1
            else:
                found.append({**where, "detail": f"this module raised {this_error}" if this_error
                              else f"the reference module {ref_error}"})
            continue
        if this_html == ref_html:
            counts["same_bytes"] += 1
            continue
        counts["opened"] += 1
        diff, pictures = compare_pictures(sides.browser, stem, ref_html, this_html, window)
        if diff is None:
            counts["same_picture"] += 1
            continue
        found.append({**where, **diff})
        if shots:
            seen = "x".join(map(str, window))
            for side, png in pictures.items():
                Path(shots, f"{stem}__{m}__{seen}__{side}.png").write_bytes(png)
    return found, dict(counts)


def run_pictures(paths, plan, python, window=WINDOW, jobs=1, shots=None, progress=None):
    """The pages ({stem: path}) each under the methods planned for it alone
    ({stem: [method, ...]}), this module against the one of `python`: the
    differences, the counts, the pages that could not be compared."""
    found, counts, broken = [], defaultdict(int), {}
    # The largest pages first, their methods dealt out a few at a time: a
    # page that takes twenty seconds to open would hold up the end of the run
    # if it came last, or if one worker opened it under every method.
    order = sorted(plan, key=lambda stem: (-Path(paths[stem]).stat().st_size, stem))
    work = [(stem, str(paths[stem]), list(plan[stem][i:i + METHODS_PER_BATCH]), tuple(window), shots)
            for stem in order for i in range(0, len(plan[stem]), METHODS_PER_BATCH)]
    for (stem, _, methods, *_), result, error in deal(work, compare_page, partial(Sides, python, tuple(window)), jobs,
                                                     progress):
        if error:
            broken[stem] = "; ".join(filter(None, [broken.get(stem), f"{', '.join(methods)}: {error}"]))
            continue
        found += result[0]
        for k, v in result[1].items():
            counts[k] += v
    found.sort(key=lambda f: (f["methods"], f["page"]))
    return found, dict(counts), broken


def report_pictures(found, counts, broken, out):
    """Per method, the pages that draw differently, each with its box."""
    by = defaultdict(list)
    for f in found:
        by["+".join(f["methods"])].append(f)
    for m, items in sorted(by.items()):
        print(f"{m}: {len(items)} pages draw differently", file=out)
        for f in items:
            what = f.get("detail") or (f"{f['pixels']} px in [{', '.join(map(str, f['box']))}]" +
                                       (f", size {f['sizes'][0]} -> {f['sizes'][1]}"
                                        if f["sizes"][0] != f["sizes"][1] else ""))
            print(f"  {f['page']}: {what}", file=out)
    for stem, error in sorted(broken.items()):
        print(f"could not compare {stem}: {error}", file=out)
    print(f"{len(found)} pages x methods draw differently of {counts.get('compared', 0)} "
          f"({counts.get('same_bytes', 0)} the same bytes, {counts.get('same_picture', 0)} the same picture, "
          f"{counts.get('both_raised', 0)} raised on both sides)", file=out)


def timed(progress_out):
    """A progress printer for `deal`."""
    started = time.time()

    def progress(done, of):
        if done == of or done % 20 == 0:
            print(f"  {done}/{of} batches of a page's methods, {time.time() - started:.0f} s", file=progress_out)
    return progress
