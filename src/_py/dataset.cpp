// `Dataset` and `DatasetStats`: thin classes over services/data/py_dataset.
#include "_py/dataset.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "_py/chart_convert.h"
#include "_py/doc_texts.h"
#include "_py/function_table.h"
#include "_py/read_values.h"
#include "_py/ref.h"
#include "_py/table.h"
#include "kit/numfmt.h"
#include "services/data/py_dataset/dataset.h"

namespace tarn::py {

namespace {

using py_dataset::Dataset;

// Python allocates this struct as raw zeroed memory and runs no C++ constructor, so the `Dataset`
// lives behind a pointer and is created and deleted by hand.
struct DatasetObject {
    PyObject_HEAD Dataset* dataset;  // owned
};

// Filled on first use by `dataset_type` and kept from then on. After a failed creation it is still
// null, so the next call tries again.
PyTypeObject* g_dataset_type = nullptr;

DatasetObject* as_dataset(PyObject* obj) { return reinterpret_cast<DatasetObject*>(obj); }
// Does not check the type: `obj` must be an instance made by `dataset_into_py`.
const Dataset& dataset_of(PyObject* obj) { return *as_dataset(obj)->dataset; }

// Fills the `tp_new` slot of both classes, so calling them from Python raises TypeError. The C++
// code gets round it by calling `tp_alloc` directly.
PyObject* no_constructor(PyTypeObject*, PyObject*, PyObject*) {
    set_error(PyExc_TypeError, "No constructor defined");
    return nullptr;
}

// An instance of a heap type holds a reference to its type. The type is fetched before the memory
// is freed and released after, because `self` can no longer be read by then.
void dealloc_heap_object(PyObject* self) {
    PyTypeObject* type = Py_TYPE(self);
    auto free_fn = reinterpret_cast<freefunc>(PyType_GetSlot(type, Py_tp_free));
    free_fn(self);
    Py_DECREF(type);
}

// The C++ value has to go first, as the pointer to it is lost with the object's memory.
void dataset_dealloc(PyObject* self) {
    delete as_dataset(self)->dataset;
    as_dataset(self)->dataset = nullptr;
    dealloc_heap_object(self);
}

// Declared early because of a cycle: the type's method table names functions that call
// `dataset_into_py`, which itself needs the type.
PyTypeObject* dataset_type();

PyObject* dataset_into_py(Dataset d) {
    PyTypeObject* type = dataset_type();
    if (type == nullptr) return nullptr;
    // Held by a smart pointer until the object exists, so a failed allocation frees the dataset.
    // Nothing can fail between allocation and `release`, so no object is left with a null pointer.
    auto owned = std::make_unique<Dataset>(std::move(d));
    PyObject* obj = type->tp_alloc(type, 0);
    if (obj == nullptr) return nullptr;
    as_dataset(obj)->dataset = owned.release();
    return obj;
}

// A sequence (not a str) of numbers, each through the float conversion.
bool arg_values(const BoundArgs& a, std::size_t i, std::vector<double>& out) {
    PyObject* v = a[i];
    // A str passes the sequence check below, so it has to be turned away first.
    if (PyUnicode_Check(v)) {
        PyErr_Format(PyExc_TypeError, "argument '%s': Can't extract `str` to `Vec`", a.param_name(i));
        return false;
    }
    // Being iterable is not enough: a set or a generator is refused here.
    if (!PySequence_Check(v)) return cannot_convert(a, i, "Sequence");
    // Arrays of numbers are read in one go; anything else element by element,
    // which also names the element that does not convert.
    if (std::optional<NumSource> source = extract_num_source(v)) {
        const std::span<const double> all = source->as_slice();
        // Copied out, since the span is only a view and `source` ends with this block.
        out.assign(all.begin(), all.end());
        return true;
    }
    Ref iter(PyObject_GetIter(v));
    if (!iter) return name_argument_error(a.param_name(i), true);
    while (PyObject* item = PyIter_Next(iter.p)) {
        // `PyIter_Next` gives a new reference; holding it here releases it on the error return as
        // well.
        Ref held(item);
        const double x = PyFloat_AsDouble(item);
        // -1.0 is also a valid element, so only a pending exception marks a failure.
        if (x == -1.0 && PyErr_Occurred()) return name_argument_error(a.param_name(i), true);
        out.push_back(x);
    }
    // `PyIter_Next` returns null both at the end and when the iterator raises; the pending
    // exception tells the two apart.
    return !PyErr_Occurred();
}

PyObject* from_list(PyObject*, const BoundArgs& a) {
    std::vector<double> values;
    std::vector<std::string> labels;
    if (!arg_values(a, 0, values)) return nullptr;
    // When the labels are left out or None, the vector stays empty and is passed on like that.
    if (a.present(1) && !arg_str_list(a, 1, labels)) return nullptr;
    return dataset_into_py(py_dataset::from_list(values, labels));
}

PyObject* values(PyObject* self, const BoundArgs&) {
    const Dataset& d = dataset_of(self);
    // Created at its final length, because `PyList_SET_ITEM` checks no bounds and does not grow
    // the list.
    Ref list(PyList_New(static_cast<Py_ssize_t>(d.points.size())));
    if (!list) return nullptr;
    for (std::size_t j = 0; j < d.points.size(); ++j) {
        PyObject* item = PyFloat_FromDouble(d.points[j].value);
        if (item == nullptr) return nullptr;
        // The list takes over the reference to `item`. If a later item fails, dropping the list
        // releases those already set and copes with the slots still null.
        PyList_SET_ITEM(list.p, static_cast<Py_ssize_t>(j), item);
    }
    // `list` gives up its own reference on return, so the caller needs a second one.
    return Py_NewRef(list.p);
}

PyObject* labels(PyObject* self, const BoundArgs&) {
    // The lambda's return type is spelled out to give a view of the label; with a deduced type it
    // would copy each string.
    return to_str_list(dataset_of(self).points,
                       [](const py_dataset::DataPoint& p) -> std::string_view { return p.label; });
}

PyObject* into_chunks(PyObject* self, const BoundArgs& a) {
    std::uint64_t n = 0;
    if (!arg_count(a, 0, n)) return nullptr;
    std::vector<Dataset> chunks = py_dataset::into_chunks(dataset_of(self), n);
    Ref list(PyList_New(static_cast<Py_ssize_t>(chunks.size())));
    if (!list) return nullptr;
    for (std::size_t c = 0; c < chunks.size(); ++c) {
        // Each chunk is moved into a Python object of its own, which then lives independently of
        // `self` and of the returned list.
        PyObject* item = dataset_into_py(std::move(chunks[c]));
        if (item == nullptr) return nullptr;
        PyList_SET_ITEM(list.p, static_cast<Py_ssize_t>(c), item);
    }
    return Py_NewRef(list.p);
}

PyObject* dataset_repr(PyObject* self) {
    // The interpreter calls this slot directly and building strings can throw, hence the wrapper.
    // A dataset named x with 3 points reads `Dataset(name="x", len=3)`.
    return guarded([&]() -> PyObject* {
        const Dataset& d = dataset_of(self);
        return to_str("Dataset(name=\"" + d.name + "\", len=" + std::to_string(d.points.size()) + ")");
    });
}

// Besides `len()`, this decides truth: a dataset without points is false in a condition.
Py_ssize_t dataset_len(PyObject* self) { return static_cast<Py_ssize_t>(dataset_of(self).points.size()); }

PyObject* stats_into_py(const py_dataset::Stats& stats);

PyObject* par_stats(PyObject* self, const BoundArgs&) {
    return stats_into_py(py_dataset::par_stats(dataset_of(self)));
}

constexpr Param FROM_LIST[] = {{"values", true}, {"labels"}};
constexpr Param N[] = {{"n", true}};

// Kept apart from `ROWS` because these definitions get the static flag when the type is built, and
// take no `$self`.
constexpr FunctionRow STATIC_ROWS[] = {
    {"from_list", "(values, labels=None)", {FROM_LIST}, &from_list},
};
static_assert(rows_fit(STATIC_ROWS));
constexpr FunctionTable STATIC{"Dataset.", STATIC_ROWS};

constexpr FunctionRow ROWS[] = {
    {"values", "($self)", {}, &values},
    {"labels", "($self)", {}, &labels},
    {"par_stats", "($self)", {}, &par_stats},
    {"into_chunks", "($self, n)", {N}, &into_chunks},
};
static_assert(rows_fit(ROWS));
constexpr FunctionTable METHODS{"Dataset.", ROWS};

PyTypeObject* create_dataset_type() {
    // The type's method descriptors point into this array, so it must outlive the type. It is
    // allocated once and not destroyed at exit.
    static auto* methods = new std::vector<PyMethodDef>();
    static auto* slots = new std::vector<PyType_Slot>();
    // Empties what an earlier failed attempt left behind, so a retry does not list each method
    // twice.
    methods->clear();
    slots->clear();
    std::vector<PyMethodDef> statics;
    append_method_defs<STATIC>(statics);
    // Taken by copy, so the flag can be added before the definition joins the others.
    for (PyMethodDef def : statics) {
        def.ml_flags |= METH_STATIC;
        methods->push_back(def);
    }
    append_method_defs<METHODS>(*methods);
    add_record_docs(*methods, "Dataset");
    // The interpreter reads the array up to this null entry, so it has to come last.
    methods->push_back(PyMethodDef{nullptr, nullptr, 0, nullptr});
    slots->push_back({Py_tp_dealloc, reinterpret_cast<void*>(&dataset_dealloc)});
    slots->push_back({Py_tp_new, reinterpret_cast<void*>(&no_constructor)});
    slots->push_back({Py_tp_repr, reinterpret_cast<void*>(&dataset_repr)});
    slots->push_back({Py_sq_length, reinterpret_cast<void*>(&dataset_len)});
    // The address is taken only after the last `push_back`, since a growing vector moves its
    // elements.
    slots->push_back({Py_tp_methods, methods->data()});
    slots->push_back({0, nullptr});
    static PyType_Spec type_spec{};
    type_spec.name = "tarnwick.Dataset";
    type_spec.basicsize = static_cast<int>(sizeof(DatasetObject));
    // Without the base-type flag the class cannot be subclassed, and the immutable flag stops its
    // attributes from being replaced.
    type_spec.flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE;
    type_spec.slots = slots->data();
    return reinterpret_cast<PyTypeObject*>(PyType_FromSpec(&type_spec));
}

PyTypeObject* dataset_type() {
    if (g_dataset_type == nullptr) g_dataset_type = create_dataset_type();
    return g_dataset_type;
}

// ---- DatasetStats ----

struct StatsObject {
    // Plain numbers stored in the object itself, so nothing needs deleting and
    // `dealloc_heap_object` serves as the whole deallocator.
    PyObject_HEAD double min;
    double max;
    double mean;
    double std_dev;
    double sum;
    std::uint64_t count;
};

PyTypeObject* g_stats_type = nullptr;

StatsObject* as_stats(PyObject* obj) { return reinterpret_cast<StatsObject*>(obj); }

// Leaves out `sum`, which can be read only as an attribute.
PyObject* stats_repr(PyObject* self) {
    return guarded([&]() -> PyObject* {
        const StatsObject* s = as_stats(self);
        std::string text = "DatasetStats(min=";
        kit::put_fixed(text, s->min, 4);
        text += ", max=";
        kit::put_fixed(text, s->max, 4);
        text += ", mean=";
        kit::put_fixed(text, s->mean, 4);
        text += ", std_dev=";
        kit::put_fixed(text, s->std_dev, 4);
        text += ", count=" + std::to_string(s->count) + ")";
        return to_str(text);
    });
}

// The field is a template argument, so each attribute gets a plain function of its own and the
// closure pointer stays unused.
template <double StatsObject::*FIELD>
PyObject* get_float(PyObject* self, void*) {
    return PyFloat_FromDouble(as_stats(self)->*FIELD);
}

PyObject* get_count(PyObject* self, void*) { return PyLong_FromUnsignedLongLong(as_stats(self)->count); }

// The null setters make the attributes read-only. The type keeps pointers into this array, so it
// must have static lifetime.
PyGetSetDef STATS_GETSET[] = {
    {"min", &get_float<&StatsObject::min>, nullptr, nullptr, nullptr},
    {"max", &get_float<&StatsObject::max>, nullptr, nullptr, nullptr},
    {"mean", &get_float<&StatsObject::mean>, nullptr, nullptr, nullptr},
    {"std_dev", &get_float<&StatsObject::std_dev>, nullptr, nullptr, nullptr},
    {"sum", &get_float<&StatsObject::sum>, nullptr, nullptr, nullptr},
    {"count", &get_count, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyTypeObject* create_stats_type() {
    static PyType_Slot slots[] = {
        {Py_tp_dealloc, reinterpret_cast<void*>(&dealloc_heap_object)},
        {Py_tp_new, reinterpret_cast<void*>(&no_constructor)},
        {Py_tp_repr, reinterpret_cast<void*>(&stats_repr)},
        {Py_tp_getset, STATS_GETSET},
        {0, nullptr},
    };
    static PyType_Spec type_spec{};
    type_spec.name = "tarnwick.DatasetStats";
    type_spec.basicsize = static_cast<int>(sizeof(StatsObject));
    type_spec.flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE;
    type_spec.slots = slots;
    return reinterpret_cast<PyTypeObject*>(PyType_FromSpec(&type_spec));
}

PyTypeObject* stats_type() {
    if (g_stats_type == nullptr) g_stats_type = create_stats_type();
    return g_stats_type;
}

// Copies the figures, so the result keeps no link to the dataset it was computed from.
PyObject* stats_into_py(const py_dataset::Stats& stats) {
    PyTypeObject* type = stats_type();
    if (type == nullptr) return nullptr;
    PyObject* obj = type->tp_alloc(type, 0);
    if (obj == nullptr) return nullptr;
    StatsObject* s = as_stats(obj);
    s->min = stats.min;
    s->max = stats.max;
    s->mean = stats.mean;
    s->std_dev = stats.std_dev;
    s->sum = stats.sum;
    s->count = stats.count;
    return obj;
}

}  // namespace

bool add_dataset_class(PyObject* module) {
    PyTypeObject* type = dataset_type();
    if (type == nullptr) return false;
    // The module takes a reference of its own, so the one in `g_dataset_type` stays valid even if
    // the name is deleted from the module.
    return PyModule_AddObjectRef(module, "Dataset", reinterpret_cast<PyObject*>(type)) == 0;
}

bool add_dataset_stats_class(PyObject* module) {
    PyTypeObject* type = stats_type();
    if (type == nullptr) return false;
    return PyModule_AddObjectRef(module, "DatasetStats", reinterpret_cast<PyObject*>(type)) == 0;
}

}  // namespace tarn::py
