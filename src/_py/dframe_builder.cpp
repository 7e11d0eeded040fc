// The class `DFrameBuilder`: a frame put together one column at a time.
#include <memory>
#include <string>
#include <utility>

#include "_py/args.h"
#include "_py/dframe.h"
#include "_py/dframe_call.h"
#include "_py/doc_texts.h"
#include "services/data/dframe/construct/builder.h"

namespace tarn::py {

namespace {

using dframe::Series;

// DFrameBuilder: a builder and a flag that is set while `column` runs
// Python code (a value's conversion), so that a call re-entering the builder
// from that code finds it borrowed and leaves it unchanged.
struct BuilderObject {
    // The object header has to come first, since `as_builder` casts between `PyObject*` and this
    // struct.
    PyObject_HEAD dframe::DFrameBuilder* builder;  // owned
    bool busy;
};

PyTypeObject* g_builder_type = nullptr;

BuilderObject* as_builder(PyObject* self) { return reinterpret_cast<BuilderObject*>(self); }

PyObject* builder_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) noexcept {
    return guarded([&]() -> PyObject* {
        static const char* keywords[] = {nullptr};
        // The format names no arguments, so passing anything to the constructor is a TypeError.
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, ":DFrameBuilder", const_cast<char**>(keywords))) return nullptr;
        // Made before the Python object: if allocation of the object fails, the unique pointer
        // still frees the builder.
        auto builder = std::make_unique<dframe::DFrameBuilder>();
        PyObject* obj = type->tp_alloc(type, 0);
        if (obj == nullptr) return nullptr;
        as_builder(obj)->builder = builder.release();
        as_builder(obj)->busy = false;
        return obj;
    });
}

void builder_dealloc(PyObject* self) {
    PyTypeObject* type = Py_TYPE(self);
    delete as_builder(self)->builder;
    as_builder(self)->builder = nullptr;
    auto free_fn = reinterpret_cast<freefunc>(PyType_GetSlot(type, Py_tp_free));
    free_fn(self);
    // Gives back the reference the instance held on its heap type, after the last use of `type`.
    Py_DECREF(type);
}

constexpr Param COLUMN_PARAMS[] = {{"name", true}, {"values", true}};
constexpr ParamList COLUMN_LIST{COLUMN_PARAMS};

// Converts the values completely before touching the builder, so a failed conversion adds nothing.
// The flag covers just the conversion, the step that may call back into this object.
PyObject* builder_column(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BuilderObject* b = as_builder(self);
        if (b->busy) {
            PyErr_SetString(PyExc_RuntimeError, "Already borrowed");
            return nullptr;
        }
        BoundArgs a;
        if (!bind("DFrameBuilder.", "column", COLUMN_LIST, args, nargs, kwnames, a)) return nullptr;
        std::string_view name_view;
        if (!arg_str(a, 0, name_view)) return nullptr;
        std::string name(name_view);
        Ref values(nullptr);
        // Makes a list of its own, so Python code run by the conversion cannot resize or reorder
        // the items being read by changing the caller's sequence. Iterating a custom sequence may
        // itself run Python code, but the builder has not been touched at this point.
        if (!arg_sequence(a[1], "values", values)) return nullptr;
        const Py_ssize_t n = PyList_GET_SIZE(values.p);
        b->busy = true;
        Series column;
        try {
            // An empty list may have no item array, so a null pointer goes with the zero length
            // instead of the address of a first item.
            column = column_from_pyobjects(n == 0 ? nullptr : &PyList_GET_ITEM(values.p, 0), n);
        } catch (...) {
            // Without this reset one failed conversion would leave the builder refusing each later
            // `column` and `build` call. The exception goes on to `frame_call`.
            b->busy = false;
            throw;
        }
        b->busy = false;
        b->builder->column(name, std::move(column));
        // Returns the builder itself with a new reference, so calls can be chained:
        // `DFrameBuilder().column("a", [1.0]).build()`.
        Py_INCREF(self);
        return self;
    });
}

PyObject* builder_build(PyObject* self, PyObject*) {
    return frame_call([&]() -> PyObject* {
        BuilderObject* b = as_builder(self);
        // Reached when a value's conversion calls `build` on the builder that is still taking that
        // column; it raises rather than building a frame without it.
        if (b->busy) {
            PyErr_SetString(PyExc_RuntimeError, "Already mutably borrowed");
            return nullptr;
        }
        return dframe_into_py(b->builder->build());
    });
}

// Unlike the frame's method blocks this table goes to the class directly, so it carries its own
// null end entry.
PyMethodDef BUILDER_METHODS[] = {
    {"column", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&builder_column)),
     METH_FASTCALL | METH_KEYWORDS, "column($self, name, values)\n--\n\n"},
    {"build", reinterpret_cast<PyCFunction>(&builder_build), METH_NOARGS, "build($self)\n--\n\n"},
    {nullptr, nullptr, 0, nullptr},
};

PyTypeObject* builder_type() {
    // Created on first use and then reused; after a failure the pointer is still null, so the next
    // call tries again.
    if (g_builder_type != nullptr) return g_builder_type;
    static PyType_Slot slots[] = {
        {Py_tp_doc, const_cast<char*>(class_doc("DFrameBuilder", "DFrameBuilder()\n--\n\n"))},
        {Py_tp_dealloc, reinterpret_cast<void*>(&builder_dealloc)},
        {Py_tp_new, reinterpret_cast<void*>(&builder_new)},
        {Py_tp_methods, BUILDER_METHODS},
        {0, nullptr},
    };
    static PyType_Spec spec{"tarnwick.DFrameBuilder", static_cast<int>(sizeof(BuilderObject)), 0,
                            Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE, slots};
    g_builder_type = reinterpret_cast<PyTypeObject*>(PyType_FromSpec(&spec));
    return g_builder_type;
}

}  // namespace

bool add_dframe_builder_class(PyObject* module) {
    PyTypeObject* type = builder_type();
    if (type == nullptr) return false;
    // The module takes its own reference, and the one in `g_builder_type` stays for later calls.
    return PyModule_AddObjectRef(module, "DFrameBuilder", reinterpret_cast<PyObject*>(type)) == 0;
}

}  // namespace tarn::py
