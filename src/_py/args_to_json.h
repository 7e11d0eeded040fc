// The request JSON text of a call, written from its Python arguments. Nothing
// here raises: an argument that cannot be read in its expected shape is left
// out (or written as null inside a keyword value), and every interpreter error
// met on the way is cleared.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "_py/python.h"

namespace tarn::py {

// `text` as a quoted JSON string for the request's own texts (the title,
// labels, theme and keyword names): " \ tab LF CR escaped, other control
// characters as \u00xx, everything else copied as UTF-8.
void write_json_str(std::string& out, std::string_view text);

// One Python object as a compact JSON value: dictionaries as objects (text
// keys only, in byte order), booleans, 64-bit integers, floats (null when not
// finite), texts, sequences as arrays, anything else null. `level` is the
// nesting level the value stands at in the request (the keyword values of the
// request object stand at level 1); containers that would lie deeper than a
// request may nest are written as null.
void py_any_to_json(std::string& out, PyObject* object, int level = 1);

// The texts of a NumPy `U` array of more than one element whose every element
// `py_any_to_json` writes as its own text (none reads as a number), each
// distinct element converted once: the list a keyword's text field reads from
// the array's JSON text. False for any other object (`out` unspecified).
bool text_array_as_written(PyObject* object, std::vector<std::string>& out);

// The request object text: "title", then "values", "labels" and "theme" when
// present and readable, then each keyword argument in call order.
std::string python_py_args_to_json(std::string_view title, PyObject* labels, PyObject* values,
                                   std::optional<std::string_view> theme, PyObject* kwargs);

}  // namespace tarn::py
