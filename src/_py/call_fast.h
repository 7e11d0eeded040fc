// `_tarn_call_fast`: a chart request given as Python values.
#pragma once

#include "_py/args.h"

namespace tarn::py {

// _tarn_call_fast(name, title="", labels=None, values=None, theme=None, **kwargs) -> str
PyObject* tarn_call_fast(PyObject* module, const BoundArgs& args);

}  // namespace tarn::py
