// `_tarn_call_fast`: a chart request given as Python values.
#pragma once

#include "_py/args.h"
#include "services/records/records.h"

namespace tarn::py {

// _tarn_call_fast(name, title="", labels=None, values=None, theme=None, **kwargs) -> str
PyObject* tarn_call_fast(PyObject* module, const BoundArgs& args);

// The answer of the machine-learning entry `entry` to the request keys
// `kwargs` (a dict, or null for none), read as `_tarn_call_fast` reads them,
// every key a member of the request ("name" and "title" included).
PyObject* ml_entry_answer(const records::FnEntry& entry, PyObject* kwargs);

}  // namespace tarn::py
