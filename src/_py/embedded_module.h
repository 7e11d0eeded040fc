// The Python modules compiled into the library (the exports' browser driver,
// the PNG converter's fonts): each is compiled from its source once and kept
// for the life of the process.
#pragma once

#include <string_view>

#include "_py/python.h"

namespace tarn::py {

// The module `name` (a borrowed reference), compiled from `source` under the
// file name `file` on first use and kept in `slot`; null with an error set
// when it cannot be compiled or run.
PyObject* embedded_module(PyObject*& slot, const char* name, const char* file, std::string_view source);

}  // namespace tarn::py
