"""The sweep's command line."""
import argparse
import fnmatch
import json
import sys
import time
from pathlib import Path

from . import __doc__ as DOC
from . import hostile_run
from .hostile import CASES, CHAIN_METHODS, HOSTILE_WINDOWS
from .hostile_run import HOSTILE_CHECKS
from .plan import METHODS, WINDOWS, plan_loads, plan_sample, window_name
from .other import OtherError, OtherModule
from .pictures import report_pictures, run_pictures, timed
from .pool import run
from .report import acted_table, against, summary

REPO = Path(__file__).resolve().parents[2]
# MB one renderer may hold: the largest page of the gallery takes about a
# gigabyte at its heaviest, and the machine is shared by several runs.
MEMORY_LIMIT = 3072


def window_list(text):
    """"1400x1000,390x844@2" as [(1400, 1000), (390, 844, 2)]: a window's
    device scale follows its size after "@"."""
    windows = []
    try:
        for w in text.split(","):
            if not w.strip():
                continue
            size, at, scale = w.lower().partition("@")
            window = tuple(int(n) for n in size.split("x"))
            if at:
                s = float(scale)
                if not 0.5 <= s <= 4:
                    raise ValueError(scale)
                window += ((int(s) if s == int(s) else s),) if s != 1 else ()
            windows.append(window)
    except ValueError:
        raise argparse.ArgumentTypeError(f"windows are WIDTHxHEIGHT[@SCALE], comma-separated: {text!r}")
    if not windows or any(len(w) != 2 and len(w) != 3 or min(w[:2]) < 100 or max(w[:2]) > 10000 for w in windows):
        raise argparse.ArgumentTypeError(f"windows are WIDTHxHEIGHT[@SCALE] between 100 and 10000: {text!r}")
    return windows


