// The request of a fast call read straight from its Python arguments: the
// records are filled from NumPy arrays, lists, tuples and texts as the request
// text would fill them (the same conversions: NaN, the infinities and None in
// a list of numbers read as 0), without writing that text. Members that do
// not fill a list field are written as JSON and read as in a request text;
// the text of a list member is written only when someone reads it as text.
#pragma once

#include <optional>
#include <string_view>

#include "_py/python.h"
#include "services/plot/chart_input/request.h"

namespace tarn::py {

// The request, or nothing when an argument does not read cleanly (a value a
// field refuses, a field given twice): the caller then writes the request
// text, whose reading reports the fault as it always did. Nothing here
// raises. The request borrows the arguments: they must outlive it.
std::optional<chart_input::Request> fast_request(std::string_view title, PyObject* labels, PyObject* values,
                                                 std::optional<std::string_view> theme, PyObject* kwargs);

}  // namespace tarn::py
