// Python arguments of a chart request: the request JSON text written from
// them, and the readers that take numeric series, text lists and single
// settings out of the same arguments. Nothing here raises: an argument that
// cannot be read in its expected shape is left out (or written as null inside
// a keyword value), and every interpreter error met on the way is cleared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "_py/python.h"

namespace tarn::py {

// A numeric series read from a Python argument: either an array of native
// 64-bit floats of any shape, contiguous in C or Fortran order, used in place
// with all its elements in memory order (the buffer keeps a reference to its
// owner until the source is dropped), or a copy of the values as 64-bit floats
// (any other array or sequence of numbers).
struct NumSource {
    struct BufferRelease {
        void operator()(Py_buffer* view) const noexcept;
    };
    std::unique_ptr<Py_buffer, BufferRelease> view;  // in place, read only
    std::vector<double> list;                        // copied
    // Copied from an array whose elements do not lie in one run (a strided
    // slice): usable as data, but such a series never qualifies for a native
    // route of the fast call, which is meant for arrays read in place.
    bool strided = false;

    std::span<const double> as_slice() const;
    std::size_t count() const { return as_slice().size(); }
    // What counts against a native route's threshold: 0 for a strided copy.
    std::size_t route_count() const { return strided ? 0 : count(); }
    bool in_place() const { return view != nullptr; }
};

// A list of texts as UTF-8, valid while the list lives: a tuple holding the
// text objects keeps each text's UTF-8 form alive.
struct TextList {
    struct Drop {
        void operator()(PyObject* o) const noexcept { Py_XDECREF(o); }
    };
    std::unique_ptr<PyObject, Drop> holder;
    std::vector<std::string_view> items;
};

// The object as a number source, or nothing when it is not a sequence (other
// than a text) whose every element converts to a float.
std::optional<NumSource> extract_num_source(PyObject* object);

// A sequence (not a text) whose elements all convert through the
// interpreter's float conversion, as 64-bit floats. False when it does not
// read so (`out` is then unspecified).
bool read_float_list(PyObject* object, std::vector<double>& out);

// A sequence (not a text) whose elements are all texts.
std::optional<TextList> read_text_list(PyObject* object);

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

// The request object text: "title", then "values", "labels" and "theme" when
// present and readable, then each keyword argument in call order.
std::string python_py_args_to_json(std::string_view title, PyObject* labels, PyObject* values,
                                   std::optional<std::string_view> theme, PyObject* kwargs);

// The object under `key` (borrowed), or null without a dictionary or key.
PyObject* kwarg_value(PyObject* kwargs, const char* key);

// Keyword readers over the keyword dictionary (null when there were no
// further keywords). Missing or unreadable keywords give nothing.
// Texts only texts; booleans only `bool` and NumPy booleans; the integer
// readers take integers (and integer-like objects) within range, never floats.
std::optional<std::string_view> kwarg_str(PyObject* kwargs, const char* key);
std::optional<bool> kwarg_bool(PyObject* kwargs, const char* key);
std::optional<std::int32_t> kwarg_i32(PyObject* kwargs, const char* key);
std::optional<std::uint32_t> kwarg_u32(PyObject* kwargs, const char* key);
std::optional<NumSource> kwarg_num_source(PyObject* kwargs, const char* key);
std::optional<TextList> kwarg_text_list(PyObject* kwargs, const char* key);

}  // namespace tarn::py
