"""The findings of one load: the page as built against the page after the
methods, frame by frame and drawing by drawing, through the checks."""
import math
from collections import defaultdict

from .axes import axes_frame, axis_maps, turned
from .checks import (background, bar_value, console, cuts, frame_size, hidden, legend_place, line_through_text,
                     off_axis, out_of_window, shape, text_apart, text_over_text, title, title_covered)

# The checks, in the order the report lists them.
CHECKS = ["memory", "console_error", "outside_picture", "cut_by_window", "out_of_window", "mark_hidden", "frame_size", "off_axis",
          "bar_value", "shape", "text_apart", "text_over_text", "line_through_text", "title_covered", "title", "legend_place",
          "background"]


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

    def drawings(self):
        """(frame key, frame before, frame after, drawing before, its place
        after, drawing after) for every drawing drawn both before and after
        the method: frames matched by their place, drawings by their name."""
        for key, fa in self.after.items():
            fb = self.before.get(key)
            if fb is None:
                continue
            for ri, ra in enumerate(fa["roots"]):
                rb = next((r for r in fb["roots"] if r["id"] == ra["id"]), None)
                if rb is not None:
                    yield key, fb, fa, rb, ri, ra

    def run(self):
        console.check(self)
        cuts.check(self)
        out_of_window.check(self)
        hidden.check(self)
        frame_size.check(self)
        flipped = "flip" in self.acted
        for key, fb, fa, rb, ri, root in self.drawings():
            jb = [e for e in fb["els"].values() if e["root"] == fb["roots"].index(rb)]
            ja = {(e["id"],): e for e in fa["els"].values() if e["root"] == ri}
            self.per_root(jb, ja, rb, root, flipped, key)
        text_over_text.check(self)
        line_through_text.check(self)
        background.check(self)
        title.check(self)
        legend_place.check(self)
        return {check: details for check, details in self.found.items() if details}

    def per_root(self, jb, ja, rb, ra, flipped, key=""):
        """The checks of one drawing."""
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
            off_axis.check(self, marks, shown_b, shown_a, axes, frame_b, strays)
        bar_value.check(self, shown_b, shown_a, ra.get("layout"))
        shape.check(self, marks, shown_b, shown_a, frame_b, flipped)
        text_apart.check(self, shown_b, shown_a, scale, frame_b if flipped else None)
        title_covered.check(self, before, ja, shown_b, shown_a, key)
