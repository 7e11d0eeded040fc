// The argument readers and answer builders the frame methods share.
#include "_py/dframe_call.h"

#include <string>

#include "_py/args.h"
#include "core/worker_pool.h"
#include "kit/large_buffer.h"

namespace tarn::py {

// Turns Python arguments into C++ values and C++ answers into Python objects. The readers share
// one contract: true with the output filled, or false with a Python exception set, so a method can
// return null at once. Sequences and dicts are first copied into a new list and read from there,
// with `arg_keys` building on `arg_str_list` and that on `arg_sequence`. The builders return a new
// reference, or null on failure.
bool type_name_error(PyObject* obj, const char* format_before, const char* format_after) {
    PyObject* name = PyType_GetName(Py_TYPE(obj));
    if (name == nullptr) return false;
    // For an int given as `columns`, the text is "argument 'columns': 'int' object cannot be
    // converted to 'PyDict'".
    PyErr_Format(PyExc_TypeError, "%s'%U' object cannot be converted to '%s'", format_before, name, format_after);
    Py_DECREF(name);
    return false;
}

bool utf8_of(PyObject* s, std::string& out) {
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(s, &size);
    if (data == nullptr) return false;
    // The buffer belongs to the str, so the text is copied. Passing the size keeps a text with an
    // embedded zero character whole.
    out.assign(data, static_cast<std::size_t>(size));
    return true;
}

bool arg_sequence(PyObject* value, const char* name, Ref& out) {
    // A str is itself a sequence, so without this test "ab" would be taken as the two items "a"
    // and "b".
    if (PyUnicode_Check(value)) {
        PyErr_Format(PyExc_TypeError, "argument '%s': Can't extract `str` to `Vec`", name);
        return false;
    }
    if (!PySequence_Check(value) || PyDict_Check(value)) {
        std::string before = std::string("argument '") + name + "': ";
        return type_name_error(value, before.c_str(), "Sequence");
    }
    // Overwrites the pointer without releasing an old one, so `out` must come in empty. Even a
    // list is copied, which shields the reader from later changes to it.
    out.p = PySequence_List(value);
    return out.p != nullptr;
}

// Appends to `out` and does not clear it. With `["a", 3]` the call fails on the int, and "a" has
// already been added, so callers should drop `out` on failure.
bool arg_str_list(PyObject* value, const char* name, std::vector<std::string>& out) {
    Ref items(nullptr);
    if (!arg_sequence(value, name, items)) return false;
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(items.p); ++i) {
        PyObject* item = PyList_GET_ITEM(items.p, i);
        if (!PyUnicode_Check(item)) {
            const std::string before = std::string("argument '") + name + "': ";
            return type_name_error(item, before.c_str(), "PyString");
        }
        out.emplace_back();
        if (!utf8_of(item, out.back())) return false;
    }
    return true;
}

bool arg_text(const BoundArgs& a, std::size_t i, std::string& out) {
    std::string_view v;
    if (!arg_str(a, i, v)) return false;
    out = std::string(v);
    return true;
}

bool arg_text_pairs(PyObject* value, const char* name, std::vector<std::pair<std::string, std::string>>& out) {
    const std::string before = std::string("argument '") + name + "': ";
    if (!PyDict_Check(value)) return type_name_error(value, before.c_str(), "PyDict");
    Ref items(PyDict_Items(value));
    if (!items) return false;
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(items.p); ++i) {
        PyObject* item = PyList_GET_ITEM(items.p, i);
        PyObject* key = PyTuple_GET_ITEM(item, 0);
        PyObject* text = PyTuple_GET_ITEM(item, 1);
        // Both halves are checked before the pair is appended, so a wrong type adds no partly
        // filled entry.
        for (PyObject* t : {key, text}) {
            if (!PyUnicode_Check(t)) return type_name_error(t, before.c_str(), "PyString");
        }
        out.emplace_back();
        if (!utf8_of(key, out.back().first) || !utf8_of(text, out.back().second)) return false;
    }
    return true;
}

// Appends one name for a str and one per item for a sequence: "ab" is the single name "ab".
bool arg_keys(PyObject* value, const char* name, std::vector<std::string>& out) {
    if (PyUnicode_Check(value)) {
        out.emplace_back();
        return utf8_of(value, out.back());
    }
    return arg_str_list(value, name, out);
}

bool arg_i64(PyObject* value, const char* name, std::int64_t& out) {
    // The index protocol refuses floats, so 2.0 is an error rather than being cut to 2.
    Ref index(PyNumber_Index(value));
    if (!index) return name_argument_error(name);
    const long long v = PyLong_AsLongLong(index.p);
    // -1 is both a valid value and the failure mark, so only a pending exception tells them apart.
    if (v == -1 && PyErr_Occurred()) return name_argument_error(name);
    out = v;
    return true;
}

