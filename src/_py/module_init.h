// Creation of the module object `tarnwick`.
#pragma once

#include "_py/python.h"

namespace tarn::py {

// The body of PyInit_tarnwick: creates and fills the module once per process
// and returns it again (a new reference) on every later import in the same
// interpreter. Null with an exception set on failure.
PyObject* init_module() noexcept;

}  // namespace tarn::py
