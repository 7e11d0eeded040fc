"""`bar_value`: a bar's length no longer agrees with the numbers written at
the ticks along it (judged on the page after the method alone, so it holds
for bars laid down by `flip` too). A drawing whose builder says it drew
marks of another kind (`data-tw-layout`: lines, points, cells, other marks
of a plot, a canvas) holds no bars, whatever lengths its rectangles happen
to share with the numbers of a colour bar beside them."""
import re

from ..axes import value_axes
from ..geometry import height, number, width
from ..report_text import describe
from ..tolerances import BAR_SHARE, BAR_SLACK


# The layout words (kit/plot_box.h's) of drawings that hold no bars.
NO_BARS = re.compile(r"\s*(lines|points|plot|cells|canvas)\b")


def check(j, sb, sa, layout=None):
    if layout is not None and NO_BARS.match(layout):
        return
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
        j.flag("bar_value", f"{len(lost)} of {len(held)} bars no longer as long as their values read "
                               f"on the ticks, first {describe(sa[lost[0]])}")
