"""A sweep of the gallery's pages under the layout methods, in headless Chromium.

    .venv/bin/python scripts/layout_sweep [--pages out] [--jobs 4] [--report sweep.json]

Every page of the pages folder (by default `out/` of the current folder, else
of the checkout this package belongs to, as `make demo` writes them) is opened
as it was built, then once more with each layout method applied through the
Python surface (`tarnwick.Chart(page).margin(40)`), singly and in ordered
pairs (`tarnwick.Chart(page).margin(40).flip()`), and the two pictures are
compared the way a person would look at them, in every frame of the page (the
pages of a comparison, a tab group, a stack, a facet grid, the chart cards of a
dashboard, each where the window shows it, at the scale a transform draws it
at). The `tarnwick`
module is the one of the Python running the sweep, so
`<worktree>/.venv/bin/python` sweeps that worktree's methods over the pages
given.

The windows (`plan.WINDOWS`): each method alone is seen in windows of
1400 x 1000, 800 x 600, 1920 x 1080 and a phone's 390 x 844 drawn at device
scale 2; the pairs in the first. `--windows 390x844@2,800x600` names others
(a device scale after "@").

The methods (`plan.METHODS`) are the layout methods of the chart page: the
title methods (`title`, a title longer than the picture, `subtitle`,
`title_size`, `no_title`), `caption`, the size and margin methods (`margin`,
`padding`, `scale`, `width`, `height`, `size`), the legend at each of its four
places, `flip`, the bar gap and the label rotations (`rotate_labels`,
`axis_label_angle`). Each runs with one argument that a user would plausibly
give.

The page as built is judged on its own in each window it is seen in: a text
drawn over another text (`text_over_text`, their letters sharing more than a
small share of the smaller one's) and a line or path drawn through a text
(`line_through_text`) are faults of its builder, listed with no methods ("as
built").

What is checked on each page after the methods (one module of `checks/`
each), always against the same page as built, so that what a page shows
before any method is never held against a method:
- `console_error`: the page reports a JavaScript error it did not report as built;
- `outside_picture`, `cut_by_window`: a mark, text, tick, legend entry or axis
  line is cut by the edge of the visible picture, or lies beyond the window
  where the page cannot be scrolled to it;
- `out_of_window`: a drawing the window showed is pushed out of it;
- `mark_hidden`: a mark that was shown is no longer shown;
- `frame_size`: an embedded frame is drawn smaller by a method that sets no size;
- `off_axis`: a mark or a tick label no longer stands where its axes say;
- `bar_value`: a bar's length no longer agrees with the numbers at its ticks;
- `shape`: a glyph or a whole picture without axes changed its proportions;
- `text_apart`: a text that stood by a mark moved away from it;
- `text_over_text`: a text is drawn over another that it stood clear of as
  built (a title or subtitle under a text is `title_covered`'s);
- `line_through_text`: a line or path runs through the middle of a text's
  letters where it did not as built (axis and grid lines, and a text's own
  leader lines and brackets, are no fault);
- `title_covered`: the title or the subtitle overlaps a mark or another text;
- `title`: a title method left the old title showing or gave none that shows,
  `no_title()` left it showing, a subtitle does not stand under its title;
- `legend_place`: the legend does not stand on the side `legend()` asked for;
- `background`: a background that filled the drawing no longer does.

A load whose renderer holds more than `--memory-limit` MB (default 3072)
is ended there and reported as `memory` (with no methods when the page as
built does), and the sweep goes on in a new tab; the report names the loads
whose renderer held the most (`heaviest`). A tab is replaced whenever its
renderer holds more than half a gigabyte before a load, since a tab keeps
much of every large page it showed.

Only what a method changes is held against it: a page the method leaves as it
is (the same bytes, or the same picture on screen) passes, and every finding
is one the page as built does not show. Loads of one page in one window whose pages are
the same bytes are opened once and judged each by its own methods
(`same_page` in the counts). Each page as built is opened twice,
and what it draws differently each time (at random, by the clock) is left out
of the judgement. The tolerances are in `tolerances.py`.

Which loads: by default every page singly under every method in every
window, and each method pair on one page of each family
(`--pairs-per-family`); `--singles` or `--pairs` alone runs only those,
`--windows` sets the windows. `--sample N --seed S` draws N loads instead,
every family, method and window among them. The report counts, per method,
the pages whose bytes it changed. `--report FILE` writes the findings as JSON
(page, methods, check, detail, window) with those counts, rewritten about
once a minute while the run goes on (marked `partial`, with the batches
done), so that `--resume FILE` runs only what a stopped run had not done; `--baseline FILE`
(an earlier report) sets apart the findings that are new and the ones that
are gone, and flags a method that acts on fewer pages than it did. Exits 1
when there is any finding (with a baseline: any new one, or a method acting
on fewer pages).

`--hostile` sweeps pages it builds itself instead (`hostile.py`,
`hostile_run.py`): every chart family and variant, from the example the
module records for it, made over by each data case of `hostile.CASES` (long,
accented, right-to-left, CJK and mixed names, 1 to 200 categories, mixed
signs, values near 1e-9 and 1e12, NaN, ties; a case whose letters no
installed font holds, CJK without a CJK font, is skipped and said), as built and after the method chains
of `hostile.CHAINS`, in windows of 1400 x 1000, 800 x 600 and 390 x 844 at
device scale 2. Each page is judged as built, with nothing to compare it
with: `tick_number`, `tick_same`, `tick_outside` (`checks/ticks.py`),
`value_mark` (`checks/value_marks.py`), `text_over_text`, `text_outside`
and `legend_outside` (`checks/placed.py`), `contrast` (`checks/ink.py`) and
`page_error`. A page its family draws nothing for by rule (a line of one
point, a radar of fewer than three axes: `empty_rules.py`) is
`empty_by_rule`, with the rule, and fails no run; an empty page no rule
names is a `page_error`. A load (the page opened, settled and judged in one
window) that takes longer than `--load-timeout` seconds (default 60) is
ended, its browser started anew, and reported as `slow_load`: a page whose
script never returns, or one of tens of thousands of texts, holds no browser
for long. `--families`, `--checks`, `--cases`, `--chains` and `--only`
narrow it; `--baseline` takes an earlier report or a list of findings and
fails only on the ones not in it.

`--against OTHER_PYTHON` compares two modules instead (`pictures.py`): every
page under each method alone, in the first window, applied by this module and
by the one of OTHER_PYTHON (another checkout's `.venv/bin/python`), both
settled as above and shot whole; it reports the pages whose pictures differ,
with the box of the pixels that do, and `--shots` keeps both pictures and
their difference. Exits 1 when any page draws differently.
"""
from .browser import Browser
from .geometry import number
from .judge import CHECKS, Judge
from .loads import judge_built, judge_loads, judge_page
from .pictures import compare_pictures
from .plan import (METHODS, TITLES, WINDOW, WINDOWS, Load, apply_methods, family_names, page_family, plan_loads,
                   plan_sample)
from .report import fewer_pages, finding_key

__all__ = ["Browser", "CHECKS", "Judge", "Load", "METHODS", "TITLES", "WINDOW", "WINDOWS", "apply_methods",
           "compare_pictures", "family_names", "fewer_pages", "finding_key", "judge_built", "judge_loads",
           "judge_page", "number",
           "page_family", "plan_loads", "plan_sample"]
