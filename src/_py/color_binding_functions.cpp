#include "_py/color_binding_functions.h"

#include <optional>
#include <string>
#include <vector>

#include "_py/ref.h"
#include "kit/css_colour.h"
#include "services/plot/config/color_bindings.h"

namespace tarn::py {

namespace {

// An integer colour: anything the interpreter takes as an integer index that
// fits an unsigned 64-bit value (True and False count as 1 and 0).
std::optional<std::uint64_t> integer_color(PyObject* value) {
    if (!PyIndex_Check(value)) return std::nullopt;
    Ref index(PyNumber_Index(value));
    if (index.p == nullptr) {
        PyErr_Clear();
        return std::nullopt;
    }
    const unsigned long long v = PyLong_AsUnsignedLongLong(index.p);
    if (v == static_cast<unsigned long long>(-1) && PyErr_Occurred()) {
        PyErr_Clear();  // negative or wider than 64 bits
        return std::nullopt;
    }
    return v;
}

}  // namespace

PyObject* bind_colors(PyObject*, const BoundArgs& args) {
    PyObject* dict = args[0];
    if (!PyDict_Check(dict)) {
        cannot_convert(args, 0, "PyDict");
        return nullptr;
    }

    // A snapshot of the entries: reading a value may run Python code.
    Ref items(PyDict_Items(dict));
    if (items.p == nullptr) return nullptr;
    std::vector<config::color_bindings::Binding> pairs;
    const Py_ssize_t n = PyList_GET_SIZE(items.p);
    pairs.reserve(static_cast<std::size_t>(n));
    for (Py_ssize_t i = 0; i < n; ++i) {
        PyObject* pair = PyList_GET_ITEM(items.p, i);
        PyObject* key = PyTuple_GET_ITEM(pair, 0);
        PyObject* value = PyTuple_GET_ITEM(pair, 1);
        if (!PyUnicode_Check(key)) {
            PyObject* type_name = PyType_GetName(Py_TYPE(key));
            if (type_name == nullptr) return nullptr;
            PyErr_Format(PyExc_TypeError, "argument 'bindings': '%U' object cannot be converted to 'PyString'",
                         type_name);
            Py_DECREF(type_name);
            return nullptr;  // nothing read so far is stored
        }
        Py_ssize_t size = 0;
        const char* label = PyUnicode_AsUTF8AndSize(key, &size);
        if (label == nullptr) return nullptr;

        config::color_bindings::Binding binding;
        if (std::optional<std::uint64_t> rgb = integer_color(value)) {
            binding.color = static_cast<std::uint32_t>(*rgb & 0xFFFFFFu);
        } else if (PyUnicode_Check(value)) {
            // A text the colour reader cannot read would paint the label's
            // marks black: the call is refused, and nothing is stored.
            Py_ssize_t text_size = 0;
            const char* text = PyUnicode_AsUTF8AndSize(value, &text_size);
            std::optional<config::color_bindings::TextColour> read;
            if (text == nullptr) PyErr_Clear();  // not encodable: no colour text either
            else read = config::color_bindings::read_color_text(std::string_view(text, static_cast<std::size_t>(text_size)));
            if (!read) {
                PyErr_Format(PyExc_ValueError, "argument 'bindings': %R of the label %R is no colour (%s)", value,
                             key, kit::COLOUR_FORMS);
                return nullptr;
            }
            binding.color = read->color;
            binding.alpha = read->alpha;
        } else {
            continue;  // floats, negative integers, None, lists, ... are skipped
        }
        binding.label.assign(label, static_cast<std::size_t>(size));
        pairs.push_back(std::move(binding));
    }
    // A poisoned store takes nothing and says nothing.
    config::color_bindings::bind(pairs);
    Py_RETURN_NONE;
}

PyObject* clear_color_bindings(PyObject*, const BoundArgs&) {
    config::color_bindings::clear();
    Py_RETURN_NONE;
}

}  // namespace tarn::py
