// The fonts the PNG converter draws a picture's texts with: a family whose
// font lacks a character of the texts gets an installed font that holds it
// put before it (png_fonts.py, compiled into the library).
#pragma once

#include "_py/python.h"

namespace tarn::py {

// `svg` (a `str`, whose reference is taken) as the converter is to draw it:
// a new `str`, or `svg` itself where its fonts hold its texts or the fonts
// cannot be read. Never fails but for want of memory (null, error set).
PyObject* png_covered_svg(PyObject* svg);

}  // namespace tarn::py
