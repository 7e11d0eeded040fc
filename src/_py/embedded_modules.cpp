#include "_py/embedded_modules.h"

#include <string>
#include <string_view>

#include "_py/ref.h"

namespace tarn::py {

namespace {

#include "_py/png_fonts_py.inc"
#include "_py/settled_picture_py.inc"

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

}  // namespace

PyObject* settled_picture_module() {
    static PyObject* module = nullptr;
    return embedded_module(module, "tarnwick._settled_picture", "tarnwick/settled_picture.py", SETTLED_PICTURE_PY);
}

PyObject* png_fonts_module() {
    static PyObject* module = nullptr;
    return embedded_module(module, "tarnwick._png_fonts", "tarnwick/png_fonts.py", PNG_FONTS_PY);
}

}  // namespace tarn::py
