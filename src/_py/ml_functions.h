// The machine-learning entries as module attributes: `tarnwick.ml_pca` is a
// function of the request keys (`tarnwick.ml_pca(x=rows, n_components=2)`,
// the same answer as `_tarn_call_fast("ml_pca", ...)`, and "name" is a key
// like any other) whose documentation text comes from the entry's records, so
// that `help(tarnwick.ml_pca)` lists its keys. They are answered by the
// module's `__getattr__`, made on first use, and stay out of `dir(tarnwick)`,
// as the other names of the function table do.
#pragma once

#include "_py/python.h"

namespace tarn::py {

// Adds the module's `__getattr__`; false with the Python error set.
bool add_ml_functions(PyObject* module);

}  // namespace tarn::py
