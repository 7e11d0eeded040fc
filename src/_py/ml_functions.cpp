#include "_py/ml_functions.h"

#include <deque>
#include <string>
#include <string_view>

#include "_py/call_fast.h"
#include "_py/doc_texts.h"
#include "_py/errors.h"
#include "_py/ref.h"
#include "bindings/fn_registry.h"

namespace tarn::py {

namespace {

// One entry's function: its definition (which the function object points at)
// and the entry it calls.
struct EntryFunction {
    PyMethodDef def{};
    std::string name, doc;
    const records::FnEntry* entry = nullptr;
    PyObject* function = nullptr;  // made once, kept for the process
};

PyObject* call_entry(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) noexcept {
    return guarded([&]() -> PyObject* {
        PyObject* holder = PyDict_GetItemString(PyModule_GetDict(self), "entry");
        const auto* f = holder != nullptr ? static_cast<const EntryFunction*>(PyCapsule_GetPointer(holder, nullptr))
                                          : nullptr;
        if (f == nullptr) return nullptr;
        if (PyVectorcall_NARGS(nargs) != 0) {
            set_error(PyExc_TypeError, f->name + "() takes its request keys by name only");
            return nullptr;
        }
        Ref kwargs(kwnames != nullptr ? PyDict_New() : nullptr);
        if (kwnames != nullptr) {
            if (!kwargs) return nullptr;
            for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(kwnames); ++i)
                if (PyDict_SetItem(kwargs.p, PyTuple_GET_ITEM(kwnames, i), args[i]) < 0) return nullptr;
        }
        return ml_entry_answer(*f->entry, kwargs.p);
    });
}

// The function of the machine-learning entry named exactly `name`, or null
// without an error set when there is none.
PyObject* entry_function(PyObject* module, std::string_view name) {
    static auto* made = new std::deque<EntryFunction>();  // under the interpreter lock; never freed
    for (EntryFunction& f : *made)
        if (f.name == name) return Py_NewRef(f.function);
    if (!name.starts_with("ml_")) return nullptr;
    const records::FnEntry* entry = fn_registry::find(name);
    if (entry == nullptr || entry->ml == nullptr || entry->name != name) return nullptr;
    EntryFunction& f = made->emplace_back();
    f.name = std::string(name);
    f.doc = f.name + "($module, /, **request)\n--\n\n" + ml_entry_doc(name);
    f.entry = entry;
    f.def = PyMethodDef{f.name.c_str(), reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&call_entry)),
                        METH_FASTCALL | METH_KEYWORDS, f.doc.c_str()};
    // Bound to a module object of its own that holds the entry: the function
    // then reads as a plain function of the module ("<built-in function ml_pca>").
    Ref holder(PyCapsule_New(&f, nullptr, nullptr));
    Ref self(PyModule_New(f.name.c_str()));
    Ref module_name(PyModule_GetNameObject(module));
    if (!holder || !self || !module_name || PyModule_AddObjectRef(self.p, "entry", holder.p) < 0) {
        made->pop_back();
        return nullptr;
    }
    f.function = PyCFunction_NewEx(&f.def, self.p, module_name.p);
    if (f.function == nullptr) {
        made->pop_back();
        return nullptr;
    }
    return Py_NewRef(f.function);
}

PyObject* module_getattr(PyObject* module, PyObject* name) noexcept {
    return guarded([&]() -> PyObject* {
        Py_ssize_t size = 0;
        const char* text = PyUnicode_Check(name) ? PyUnicode_AsUTF8AndSize(name, &size) : nullptr;
        if (text != nullptr)
            if (PyObject* f = entry_function(module, std::string_view(text, static_cast<std::size_t>(size)))) return f;
        if (PyErr_Occurred()) return nullptr;
        PyErr_Format(PyExc_AttributeError, "module 'tarnwick' has no attribute %R", name);
        return nullptr;
    });
}

PyMethodDef GETATTR_DEF = {"__getattr__", &module_getattr, METH_O, nullptr};

}  // namespace

bool add_ml_functions(PyObject* module) {
    Ref module_name(PyModule_GetNameObject(module));
    if (!module_name) return false;
    Ref getattr(PyCFunction_NewEx(&GETATTR_DEF, module, module_name.p));
    return getattr && PyModule_AddObjectRef(module, "__getattr__", getattr.p) == 0;
}

}  // namespace tarn::py