bool arg_u64(PyObject* value, const char* name, std::uint64_t& out) {
    Ref index(PyNumber_Index(value));
    if (!index) return name_argument_error(name);
    const unsigned long long v = PyLong_AsUnsignedLongLong(index.p);
    // The failure mark here equals 2**64 - 1, which is also a legal argument. A negative int fails
    // in the conversion and does not wrap round.
    if (v == static_cast<unsigned long long>(-1) && PyErr_Occurred()) return name_argument_error(name);
    out = v;
    return true;
}

bool arg_f64(PyObject* value, const char* name, double& out) {
    const double v = PyFloat_AsDouble(value);
    if (v == -1.0 && PyErr_Occurred()) return name_argument_error(name);
    out = v;
    return true;
}

bool arg_seed(PyObject* value, std::optional<std::uint64_t>& out) {
    // Cleared first, so an absent, None or bad seed never leaves an old value behind. A seed of 0
    // is a real seed, distinct from none.
    out.reset();
    if (value == nullptr || value == Py_None) return true;
    std::uint64_t v = 0;
    if (!arg_u64(value, "seed", v)) return false;
    out = v;
    return true;
}

bool arg_text_dict(PyObject* value, const char* name, std::vector<std::pair<std::string, std::string>>& out) {
    const std::string before = std::string("argument '") + name + "': ";
    if (!PyDict_Check(value)) return type_name_error(value, before.c_str(), "PyDict");
    Ref items(PyDict_Items(value));
    if (!items) return false;
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(items.p); ++i) {
        PyObject* pair = PyList_GET_ITEM(items.p, i);
        out.emplace_back();
        for (int k = 0; k < 2; ++k) {
            PyObject* text = PyTuple_GET_ITEM(pair, k);
            if (!PyUnicode_Check(text)) return type_name_error(text, before.c_str(), "PyString");
            if (!utf8_of(text, k == 0 ? out.back().first : out.back().second)) return false;
        }
    }
    return true;
}

PyObject* names_list(const std::vector<std::string>& names) {
    return to_str_list(names, [](const std::string& s) -> std::string_view { return s; });
}

// `row` is not checked against the column's length; the caller must keep it in range.
PyObject* cell_into_py(const dframe::Series& s, std::size_t row) {
    switch (s.kind()) {
    case dframe::Kind::F64: return PyFloat_FromDouble(s.f64s()[row]);
    case dframe::Kind::Bool: return PyBool_FromLong(s.bools()[row]);
    case dframe::Kind::Str: return to_str(s.strs()[row]);
    }
    return nullptr;
}

PyObject* bool_list(const std::vector<std::uint8_t>& flags) {
    namespace pool = core::worker_pool;
    const std::size_t n = flags.size();
    Ref list(PyList_New(static_cast<Py_ssize_t>(n)));
    if (!list) return nullptr;
    // The item slots are plain memory this call owns until it returns: long
    // lists are filled in pieces on the worker pool (no interpreter call is
    // made there), on huge pages where the system offers them. The list holds
    // one reference to True or False per item; they are taken once per
    // object for all its items rather than item by item.
    PyObject** items = reinterpret_cast<PyListObject*>(list.p)->ob_item;
    kit::advise_huge_pages(items, n * sizeof(PyObject*));
    // Aims at about four pieces per worker, but none planned shorter than `PARALLEL_FROM`. With 8
    // workers and 8,000,000 flags the second term is 8,000,000 / 32 + 1 = 250,001; the added 1
    // makes up for the rounding down, so 32 pieces cover everything.
    const std::size_t piece = std::max<std::size_t>(dframe::PARALLEL_FROM, n / (pool::worker_count() * 4) + 1);
    const std::size_t len = n < dframe::PARALLEL_FROM ? n : piece;
    // One counter per piece, so the workers never write to the same one and need no lock.
    std::vector<std::size_t> trues(pool::chunk_count(n, len), 0);
    PyObject* const yes = Py_True;
    PyObject* const no = Py_False;
    pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        std::size_t t = 0;
        for (std::size_t i = lo; i < hi; ++i) {
            const bool v = flags[i] != 0;
            // Stores the pointer without counting a reference, since reference counts must not be
            // changed from the pool's threads. Until the loops below have run, the list must not
            // be released or shown to Python code.
            items[i] = v ? yes : no;
            t += v ? 1 : 0;
        }
        trues[c] = t;
    });
    std::size_t all_true = 0;
    for (std::size_t t : trues) all_true += t;
    // Settles the references owed: flags 1, 0, 1 give `all_true` = 2, so True gains two references
    // and False one, matching the three filled slots.
    for (std::size_t k = 0; k < all_true; ++k) Py_INCREF(yes);
    for (std::size_t k = all_true; k < n; ++k) Py_INCREF(no);
    PyObject* out = list.p;
    list.p = nullptr;
    return out;
}

}  // namespace tarn::py
