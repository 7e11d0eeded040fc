"""What the sweep loads: the layout methods and their arguments, the windows,
the pages grouped by chart family, and the full or sampled plan of loads."""
import json
import random
from collections import defaultdict, namedtuple

NEW_TITLE = "A title set by the sweep"
# Longer than any picture of the gallery is wide at the title's size.
LONG_TITLE = ("Weekly crates sold and returned across every northern and southern depot, with the spring "
              "and autumn counts set side by side for the whole of the year under review")
NEW_SUBTITLE = "Weekly figures, second line under the title"
CAPTION = "Source: depot ledgers, counted by hand each Friday"

# The layout methods, in the order the report lists them: name, then what is
# called on the chart.
METHODS = {
    "margin": lambda c: c.margin(40),
    "bar_gap": lambda c: c.bar_gap(0.5),
    "flip": lambda c: c.flip(),
    "subtitle": lambda c: c.subtitle(NEW_SUBTITLE),
    "title": lambda c: c.title(NEW_TITLE),
    "title_long": lambda c: c.title(LONG_TITLE),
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
    "caption": lambda c: c.caption(CAPTION),
    "rotate_labels": lambda c: c.rotate_labels(45),
    "axis_label_angle": lambda c: c.axis_label_angle(x_angle=-30),
}
# The text each title method gives.
TITLES = {"title": NEW_TITLE, "title_long": LONG_TITLE}
# The methods that set the picture's size, and so may draw a frame smaller.
SIZE_METHODS = frozenset({"scale", "width", "height", "size", "padding"})

# The windows a page is opened in (width, height[, device scale]): the first
# is the one the method pairs run in; the last, a phone's, draws two device
# pixels to the CSS pixel.
WINDOWS = ((1400, 1000), (800, 600), (1920, 1080), (390, 844, 2))
WINDOW = WINDOWS[0]


def device_scale(window):
    return window[2] if len(window) > 2 else 1


def window_name(window):
    """(390, 844, 2) as "390x844@2", (800, 600) as "800x600"."""
    return f"{window[0]}x{window[1]}" + (f"@{window[2]:g}" if device_scale(window) != 1 else "")

# One load: the methods applied in turn, and the window the page is seen in.
Load = namedtuple("Load", "combo window")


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
    """The chart names of the catalogue of the module that runs the sweep."""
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


def plan_loads(stems, methods, singles=True, pairs=True, pairs_per_family=1, names=None, windows=WINDOWS):
    """Every load of a full run: {stem: [Load, ...]}: each method alone on
    every page in every window, the pairs in the first window."""
    names = family_names() if names is None else names
    families = defaultdict(list)
    for stem in stems:
        families[page_family(stem, names)].append(stem)
    plan = {stem: [] for stem in stems}
    if singles:
        for stem in stems:
            plan[stem] += [Load((m,), tuple(w)) for w in windows for m in methods]
    if pairs:
        for fam, members in families.items():
            chosen = sorted(members) if pairs_per_family <= 0 else \
                [representative(members)] + [s for s in sorted(members) if s != representative(members)]
            for stem in chosen[:pairs_per_family] if pairs_per_family > 0 else chosen:
                plan[stem] += [Load(c, tuple(windows[0])) for c in all_combos(methods, False, True)]
    return {s: c for s, c in plan.items() if c}


def plan_sample(stems, methods, size, seed, singles=True, pairs=True, names=None, windows=WINDOWS):
    """A bounded sample of loads, the same for the same seed: families,
    methods and windows are dealt round robin in a shuffled order, so that
    every family, every method and every window is among the first loads
    drawn; each load takes a page of its family and a combination holding
    its method."""
    names = family_names() if names is None else names
    rng = random.Random(seed)
    families = defaultdict(list)
    for stem in sorted(stems):
        families[page_family(stem, names)].append(stem)
    fams = sorted(families)
    rng.shuffle(fams)
    order = list(methods)
    rng.shuffle(order)
    views = [tuple(w) for w in windows]
    rng.shuffle(views)
    plan = defaultdict(list)
    taken = set()
    for i in range(size * 4):
        if sum(len(c) for c in plan.values()) >= size:
            break
        fam = fams[i % len(fams)]
        method = order[i % len(order)]
        window = views[i % len(views)]
        stem = rng.choice(families[fam])
        kinds = (["single"] if singles else []) + (["pair"] if pairs else [])
        kind = kinds[(i // len(order)) % len(kinds)]
        if kind == "single":
            combo = (method,)
        else:
            other = rng.choice([m for m in methods if m != method])
            combo = (method, other) if rng.random() < 0.5 else (other, method)
        if (stem, combo, window) in taken:
            continue
        taken.add((stem, combo, window))
        plan[stem].append(Load(combo, window))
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
