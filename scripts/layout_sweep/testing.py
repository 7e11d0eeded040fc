"""What the browser tests take from the sweep: a hostile page judged as a
person sees it, failing with every finding spelled out."""
from . import hostile_run

# The sweep's three windows, as the tables name them.
WIDE, MIDDLE, PHONE = (1400, 1000), (800, 600), (390, 844, 2)


def assert_clean(browser, name, window, checks):
    """The hostile page `name` is built and, judged in `window` by `checks`,
    finds nothing."""
    found, not_built = hostile_run.judge_batch(browser, [name], [window], checks)
    assert not_built == {}, not_built
    assert found == [], "\n".join(f"{f['page']} {f['window']} {f['check']}: {f['detail']}" for f in found)
