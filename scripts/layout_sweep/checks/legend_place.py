"""`legend_place`: the legend does not stand on the side of the drawing that
the last `legend()` call asked for."""
from ..geometry import union


def check(j):
    """The legend stands on the side of the drawing the last `legend()`
    call asked for."""
    asked = [m for m in j.combo if m.startswith("legend_") and m in j.acted]
    if not asked:
        return
    side = asked[-1].split("_", 1)[1]
    for fa in j.after.values():
        shown = [e for e in fa["els"].values() if e["on"]]
        for root in {e["root"] for e in shown if e.get("placed")}:
            entries = union([e["box"] for e in shown if e.get("placed") and e["root"] == root])
            marks = union([e["box"] for e in shown if e["kind"] == "mark" and e["root"] == root])
            if entries is None or marks is None:
                continue
            slack = 10
            where = {"top": entries[3] <= marks[1] + slack, "bottom": entries[1] >= marks[3] - slack,
                     "left": entries[2] <= marks[0] + slack, "right": entries[0] >= marks[2] - slack}
            if not where[side]:
                stands = [s for s, ok in where.items() if ok]
                j.flag("legend_place", f"the legend asked for at the {side} stands "
                                          f"{'at the ' + stands[0] if stands else 'over the marks'}")
            return
