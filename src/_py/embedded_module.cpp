#include "_py/embedded_module.h"

#include <string>

#include "_py/ref.h"

namespace tarn::py {

PyObject* embedded_module(PyObject*& slot, const char* name, const char* file, std::string_view source) {
    if (slot != nullptr) return slot;
    const std::string text(source);
    Ref code(Py_CompileString(text.c_str(), file, Py_file_input));
    if (!code) return nullptr;
    PyObject* made = PyImport_ExecCodeModule(name, code.p);
    if (made == nullptr) return nullptr;
    // Another thread may have made it while this one ran the module's imports.
    if (slot == nullptr) slot = made;
    else Py_DECREF(made);
    return slot;
}

}  // namespace tarn::py
