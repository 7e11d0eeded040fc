// The Python modules compiled into the library for the exports, each
// compiled from its source on first use and kept for the life of the
// process: settled_picture.py (the browser that settles a page, which it
// holds) and png_fonts.py (the fonts the PNG converter draws texts with).
#pragma once

#include "_py/python.h"

namespace tarn::py {

// Borrowed references; null with an error set when the module cannot be
// compiled or run.
PyObject* settled_picture_module();
PyObject* png_fonts_module();

}  // namespace tarn::py
