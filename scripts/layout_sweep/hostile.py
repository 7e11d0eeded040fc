"""Pages the sweep builds itself from data no gallery page holds: long,
accented, right-to-left and mixed names, 1 to 200 categories, mixed signs,
values near 1e-9 and 1e12, NaN and ties, on every chart family and variant,
as built and after chains of the methods that write over a page.

Each page starts from the example the module records for the family and
variant (`_params_json`), so no family's parameters are listed here: the
example's lists of names take the case's names, its lists of numbers the
case's values (one rule for every list of a page, so that a high stays
above its low), and its lists that run along the names grow or shrink to
the case's count of categories."""
import ast
import hashlib
import json
import math
import random
from collections import namedtuple

from .empty_rules import rule_for as empty_rule_for
from .plan import WINDOWS

# The three windows the built pages are seen in.
HOSTILE_WINDOWS = (WINDOWS[0], WINDOWS[1], WINDOWS[3])

LONG_WORDS = ("Northern regional distribution centre for chilled goods, returns and the weekly crate count "
              "kept by the depot ledger team")
ACCENTED = ("Thành phố Hồ Chí Minh", "São Paulo", "Zürich Größe", "Łódź", "Ærøskøbing", "Kraków Śródmieście",
            "Reykjavík", "Ñuñoa", "Besançon", "Ελληνικά", "Čeština", "Kırşehir")
RTL = ("القاهرة", "תל אביב", "الرياض", "ירושלים", "دبي", "بيروت", "حيفا", "الإسكندرية")
CJK = ("東京都", "北京市", "上海市浦东新区", "大阪府", "서울특별시", "香港特別行政區", "台北市", "名古屋市",
       "広島県", "深圳市南山区", "부산광역시", "横浜市")
MIXED = ("A", "Zürich Größe", "القاهرة الكبرى", "東京都", "x", "Sales 😀 team", "תל אביב Tel Aviv",
         "Thành phố Hồ Chí Minh")


def long_name(i):
    """A name of 120 characters; every other one tells itself apart only at its end."""
    head = LONG_WORDS if i % 2 else f"{i + 1:03d} {LONG_WORDS}"
    tail = f" #{i + 1}"
    return head[:120 - len(tail)] + tail


def from_set(names):
    def name(i):
        base = names[i % len(names)]
        return base if i < len(names) else f"{base} {i // len(names) + 1}"
    return name


NAMES = {
    "plain": None,  # the example's own names
    "short": lambda i: f"C{i + 1:03d}",
    "long": long_name,
    "accented": from_set(ACCENTED),
    "rtl": from_set(RTL),
    "mixed": from_set(MIXED),
    "cjk": from_set(CJK),
}

# How a case's values follow from the example's: one rule for every number
# of the page, given the middle of their range (mixed signs shift every
# number by it, so half of them fall below zero).
VALUES = {
    "plain": lambda v, mid: v,
    "signs": lambda v, mid: v - mid,
    "tiny": lambda v, mid: v * 1e-9,
    "huge": lambda v, mid: v * 1e12,
    "huge_signs": lambda v, mid: (v - mid) * 1e12,
}

# Lists of colours (0xRRGGBB numbers), not values: a case keeps them as the
# example writes them. Scaled like values, a palette of 1e12 times its
# colours came back, cut to 32 bits, as white curves on a white page, and
# its numbers moved the middle every value of the page is shifted by.
COLOUR_LISTS = {"palette"}

# One hostile data case: its names, its count of categories (None: the
# example's), its values, and whether one value of each list is NaN or every
# value of a list ties.
Case = namedtuple("Case", "names count values nan ties")
Case.__new__.__defaults__ = (None, "plain", False, False)

CASES = {
    "long_12": Case("long", 12),
    "accented_12": Case("accented", 12),
    "rtl_12": Case("rtl", 12),
    "mixed_40": Case("mixed", 40),
    "one": Case("short", 1),
    "many_200": Case("short", 200),
    "signs": Case("plain", None, "signs"),
    "tiny": Case("plain", None, "tiny"),
    "huge": Case("plain", None, "huge"),
    "huge_signs_long": Case("long", None, "huge_signs"),
    "nan": Case("accented", None, "plain", True),
    "ties": Case("mixed", 12, "plain", False, True),
    "cjk_12": Case("cjk", 12),
}

