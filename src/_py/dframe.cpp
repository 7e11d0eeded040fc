// The class object of `TarnDFrame`: its instances, the constructor, length,
// `frame[...]`, the members that describe a frame (`shape`, `size`, `ndim`,
// `empty`) and the method list put together from the blocks of
// dframe_blocks.h.
#include "_py/dframe.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "_py/dframe_blocks.h"
#include "_py/dframe_call.h"
#include "_py/doc_texts.h"

namespace tarn::py {

namespace {

using dframe::TarnDFrame;

// Makes the class object and its instances, each of which owns a heap-held shared pointer to a
// constant frame. Python code enters through `dframe_new`, which reads a dict, and C++ code
// through `dframe_into_py`, which takes a finished frame; both end in `make_dframe`. The methods
// then reach the store with `frame_of`, and code given an arbitrary object asks `dframe_of` first.
// This pointer is null until `dframe_type` first creates the class, and then keeps one reference
// to it.
PyTypeObject* g_dframe_type = nullptr;

// The shared pointer is built before the Python object, so an exception thrown while building it
// leaves no half-made instance behind. If `tp_alloc` fails, `ptr` still owns the store and frees
// it; ownership passes to the object only at `release`.
PyObject* make_dframe(PyTypeObject* type, TarnDFrame frame) {
    auto ptr = std::make_unique<FramePtr>(std::make_shared<const TarnDFrame>(std::move(frame)));
    PyObject* obj = type->tp_alloc(type, 0);
    if (obj == nullptr) return nullptr;
    reinterpret_cast<DFrameObject*>(obj)->frame = ptr.release();
    return obj;
}

void dframe_dealloc(PyObject* self) {
    PyTypeObject* type = Py_TYPE(self);
    delete reinterpret_cast<DFrameObject*>(self)->frame;
    reinterpret_cast<DFrameObject*>(self)->frame = nullptr;
    auto free_fn = reinterpret_cast<freefunc>(PyType_GetSlot(type, Py_tp_free));
    free_fn(self);
    // An instance of a heap type holds a reference to its type. It is dropped last, because
    // `free_fn` was read from that type and `self` is already gone by then.
    Py_DECREF(type);
}

PyObject* dframe_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) noexcept {
    return frame_call([&]() -> PyObject* {
        static const char* keywords[] = {"columns", nullptr};
        PyObject* columns = nullptr;
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:TarnDFrame", const_cast<char**>(keywords), &columns)) {
            return nullptr;
        }
        if (!PyDict_Check(columns)) {
            type_name_error(columns, "argument 'columns': ", "PyDict");
            return nullptr;
        }
        TarnDFrame frame;
        if (!dict_to_frame(columns, frame)) return nullptr;
        return make_dframe(type, std::move(frame));
    });
}

// Fills both length slots, and with no separate truth slot it also decides `bool(frame)`: a frame
// with no rows is false even if it has columns.
Py_ssize_t dframe_len(PyObject* self) { return static_cast<Py_ssize_t>(frame_of(self).n_rows()); }

PyObject* expected_key() {
    PyErr_SetString(PyExc_TypeError, "expected str or list[str]");
    return nullptr;
}

// A str gives one column as a list, while a list or tuple gives a new frame: `f["a"]` is a list,
// `f[["a"]]` a frame of one column, and `f["a", "b"]` arrives as a tuple and acts like `f[["a",
// "b"]]`. A `NoColumn` thrown on the way becomes a KeyError in `frame_call`.
PyObject* dframe_getitem(PyObject* self, PyObject* key) {
    return frame_call([&]() -> PyObject* {
        const TarnDFrame& f = frame_of(self);
        if (PyUnicode_Check(key)) {
            std::string name;
            if (!utf8_of(key, name)) return nullptr;
            return series_into_py(f.get(name));
        }
        if (!PyList_Check(key) && !PyTuple_Check(key)) return expected_key();
        Ref seq(PySequence_Fast(key, "expected str or list[str]"));
        if (!seq) return nullptr;
        std::vector<std::string> names;
        for (Py_ssize_t i = 0; i < PySequence_Fast_GET_SIZE(seq.p); ++i) {
            PyObject* item = PySequence_Fast_GET_ITEM(seq.p, i);
            if (!PyUnicode_Check(item)) return expected_key();
            std::string name;
            if (!utf8_of(item, name)) return nullptr;
            names.push_back(std::move(name));
        }
        return dframe_into_py(f.select(names));
    });
}

PyObject* get_shape(PyObject* self, void*) {
    const TarnDFrame& f = frame_of(self);
    // `K` reads an unsigned long long from the variable arguments, so both casts are needed to
    // match the format.
    return Py_BuildValue("(KK)", static_cast<unsigned long long>(f.n_rows()),
                         static_cast<unsigned long long>(f.order().size()));
}

