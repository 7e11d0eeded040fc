// The class object of `Table`, its instances, the constructor and the
// conversions every table method shares.
#include "_py/table.h"

#include <memory>

#include "_py/doc_texts.h"
#include "_py/function_table.h"
#include "_py/read_values.h"
#include "_py/ref.h"
#include "_py/table_blocks.h"

namespace tarn::py {

namespace {

// Null until table_type first succeeds. The reference it then holds is never given back here, so
// the class outlives its instances.
PyTypeObject* g_table_type = nullptr;

TableObject* as_table(PyObject* obj) { return reinterpret_cast<TableObject*>(obj); }

// The C++ value goes to the heap before the Python object exists: if that throws, there is no
// object to clean up, and if tp_alloc fails, owned deletes the value. The object takes ownership
// through release, as the last step.
PyObject* make_table(PyTypeObject* type, table::Table t) {
    auto owned = std::make_unique<table::Table>(std::move(t));
    PyObject* obj = type->tp_alloc(type, 0);
    if (obj == nullptr) return nullptr;
    as_table(obj)->table = owned.release();
    return obj;
}

// The type is read first because self is gone after free_fn. An instance of a class made by
// PyType_FromSpec holds a reference to that class, taken by tp_alloc; it is given back last, once
// the free function has run.
void table_dealloc(PyObject* self) {
    PyTypeObject* type = Py_TYPE(self);
    delete as_table(self)->table;
    as_table(self)->table = nullptr;
    auto free_fn = reinterpret_cast<freefunc>(PyType_GetSlot(type, Py_tp_free));
    free_fn(self);
    Py_DECREF(type);
}

// "'{type}' object cannot be converted to '{target}'" (no argument name).
bool type_cannot_convert(PyObject* obj, const char* target) {
    // Returns false on every path with a Python error set, so callers can return its result
    // directly.
    PyObject* type_name = PyType_GetName(Py_TYPE(obj));
    if (type_name == nullptr) return false;
    PyErr_Format(PyExc_TypeError, "'%U' object cannot be converted to '%s'", type_name, target);
    Py_DECREF(type_name);
    return false;
}

// text must be a str. Its length is passed along, so a NUL character inside does not cut it short.
// A lone surrogate has no UTF-8 form and makes this return false with the error set.
bool utf8_of(PyObject* text, std::string& out) {
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(text, &size);
    if (data == nullptr) return false;
    out.assign(data, static_cast<std::size_t>(size));
    return true;
}

// One column value of the constructor: a sequence (not a str) whose every
// element converts to a cell. The cells go straight into the column's typed
// buffers; the common exact types skip the general conversion.
bool column_cells(PyObject* value, table::Column& out) {
    // A str passes PySequence_Check, so without this test first the value "ab" would become a
    // column of two cells, "a" and "b".
    if (PyUnicode_Check(value)) {
        set_error(PyExc_TypeError, "Can't extract `str` to `Vec`");
        return false;
    }
    if (!PySequence_Check(value)) return type_cannot_convert(value, "Sequence");
    // The hint only sizes the buffers; the loop takes as many items as the iterator yields.
    const Py_ssize_t hint = PyObject_LengthHint(value, 0);
    if (hint < 0) return false;
    Ref iter(PyObject_GetIter(value));
    if (!iter) return false;
    table::ColumnBuilder b;
    b.reserve(static_cast<std::size_t>(hint));
    while (PyObject* item = PyIter_Next(iter.p)) {
        Ref held(item);
        if (PyFloat_CheckExact(item)) {
            b.add_num(PyFloat_AS_DOUBLE(item));
        } else if (PyUnicode_CheckExact(item)) {
            Py_ssize_t size = 0;
            const char* data = PyUnicode_AsUTF8AndSize(item, &size);
            if (data == nullptr) return false;
            b.add_text(std::string_view(data, static_cast<std::size_t>(size)));
        } else if (PyBool_Check(item)) {
            b.add_bool(item == Py_True);
        } else {
            table::Cell cell;
            if (!cell_from_py(item, cell)) return false;
            b.add(cell);
        }
    }
    // PyIter_Next returns null both at the end and when the iterator raised. Without this test a
    // failed iteration would pass for a shorter column.
    if (PyErr_Occurred()) return false;
    out = std::move(b).finish();
    return true;
}

// Table(columns).
PyObject* table_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) noexcept {
    return guarded([&]() -> PyObject* {
        static const char* keywords[] = {"columns", nullptr};
        PyObject* columns = nullptr;
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:Table", const_cast<char**>(keywords), &columns))
            return nullptr;
        if (!PyDict_Check(columns)) {
            PyObject* type_name = PyType_GetName(Py_TYPE(columns));
            if (type_name == nullptr) return nullptr;
            PyErr_Format(PyExc_TypeError, "argument 'columns': '%U' object cannot be converted to 'PyDict'", type_name);
            Py_DECREF(type_name);
            return nullptr;
        }
        // A snapshot of the items: converting a cell may run Python code that
        // changes the dict.
        Ref items(PyDict_Items(columns));
        if (!items) return nullptr;
        table::Table t;
        const Py_ssize_t n = PyList_GET_SIZE(items.p);
        for (Py_ssize_t k = 0; k < n; ++k) {
            PyObject* pair = PyList_GET_ITEM(items.p, k);
            PyObject* key = PyTuple_GET_ITEM(pair, 0);
            PyObject* value = PyTuple_GET_ITEM(pair, 1);
            if (!PyUnicode_Check(key)) {
                type_cannot_convert(key, "PyString");
                return nullptr;
            }
            std::string name;
            if (!utf8_of(key, name)) return nullptr;
            table::Column column;
            if (!column_cells(value, column)) return nullptr;
            // The size has to be read before the column is moved away on the next line. The
            // longest column sets the row count: lengths 3 and 1 give 3 rows, and the difference
            // raises no error here.
            t.rows = std::max<std::uint64_t>(t.rows, column.size());
            t.put(name, std::move(column));
        }
        return make_table(type, std::move(t));
    });
}

PyObject* table_repr(PyObject* self) {
    return guarded([&]() -> PyObject* {
        const table::Table& t = table_of(self);
        return to_str("Table(" + std::to_string(t.rows) + " rows x " + std::to_string(t.order.size()) + " cols)");
    });
}

// Python takes a negative length from this slot as an error, so a count beyond the signed range is
// cut to PY_SSIZE_T_MAX. nrows gives the full unsigned count.
Py_ssize_t table_len(PyObject* self) {
    const std::uint64_t rows = table_of(self).rows;
    return rows > static_cast<std::uint64_t>(PY_SSIZE_T_MAX) ? PY_SSIZE_T_MAX : static_cast<Py_ssize_t>(rows);
}

PyObject* table_get_nrows(PyObject* self, void*) { return PyLong_FromUnsignedLongLong(table_of(self).rows); }

PyGetSetDef TABLE_GETSET[] = {
    {"nrows", &table_get_nrows, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// Gathers the methods of the blocks, then the slots, and builds the class from them. methods is
// allocated once and never deleted, since the class goes on reading the definitions where they
// lie. Clearing both lists lets a call after a failed one start afresh instead of adding entries
// twice.
PyTypeObject* create_table_type() {
    static auto* methods = new std::vector<PyMethodDef>();
    static auto* slots = new std::vector<PyType_Slot>();
    methods->clear();
    slots->clear();
    table_construct_methods(*methods);
    table_filter_methods(*methods);
    table_sort_methods(*methods);
    table_transform_methods(*methods);
    table_agg_methods(*methods);
    table_group_by_agg_methods(*methods);
    table_tools_methods(*methods);
    add_record_docs(*methods, "Table");
    // The null entry ends the list, so it must follow the last block. It must also come before
    // methods->data() is taken below: a later push_back could move the array and leave the slot
    // with a stale pointer.
    methods->push_back(PyMethodDef{nullptr, nullptr, 0, nullptr});
    slots->push_back({Py_tp_doc, const_cast<char*>(class_doc("Table", "Table(columns)\n--\n\n"))});
    add_property_docs(TABLE_GETSET, "Table");
    slots->push_back({Py_tp_dealloc, reinterpret_cast<void*>(&table_dealloc)});
    slots->push_back({Py_tp_new, reinterpret_cast<void*>(&table_new)});
    slots->push_back({Py_tp_repr, reinterpret_cast<void*>(&table_repr)});
    slots->push_back({Py_sq_length, reinterpret_cast<void*>(&table_len)});
    slots->push_back({Py_tp_getset, TABLE_GETSET});
    slots->push_back({Py_tp_methods, methods->data()});
    slots->push_back({0, nullptr});
    static PyType_Spec type_spec{};
    type_spec.name = "tarnwick.Table";
    type_spec.basicsize = static_cast<int>(sizeof(TableObject));
    // Without Py_TPFLAGS_BASETYPE Python code cannot derive from Table, so the exact type test in
    // is_table misses no instance.
    type_spec.flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE;
    type_spec.slots = slots->data();
    return reinterpret_cast<PyTypeObject*>(PyType_FromSpec(&type_spec));
}

}  // namespace

// Creates the class on first use. A failure returns null with a Python error set and caches
// nothing, so the next call tries again.
PyTypeObject* table_type() noexcept {
    if (g_table_type == nullptr) {
        try {
            g_table_type = create_table_type();
        } catch (...) {
            set_error_from_current_exception();
            g_table_type = nullptr;
        }
    }
    return g_table_type;
}

// Before the class exists nothing can be an instance of it, so the question is answered without
// creating it.
bool is_table(PyObject* obj) noexcept { return g_table_type != nullptr && Py_IS_TYPE(obj, g_table_type); }

// No type check and no copy: obj must be a Table, and the reference is good only while that object
// lives.
const table::Table& table_of(PyObject* obj) noexcept { return *as_table(obj)->table; }

PyObject* table_into_py(table::Table t) noexcept {
    return guarded([&]() -> PyObject* {
        PyTypeObject* type = table_type();
        if (type == nullptr) return nullptr;
        return make_table(type, std::move(t));
    });
}

bool add_table_class(PyObject* module) {
    PyTypeObject* type = table_type();
    if (type == nullptr) return false;
    return PyModule_AddObjectRef(module, "Table", reinterpret_cast<PyObject*>(type)) == 0;
}

bool cell_from_py(PyObject* obj, table::Cell& out) {
    // bool is a subclass of int, so this test must come before the float conversion, which would
    // turn True into the number 1.0.
    if (PyBool_Check(obj)) {
        out = table::Cell::boolean(obj == Py_True);
        return true;
    }
    if (is_numpy_bool(obj)) {
        const int truth = PyObject_IsTrue(obj);
        if (truth >= 0) {
            out = table::Cell::boolean(truth == 1);
            return true;
        }
        PyErr_Clear();
    }
    if (PyFloat_CheckExact(obj)) {
        out = table::Cell::num(PyFloat_AS_DOUBLE(obj));
        return true;
    }
    // An exact str has no float conversion: asking for one would only raise
    // and discard a TypeError, so it goes straight to the text step.
    if (PyUnicode_CheckExact(obj)) {
        std::string text;
        if (!utf8_of(obj, text)) return false;
        out = table::Cell::str(std::move(text));
        return true;
    }
    // Takes ints and objects with __float__ or __index__. An int that needs more than 53 bits is
    // rounded: 9007199254740993 becomes 9007199254740992.0. Since -1.0 is also the error value,
    // only a set error tells a failure from a real -1.
    const double v = PyFloat_AsDouble(obj);
    if (!(v == -1.0 && PyErr_Occurred())) {
        out = table::Cell::num(v);
        return true;
    }
    PyErr_Clear();
    if (PyUnicode_Check(obj)) {
        std::string text;
        if (!utf8_of(obj, text)) return false;
        out = table::Cell::str(std::move(text));
        return true;
    }
    set_error(PyExc_TypeError, "Table cells must be int, float, str or bool");
    return false;
}

PyObject* cell_to_py(const table::Cell& cell) noexcept {
    if (cell.is_num()) return PyFloat_FromDouble(cell.num_value());
    if (cell.is_bool()) return PyBool_FromLong(cell.bool_value() ? 1 : 0);
    return to_str(cell.str_value());
}

PyObject* cell_to_py(const table::Column& c, std::size_t i) noexcept {
    switch (c.cell_kind(i)) {
    case table::Column::NUM: return PyFloat_FromDouble(c.nums()[i]);
    case table::Column::STR: return to_str(c.strs()[i]);
    case table::Column::BOOL: break;
    }
    // A bool cell can sit in a column of another kind. A Bool column keeps it in bytes();
    // otherwise it is read from nums(), where anything but 0.0 is True.
    return PyBool_FromLong(c.kind() == table::Column::Kind::Bool ? c.bytes()[i] : c.nums()[i] != 0.0);
}

// out gets the fallback first, so an argument left out succeeds with it. Only Python and NumPy
// booleans are taken: the int 1 is an error, not a true value.
bool arg_flag(const BoundArgs& a, std::size_t i, bool fallback, bool& out) {
    out = fallback;
    if (!a.given(i)) return true;
    PyObject* v = a[i];
    if (PyBool_Check(v)) {
        out = v == Py_True;
        return true;
    }
    if (is_numpy_bool(v)) {
        const int truth = PyObject_IsTrue(v);
        if (truth < 0) return false;
        out = truth == 1;
        return true;
    }
    return cannot_convert(a, i, "PyBool");
}

// Takes an int or an object with __index__: True reads as 1, while 2.0 is refused. Negative
// numbers and those from 2**64 up fail in the second conversion, and Python's own error is left as
// it is.
bool arg_count(const BoundArgs& a, std::size_t i, std::uint64_t& out) {
    Ref index(PyNumber_Index(a[i]));
    if (!index) return name_argument_error(a.param_name(i), true);
    const unsigned long long v = PyLong_AsUnsignedLongLong(index.p);
    if (v == static_cast<unsigned long long>(-1) && PyErr_Occurred()) return false;
    out = v;
    return true;
}

// Appends to out in the given order, duplicates included, without emptying it, so callers pass a
// fresh vector. After a failure it may hold the items read so far. An empty list succeeds and adds
// nothing.
bool arg_str_list(const BoundArgs& a, std::size_t i, std::vector<std::string>& out) {
    PyObject* v = a[i];
    if (PyUnicode_Check(v)) {
        PyErr_Format(PyExc_TypeError, "argument '%s': Can't extract `str` to `Vec`", a.param_name(i));
        return false;
    }
    if (!PySequence_Check(v)) return cannot_convert(a, i, "Sequence");
    Ref iter(PyObject_GetIter(v));
    if (!iter) return name_argument_error(a.param_name(i), true);
    while (PyObject* item = PyIter_Next(iter.p)) {
        Ref held(item);
        if (!PyUnicode_Check(item)) {
            PyObject* type_name = PyType_GetName(Py_TYPE(item));
            if (type_name == nullptr) return false;
            PyErr_Format(PyExc_TypeError, "argument '%s': '%U' object cannot be converted to 'PyString'",
                         a.param_name(i), type_name);
            Py_DECREF(type_name);
            return false;
        }
        std::string text;
        if (!utf8_of(item, text)) return false;
        out.push_back(std::move(text));
    }
    return !PyErr_Occurred();
}

// out points at the value inside the Python object and owns nothing, so it is good only while the
// argument is alive.
bool arg_table(const BoundArgs& a, std::size_t i, const table::Table*& out) {
    if (!is_table(a[i])) return cannot_convert(a, i, "Table");
    out = &table_of(a[i]);
    return true;
}

// ValueError is the default: a kind not tested here is raised as that.
void set_table_error(const table::TableError& e) noexcept {
    PyObject* type = PyExc_ValueError;
    if (e.kind == table::TableError::Kind::Key) type = PyExc_KeyError;
    if (e.kind == table::TableError::Kind::Type) type = PyExc_TypeError;
    set_error(type, e.message);
}

void set_csv_error(const char* message) noexcept { set_error(PyExc_OSError, message); }

}  // namespace tarn::py
