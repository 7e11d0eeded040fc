// The buffer of an object (NumPy arrays, memory views, ...) held for reading:
// the view keeps a reference to its owner until it is released.
#pragma once

#include <memory>

#include "_py/python.h"

namespace tarn::py {

struct BufferRelease {
    void operator()(Py_buffer* view) const noexcept {
        PyBuffer_Release(view);
        delete view;
    }
};
using Buffer = std::unique_ptr<Py_buffer, BufferRelease>;

// The object's buffer with shape, strides and format, read only; null when it
// has none (the interpreter's error is cleared).
inline Buffer buffer_of(PyObject* o) {
    if (!PyObject_CheckBuffer(o)) return nullptr;
    auto* view = new Py_buffer{};
    if (PyObject_GetBuffer(o, view, PyBUF_RECORDS_RO) < 0) {
        delete view;  // nothing to release: the request failed
        PyErr_Clear();
        return nullptr;
    }
    return Buffer(view);
}

}  // namespace tarn::py