# Cases a page can draw only in a font that holds their letters: skipped,
# and said, on a machine without one.
FONT_CASES = {"cjk_12": "\u4e2d"}


def font_holds(char):
    """Whether an installed font holds the character (fontconfig's list)."""
    import shutil
    import subprocess
    if shutil.which("fc-list") is None:
        return False
    listed = subprocess.run(["fc-list", f":charset={ord(char):x}", "family"], capture_output=True, text=True)
    return bool(listed.stdout.strip())


def cases_without_font():
    """The cases of FONT_CASES no installed font can draw."""
    return sorted(c for c, char in FONT_CASES.items() if not font_holds(char))

LONG_SUBTITLE = "Phụ đề dài của biểu đồ, viết để thử " * 4

# The methods a chain is made of, each given the page's first value list.
CHAIN_METHODS = {
    "value_labels": lambda c, vs: c.value_labels(2),
    "error_bars": lambda c, vs: c.error_bars(spread(vs)),
    "subtitle": lambda c, vs: c.subtitle(LONG_SUBTITLE),
    "legend_top": lambda c, vs: c.legend("top"),
    "legend_bottom": lambda c, vs: c.legend("bottom"),
    "legend_left": lambda c, vs: c.legend("left"),
    "legend_right": lambda c, vs: c.legend("right"),
    "dark_bg": lambda c, vs: c.dark_bg(),
    "log_scale": lambda c, vs: c.log_scale(),
    "mean": lambda c, vs: c.mean(),
    "hline": lambda c, vs: c.hline(middle(vs)),
}
CHAINS = [(), *((m,) for m in CHAIN_METHODS),
          ("subtitle", "error_bars", "value_labels"), ("value_labels", "error_bars", "subtitle"),
          ("error_bars", "legend_left", "value_labels", "subtitle", "log_scale"), ("mean", "hline"),
          ("dark_bg", "value_labels", "legend_right")]


def finite(vs):
    return [v for v in vs if isinstance(v, (int, float)) and math.isfinite(v)]


def spread(vs):
    """An error margin of a quarter of the values' largest magnitude."""
    f = finite(vs)
    return max(abs(v) for v in f) / 4 if f and max(abs(v) for v in f) > 0 else 1.0


def middle(vs):
    """The values' mean: a line there meets the mean line."""
    f = finite(vs)
    return sum(f) / len(f) if f else 0.0


# One built page: family, variant, case, chain.
Spec = namedtuple("Spec", "family variant case chain")


def spec_name(spec):
    chain = "+".join(spec.chain)
    return f"{spec.family}.{spec.variant}.{spec.case}" + (f"+{chain}" if chain else "")


def parse_name(name):
    head, _, chain = name.partition("+")
    family, variant, case = head.split(".")
    return Spec(family, variant, case, tuple(chain.split("+")) if chain else ())


def records():
    """{family: {variant: example kwargs}}, the default variant first, and
    {family: [parameters the family requires]} from the module's records."""
    import tarnwick
    examples = json.loads(tarnwick._params_json())
    variants = json.loads(tarnwick._chart_variants_json())
    required = json.loads(tarnwick._true_required_params_json())
    out, needs = {}, {}
    for family in sorted(examples):
        default = variants.get(family, {}).get("default")
        keys = sorted(examples[family], key=lambda v: (v != default, v))
        out[family] = {v: kwargs(examples[family][v]) for v in keys}
        needs[family] = {v: required.get(family, {}).get(v) or [] for v in keys}
    return out, needs


def kwargs(text):
    call = ast.parse(f"f({text})", mode="eval").body
    return {k.arg: ast.literal_eval(k.value) for k in call.keywords}


def is_number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def numbers_of(v):
    """A list of numbers or of lists of numbers, flattened; else None."""
    if not isinstance(v, list) or not v:
        return None
    if all(is_number(x) for x in v):
        return list(v)
    if all(isinstance(x, list) and x and all(is_number(y) for y in x) for x in v):
        return [y for x in v for y in x]
    return None


def strings_of(v):
    return isinstance(v, list) and bool(v) and all(isinstance(x, str) for x in v)


