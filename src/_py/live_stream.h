// The Python class `LiveStream`: a rolling chart redrawn in place in a
// notebook output (see bindings/live_stream).
#pragma once

#include "_py/python.h"

namespace tarn::py {

bool add_live_stream_class(PyObject* module);

}  // namespace tarn::py