PyObject* get_size(PyObject* self, void*) {
    const TarnDFrame& f = frame_of(self);
    unsigned long long size = 0;
    // Rows times columns, so 3 rows of 2 columns give 6. A product that does not fit 64 bits
    // raises instead of wrapping round to a small number.
    if (__builtin_mul_overflow(static_cast<unsigned long long>(f.n_rows()),
                               static_cast<unsigned long long>(f.order().size()), &size)) {
        PyErr_SetString(PyExc_OverflowError, "frame size exceeds 2**64");
        return nullptr;
    }
    return PyLong_FromUnsignedLongLong(size);
}

PyObject* get_ndim(PyObject*, void*) { return PyLong_FromLong(2); }

PyObject* get_empty(PyObject* self, void*) {
    const TarnDFrame& f = frame_of(self);
    // Either side being zero is enough: shape (0, 3) is empty although it has columns.
    return PyBool_FromLong(f.n_rows() == 0 || f.order().empty());
}

// No entry has a setter, so these members are read-only. The doc fields start as null, and
// `create_dframe_type` passes the table to `add_property_docs` before the class is made from it.
PyGetSetDef DFRAME_GETSET[] = {
    {"shape", &get_shape, nullptr, nullptr, nullptr}, {"size", &get_size, nullptr, nullptr, nullptr},
    {"ndim", &get_ndim, nullptr, nullptr, nullptr},   {"empty", &get_empty, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// The method list, put together once from the blocks; the class keeps
// pointing into it for the life of the process.
const PyMethodDef* dframe_methods() {
    static const std::vector<PyMethodDef>* methods = [] {
        auto* out = new std::vector<PyMethodDef>();
        dframe_select_methods(*out);
        dframe_rows_methods(*out);
        dframe_transform_methods(*out);
        dframe_column_methods(*out);
        dframe_agg_methods(*out);
        dframe_stats_methods(*out);
        dframe_scale_methods(*out);
        dframe_groupby_methods(*out);
        dframe_view_methods(*out);
        dframe_convert_methods(*out);
        dframe_combine_methods(*out);
        dframe_window_methods(*out);
        // Must follow the last block, so that the list it is handed holds every method, and come
        // before the end marker, which is no method.
        add_record_docs(*out, "TarnDFrame");
        out->push_back(PyMethodDef{nullptr, nullptr, 0, nullptr});
        return out;
    }();
    // Nothing may be appended after this pointer is handed out, since a growing vector could move
    // its entries.
    return methods->data();
}

PyTypeObject* create_dframe_type() {
    add_property_docs(DFRAME_GETSET, "TarnDFrame");
    static PyType_Slot slots[] = {
        {Py_tp_doc, const_cast<char*>(class_doc("TarnDFrame", "TarnDFrame(columns)\n--\n\n"))},
        {Py_tp_dealloc, reinterpret_cast<void*>(&dframe_dealloc)},
        {Py_tp_new, reinterpret_cast<void*>(&dframe_new)},
        {Py_tp_repr, reinterpret_cast<void*>(&dframe_repr)},
        {Py_sq_length, reinterpret_cast<void*>(&dframe_len)},
        {Py_mp_length, reinterpret_cast<void*>(&dframe_len)},
        {Py_mp_subscript, reinterpret_cast<void*>(&dframe_getitem)},
        {Py_tp_getset, DFRAME_GETSET},
        {Py_tp_methods, const_cast<PyMethodDef*>(dframe_methods())},
        {0, nullptr},
    };
    // Without the base-type flag Python code cannot subclass the class, which is why `dframe_of`
    // can compare the exact type. The immutable flag stops attributes being set on the class.
    static PyType_Spec spec{"tarnwick.TarnDFrame", static_cast<int>(sizeof(DFrameObject)), 0,
                            Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE, slots};
    return reinterpret_cast<PyTypeObject*>(PyType_FromSpec(&spec));
}

PyTypeObject* dframe_type() noexcept {
    // If creation fails the pointer stays null, so the caller sees the failure and a later call
    // tries again.
    if (g_dframe_type == nullptr) g_dframe_type = create_dframe_type();
    return g_dframe_type;
}

}  // namespace

PyObject* dframe_into_py(TarnDFrame frame) noexcept {
    return guarded([&]() -> PyObject* {
        PyTypeObject* type = dframe_type();
        if (type == nullptr) return nullptr;
        return make_dframe(type, std::move(frame));
    });
}

std::shared_ptr<const TarnDFrame> dframe_of(PyObject* obj) noexcept {
    // With no class yet there can be no instance, so the answer is null without creating the
    // class. No exception is set here; the caller decides what a non-frame means.
    if (g_dframe_type == nullptr || !Py_IS_TYPE(obj, g_dframe_type)) return nullptr;
    // Returns a copy of the shared pointer, so the store stays alive for the caller even if the
    // Python object is released.
    return *reinterpret_cast<DFrameObject*>(obj)->frame;
}

bool add_dframe_class(PyObject* module) {
    PyTypeObject* type = dframe_type();
    if (type == nullptr) return false;
    return PyModule_AddObjectRef(module, "TarnDFrame", reinterpret_cast<PyObject*>(type)) == 0;
}

}  // namespace tarn::py
