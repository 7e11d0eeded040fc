"""How a finding names what it saw."""


def listing(found, what):
    """One line for many elements: how many, the worst, a few others."""
    found = sorted(found, key=lambda f: -f[0])
    worst = found[0]
    head = f"{len(found)} {what}" + (f", most {worst[1]} by {worst[0]:.0f}px" if worst[0] else f": {worst[1]}")
    rest = [f[1] for f in found[1:4]]
    return head + (f" (also {', '.join(rest)}{', ...' if len(found) > 4 else ''})" if rest else "")


def describe(e):
    what = e.get("text") or e.get("idx")
    name = e["tag"] + (f".{e['cls'].split()[0]}" if e["cls"] else "")
    return f"{name}[{what}]" if what not in (None, "") else name
