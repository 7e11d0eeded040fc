// Showing chart pages in a notebook through IPython, and the process-wide
// automatic-display switch.
#pragma once

#include <string_view>

#include "_py/args.h"

namespace tarn::py {

// Displays `chart_iframe(page)` through `IPython.display`. Returns false with
// the failing step's Python exception set.
bool show_impl(std::string_view page);

// When automatic display is on and an IPython shell is running, displays the
// page; every failure is dropped silently.
void auto_display(std::string_view page) noexcept;

// _set_auto_display(enabled)
PyObject* set_auto_display(PyObject* module, const BoundArgs& args);

}  // namespace tarn::py