def index_list(key, v):
    # The module names its lists of indices into the names by their ends.
    return key.rsplit("_", 1)[-1] in ("i", "j", "k") and numbers_of(v) is not None and all(isinstance(x, int) for x in v)


def primary(example, required):
    """The key of the list the page's categories run along: the first list
    of distinct names the family requires (else the first such list, else
    the first list of names, else the first list of numbers)."""
    order = [k for k in required if k in example] + [k for k in example if k not in required]
    for test in (lambda v: strings_of(v) and len(set(v)) == len(v), strings_of,
                 lambda v: numbers_of(v) is not None and all(is_number(x) for x in v)):
        for k in order:
            if test(example[k]) and not index_list(k, example[k]):
                return k
    return None


# The most values a field over a grid of points (x by y by z) is grown to:
# past it, the page keeps its own count of points along each axis.
VOLUME_MOST = 40 ** 3


def is_volume(v, length):
    """A flat list of numbers with one value per point of a grid that runs
    along `length` points on each of three axes (a field over x, y and z)."""
    return length > 1 and isinstance(v, list) and len(v) == length ** 3 and numbers_of(v) is not None \
        and all(is_number(x) for x in v)


def resize(v, n, length):
    """A list that runs along `length` categories, made to run along `n`,
    its values repeated; a list of lists resized where it runs along them;
    a field over a grid of `length` points a side resized to `n` a side, the
    grid repeated along each axis (so that it still fits its axes)."""
    if not isinstance(v, list):
        return v
    if is_volume(v, length):
        return [v[(i % length) * length * length + (j % length) * length + k % length]
                for i in range(n) for j in range(n) for k in range(n)]
    if len(v) == length:
        v = [v[i % length] for i in range(n)]
    if v and all(isinstance(x, list) for x in v) and all(len(x) == length for x in v):
        v = [[x[i % length] for i in range(n)] for x in v]
    return v


def indices(pairs, length, n):
    """Index lists [(key, list)] of one graph over `length` nodes, for `n`
    nodes: the graph repeated block by block, edges past the last node left
    out (one edge from the first node to the second when none is left)."""
    count = len(pairs[0][1])
    blocks = max(1, math.ceil(n / length))
    kept = []
    for b in range(blocks):
        for e in range(count):
            ends = [lst[e] + b * length for _, lst in pairs]
            if all(x < n for x in ends):
                kept.append(e if b == 0 else (e, b))
    if not kept:
        return {k: [min(1, n - 1) if i else 0] for i, (k, _) in enumerate(pairs)}, [0]
    out = {k: [lst[e] if isinstance(e, int) else lst[e[0]] + e[1] * length for e in kept] for k, lst in pairs}
    return out, [e if isinstance(e, int) else e[0] for e in kept]


# A name that is a record of fields (a commit: type, flag, hash, day, author
# and its message, joined by "::") keeps its fields and takes the case's
# name as its last one, the words the page shows.
CODED_FIELDS = 6


def coded_like(old, new):
    fields = old.split("::", CODED_FIELDS - 1)
    return "::".join(fields[:-1] + [new]) if len(fields) == CODED_FIELDS else new


