// The boundary between C++ and the interpreter: no C++ exception crosses it.
#pragma once

#include <iterator>
#include <new>
#include <span>
#include <stdexcept>
#include <string_view>

#include "_py/python.h"

namespace tarn::py {

// Sets the Python exception for the C++ exception being handled: MemoryError
// for an allocation failure, OSError for a store file or folder the library
// refuses (kit::FileError), RuntimeError naming the fault otherwise.
void set_error_from_current_exception() noexcept;

// Runs `body` (returning a new reference or null with an exception set) and
// turns any C++ exception it throws into a Python exception.
template <class F>
PyObject* guarded(F&& body) noexcept {
    try {
        return body();
    } catch (...) {
        set_error_from_current_exception();
        return nullptr;
    }
}

// Sets `type` with a UTF-8 message (which may hold any character, NUL included).
void set_error(PyObject* type, std::string_view message) noexcept;

// False with ValueError "path contains a NUL byte" when `path` holds a NUL
// byte (the system would read it only up to the NUL, another file): every
// writer and store refuses such a path before any file is touched.
bool path_without_nul(std::string_view path) noexcept;

// Sets OSError `message` for a failure of a file, its `errno` set to the
// system's error number `error` (0: left unset).
void set_file_error(int error, std::string_view message) noexcept;

// A new `str` from UTF-8 text; bytes that are not UTF-8 become U+FFFD.
PyObject* to_str(std::string_view text) noexcept;

// A new list with one `str` per item, in order, `text_of(item)` giving its
// text; null with the exception set when one cannot be made.
template <class Items, class TextOf>
PyObject* to_str_list(const Items& items, TextOf text_of) noexcept {
    PyObject* list = PyList_New(static_cast<Py_ssize_t>(std::size(items)));
    if (list == nullptr) return nullptr;
    Py_ssize_t i = 0;
    for (const auto& item : items) {
        PyObject* text = to_str(text_of(item));
        if (text == nullptr) {
            Py_DECREF(list);
            return nullptr;
        }
        PyList_SET_ITEM(list, i++, text);
    }
    return list;
}

// A new list of `float`, in order; null with the exception set when one
// cannot be made.
PyObject* to_float_list(std::span<const double> values) noexcept;

}  // namespace tarn::py
