"""`console_error`: the page reports a JavaScript error it did not report
as built."""
import re


def check(j):
    norm = lambda s: re.sub(r"\d+", "#", s)[:300]  # noqa: E731
    old = {norm(e) for e in j.errors_before}
    new = [e for e in j.errors_after if norm(e) not in old]
    if new:
        j.flag("console_error", new[0][:200] + (f" (+{len(new) - 1} more)" if len(new) > 1 else ""))
