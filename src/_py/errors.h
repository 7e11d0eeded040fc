// The boundary between C++ and the interpreter: no C++ exception crosses it.
#pragma once

#include <new>
#include <stdexcept>
#include <string_view>

#include "_py/python.h"

namespace tarn::py {

// Sets the Python exception for the C++ exception being handled: MemoryError
// for an allocation failure, RuntimeError naming the fault otherwise.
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

// A new `str` from UTF-8 text; bytes that are not UTF-8 become U+FFFD.
PyObject* to_str(std::string_view text) noexcept;

}  // namespace tarn::py
