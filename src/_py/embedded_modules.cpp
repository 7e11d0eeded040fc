#include "_py/embedded_modules.h"

#include <span>
#include <string>
#include <string_view>

#include "_py/ref.h"

namespace tarn::py {

namespace {

#include "_py/png_fonts_py.inc"
#include "_py/settled_picture_py.inc"
#include "services/plot/html/scripts/export_finish_animations_js.inc"
#include "services/plot/html/scripts/export_frames_loaded_js.inc"
#include "services/plot/html/scripts/export_frames_size_js.inc"
#include "services/plot/html/scripts/export_rasterize_js.inc"
#include "services/plot/html/scripts/export_serialize_js.inc"

struct PageScript {
    const char* name;
    std::string_view text;
};

// The scripts the export runs in the page, kept and compiled in with the
// other page scripts; the module reads them as PAGE_SCRIPTS.
constexpr PageScript EXPORT_SCRIPTS[] = {
    {"export_finish_animations", EXPORT_FINISH_ANIMATIONS_JS},
    {"export_frames_loaded", EXPORT_FRAMES_LOADED_JS},
    {"export_frames_size", EXPORT_FRAMES_SIZE_JS},
    {"export_rasterize", EXPORT_RASTERIZE_JS},
    {"export_serialize", EXPORT_SERIALIZE_JS},
};

// Puts `scripts` into the module `name` (made here, and run into by
// PyImport_ExecCodeModule, which takes the module it finds) as PAGE_SCRIPTS.
bool hand_scripts(const char* name, std::span<const PageScript> scripts) {
    if (scripts.empty()) return true;
    PyObject* module = PyImport_AddModule(name);  // borrowed
    if (module == nullptr) return false;
    Ref texts(PyDict_New());
    if (!texts) return false;
    for (const PageScript& script : scripts) {
        Ref text(PyUnicode_FromStringAndSize(script.text.data(), static_cast<Py_ssize_t>(script.text.size())));
        if (!text || PyDict_SetItemString(texts.p, script.name, text.p) != 0) return false;
    }
    return PyModule_AddObjectRef(module, "PAGE_SCRIPTS", texts.p) == 0;
}

PyObject* embedded_module(PyObject*& slot, const char* name, const char* file, std::string_view source,
                          std::span<const PageScript> scripts = {}) {
    if (slot != nullptr) return slot;
    const std::string text(source);
    Ref code(Py_CompileString(text.c_str(), file, Py_file_input));
    if (!code) return nullptr;
    if (!hand_scripts(name, scripts)) return nullptr;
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
    return embedded_module(module, "tarnwick._settled_picture", "tarnwick/settled_picture.py", SETTLED_PICTURE_PY,
                           EXPORT_SCRIPTS);
}

PyObject* png_fonts_module() {
    static PyObject* module = nullptr;
    return embedded_module(module, "tarnwick._png_fonts", "tarnwick/png_fonts.py", PNG_FONTS_PY);
}

}  // namespace tarn::py