def hostile_request(example, required, case):
    """The kwargs of a page of this case, from the family's example."""
    data = json.loads(json.dumps(example))
    key = primary(data, required)
    names = NAMES[case.names]
    # The names: those of the categories by their place (or, where they
    # repeat, as groups), every other name the page writes by a name of its
    # own, one for each distinct name, so that a parent, a group or an axis
    # named elsewhere on the page still names the same one.
    renamed = {}
    base = data[key] if key and strings_of(data[key]) else []
    distinct = bool(base) and len(set(base)) == len(base)
    next_name = [0]

    def rename(s):
        if names is None or s == "":
            return s
        if s not in renamed:
            renamed[s] = coded_like(s, names(next_name[0]))
            next_name[0] += 1
        return renamed[s]
    if names is not None and distinct:
        for s in base:
            rename(s)
    length = len(data[key]) if key else 0
    n = case.count
    # A page whose other names refer to its categories (a tree's parents)
    # keeps its count: repeated names would make another tree.
    refers = any(strings_of(v) and k != key and set(v) - {""} and set(v) - {""} <= set(base)
                 for k, v in data.items())
    # So does a field over a grid that would grow past the most, or shrink
    # below two points a side, where no cell is left to hold a surface.
    keeps_volume = n is not None and (n ** 3 > VOLUME_MOST or n < 2) and any(is_volume(v, length) for v in data.values())
    if key and n is not None and n != length and not refers and not keeps_volume:
        index_keys = [(k, v) for k, v in data.items() if index_list(k, v)]
        edge_len = len(index_keys[0][1]) if index_keys else None
        kept = None
        if index_keys and all(len(v) == edge_len for _, v in index_keys):
            new_index, kept = indices(index_keys, length, n)
        for k, v in list(data.items()):
            if any(k == ik for ik, _ in index_keys):
                continue
            data[k] = resize(v, n, length)
            if kept is not None and isinstance(v, list) and len(v) == edge_len and edge_len != length:
                data[k] = [v[e] for e in kept]  # an edge's weight goes with its edge
        if kept is not None:
            data.update(new_index)
        if names is not None and distinct:
            data[key] = [coded_like(base[i % length], names(i)) for i in range(n)]
            renamed.update({s: s for s in data[key]})
    for k, v in data.items():
        if strings_of(v):
            data[k] = [rename(s) for s in v]
        elif isinstance(v, list) and v and all(strings_of(x) for x in v):
            data[k] = [[rename(s) for s in x] for x in v]
    # The values, by one rule for every number of the page.
    lists = [k for k, v in data.items()
             if numbers_of(v) is not None and not index_list(k, v) and k not in COLOUR_LISTS]
    # A level a page draws its values against (a surface's) is one of them.
    scalars = [k for k, v in data.items() if is_number(v) and (not lists or k.endswith("_level"))]
    every = [x for k in lists for x in numbers_of(data[k])] + [data[k] for k in scalars]
    mid = (min(every) + max(every)) / 2 if every else 0.0
    rule = VALUES[case.values]

    def value(v):
        out = rule(float(v), mid)
        return int(out) if isinstance(v, int) and case.values == "plain" else out
    for k in scalars:
        data[k] = value(data[k])
    for k in lists:
        v = data[k]
        nested = isinstance(v[0], list)
        rows = v if nested else [v]
        new = []
        for row in rows:
            row = [value(x) for x in row]
            if case.ties:
                row = [sorted(row)[len(row) // 2]] * len(row)
            if case.nan and len(row) > 1:
                row[len(row) // 2] = float("nan")
            new.append(row)
        data[k] = new if nested else new[0]
    return data


def first_values(data, required):
    key = primary(data, required)
    for k in [k for k in required if k in data] + list(data):
        if k != key and numbers_of(data[k]) is not None and not index_list(k, data[k]) and k not in COLOUR_LISTS:
            return numbers_of(data[k])
    return []


def told(fn):
    """What `fn()` answers, and what the module wrote to the standard
    error meanwhile (where a builder says it drew its defaults instead)."""
    import os
    import sys
    import tempfile
    with tempfile.TemporaryFile() as f:
        sys.stderr.flush()
        saved = os.dup(2)
        os.dup2(f.fileno(), 2)
        try:
            out = fn()
        finally:
            os.dup2(saved, 2)
            os.close(saved)
        f.seek(0)
        return out, f.read().decode("utf-8", "replace").strip()


DEFAULTS_DRAWN = "using defaults"
I32 = 2 ** 31 - 1


def whole(data, example, unsigned):
    """The request with the lists the example writes in whole numbers
    rounded to whole numbers (within 32 bits; not below zero where the
    builder reads them unsigned): a builder may read such a list as counts."""
    out = dict(data)
    for k, v in example.items():
        nums = numbers_of(v)
        if nums is None or not all(isinstance(x, int) for x in nums) or index_list(k, v):
            continue

        def w(x):
            if not math.isfinite(x):
                return 0
            return int(max(0 if unsigned else -I32, min(I32, round(x))))
        out[k] = [[w(y) for y in x] for x in data[k]] if isinstance(data[k][0], list) else [w(x) for x in data[k]]
    return out


class NotBuilt(Exception):
    """A page the module refuses to build from its data, with its reason."""


class EmptyByRule(str):
    """What `build` says of an empty page its family draws nothing for by
    rule (`empty_rules.py`): the rule, in words."""


def build(spec, recs=None):
    """The page of a spec, as a user would build it through the Python
    surface: the family's builder, then the chain's methods in turn; and
    what went wrong where nothing was refused (None when nothing did): the
    builder drew its own defaults in place of the data (as it says on the
    standard error), or a builder or method answered an empty page. Raises
    `NotBuilt` when the builder or a method refuses the data (ValueError or
    TypeError); any other exception is the module's fault, and passes."""
    import tarnwick
    examples, needs = recs or records()
    example = examples[spec.family][spec.variant]
    required = needs[spec.family][spec.variant]
    data = hostile_request(example, required, CASES[spec.case])
    title = data.pop("title", f"{spec.family} {spec.variant}")
    data.setdefault("variant", spec.variant)
    try:
        html, said = told(lambda: tarnwick._tarn_call_fast(spec.family, title, **data))
        if DEFAULTS_DRAWN in said:
            # Counts given in fractions: once more in whole numbers, as a
            # user who reads the message would.
            again, said = told(lambda: tarnwick._tarn_call_fast(
                spec.family, title, **whole(data, example, "expected u" in said)))
            html = again
    except (ValueError, TypeError) as exc:
        raise NotBuilt(f"the builder refused: {type(exc).__name__}: {exc}"[:300])
    note = f"the builder drew its own defaults, not the data: {said}"[:300] if DEFAULTS_DRAWN in said else None
    if not html.strip():
        rule = empty_rule_for(spec.family, spec.variant, data)
        return html, EmptyByRule(rule) if rule else "the builder answered an empty page"
    if spec.chain:
        values = first_values(data, required)
        chart = tarnwick.Chart(html)
        for m in spec.chain:
            try:
                chart = CHAIN_METHODS[m](chart, values)
            except (ValueError, TypeError) as exc:
                raise NotBuilt(f"{m} refused: {type(exc).__name__}: {exc}"[:300])
            if not str(chart).strip():
                return "", f"{m}() answered an empty page"
        html = str(chart)
    return html, note


def plan_hostile(families=None, cases=None, chains=None, variants_cases=3, recs=None):
    """The specs of a full run: the default variant of every family under
    every case; every other variant under `variants_cases` cases, dealt in
    turn; and every chain on the default variant, each under one case
    dealt in turn."""
    examples, _ = recs or records()
    cases = list(CASES) if cases is None else list(cases)
    chains = CHAINS if chains is None else chains
    specs = []
    deal = 0
    for family in sorted(examples):
        if families is not None and family not in families:
            continue
        variants = list(examples[family])
        default = variants[0]
        if () in chains:
            specs += [Spec(family, default, c, ()) for c in cases]
            for v in variants[1:]:
                for _ in range(min(variants_cases, len(cases))):
                    specs.append(Spec(family, v, cases[deal % len(cases)], ()))
                    deal += 1
        for chain in chains:
            if chain:
                specs.append(Spec(family, default, cases[deal % len(cases)], tuple(chain)))
                deal += 1
    return list(dict.fromkeys(specs))


def sample_hostile(size, seed, families=None, cases=None, chains=None, windows=HOSTILE_WINDOWS, recs=None):
    """A bounded sample of (spec, window), the same for the same seed:
    families, variants, cases, chains and windows dealt round robin in a
    shuffled order, so that each is among the first drawn."""
    examples, _ = recs or records()
    rng = random.Random(seed)
    fams = sorted(f for f in examples if families is None or f in families)
    rng.shuffle(fams)
    cases = list(CASES) if cases is None else list(cases)
    rng.shuffle(cases)
    chains = list(CHAINS if chains is None else chains)
    rng.shuffle(chains)
    views = [tuple(w) for w in windows]
    rng.shuffle(views)
    out = []
    for i in range(size * 4):
        if len(out) >= size:
            break
        fam = fams[i % len(fams)]
        variants = list(examples[fam])
        variant = variants[0] if i % 2 == 0 else rng.choice(variants)
        load = (Spec(fam, variant, cases[i % len(cases)], tuple(chains[i % len(chains)])), views[i % len(views)])
        if load not in out:
            out.append(load)
    return out


def digest(html):
    return hashlib.sha1(html.encode("utf-8", "surrogatepass")).hexdigest()
