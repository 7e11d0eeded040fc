#include "_py/chart_display.h"

#include <atomic>
#include <string>

#include "_py/chart_convert.h"
#include "_py/errors.h"
#include "services/plot/html/chart_iframe.h"

namespace tarn::py {

namespace {

// Off when the module loads; read by the constructor without a lock.
std::atomic<bool> AUTO_DISPLAY{false};

// IPython.display.display(IPython.display.HTML(frame)); false with the
// failing step's exception set.
bool display_frame(const std::string& frame) {
    PyObject* display_module = PyImport_ImportModule("IPython.display");
    if (display_module == nullptr) return false;
    PyObject* html_cls = PyObject_GetAttrString(display_module, "HTML");
    PyObject* display_fn = html_cls ? PyObject_GetAttrString(display_module, "display") : nullptr;
    Py_DECREF(display_module);
    PyObject* text = display_fn ? to_str(frame) : nullptr;
    PyObject* html = text ? PyObject_CallOneArg(html_cls, text) : nullptr;
    PyObject* shown = html ? PyObject_CallOneArg(display_fn, html) : nullptr;
    Py_XDECREF(html_cls);
    Py_XDECREF(display_fn);
    Py_XDECREF(text);
    Py_XDECREF(html);
    if (shown == nullptr) return false;
    Py_DECREF(shown);
    return true;
}

// True when IPython is importable and `get_ipython()` answers a shell.
bool shell_running() {
    PyObject* ipython = PyImport_ImportModule("IPython");
    if (ipython == nullptr) return false;
    PyObject* get = PyObject_GetAttrString(ipython, "get_ipython");
    Py_DECREF(ipython);
    if (get == nullptr) return false;
    PyObject* shell = PyObject_CallNoArgs(get);
    Py_DECREF(get);
    if (shell == nullptr) return false;
    const bool running = shell != Py_None;
    Py_DECREF(shell);
    return running;
}

}  // namespace

bool show_impl(std::string_view page) {
    // The frame is a copy: the calls below run Python code, which may replace
    // the chart's page meanwhile.
    const std::string frame = pages::chart_iframe(page);
    return display_frame(frame);
}

void auto_display(std::string_view page) noexcept {
    if (!AUTO_DISPLAY.load(std::memory_order_relaxed)) return;
    PyGILState_STATE gil = PyGILState_Ensure();
    // An exception raised before we got here is not ours to drop.
    PyObject *type = nullptr, *value = nullptr, *tb = nullptr;
    PyErr_Fetch(&type, &value, &tb);
    try {
        if (shell_running()) show_impl(page);
    } catch (...) {}
    PyErr_Clear();
    PyErr_Restore(type, value, tb);
    PyGILState_Release(gil);
}

PyObject* set_auto_display(PyObject*, const BoundArgs& args) {
    bool enabled = false;
    if (!arg_bool(args, 0, enabled)) return nullptr;
    AUTO_DISPLAY.store(enabled, std::memory_order_relaxed);
    Py_RETURN_NONE;
}

}  // namespace tarn::py