def main(argv=None):
    ap = argparse.ArgumentParser(prog="layout_sweep", description=DOC.split("\n\n")[0],
                                 formatter_class=argparse.RawDescriptionHelpFormatter, epilog=DOC)
    ap.add_argument("--pages", default=None,
                    help="folder of pages (*.html); default out/ of the current folder, else of this checkout")
    ap.add_argument("--only", default="", help="comma-separated page names or shell patterns to sweep")
    ap.add_argument("--methods", default=",".join(METHODS),
                    help="comma-separated methods of: " + ", ".join(METHODS))
    ap.add_argument("--windows", type=window_list, default=None,
                    help="comma-separated windows WIDTHxHEIGHT[@DEVICE_SCALE] the singles are seen in (the pairs in "
                         "the first); default " + ",".join(window_name(w) for w in WINDOWS) + " (with --hostile "
                         + ",".join(window_name(w) for w in HOSTILE_WINDOWS) + ")")
    ap.add_argument("--hostile", action="store_true",
                    help="instead of the pages of a folder: build every chart family from hostile data (long, "
                         "accented, right-to-left and mixed names, 1 to 200 categories, mixed signs, values near "
                         "1e-9 and 1e12, NaN, ties), with and without method chains, and judge each page as built "
                         "(ticks, values drawn, texts over texts, texts and legend entries outside the picture, "
                         "contrast, page errors); --only then takes page names (family.variant.case[+method...]) "
                         "or shell patterns")
    ap.add_argument("--variant-cases", type=int, default=1,
                    help="with --hostile: data cases each variant other than a family's default is built from "
                         "(the default variant takes every case), default 1")
    ap.add_argument("--families", default="", help="with --hostile: comma-separated chart families")
    ap.add_argument("--checks", default="", help="with --hostile: comma-separated checks of: " + ", ".join(HOSTILE_CHECKS))
    ap.add_argument("--cases", default="", help="with --hostile: comma-separated data cases of: " + ", ".join(CASES))
    ap.add_argument("--chains", default="",
                    help="with --hostile: comma-separated method chains, methods joined by '+' ('none': no "
                         "method), of: " + ", ".join(CHAIN_METHODS))
    ap.add_argument("--singles", action="store_true", help="each method alone on every page")
    ap.add_argument("--pairs", action="store_true", help="ordered pairs of methods (see --pairs-per-family)")
    ap.add_argument("--pairs-per-family", type=int, default=1,
                    help="pages of each family the pairs run on (0: every page), default 1")
    ap.add_argument("--sample", type=int, default=0, help="draw this many loads instead of a full run")
    ap.add_argument("--seed", type=int, default=1, help="seed of the sample")
    ap.add_argument("--jobs", type=int, default=4, help="browsers side by side, default 4")
    ap.add_argument("--memory-limit", type=int, default=MEMORY_LIMIT, metavar="MB",
                    help="a renderer holding more than this is ended and its load reported as `memory` "
                         f"(0: no limit), default {MEMORY_LIMIT}")
    ap.add_argument("--load-timeout", type=float, default=hostile_run.LOAD_SECONDS, metavar="SECONDS",
                    help="with --hostile: a load (opening, settling and judging one page in one window) taking "
                         "longer than this is ended, its browser started anew, and reported as `slow_load`, "
                         f"default {hostile_run.LOAD_SECONDS}")
    ap.add_argument("--report", help="write the findings as JSON here")
    ap.add_argument("--resume", metavar="REPORT",
                    help="the report of a run of the same loads stopped before its end (see --report): run only "
                         "the batches it had not done, and report what both found")
    ap.add_argument("--baseline", help="an earlier report: list what is new and what is gone, and the methods "
                                       "that act on fewer pages")
    ap.add_argument("--shots", help="save screenshots of the flagged loads (and the pages as built) here")
    ap.add_argument("--list", action="store_true", help="print the planned loads and stop")
    ap.add_argument("--against", metavar="OTHER_PYTHON",
                    help="instead of judging pages: draw every page under each method alone with this module and "
                         "with the module of OTHER_PYTHON (another checkout's .venv/bin/python), in the first "
                         "window, and report the pages whose screenshots differ (with --shots: both pictures and "
                         "their difference); exits 1 when any does")
    args = ap.parse_args(argv)
    if args.load_timeout <= 0:
        ap.error("--load-timeout takes a number of seconds above 0")
    if args.hostile:
        return hostile_run.run(args, args.windows or list(HOSTILE_WINDOWS))
    args.windows = args.windows or list(WINDOWS)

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
        pats = [p.strip() for p in args.only.split(",") if p.strip()]
        paths = {s: p for s, p in paths.items() if any(fnmatch.fnmatch(s, q) for q in pats)}
    if not paths:
        ap.error(f"no pages in {folder}")
    if args.shots:
        Path(args.shots).mkdir(parents=True, exist_ok=True)
    if args.against:
        return against_other(args, folder, paths, methods)
    if args.sample:
        plan = plan_sample(list(paths), methods, args.sample, args.seed, singles, pairs, windows=args.windows)
    else:
        plan = plan_loads(list(paths), methods, singles, pairs, args.pairs_per_family, windows=args.windows)
    total = sum(len(c) for c in plan.values())
    if args.list:
        for stem in sorted(plan):
            for load in plan[stem]:
                print(stem, "+".join(load.combo) or "(as built)", window_name(load.window))
        return 0
    import tarnwick
    seen = ", ".join(window_name(w) for w in args.windows)
    print(f"sweeping {len(plan)} pages of {folder.resolve()} with {tarnwick.__file__}: {total} method loads, "
          f"{args.jobs} browsers, windows {seen}", file=sys.stderr)
    started = time.time()

    def progress(done, of):
        if done == of or done % 20 == 0:
            print(f"  {done}/{of} page batches, {time.time() - started:.0f} s", file=sys.stderr)

    earlier = None
    if args.resume:
        earlier = json.loads(Path(args.resume).read_text(encoding="utf-8"))
        asked = {"windows": [list(w) for w in args.windows], "methods": methods, "singles": singles, "pairs": pairs,
                 "sample": args.sample, "seed": args.seed, "pages": len(plan), "method_loads": total}
        differ = [k for k, v in asked.items() if earlier.get(k) != v]
        if differ:
            ap.error(f"--resume {args.resume}: that run planned other loads ({', '.join(differ)} differ)")
        started -= earlier.get("seconds", 0)

    def report_of(findings, counts, broken, per_method, heaviest, done, took=None):
        return {"pages": len(plan), "method_loads": total, "windows": [list(w) for w in args.windows],
                "methods": methods, "singles": singles, "pairs": pairs, "sample": args.sample, "seed": args.seed,
                "seconds": round(time.time() - started if took is None else took, 1), "counts": counts,
                "broken": broken, "methods_acted": per_method, "memory_limit": args.memory_limit,
                "heaviest": heaviest, "findings": findings, "done": done,
                **({"partial": True} if took is None else {})}

    def checkpoint(*answers):
        # What is judged so far stays when a long run is stopped.
        if args.report:
            Path(args.report).write_text(json.dumps(report_of(*answers), indent=1), encoding="utf-8")
    findings, counts, broken, per_method, heaviest, done = run(paths, plan, args.jobs, args.shots, progress,
                                                               args.memory_limit or None, checkpoint, earlier)
    took = time.time() - started
    report = report_of(findings, counts, broken, per_method, heaviest, done, took)
    if args.report:
        Path(args.report).write_text(json.dumps(report, indent=1), encoding="utf-8")
    summary(findings)
    acted_table(per_method)
    for stem, error in sorted(broken.items()):
        print(f"could not judge {stem}: {error}")
    loads = {(f["page"], tuple(f["methods"]), tuple(f["window"])) for f in findings}
    for p in heaviest[:5]:
        print(f"held {p['mb']} MB: {p['page']} {'+'.join(p['methods'])} in {window_name(p['window'])}")
    print(f"{len(findings)} findings in {len(loads)} of {total} loads ({counts.get('same_bytes', 0)} left the page's "
          f"bytes as they were, {counts.get('same_picture', 0)} its picture; {counts.get('same_page', 0)} made the "
          f"same page as another load and were judged on its picture), {took:.0f} s")
    failing = bool(findings) or bool(broken)
    if args.baseline:
        baseline = json.loads(Path(args.baseline).read_text(encoding="utf-8"))
        failing = against(baseline, report) or bool(broken)
    return 1 if failing else 0


