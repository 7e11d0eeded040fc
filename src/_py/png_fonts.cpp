#include "_py/png_fonts.h"

#include "_py/embedded_modules.h"

namespace tarn::py {

PyObject* png_covered_svg(PyObject* svg) {
    PyObject* module = png_fonts_module();
    PyObject* covered = module != nullptr ? PyObject_CallMethod(module, "covered", "O", svg) : nullptr;
    if (covered == nullptr || !PyUnicode_Check(covered)) {
        // The picture is drawn as it is: the fonts are a help, not a condition.
        Py_XDECREF(covered);
        if (PyErr_ExceptionMatches(PyExc_MemoryError)) {
            Py_DECREF(svg);
            return nullptr;
        }
        PyErr_Clear();
        return svg;
    }
    Py_DECREF(svg);
    return covered;
}

}  // namespace tarn::py
