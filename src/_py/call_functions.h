// The generic calls: `_tarn_call`, `_tarn_list`, `_tarn_aliases`.
#pragma once

#include "_py/args.h"

namespace tarn::py {

// _tarn_call(name, json) -> str
PyObject* tarn_call(PyObject* module, const BoundArgs& args);
// _tarn_list() -> list[str]: the function table in iteration order.
PyObject* tarn_list(PyObject* module, const BoundArgs& args);
// _tarn_aliases() -> list[tuple[str, str]]: every built-in alias row.
PyObject* tarn_aliases(PyObject* module, const BoundArgs& args);

}  // namespace tarn::py
