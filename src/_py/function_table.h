// Tables of Python-visible callables. A row describes one function or method:
// its Python name, its text signature (what `inspect.signature` reads), its
// parameter list and the body that runs once the arguments are bound. The
// tables are plain data; the entry points that the interpreter calls are
// generated per row from the table, so adding a callable is adding a row.
//
//   constexpr Param CALL_PARAMS[] = {{"name", true}, {"json", true}};
//   constexpr FunctionRow ROWS[] = {
//       {"_tarn_call", "(name, json)", {CALL_PARAMS}, &tarn_call},
//       {"_tarn_list", "()", {}, &tarn_list},
//   };
//   constexpr FunctionTable TABLE{"", ROWS};
//   ... method_defs<TABLE>() gives the PyMethodDef of every row, in order.
#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "_py/args.h"
#include "_py/errors.h"
#include "_py/python.h"

namespace tarn::py {

// The body of a callable: `self` is the module for module functions and the
// instance for methods. Returns a new reference, or null with an exception set.
using Body = PyObject* (*)(PyObject* self, const BoundArgs& args);

struct FunctionRow {
    const char* name;
    const char* text_signature;  // "(name, json)"; methods start with "($self"
    ParamList params;
    Body body;

    // A callable without parameters is called with none: the interpreter
    // itself refuses any argument, with its own TypeError.
    constexpr bool takes_nothing() const { return params.params.empty() && !params.var_keywords; }
};

struct FunctionTable {
    const char* prefix;  // "" for module functions, "Chart." for Chart methods
    std::span<const FunctionRow> rows;
};

// True when every row fits the binder (used in static_asserts next to tables).
constexpr bool rows_fit(std::span<const FunctionRow> rows) {
    for (const FunctionRow& row : rows) {
        if (row.params.params.size() > MAX_PARAMS) return false;
        bool keyword_only_seen = false;
        for (const Param& p : row.params.params) {
            if (p.kind == ParamKind::KeywordOnly) keyword_only_seen = true;
            else if (keyword_only_seen) return false;  // positional after keyword-only
        }
    }
    return true;
}

// The documentation text that carries a row's text signature and nothing else.
const char* signature_doc(const FunctionRow& row);

PyObject* call_row(const char* prefix, const FunctionRow& row, PyObject* self, PyObject* const* args, Py_ssize_t nargs,
                   PyObject* kwnames) noexcept;
PyObject* call_row_noargs(const FunctionRow& row, PyObject* self) noexcept;

template <const FunctionTable& T, std::size_t I>
PyObject* fastcall_entry(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return call_row(T.prefix, T.rows[I], self, args, nargs, kwnames);
}

template <const FunctionTable& T, std::size_t I>
PyObject* noargs_entry(PyObject* self, PyObject*) {
    return call_row_noargs(T.rows[I], self);
}

template <const FunctionTable& T, std::size_t I>
PyMethodDef method_def() {
    const FunctionRow& row = T.rows[I];
    PyMethodDef def{};
    def.ml_name = row.name;
    def.ml_doc = signature_doc(row);
    if (row.takes_nothing()) {
        def.ml_meth = &noargs_entry<T, I>;
        def.ml_flags = METH_NOARGS;
    } else {
        def.ml_meth = reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&fastcall_entry<T, I>));
        def.ml_flags = METH_FASTCALL | METH_KEYWORDS;
    }
    return def;
}

template <const FunctionTable& T, std::size_t... I>
std::vector<PyMethodDef> method_defs_of(std::index_sequence<I...>) {
    return {method_def<T, I>()...};
}

// The PyMethodDef of every row of `T`, in row order, followed by the
// terminating empty entry (so `.data()` can serve as a type's method list).
template <const FunctionTable& T>
std::vector<PyMethodDef> method_defs() {
    std::vector<PyMethodDef> defs = method_defs_of<T>(std::make_index_sequence<T.rows.size()>{});
    defs.push_back(PyMethodDef{nullptr, nullptr, 0, nullptr});
    return defs;
}

// Appends the PyMethodDef of every row of `T` to `out`, without the terminating
// entry: one block of a type whose method list is put together from several
// tables. The definitions are built once and live as long as the process.
template <const FunctionTable& T>
void append_method_defs(std::vector<PyMethodDef>& out) {
    static const std::vector<PyMethodDef>* defs = new std::vector<PyMethodDef>(method_defs<T>());
    for (const PyMethodDef& d : *defs)
        if (d.ml_name != nullptr) out.push_back(d);
}

// Adds a module function for every definition of `defs` (up to its
// terminating entry); false with the Python error set when one cannot be added.
bool add_function_defs(PyObject* module, std::vector<PyMethodDef>& defs);

// Adds a module function for every row of `T`. The definitions must outlive
// the function objects: they are kept for the process.
template <const FunctionTable& T>
bool add_functions(PyObject* module) {
    static std::vector<PyMethodDef>* defs = new std::vector<PyMethodDef>(method_defs<T>());
    return add_function_defs(module, *defs);
}

}  // namespace tarn::py
