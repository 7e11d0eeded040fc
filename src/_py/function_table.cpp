#include "_py/function_table.h"

#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace tarn::py {

const char* signature_doc(const FunctionRow& row) {
    // The interpreter reads "name(signature)\n--\n\n" as the text signature
    // and leaves no documentation text after it. The texts live as long as
    // the process, like the function objects that point at them.
    static std::mutex mutex;
    static auto* texts = new std::deque<std::string>();  // never freed
    std::lock_guard lock(mutex);
    texts->push_back(std::string(row.name) + row.text_signature + "\n--\n\n");
    return texts->back().c_str();
}

PyObject* call_row(const char* prefix, const FunctionRow& row, PyObject* self, PyObject* const* args, Py_ssize_t nargs,
                   PyObject* kwnames) noexcept {
    return guarded([&]() -> PyObject* {
        BoundArgs bound;
        if (!bind(prefix, row.name, row.params, args, PyVectorcall_NARGS(nargs), kwnames, bound)) return nullptr;
        return row.body(self, bound);
    });
}

PyObject* call_row_noargs(const FunctionRow& row, PyObject* self) noexcept {
    return guarded([&]() -> PyObject* {
        static const ParamList none{};
        BoundArgs bound;
        bound.name = row.name;
        bound.list = &none;
        return row.body(self, bound);
    });
}

bool add_function_defs(PyObject* module, std::vector<PyMethodDef>& defs) {
    PyObject* module_name = PyModule_GetNameObject(module);
    if (module_name == nullptr) return false;
    bool ok = true;
    for (PyMethodDef& def : defs) {
        if (def.ml_name == nullptr) break;
        PyObject* fn = PyCFunction_NewEx(&def, module, module_name);
        if (fn == nullptr || PyModule_AddObjectRef(module, def.ml_name, fn) < 0) ok = false;
        Py_XDECREF(fn);
        if (!ok) break;
    }
    Py_DECREF(module_name);
    return ok;
}

}  // namespace tarn::py
