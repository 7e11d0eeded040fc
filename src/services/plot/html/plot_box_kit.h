// The picture kit's plot box section (scripts/kit/box.js): the plot box a
// picture states, read by the one rule of kit/plot_box.h, and what a bar is,
// handed out on `window.__twKit__` as `twPlotBox`, `twBarRule` and
// `twMarkValue` (with `twNum` and `twHorizontal` for the kit's own sections).
// Every page the shell builds holds it before its page script, whose value
// axis rescales within the box; the `Chart` constructor's tick classifier,
// the layout methods' sections and the overlays' kit bring it to a page that
// lacks it. Each puts it only into a document that does not hold it.
#pragma once

#include "services/plot/html/page_edit.h"

namespace tarn::hover {

// The plot box section as a script element, with its mark.
const OncePiece& plot_box_kit();

}  // namespace tarn::hover
