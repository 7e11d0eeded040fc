// An owned reference to an interpreter object, released when it goes out of
// scope (a null one is allowed and released as nothing).
#pragma once

#include "_py/python.h"

namespace tarn::py {

struct Ref {
    PyObject* p = nullptr;
    explicit Ref(PyObject* o) : p(o) {}
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    ~Ref() { Py_XDECREF(p); }
    explicit operator bool() const { return p != nullptr; }
};

}  // namespace tarn::py
