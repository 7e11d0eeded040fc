"""How many bytes the layout methods add to a small page: the layout chain
`margin(40).bar_gap(0.5).flip().legend("right").subtitle("Weekly figures")
.title("Crates sold")` on a three-bar page, step by step (each step adds its
own script and the sections of the picture kit not yet on the page), each of
its methods alone on the page as built, and one `title()` alone (its setting
only). Then the time of the twenty appearance methods of `bench_methods.py`
on the same page with and without a `title()` after them, and their ratio;
and the time of building the three-bar page and laying it out (the layout
chain above, and `legend("left").subtitle(...)`) with and without its
`title()`, and their ratio.

Goal: the chain adds at most 44 KB; one `title()` adds only its setting; each
chain with `title()` costs at most 1.35 times the same chain without.

With `--before DIR` (a folder holding another build's extension module, or
another environment's `python`) the same is measured for that build in a
fresh interpreter, so both columns come from one run.

    python bench/bench_layout_bytes.py [--before DIR|PYTHON]
"""
import argparse
import json

import _timing
from bench_methods import chain as appearance_chain

BAR = {"title": "Crates", "labels": ["a", "b", "c"], "values": [3, 5, 2]}
STEPS = [("margin", lambda c: c.margin(40)), ("bar_gap", lambda c: c.bar_gap(0.5)), ("flip", lambda c: c.flip()),
         ("legend", lambda c: c.legend("right")), ("subtitle", lambda c: c.subtitle("Weekly figures")),
         ("title", lambda c: c.title("Crates sold"))]
REPEATS = 300
# Chains timed with and without a `title()` after them, the page built first.
LAYOUTS = {"layout": lambda c: c.margin(40).bar_gap(0.5).flip().legend("right").subtitle("Weekly figures"),
           "legend_subtitle": lambda c: c.legend("left").subtitle("Weekly figures")}


def measure():
    """Every figure of this build, as one JSON-ready record."""
    import tarnwick

    def built():
        return tarnwick.Chart(tarnwick._tarn_call("build_bar", json.dumps(BAR)))

    def size(c):
        return len(str(c).encode())

    base = size(built())
    out = {"built": base, "chain": {}, "alone": {}}
    chart, before = built(), base
    for name, step in STEPS:
        chart = step(chart)
        out["chain"][name] = size(chart) - before
        before = size(chart)
    out["chain_total"] = before - base
    for name, step in STEPS:
        out["alone"][name] = size(step(built())) - base
    for name, lay in LAYOUTS.items():
        out[name + "_ms"] = _timing.best_of(lambda: str(lay(built())), REPEATS) * 1e3
        out[name + "_title_ms"] = _timing.best_of(lambda: str(lay(built()).title("Crates sold")), REPEATS) * 1e3
    page = built()
    out["appearance_ms"] = _timing.best_of(lambda: str(appearance_chain(page)), REPEATS) * 1e3
    out["appearance_title_ms"] = _timing.best_of(lambda: str(appearance_chain(page).title("Crates sold")),
                                                 REPEATS) * 1e3
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--before", metavar="DIR", help="also measure the module found in DIR (or installed for the "
                    "Python interpreter DIR)")
    ap.add_argument("--child", action="store_true", help=argparse.SUPPRESS)
    args = ap.parse_args()
    if args.child:
        print(json.dumps(measure()))
        return
    before = _timing.run_child(__file__, ["--child"], args.before) if args.before else None
    now = _timing.run_child(__file__, ["--child"])
    sides = ([("before", before)] if before else []) + [("now", now)]
    print("bytes a three-bar page takes from the layout chain margin.bar_gap.flip.legend.subtitle.title")
    print(f"{'':12}" + "".join(f" {side + ' chain':>13} {side + ' alone':>13}" for side, _ in sides))
    for name, _ in STEPS:
        print(f"{name:12}" + "".join(f" {f['chain'][name]:13,} {f['alone'][name]:13,}" for _, f in sides))
    print(f"{'chain':12}" + "".join(f" {f['chain_total']:13,} {'':13}" for _, f in sides)
          + "   (goal: at most 44,000)")
    print(f"{'page built':12}" + "".join(f" {f['built']:13,} {'':13}" for _, f in sides))
    print("\nbuilt and laid out, ms per chain (goal: with title at most 1.35 x without)")
    for name in LAYOUTS:
        for side, f in sides:
            ratio = f[name + "_title_ms"] / f[name + "_ms"]
            print(f"{name:16} {side:7} without {f[name + '_ms']:.3f}  with title {f[name + '_title_ms']:.3f}  "
                  f"ratio {ratio:.2f}")
    print("\nthe twenty appearance methods, ms per chain (goal: with title at most 1.35 x without)")
    for side, f in sides:
        ratio = f["appearance_title_ms"] / f["appearance_ms"]
        print(f"{side:12} without {f['appearance_ms']:.3f}  with title {f['appearance_title_ms']:.3f}  "
              f"ratio {ratio:.2f}")


if __name__ == "__main__":
    main()
