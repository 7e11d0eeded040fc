// A finished page handed to Python as a `str`.
#pragma once

#include <string>

#include "_py/python.h"
#include "services/plot/html/page.h"

namespace tarn::py {

// The `str` of `page`, exactly as `to_str` makes it (bytes that are not UTF-8
// become U+FFFD). The page is consumed: a large ASCII page is copied into the
// `str` piece by piece, each piece given back to the system once copied, so
// the page and its `str` are never both held whole. Null with the exception
// set when the `str` cannot be made.
PyObject* page_to_str(std::string page) noexcept;

// The same for a page buffer: its text as built and the steps' insertions are
// written into the `str` in one pass, without finishing the page first.
PyObject* page_to_str(html::Page page) noexcept;

}  // namespace tarn::py
