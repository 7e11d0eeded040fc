// `bind_colors` and `clear_color_bindings`: the module functions over the
// process-wide colour bindings.
#pragma once

#include "_py/args.h"

namespace tarn::py {

// bind_colors(bindings) -> None
PyObject* bind_colors(PyObject* module, const BoundArgs& args);
// clear_color_bindings() -> None
PyObject* clear_color_bindings(PyObject* module, const BoundArgs& args);

}  // namespace tarn::py
