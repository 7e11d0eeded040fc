// The module-level functions of `tarnwick`, in the order they are added.
#pragma once

#include "_py/python.h"

namespace tarn::py {

// Adds every module function to `module`, in table order. Returns false with
// a Python exception set on failure.
bool add_module_functions(PyObject* module);

}  // namespace tarn::py
