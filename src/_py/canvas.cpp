// The class object of `Canvas`, its instances and holds, the constructor and
// the five canvas module functions.
#include "_py/canvas.h"

#include <memory>

#include "_py/canvas_args.h"
#include "_py/chart_convert.h"
#include "_py/function_table.h"
#include "services/plot/dashboard/canvas_index.h"
#include "services/plot/dashboard/canvas_persistence.h"

namespace tarn::py {

namespace {

// Null until `canvas_type` first succeeds. It keeps the reference that creation returned, so the
// pointer stays valid independently of the module's own reference.
PyTypeObject* g_canvas_type = nullptr;

CanvasObject* as_canvas(PyObject* obj) { return reinterpret_cast<CanvasObject*>(obj); }

// The record stays with `owned` until the Python object exists, so a failed allocation frees it.
// After `release` the object is the sole owner and `canvas_dealloc` deletes it.
PyObject* make_canvas(PyTypeObject* type, dashboard::Canvas c) {
    auto owned = std::make_unique<dashboard::Canvas>(std::move(c));
    PyObject* obj = type->tp_alloc(type, 0);
    if (obj == nullptr) return nullptr;
    as_canvas(obj)->canvas = owned.release();
    as_canvas(obj)->held = 0;
    return obj;
}

void canvas_dealloc(PyObject* self) {
    // Read before the memory is freed, because the type is needed afterwards: each instance of a
    // heap type owns a reference to it, given back last.
    PyTypeObject* type = Py_TYPE(self);
    delete as_canvas(self)->canvas;
    as_canvas(self)->canvas = nullptr;
    auto free_fn = reinterpret_cast<freefunc>(PyType_GetSlot(type, Py_tp_free));
    free_fn(self);
    Py_DECREF(type);
}

// The order matters: `read_new_args` reads width, height and bg by the positions 0, 1 and 2.
constexpr Param NEW_PARAMS[] = {{"width", true}, {"height", true}, {"bg"}};
constexpr ParamList NEW_LIST{NEW_PARAMS};

// The canvas of `Canvas(width, height, bg)` and `canvas(...)`.
bool read_new_args(const BoundArgs& a, dashboard::Canvas& out) {
    std::uint64_t width = 0, height = 0;
    std::string bg;
    // The UINT32_MAX bound makes the narrowing casts below lossless. A failed conversion leaves
    // `out` untouched.
    if (!arg_unsigned(a, 0, UINT32_MAX, width) || !arg_unsigned(a, 1, UINT32_MAX, height) ||
        !arg_text_or(a, 2, "#0a0a0f", bg))
        return false;
    out = dashboard::Canvas::make(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), std::move(bg));
    return true;
}

PyObject* canvas_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) noexcept {
    return guarded([&]() -> PyObject* {
        // The constructor binds like the module function: through the same
        // parameter list, so both give the same errors.
        const Py_ssize_t nargs = PyTuple_GET_SIZE(args);
        // Rebuilds the vectorcall layout that `bind` reads: positional values first, then keyword
        // values in the order of `kwnames`. `Canvas(800, height=600)` gives the vector [800, 600],
        // `nargs` 1 and `kwnames` ("height",). The values are borrowed; `args` and `kwargs` keep
        // them alive during the call.
        std::vector<PyObject*> vector(static_cast<std::size_t>(nargs));
        for (Py_ssize_t k = 0; k < nargs; ++k) vector[static_cast<std::size_t>(k)] = PyTuple_GET_ITEM(args, k);
        PyObject* kwnames = nullptr;
        if (kwargs != nullptr && PyDict_GET_SIZE(kwargs) > 0) {
            kwnames = PyTuple_New(PyDict_GET_SIZE(kwargs));
            if (kwnames == nullptr) return nullptr;
            Py_ssize_t pos = 0, k = 0;
            PyObject *key = nullptr, *value = nullptr;
            while (PyDict_Next(kwargs, &pos, &key, &value)) {
                // The tuple steals a reference while PyDict_Next only lends the key, hence the new
                // one. Name and value are added in the same step so that their orders match.
                PyTuple_SET_ITEM(kwnames, k++, Py_NewRef(key));
                vector.push_back(value);
            }
        }
        BoundArgs a;
        const bool bound = bind("", "Canvas", NEW_LIST, vector.data(), nargs, kwnames, a);
        Py_XDECREF(kwnames);
        if (!bound) return nullptr;
        dashboard::Canvas c;
        if (!read_new_args(a, c)) return nullptr;
        return make_canvas(type, std::move(c));
    });
}

