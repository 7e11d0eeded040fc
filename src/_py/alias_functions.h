// The user-alias functions: edit, list, resolve, save and load.
#pragma once

#include "_py/args.h"

namespace tarn::py {

// _alias_add(method, alias) -> bool
PyObject* alias_add(PyObject* module, const BoundArgs& args);
// _alias_remove(method, alias) -> bool
PyObject* alias_remove(PyObject* module, const BoundArgs& args);
// _alias_reset() -> None
PyObject* alias_reset(PyObject* module, const BoundArgs& args);
// _alias_list_json() -> str
PyObject* alias_list_json(PyObject* module, const BoundArgs& args);
// _alias_resolve(name) -> str | None
PyObject* alias_resolve(PyObject* module, const BoundArgs& args);
// _alias_save(path=None) -> str
PyObject* alias_save(PyObject* module, const BoundArgs& args);
// _alias_load(path=None) -> bool
PyObject* alias_load(PyObject* module, const BoundArgs& args);

}  // namespace tarn::py
