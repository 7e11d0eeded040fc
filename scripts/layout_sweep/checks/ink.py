"""`contrast`: on a page as built, a text reads below 4.5 : 1 (3 : 1 for
large text: 24 pixels, or 18.66 bold) against what
the browser paints behind it, with every text of the page taken away: the
furniture and the texts standing on marks alike (a share on a pie's slice,
a name on a tile, a count on a bar). The reading is the text check's
(`scripts/text_check.py`): the median colour within the text's box, the
text's colour painted over it with its opacity, a halo read as what stands
behind."""
import io


def read(browser):
    """The texts of the open page (boxes in the window's pixels) and its
    picture with the texts taken away, and its device pixels to the
    window's pixel. The page keeps the texts hidden
    afterwards: this reading comes last."""
    import text_check as tc  # beside this package; it uses the sweep's browser
    from PIL import Image
    texts, maps = [], {}

    def window_map(frame):
        if frame not in maps:
            parent = frame.parent_frame
            maps[frame] = ((1.0, 0.0, 0.0, 1.0, 0.0, 0.0) if parent is None else
                           tc.compose(window_map(parent), frame.frame_element().evaluate(tc.FRAME_MAP)))
        return maps[frame]

    for frame in browser.page.frames:
        try:
            m = window_map(frame)
            found = frame.evaluate(tc.TEXTS, [tc.FAINT, tc.HALO])
        except Exception:
            continue
        for t in found:
            t["box"] = tc.mapped_box(m, t["box"])
            t["clip"] = tc.mapped_box(m, t["clip"])
        texts += found
    for frame in browser.page.frames:
        try:
            frame.add_style_tag(content=tc.NO_TEXT)
        except Exception:
            pass
    image = Image.open(io.BytesIO(browser.picture())).convert("RGB")
    # The picture is shot in device pixels, the page's whole width.
    wide = max(browser.window[0], browser.page.evaluate("document.documentElement.scrollWidth"))
    return texts, image, image.size[0] / wide


def judge(texts, image, scale=1.0, tick=None):
    """[(ratio, what)] for every text shown below the least contrast;
    `scale`: the picture's pixels to the window's pixel; `tick()` is called
    now and then (a load's deadline, which may raise)."""
    import text_check as tc
    low = []
    for i, t in enumerate(texts):
        if tick is not None and i % 256 == 0:
            tick()
        if t.get("covered"):
            continue
        shown = [max(a, b) for a, b in zip(t["box"][:2], t["clip"][:2])] + \
                [min(a, b) for a, b in zip(t["box"][2:], t["clip"][2:])]
        behind = tc.behind_colour(image, [c * scale for c in shown])
        if behind is None:
            continue
        halo = t.get("halo")
        if halo:
            behind = tuple(round(c) for c in tc.over(halo["rgb"], halo["opacity"] * t["opacity"], behind))
        ratio = tc.contrast(tc.over(t["rgb"], t["opacity"], behind), behind)
        if ratio < tc.least_contrast(t):
            words = t["words"][:40]
            low.append((ratio, f"{t['tag']}.{(t['cls'] or '-').split()[0]}[{words}] "
                               f"rgb{tuple(round(c) for c in t['rgb'])} on rgb{behind}: {ratio:.2f} : 1"))
    return low


def details(low):
    low = sorted(low)
    return f"{len(low)} texts below 4.5 : 1: " + "; ".join(w for _, w in low[:3]) + (", ..." if len(low) > 3 else "")