PyObject* canvas_repr(PyObject* self) {
    const dashboard::Canvas& c = *as_canvas(self)->canvas;
    // A canvas of 800 by 600 with three elements prints as `Canvas(800 x 600, 3 elements)`.
    return PyUnicode_FromFormat("Canvas(%u x %u, %zu elements)", c.width, c.height, c.elements.size());
}

PyTypeObject* create_canvas_type() {
    // The method descriptors of the finished type keep pointing into this array, so it is
    // allocated once and never freed. Clearing both vectors lets a later call start afresh after a
    // failed creation.
    static auto* methods = new std::vector<PyMethodDef>();
    static auto* slots = new std::vector<PyType_Slot>();
    methods->clear();
    slots->clear();
    canvas_build_methods(*methods);
    canvas_shape_methods(*methods);
    canvas_pin_methods(*methods);
    canvas_link_methods(*methods);
    canvas_placement_methods(*methods);
    canvas_frieze_methods(*methods);
    canvas_file_methods(*methods);
    canvas_tooltip_methods(*methods);
    methods->push_back(PyMethodDef{nullptr, nullptr, 0, nullptr});
    // An empty docstring that carries the text signature.
    slots->push_back({Py_tp_doc, const_cast<char*>("Canvas(width, height, bg=\"#0a0a0f\")\n--\n\n")});
    slots->push_back({Py_tp_dealloc, reinterpret_cast<void*>(&canvas_dealloc)});
    slots->push_back({Py_tp_new, reinterpret_cast<void*>(&canvas_new)});
    slots->push_back({Py_tp_repr, reinterpret_cast<void*>(&canvas_repr)});
    // `data()` is taken only once the terminating null entry is in; a later push_back could move
    // the array and leave the slot dangling.
    slots->push_back({Py_tp_methods, methods->data()});
    slots->push_back({0, nullptr});
    static PyType_Spec type_spec{};
    type_spec.name = "tarnwick.Canvas";
    type_spec.basicsize = static_cast<int>(sizeof(CanvasObject));
    // Without Py_TPFLAGS_BASETYPE Python refuses subclasses, which is why `is_canvas` can compare
    // the exact type. The immutable flag stops Python code from replacing the methods.
    type_spec.flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE;
    type_spec.slots = slots->data();
    return reinterpret_cast<PyTypeObject*>(PyType_FromSpec(&type_spec));
}

// ---- module functions ------------------------------------------------------

PyObject* canvas_fn(PyObject*, const BoundArgs& a) {
    dashboard::Canvas c;
    if (!read_new_args(a, c)) return nullptr;
    return canvas_into_py(std::move(c));
}

PyObject* canvas_load_fn(PyObject*, const BoundArgs& a) {
    std::string path;
    if (!arg_string(a, 0, path)) return nullptr;
    return run_canvas([&] { return canvas_into_py(dashboard::canvas_load(path)); });
}

PyObject* canvas_save_named_fn(PyObject*, const BoundArgs& a) {
    // Must come before the hold, since CanvasHold casts the object without checking its type.
    if (!is_canvas(a[0])) {
        cannot_convert(a, 0, "Canvas");
        return nullptr;
    }
    std::string name;
    if (!arg_string(a, 1, name)) return nullptr;
    return run_canvas([&]() -> PyObject* {
        CanvasHold hold(a[0], Access::Read);
        if (!hold) return nullptr;
        // The state is a finished string of its own, so writing it needs no access to the canvas.
        const std::string state = dashboard::named_state_text(*hold, name);
        // The canvas is free again before the files are written, which other
        // threads may run beside.
        hold.release();
        return to_str(dashboard::save_named_state(name, state));
    });
}

PyObject* canvas_load_named_fn(PyObject*, const BoundArgs& a) {
    std::string name;
    if (!arg_string(a, 0, name)) return nullptr;
    return run_canvas([&] { return canvas_into_py(dashboard::load_named(name)); });
}

