// The text and HTML views of a frame: its `repr`, `info`, `glimpse`,
// `to_html` and `to_markdown`.
#include <iterator>
#include <vector>

#include "_py/dframe_blocks.h"
#include "_py/dframe_call.h"
#include "services/data/dframe/attrs.h"

namespace tarn::py {

namespace {

// Both the frame lookup and the text building run inside the body given to frame_call, so a C++
// exception from either is raised under that wrapper.
PyObject* dframe_info(PyObject* self, PyObject*) {
    return frame_call([&]() -> PyObject* { return to_str(dframe::frame_info(frame_of(self))); });
}

PyObject* dframe_to_html(PyObject* self, PyObject*) {
    return frame_call([&]() -> PyObject* { return to_str(dframe::frame_html(frame_of(self))); });
}

PyObject* dframe_to_markdown(PyObject* self, PyObject*) {
    return frame_call([&]() -> PyObject* { return to_str(dframe::frame_markdown(frame_of(self))); });
}

// Prints the text instead of returning it. Going through Python's own `print` makes the output
// follow a replaced sys.stdout, which writing to the C++ streams would miss.
PyObject* dframe_glimpse(PyObject* self, PyObject*) {
    return frame_call([&]() -> PyObject* {
        Ref text(to_str(dframe::frame_glimpse(frame_of(self))));
        if (!text) return nullptr;
        Ref builtins(PyImport_ImportModule("builtins"));
        if (!builtins) return nullptr;
        Ref print(PyObject_GetAttrString(builtins.p, "print"));
        if (!print) return nullptr;
        // The call can run Python code and fail, for instance when the stream's write raises; null
        // then passes that exception on.
        Ref result(PyObject_CallOneArg(print.p, text.p));
        if (!result) return nullptr;
        Py_RETURN_NONE;
    });
}

// Holds no closing null entry: the rows are appended to a longer list, where one would end the
// reading early.
const PyMethodDef METHODS[] = {
    {"info", reinterpret_cast<PyCFunction>(&dframe_info), METH_NOARGS, "info($self)\n--\n\n"},
    {"glimpse", reinterpret_cast<PyCFunction>(&dframe_glimpse), METH_NOARGS, "glimpse($self)\n--\n\n"},
    {"to_html", reinterpret_cast<PyCFunction>(&dframe_to_html), METH_NOARGS, "to_html($self)\n--\n\n"},
    {"to_markdown", reinterpret_cast<PyCFunction>(&dframe_to_markdown), METH_NOARGS, "to_markdown($self)\n--\n\n"},
};

}  // namespace

// Takes `self` alone, the form of a type's repr slot, so it stays out of METHODS.
PyObject* dframe_repr(PyObject* self) {
    return frame_call([&]() -> PyObject* { return to_str(dframe::frame_repr(frame_of(self))); });
}

void dframe_view_methods(std::vector<PyMethodDef>& out) {
    out.insert(out.end(), std::begin(METHODS), std::end(METHODS));
}

}  // namespace tarn::py
