// The picture of a chart as a person sees it once its page has settled, for
// the SVG and PNG exports of a page whose scripts or styles draw
// (`html::export_settles`): the page is settled in headless Chromium,
// driven through Playwright by a small Python module compiled into the
// library (settled_picture.py), which keeps one browser for the process.
#pragma once

#include "_py/python.h"

namespace tarn::py {

// The settled SVG of `chart`'s page as a new `str`. Null without an error
// when the export takes the bare picture instead: the browser cannot be
// driven, failed, or did not load and settle the page within the export's
// bound (a UserWarning then names what `what`, "SVG" or "PNG", leaves out
// and why, or what to install), or the settled page holds no picture. Null
// with an error set when the warning was turned into one, or when Ctrl-C
// interrupted the wait (KeyboardInterrupt).
//
// With a positive `png_scale` (the PNG export), the answer is the image
// itself as `bytes` when the settled picture holds filters (a glow, a
// shadow, a blur), which only the browser paints: drawn there at that scale.
PyObject* settled_svg(PyObject* chart, const char* what, double png_scale = 0.0);

}  // namespace tarn::py
