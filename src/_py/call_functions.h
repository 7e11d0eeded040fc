// The generic calls: `_tarn_call`, `_tarn_list`, `_tarn_aliases`.
#pragma once

#include <string_view>

#include "_py/args.h"
#include "services/records/records.h"

namespace tarn::py {

// The function-table entry of `target` (a name after alias resolution). None:
// ValueError "tarnwick: unknown function '{name}'" with the caller's own
// spelling `name`, and null.
const records::FnEntry* find_function(std::string_view name, std::string_view target);

// _tarn_call(name, json) -> str
PyObject* tarn_call(PyObject* module, const BoundArgs& args);
// _tarn_list() -> list[str]: the function table in iteration order.
PyObject* tarn_list(PyObject* module, const BoundArgs& args);
// _tarn_aliases() -> list[tuple[str, str]]: every built-in alias row.
PyObject* tarn_aliases(PyObject* module, const BoundArgs& args);

}  // namespace tarn::py