PyObject* canvas_default_dir_fn(PyObject*, const BoundArgs&) { return to_str(dashboard::tarnwick_home_dir()); }

constexpr Param PATH[] = {{"path", true}};
constexpr Param CANVAS_NAME[] = {{"canvas", true}, {"name", true}};
constexpr Param NAME[] = {{"name", true}};

constexpr FunctionRow CANVAS_FUNCTION_ROWS[] = {
    {"canvas", "(width, height, bg=\"#0a0a0f\")", NEW_LIST, &canvas_fn},
    {"canvas_load", "(path)", {PATH}, &canvas_load_fn},
    {"canvas_save_named", "(canvas, name)", {CANVAS_NAME}, &canvas_save_named_fn},
    {"canvas_load_named", "(name)", {NAME}, &canvas_load_named_fn},
    {"canvas_default_dir", "()", {}, &canvas_default_dir_fn},
};
static_assert(rows_fit(CANVAS_FUNCTION_ROWS));
constexpr FunctionTable CANVAS_FUNCTIONS{"", CANVAS_FUNCTION_ROWS};

bool add_canvas_functions(PyObject* module) {
    return add_functions<CANVAS_FUNCTIONS>(module);
}

}  // namespace

CanvasHold::CanvasHold(PyObject* self, Access access) : self_(as_canvas(self)), access_(access) {
    // Readers share, a changer needs the canvas alone. With `held` at 2 another Read makes it 3
    // while a Change is refused; with `held` at -1 both are refused.
    const bool free = access == Access::Read ? self_->held >= 0 : self_->held == 0;
    if (!free) {
        PyErr_SetString(PyExc_RuntimeError,
                        access == Access::Read ? "Already mutably borrowed" : "Already borrowed");
        // Clearing `self_` makes `release`, and so the destructor, leave the count of the other
        // holder alone.
        self_ = nullptr;
        return;
    }
    self_->held = access == Access::Read ? self_->held + 1 : -1;
    canvas_ = self_->canvas;
}

void CanvasHold::release() {
    // Makes a second call harmless: the destructor runs `release` again after an explicit one, and
    // the count must drop only once.
    if (self_ == nullptr) return;
    // The last of the readers brings the count from 1 to 0; a changer goes from -1 straight to 0.
    self_->held = access_ == Access::Read ? self_->held - 1 : 0;
    self_ = nullptr;
    canvas_ = nullptr;
}

// Creates the class on first use. On failure it returns null with the exception set and the
// pointer stays null, so the next call tries again. C++ exceptions are turned into Python ones
// here because the function is noexcept.
PyTypeObject* canvas_type() noexcept {
    if (g_canvas_type == nullptr) {
        try {
            g_canvas_type = create_canvas_type();
        } catch (...) {
            set_error_from_current_exception();
            g_canvas_type = nullptr;
        }
    }
    return g_canvas_type;
}

// Before the class has been created no object can be a Canvas, so the answer is false and no
// creation is triggered.
bool is_canvas(PyObject* obj) noexcept { return g_canvas_type != nullptr && Py_IS_TYPE(obj, g_canvas_type); }

PyObject* canvas_into_py(dashboard::Canvas c) noexcept {
    return guarded([&]() -> PyObject* {
        PyTypeObject* type = canvas_type();
        if (type == nullptr) return nullptr;
        return make_canvas(type, std::move(c));
    });
}

void set_canvas_error(const dashboard::CanvasError& e) noexcept {
    switch (e.kind) {
    case dashboard::CanvasError::Kind::Value: set_error(PyExc_ValueError, e.message); break;
    case dashboard::CanvasError::Kind::Io: set_error(PyExc_OSError, e.message); break;
    case dashboard::CanvasError::Kind::Key: set_error(PyExc_KeyError, e.message); break;
    }
}

bool add_canvas_class(PyObject* module) {
    PyTypeObject* type = canvas_type();
    if (type == nullptr) return false;
    // Adds a reference for the module and leaves the one in `g_canvas_type` in place.
    if (PyModule_AddObjectRef(module, "Canvas", reinterpret_cast<PyObject*>(type)) != 0) return false;
    return add_canvas_functions(module);
}

}  // namespace tarn::py
