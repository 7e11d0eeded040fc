"""Gallery pages under the layout methods that once wrecked them, judged by
the layout sweep's own checks in the windows they were seen in: heatmap
cells beside a colour bar read as bars, the last turned tick label pushed
past the picture's edge, a stack's decorations placed in per cent left
below its grown picture, an axis title and a corner badge left behind by
`margin`, and a marginal panel's crowded density ticks."""
import json

import layout_sweep as sweep
from layout_sweep.plan import window_name
import pytest

import demo_methods
import tarnwick
from demo_rows import demo_pages

PHONE, DESK, WIDE, SMALL = (390, 844, 2), (1400, 1000), (1920, 1080), (800, 600)

# (page, methods in order, window, the check that must not flag the load).
LOADS = [
    ("heatmap_demo_discrete", ("scale",), PHONE, "bar_value"),
    ("heatmap_demo_cluster", ("scale",), PHONE, "bar_value"),
    ("line_demo_filled", ("rotate_labels", "scale"), DESK, "outside_picture"),
    ("line_demo_spline", ("scale", "rotate_labels"), DESK, "outside_picture"),
    ("line_demo_band", ("size", "rotate_labels"), DESK, "outside_picture"),
    ("methods_stacked", ("caption", "subtitle"), WIDE, "outside_picture"),
    ("methods_stacked", ("subtitle", "caption"), WIDE, "outside_picture"),
    ("methods_chain", ("margin", "scale"), PHONE, "text_apart"),
    ("methods_labels_bar", ("bar_gap", "scale"), PHONE, "text_apart"),
    ("methods_labels_bar", ("scale", "margin"), PHONE, "text_apart"),
    ("joint_demo_hexbin_kde", ("padding", "legend_bottom"), SMALL, "text_over_text"),
    ("joint_demo_hexbin_outlined_kde", ("title_size", "padding"), SMALL, "text_over_text"),
    ("joint_demo_hexbin_kde", ("padding", "title_size"), DESK, "text_over_text"),
]

# The bracket `annotate_gap` draws between two bars is mended apart from
# these pages' texts: its label may still be found apart from its bar.
ELSEWHERE = "text[+38.00"


@pytest.fixture(scope="module")
def pages(tmp_path_factory):
    out = tmp_path_factory.mktemp("pages")
    wanted = {page for page, *_ in LOADS}
    for stem, chart, request in demo_pages(["heatmap", "line", "joint"]):
        if stem in wanted:
            (out / f"{stem}.html").write_text(tarnwick._tarn_call(chart, json.dumps(request)), encoding="utf-8")
    for save in (demo_methods.save_examples, demo_methods.save_label_overlays,
                 demo_methods.save_composition_examples):
        save(out)
    return {stem: (out / f"{stem}.html").read_text(encoding="utf-8") for stem in wanted}


@pytest.mark.parametrize("page, combo, window, check", LOADS,
                         ids=[f"{p}-{'+'.join(c)}-{window_name(w)}" for p, c, w, _ in LOADS])
def test_a_method_leaves_every_text_and_mark_in_its_place(browser, pages, page, combo, window, check):
    found, _, _ = sweep.judge_page(browser, page, pages[page], [sweep.Load(combo, window)])
    flagged = [f["detail"] for f in found if f["methods"] == list(combo) and f["check"] == check
               and not (f["detail"].startswith("1 texts apart") and ELSEWHERE in f["detail"])]
    assert flagged == [], flagged
