// The call of a machine-learning entry read straight from the fast call's
// Python arguments: a keyword holding a NumPy array or a list of numbers
// becomes an array member read in place (or converted once), any other keyword
// its JSON text as the request text writes it. The entries take the arrays
// into their matrices and labels without a request text in between, and read
// everything else (and any array they cannot take as it is) from the texts
// exactly as from the request text.
#pragma once

#include <optional>
#include <string_view>

#include "_py/python.h"
#include "services/ml/bindings/call.h"

namespace tarn::py {

// The call as a record, or nothing when the request text is to be written
// instead (`labels`, `values` or a theme given: the keywords are the
// entries' arguments). Nothing here raises. The record borrows the arguments:
// they must outlive it, and its members' texts are written under the
// interpreter lock.
std::optional<ml::helpers::Call> ml_call(std::string_view title, PyObject* labels, PyObject* values,
                                         std::optional<std::string_view> theme, PyObject* kwargs);

}  // namespace tarn::py
