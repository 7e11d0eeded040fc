/*
 * Answers Python calls that pick a function by name: the name goes through the alias registry,
 * then the function table, and the entry found is invoked with the request text. Two listings show
 * that table and the alias rows to Python. A failed lookup or conversion returns null with the
 * exception set, so callers just pass the null on.
 */
#include "_py/call_functions.h"

#include <string>

#include "_py/errors.h"
#include "_py/page_str.h"
#include "bindings/alias_registry.h"
#include "bindings/fn_registry.h"

namespace tarn::py {

const records::FnEntry* find_function(std::string_view name, std::string_view target) {
    const records::FnEntry* entry = fn_registry::find(target);
    if (entry == nullptr) {
        std::string message = "tarnwick: unknown function '";
        message.append(name);
        message += '\'';
        set_error(PyExc_ValueError, message);
    }
    return entry;
}

PyObject* tarn_call(PyObject*, const BoundArgs& args) {
    std::string_view name;
    std::string_view request;
    if (!arg_str(args, 0, name) || !arg_str(args, 1, request)) return nullptr;

    const records::FnEntry* entry = find_function(name, alias_registry::resolve_call_target(name));
    if (entry == nullptr) return nullptr;
    // A large page is written straight into the `str` it becomes.
    PageStrRoom room;
    // Declared after `room` so that it is destroyed first; the scope holds a pointer to `room` and
    // must not outlive it.
    kit::PageRoomScope scope(&room);
    return room.take(fn_registry::invoke(*entry, request));
}

PyObject* tarn_list(PyObject*, const BoundArgs&) {
    return to_str_list(fn_registry::entries(), [](const records::FnEntry* entry) { return entry->name; });
}

PyObject* tarn_aliases(PyObject*, const BoundArgs&) {
    const auto rows = alias_registry::builtin_aliases();
    PyObject* list = PyList_New(static_cast<Py_ssize_t>(rows.size()));
    if (list == nullptr) return nullptr;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        PyObject* alias = to_str(rows[i].alias);
        PyObject* target = alias ? to_str(rows[i].target) : nullptr;
        PyObject* pair = target ? PyTuple_Pack(2, alias, target) : nullptr;
        // PyTuple_Pack takes its own references, so both strings are dropped here whether or not
        // the pair was made.
        Py_XDECREF(alias);
        Py_XDECREF(target);
        if (pair == nullptr) {
            Py_DECREF(list);
            return nullptr;
        }
        // Steals the reference to `pair`, so there is no decref after it.
        PyList_SET_ITEM(list, static_cast<Py_ssize_t>(i), pair);
    }
    return list;
}

}  // namespace tarn::py