def against_other(args, folder, paths, methods):
    """The comparison of this module's pictures with another Python's."""
    import tarnwick
    window = tuple(args.windows[0])
    if args.sample:
        plan = plan_sample(list(paths), methods, args.sample, args.seed, True, False, windows=[window])
        cases = sorted({(stem, load.combo[0]) for stem, loads in plan.items() for load in loads})
    else:
        cases = [(stem, m) for stem in paths for m in methods]
    if args.list:
        for stem, m in cases:
            print(stem, m, "x".join(map(str, window)))
        return 0
    try:
        # Asked once here, so that a Python that cannot run the methods is
        # told before any browser starts.
        probe = OtherModule(args.against)
        reference = probe.module
        probe.close()
    except (OSError, OtherError) as exc:
        print(f"layout_sweep: --against {args.against}: {exc}", file=sys.stderr)
        return 2
    by_page = {}
    for stem, m in cases:
        by_page.setdefault(stem, []).append(m)
    print(f"drawing {len(by_page)} pages of {folder.resolve()} under {len(methods)} methods in {window[0]} x "
          f"{window[1]}: {tarnwick.__file__} against {reference}, {args.jobs} browsers", file=sys.stderr)
    started = time.time()
    found, counts, broken = run_pictures(paths, by_page, args.against, window, args.jobs, args.shots,
                                         timed(sys.stderr))
    took = time.time() - started
    report = {"against": args.against, "reference": reference, "this": tarnwick.__file__, "window": list(window), "methods": methods,
              "pages": len(by_page), "sample": args.sample, "seed": args.seed, "seconds": round(took, 1),
              "counts": counts, "broken": broken, "differ": found}
    if args.report:
        Path(args.report).write_text(json.dumps(report, indent=1), encoding="utf-8")
    report_pictures(found, counts, broken, sys.stdout)
    print(f"{took:.0f} s")
    return 1 if found or broken else 0
