/*
 * Matches a call's arguments to a parameter list and turns single arguments into C++ text, with
 * Python-style errors. Control starts in `bind`, which fills a `BoundArgs` with borrowed
 * references; the `arg_` readers then take values from it by parameter position. Failure is
 * reported the same way throughout: a Python exception is set and false returned, so a caller can
 * pass the result straight up.
 */
#include "_py/args.h"

#include <string>
#include <vector>

#include "_py/ref.h"

namespace tarn::py {

namespace {

// "'a'", "'a' and 'b'", "'a', 'b', and 'c'".
std::string quoted_list(const std::vector<const char*>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            // Two names are tested first, since the second is also the last and would otherwise
            // get ", and ".
            if (names.size() == 2) out += " and ";
            else if (i + 1 == names.size()) out += ", and ";
            else out += ", ";
        }
        out += '\'';
        out += names[i];
        out += '\'';
    }
    return out;
}

bool missing_error(const char* prefix, const char* name, const std::vector<const char*>& missing, const char* what) {
    std::string list = quoted_list(missing);
    PyErr_Format(PyExc_TypeError, "%s%s() missing %zu required %s argument%s: %s", prefix, name, missing.size(), what,
                 missing.size() == 1 ? "" : "s", list.c_str());
    return false;
}

}  // namespace

// `out` must be fresh: a value left from an earlier call would count as given and set off the
// "multiple values" error.
bool bind(const char* prefix, const char* name, const ParamList& list, PyObject* const* args, Py_ssize_t nargs,
          PyObject* kwnames, BoundArgs& out) {
    out.prefix = prefix;
    out.name = name;
    out.list = &list;
    const auto& params = list.params;

    // Length of the leading positional run; the parameters from this index on can be filled by
    // keyword only.
    std::size_t positional = 0;
    while (positional < params.size() && params[positional].kind == ParamKind::PositionalOrKeyword) ++positional;

    const std::size_t given = static_cast<std::size_t>(nargs);
    // Surplus positional arguments are skipped here, which keeps the write inside `values`, and
    // reported after the keywords.
    for (std::size_t i = 0; i < given && i < positional; ++i) out.values[i] = args[i];

    // Keywords are matched before the positional count is checked, as the
    // interpreter does for its own functions.
    const Py_ssize_t nkw = kwnames ? PyTuple_GET_SIZE(kwnames) : 0;
    for (Py_ssize_t k = 0; k < nkw; ++k) {
        PyObject* key = PyTuple_GET_ITEM(kwnames, k);
        // In a vectorcall the keyword values follow the positional ones in the same array.
        PyObject* value = args[nargs + k];
        std::size_t j = 0;
        while (j < params.size() && PyUnicode_CompareWithASCIIString(key, params[j].name) != 0) ++j;
        if (j < params.size()) {
            // Already filled by position, or by an earlier keyword.
            if (out.values[j] != nullptr) {
                PyErr_Format(PyExc_TypeError, "%s%s() got multiple values for argument '%s'", prefix, name,
                             params[j].name);
                return false;
            }
            out.values[j] = value;
            continue;
        }
        if (!list.var_keywords) {
            PyErr_Format(PyExc_TypeError, "%s%s() got an unexpected keyword argument '%U'", prefix, name, key);
            return false;
        }
        // Made at the first unmatched keyword, so it stays null without one. `out` owns it, also
        // when a later check fails.
        if (out.kwargs == nullptr && (out.kwargs = PyDict_New()) == nullptr) return false;
        if (PyDict_SetItem(out.kwargs, key, value) < 0) return false;
    }

    if (given > positional) {
        std::size_t required = 0;
        for (std::size_t i = 0; i < positional; ++i) required += params[i].required ? 1 : 0;
        // One given is too many only when none is accepted: "takes 0 positional arguments but 1
        // was given".
        const char* verb = given == 1 ? "was" : "were";
        if (required == positional)
            PyErr_Format(PyExc_TypeError, "%s%s() takes %zu positional arguments but %zu %s given", prefix, name,
                         positional, given, verb);
        else
            PyErr_Format(PyExc_TypeError, "%s%s() takes from %zu to %zu positional arguments but %zu %s given", prefix,
                         name, required, positional, given, verb);
        return false;
    }

    std::vector<const char*> missing;
    for (std::size_t i = 0; i < positional; ++i)
        if (params[i].required && out.values[i] == nullptr) missing.push_back(params[i].name);
    if (!missing.empty()) return missing_error(prefix, name, missing, "positional");
    // `missing` is empty again here, so keyword-only names are never mixed with positional ones.
    for (std::size_t i = positional; i < params.size(); ++i)
        if (params[i].required && out.values[i] == nullptr) missing.push_back(params[i].name);
    if (!missing.empty()) return missing_error(prefix, name, missing, "keyword-only");
    return true;
}

bool cannot_convert(const BoundArgs& a, std::size_t i, const char* target) {
    // A new reference, released once the message is built. The argument must have been given, as
    // its type is read.
    PyObject* type_name = PyType_GetName(Py_TYPE(a[i]));
    if (type_name == nullptr) return false;
    PyErr_Format(PyExc_TypeError, "argument '%s': '%U' object cannot be converted to '%s'", a.param_name(i), type_name,
                 target);
    Py_DECREF(type_name);
    return false;
}

bool arg_str(const BoundArgs& a, std::size_t i, std::string_view& out) {
    PyObject* value = a[i];
    if (!PyUnicode_Check(value)) return cannot_convert(a, i, "PyString");
    Py_ssize_t size = 0;
    // The UTF-8 form is kept by the `str` itself, so the view needs no copy.
    const char* data = PyUnicode_AsUTF8AndSize(value, &size);
    if (data == nullptr) return false;
    out = std::string_view(data, static_cast<std::size_t>(size));
    return true;
}

bool arg_opt_str(const BoundArgs& a, std::size_t i, std::optional<std::string_view>& out) {
    out.reset();
    if (!a.present(i)) return true;
    std::string_view text;
    if (!arg_str(a, i, text)) return false;
    out = text;
    return true;
}

bool name_argument_error(std::string_view name, bool type_errors_only) {
    // An exception must already be set when this is called.
    if (type_errors_only && !PyErr_ExceptionMatches(PyExc_TypeError)) return false;
    PyObject *type = nullptr, *value = nullptr, *trace = nullptr;
    // Takes the exception out of the interpreter, so that `PyObject_Str` below runs with none
    // pending.
    PyErr_Fetch(&type, &value, &trace);
    PyErr_NormalizeException(&type, &value, &trace);
    Ref t(type), v(value), tb(trace);
    Ref text(v ? PyObject_Str(v.p) : PyUnicode_FromString(""));
    // The error raised while making the text then stands in place of the original.
    if (!text) return false;
    // `%s` needs a terminating null, which a view does not promise.
    const std::string quoted(name);
    PyErr_Format(t ? t.p : PyExc_TypeError, "argument '%s': %U", quoted.c_str(), text.p);
    return false;
}

}  // namespace tarn::py
