/*
 * Turns the positional arguments of a bound Python call into C++ values. The free functions each
 * convert one argument at a given index and answer false with a Python exception set; the
 * ArgReader methods wrap them, keeping the index and a lasting failure flag. Each read advances
 * the index whether or not it converts, so the reads have to come in the order of the method's
 * parameter table, and the caller tests the reader once, after the last read and before using a
 * value.
 */
#include "_py/canvas_args.h"

#include "_py/chart.h"
#include "_py/chart_convert.h"
#include "_py/read_values.h"
#include "_py/ref.h"
#include "_py/table.h"

namespace tarn::py {

namespace {

// Returns false so that a failing reader can set the error and leave in one return statement.
bool type_error(const BoundArgs& a, std::size_t i, const char* what) {
    PyErr_Format(PyExc_TypeError, "argument '%s': %s", a.param_name(i), what);
    return false;
}

// The items of a sequence argument that is not a text, as a tuple (a snapshot:
// converting an item cannot change the list being read); null with a
// TypeError naming the parameter otherwise.
PyObject* items_of(const BoundArgs& a, std::size_t i, const char* what) {
    PyObject* v = a[i];
    // PySequence_Tuple would take any iterable, a str included ('ab' gives ('a', 'b')), so the
    // kind is tested first.
    if (!is_sequence(v)) {
        type_error(a, i, what);
        return nullptr;
    }
    PyObject* t = PySequence_Tuple(v);
    if (t == nullptr) name_argument_error(a.param_name(i), true);
    return t;
}

bool text_of(PyObject* item, std::string& out) {
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(item, &size);
    if (data == nullptr) return false;
    // Copied by length, since the UTF-8 buffer belongs to the str object and may hold null
    // characters.
    out.assign(data, static_cast<std::size_t>(size));
    return true;
}

}  // namespace

bool arg_f64_or(const BoundArgs& a, std::size_t i, double fallback, double& out) {
    if (!a.given(i)) {
        out = fallback;
        return true;
    }
    return arg_f64(a, i, out);
}

bool arg_text_or(const BoundArgs& a, std::size_t i, std::string_view fallback, std::string& out) {
    if (!a.given(i)) {
        out.assign(fallback);
        return true;
    }
    return arg_string(a, i, out);
}

bool arg_flag_or(const BoundArgs& a, std::size_t i, bool fallback, bool& out) {
    if (!a.given(i)) {
        out = fallback;
        return true;
    }
    return arg_bool(a, i, out);
}

bool arg_unsigned(const BoundArgs& a, std::size_t i, std::uint64_t max, std::uint64_t& out) {
    if (!arg_u64(a, i, out)) return false;
    // With max 10, 10 passes and 11 raises OverflowError; out then already holds 11, so it counts
    // only when the answer is true.
    if (out > max) {
        PyErr_Format(PyExc_OverflowError, "argument '%s': out of range (at most %llu)", a.param_name(i),
                     static_cast<unsigned long long>(max));
        return false;
    }
    return true;
}

bool arg_numbers(const BoundArgs& a, std::size_t i, std::vector<double>& out) {
    out.clear();
    if (!read_float_list(a[i], out)) return type_error(a, i, "expected a sequence of numbers");
    return true;
}

bool arg_number_lists(const BoundArgs& a, std::size_t i, std::vector<std::vector<double>>& out) {
    constexpr const char* WHAT = "expected a sequence of sequences of numbers";
    Ref items(items_of(a, i, WHAT));
    if (!items) return false;
    const Py_ssize_t n = PyTuple_GET_SIZE(items.p);
    out.clear();
    out.reserve(static_cast<std::size_t>(n));
    // Each inner list is read straight into a new last element of out, so a failure at item k
    // leaves the k lists before it and one unfinished list behind.
    for (Py_ssize_t k = 0; k < n; ++k)
        if (!read_float_list(PyTuple_GET_ITEM(items.p, k), out.emplace_back())) return type_error(a, i, WHAT);
    return true;
}

bool arg_texts(const BoundArgs& a, std::size_t i, std::vector<std::string>& out) {
    out.clear();
    return arg_str_list(a, i, out);
}

bool arg_opt_texts(const BoundArgs& a, std::size_t i, std::optional<std::vector<std::string>>& out) {
    out.reset();
    if (!a.present(i)) return true;
    // Filled aside, so out stays without a value when an item fails; an empty sequence gives an
    // empty vector, which differs from no value.
    std::vector<std::string> texts;
    if (!arg_texts(a, i, texts)) return false;
    out = std::move(texts);
    return true;
}

bool arg_text_pairs(const BoundArgs& a, std::size_t i, std::vector<std::pair<std::string, std::string>>& out) {
    constexpr const char* WHAT = "expected a sequence of (str, str) pairs";
    Ref items(items_of(a, i, WHAT));
    if (!items) return false;
    const Py_ssize_t n = PyTuple_GET_SIZE(items.p);
    out.clear();
    out.reserve(static_cast<std::size_t>(n));
    for (Py_ssize_t k = 0; k < n; ++k) {
        PyObject* item = PyTuple_GET_ITEM(items.p, k);
        // A size call that fails gives -1, which is not 2 either; its own exception is cleared so
        // that the caller sees the TypeError naming the parameter. ('a', 'b', 'c') has size 3 and
        // is refused too.
        if (!is_sequence(item) || PySequence_Size(item) != 2) {
            PyErr_Clear();
            return type_error(a, i, WHAT);
        }
        Ref key(PySequence_GetItem(item, 0)), value(PySequence_GetItem(item, 1));
        if (!key || !value) return name_argument_error(a.param_name(i), true);
        if (!PyUnicode_Check(key.p) || !PyUnicode_Check(value.p)) return type_error(a, i, WHAT);
        auto& pair = out.emplace_back();
        if (!text_of(key.p, pair.first) || !text_of(value.p, pair.second)) return false;
    }
    return true;
}

bool arg_chart_page(const BoundArgs& a, std::size_t i, std::string& out) {
    if (!is_chart(a[i])) return cannot_convert(a, i, "Chart");
    out.assign(chart_page(a[i]));
    return true;
}

}  // namespace tarn::py

