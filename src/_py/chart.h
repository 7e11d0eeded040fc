// The Python class `Chart`: one finished chart page (a complete HTML
// document) and the documentation text that travels with it. Methods never
// change a chart in place; they build a new one. Only `__setstate__` replaces
// the page of an existing object.
//
// Other binding files use this header to accept charts as arguments and to
// hand new charts back:
//
//   if (!is_chart(obj)) ... TypeError ...
//   std::string page(chart_page(obj));          // copy before calling Python
//   return chart_into_py(std::move(new_page), std::string(chart_doc(obj)));
#pragma once

#include <string>
#include <string_view>

#include "_py/python.h"

namespace tarn::py {

// The instance layout. Fields are only read through the functions below.
struct ChartObject {
    PyObject_HEAD std::string* html;  // owned; never null for a constructed object
    std::string* doc;                 // owned; never null for a constructed object
    // The page as a `str`, made the first time it is asked for and handed out
    // from then on (the page never changes in place): owned, or null.
    PyObject* html_str;
    // How many calls read the page with the interpreter lock let go (a
    // PageHold each): the page is not replaced meanwhile.
    int page_holds;
};

// The class object, created by `add_chart_class` (module initialisation) or by
// the first `chart_into_py`; a borrowed reference, null only when creating it
// failed.
PyTypeObject* chart_type() noexcept;

// True when `obj` is an instance of `Chart` (the class cannot be subclassed).
bool is_chart(PyObject* obj) noexcept;

// The page text of a chart object (precondition: `is_chart(obj)`). Valid only
// until the next call into Python code, which may replace the page through
// `__setstate__`: copy it before calling out.
std::string_view chart_page(PyObject* obj) noexcept;

// Keeps the page of a chart object (same precondition) in place while it is
// read outside the interpreter lock, as a file write does: `__setstate__` of
// that chart raises RuntimeError "Already borrowed" until the hold ends.
// Made and ended with the interpreter lock held.
class PageHold {
public:
    explicit PageHold(PyObject* chart) noexcept;
    ~PageHold();
    PageHold(const PageHold&) = delete;
    PageHold& operator=(const PageHold&) = delete;
    std::string_view page() const noexcept { return page_; }

private:
    ChartObject* chart_;
    std::string_view page_;
};

// The page of a chart object as a `str` (same precondition): made once, the
// same object every time after. New reference, or null with an exception set.
PyObject* chart_html(PyObject* obj) noexcept;

// The `doc` text of a chart object (same precondition and lifetime).
std::string_view chart_doc(PyObject* obj) noexcept;

// `Chart::into_py`: wraps a page that a chart method, a page of charts or a
// dashboard wrote into a new Python `Chart`, with each of its documents'
// entrance animation fitted to its marks (services/plot/html/entrance.h). No
// settings are baked in and nothing is displayed. New reference, or null with
// an exception set.
PyObject* chart_into_py(std::string page, std::string doc = {}) noexcept;

// Creates the class (when not yet created) and adds it to `module` as
// attribute "Chart". Returns false with an exception set on failure.
bool add_chart_class(PyObject* module);

}  // namespace tarn::py
