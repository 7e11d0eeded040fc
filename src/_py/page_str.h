// A finished page handed to Python as a `str`.
#pragma once

#include <string>

#include "_py/python.h"
#include "services/plot/html/page.h"

namespace tarn::py {

// The `str` of `page`, exactly as `to_str` makes it (bytes that are not UTF-8
// become U+FFFD), made in one pass: the page is copied into a `str` of one
// byte per character for as long as it is ASCII, and from its first other
// character on decoded once, into a `str` as wide as its widest character.
// The page is consumed: a large page is handed over piece by piece, each
// piece given back to the system once copied, so the page and its `str` are
// never both held whole. Null with the exception set when the `str` cannot be
// made.
PyObject* page_to_str(std::string page) noexcept;

// The same for a page buffer: its text as built and the steps' insertions are
// written into the `str` in that pass, without finishing the page first.
PyObject* page_to_str(html::Page page) noexcept;

}  // namespace tarn::py