namespace tarn::py {

double ArgReader::num() {
    double v = 0.0;
    // The index moves on even after a failure, so position and parameter stay in step; v keeps its
    // initial 0.0 when the read is skipped.
    const std::size_t i = i_++;
    if (ok_) ok_ = arg_f64(a_, i, v);
    return v;
}

double ArgReader::num(double fallback) {
    double v = fallback;
    const std::size_t i = i_++;
    if (ok_) ok_ = arg_f64_or(a_, i, fallback, v);
    return v;
}

std::string ArgReader::text() {
    std::string v;
    const std::size_t i = i_++;
    if (ok_) ok_ = arg_string(a_, i, v);
    return v;
}

std::string ArgReader::text(std::string_view fallback) {
    std::string v(fallback);
    const std::size_t i = i_++;
    if (ok_) ok_ = arg_text_or(a_, i, fallback, v);
    return v;
}

bool ArgReader::flag(bool fallback) {
    bool v = fallback;
    const std::size_t i = i_++;
    if (ok_) ok_ = arg_flag_or(a_, i, fallback, v);
    return v;
}

std::uint64_t ArgReader::count(std::uint64_t max) {
    std::uint64_t v = 0;
    const std::size_t i = i_++;
    if (ok_) ok_ = arg_unsigned(a_, i, max, v);
    return v;
}

std::uint64_t ArgReader::count_or(std::uint64_t fallback) {
    const std::size_t i = i_;
    // Looks at the position without taking it, because count() takes it itself; only the left-out
    // case steps past it here.
    if (!a_.given(i)) {
        ++i_;
        return fallback;
    }
    return count();
}

std::vector<double> ArgReader::numbers() {
    std::vector<double> v;
    const std::size_t i = i_++;
    if (ok_) ok_ = arg_numbers(a_, i, v);
    return v;
}

std::vector<std::vector<double>> ArgReader::number_lists() {
    std::vector<std::vector<double>> v;
    const std::size_t i = i_++;
    if (ok_) ok_ = arg_number_lists(a_, i, v);
    return v;
}

std::vector<std::string> ArgReader::texts() {
    std::vector<std::string> v;
    const std::size_t i = i_++;
    if (ok_) ok_ = arg_texts(a_, i, v);
    return v;
}

std::string ArgReader::chart_page() {
    std::string v;
    const std::size_t i = i_++;
    if (ok_) ok_ = arg_chart_page(a_, i, v);
    return v;
}

}  // namespace tarn::py
