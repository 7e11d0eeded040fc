#include "_py/module_init.h"

#include <cstdint>

#include "_py/canvas.h"
#include "_py/chart.h"
#include "_py/dataset.h"
#include "_py/dframe.h"
#include "_py/errors.h"
#include "_py/live_stream.h"
#include "_py/ml_functions.h"
#include "_py/module_functions.h"
#include "_py/table.h"
#include "kit/blocking_call.h"
#include "webapp/py.h"

namespace tarn::py {

namespace {

constexpr const char* VERSION = "2.8.5";

// m_size 0 (not -1): on a second import the interpreter calls the
// initialiser again instead of copying the first module's dictionary into a
// new module, so the initialiser can hand back the very same object.
PyModuleDef MODULE_DEF = {
    PyModuleDef_HEAD_INIT,
    "tarnwick",  // m_name
    nullptr,     // m_doc
    0,           // m_size
    nullptr,     // m_methods: added one by one, in registration order
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

// The module of this process and the interpreter that created it. Set only
// after a complete initialisation, under the interpreter lock.
PyObject* g_module = nullptr;
std::int64_t g_interpreter = -1;

// The interpreter lets other threads run while a store waits on the disk or
// on another process's lock (kit::BlockingCall). Only a thread that holds the
// interpreter lets it go: the C++ side may also call from threads of its own.
void* let_interpreter_go() noexcept { return PyGILState_Check() ? PyEval_SaveThread() : nullptr; }
void take_interpreter_back(void* state) noexcept { PyEval_RestoreThread(static_cast<PyThreadState*>(state)); }

// The attributes of the module, in the order they are added. Classes come
// first (`Chart` leads, the live stream and the web app come last), then the module functions, then `__version__`.
bool fill(PyObject* module) {
    if (!add_chart_class(module)) return false;
    // The dashboard class and its five functions come right after `Chart`.
    if (!add_canvas_class(module)) return false;
    // The data classes, in this order: Dataset, Table, TarnDFrame,
    // TarnDFrameGroupBy, DFrameBuilder, DatasetStats.
    if (!add_dataset_class(module)) return false;
    if (!add_table_class(module)) return false;
    if (!add_dframe_class(module)) return false;
    if (!add_dframe_groupby_class(module)) return false;
    if (!add_dframe_builder_class(module)) return false;
    if (!add_dataset_stats_class(module)) return false;
    // The live stream and the web app.
    if (!add_live_stream_class(module)) return false;
    if (!add_app_class(module)) return false;
    if (!add_module_functions(module)) return false;
    // The machine-learning entries, answered by name and left out of dir().
    if (!add_ml_functions(module)) return false;
    return PyModule_AddStringConstant(module, "__version__", VERSION) == 0;
}

}  // namespace

PyObject* init_module() noexcept {
    return guarded([]() -> PyObject* {
        const std::int64_t interpreter = PyInterpreterState_GetID(PyInterpreterState_Get());
        if (interpreter < 0) return nullptr;
        if (g_module != nullptr) {
            if (interpreter != g_interpreter) {
                PyErr_SetString(PyExc_ImportError,
                                "tarnwick: sub-interpreters are not supported; "
                                "the module is already loaded in another interpreter");
                return nullptr;
            }
            Py_INCREF(g_module);
            return g_module;
        }
        PyObject* module = PyModule_Create(&MODULE_DEF);
        if (module == nullptr) return nullptr;
        if (!fill(module)) {
            Py_DECREF(module);  // nothing is remembered: a later import starts again
            return nullptr;
        }
        kit::set_blocking_call_hooks(&let_interpreter_go, &take_interpreter_back);
        Py_INCREF(module);
        g_module = module;
        g_interpreter = interpreter;
        return module;
    });
}

}  // namespace tarn::py
