"""What a run tells: its findings per check and method, the pages each method
acted on, and what changed against an earlier report."""
import sys
from collections import defaultdict

from .judge import CHECKS
from .plan import WINDOW, window_name


def finding_key(f):
    """A finding's page, methods, check and window (reports that name no
    window were seen in the first one)."""
    return (f["page"], tuple(f["methods"]), f["check"], tuple(f.get("window") or WINDOW))


def summary(findings, out=sys.stdout, limit=12):
    """Findings per check, then per method or pair, with the pages (and the
    window where it is not the first)."""
    by = defaultdict(lambda: defaultdict(list))
    for f in findings:
        window = tuple(f.get("window") or WINDOW)
        seen = "" if window == WINDOW else f" in {window_name(window)}"
        by[f["check"]]["+".join(f["methods"]) or "as built"].append(f["page"] + seen)
    for check in CHECKS:
        if check not in by:
            continue
        total = sum(len(v) for v in by[check].values())
        print(f"{check}: {total} loads", file=out)
        for combo, pages in sorted(by[check].items(), key=lambda kv: (-len(kv[1]), kv[0])):
            pages = sorted(set(pages))
            shown = ", ".join(pages[:limit]) + (f", ... ({len(pages) - limit} more)" if len(pages) > limit else "")
            print(f"  {combo} ({len(pages)}): {shown}", file=out)


def acted_table(per_method, out=sys.stdout):
    """Per method: the pages whose bytes it changed, of the pages it was tried on."""
    print("pages each method acted on (bytes changed) of the pages it was tried on:", file=out)
    for m, pages in per_method.items():
        print(f"  {m}: {len(pages['acted'])} of {len(pages['tried'])}", file=out)


def fewer_pages(old, now):
    """The methods that act on fewer pages than in an earlier report, counted
    over the pages both runs tried them on: {method: (acted before, acted
    now, [pages left as they are now])}."""
    found = {}
    for m, was in old.items():
        if m not in now:
            continue
        common = set(was["tried"]) & set(now[m]["tried"])
        before = set(was["acted"]) & common
        after = set(now[m]["acted"]) & common
        if len(after) < len(before):
            found[m] = (len(before), len(after), sorted(before - after))
    return found


def against(baseline, report, out=sys.stdout):
    """Prints what is new and gone against an earlier report; answers whether
    anything got worse (a new finding, a method acting on fewer pages)."""
    old = {finding_key(f) for f in baseline["findings"]}
    now = {finding_key(f) for f in report["findings"]}
    new = [f for f in report["findings"] if finding_key(f) not in old]
    gone = sorted(old - now)
    print(f"against the baseline: {len(new)} new, {len(gone)} gone", file=out)
    for f in new:
        print(f"  new: {f['page']} {'+'.join(f['methods']) or 'as built'} {f['check']}: {f['detail']}", file=out)
    for page, combo, check, window in gone[:200]:
        print(f"  gone: {page} {'+'.join(combo) or 'as built'} {check} ({window_name(window)})", file=out)
    fewer = {}
    if "methods_acted" not in baseline:
        print("  the baseline does not say which pages each method acted on", file=out)
    else:
        fewer = fewer_pages(baseline["methods_acted"], report["methods_acted"])
        for m, (before, after, left) in fewer.items():
            shown = ", ".join(left[:12]) + (", ..." if len(left) > 12 else "")
            print(f"  fewer: {m} acts on {after} pages where it acted on {before} (now leaves {shown})", file=out)
    return bool(new) or bool(fewer)
