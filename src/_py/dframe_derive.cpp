// Derived columns and whole-column transforms: `with_columns`, the running
// and lagged columns, `rank`, `bin`, `normalize`, `astype`, `sample`, the
// extremes (`nlargest`/`top_k`, `nsmallest`/`bottom_k`) and `agg`
// (`aggregate`). Each method reads its arguments in signature order and calls
// the plain body in services/data/dframe/transform.
#include "_py/dframe.h"

#include <string>
#include <utility>
#include <vector>

#include "_py/dframe_blocks.h"
#include "_py/dframe_call.h"
#include "_py/dframe_column_blocks.h"
#include "_py/function_table.h"
#include "services/data/dframe/transform/derive.h"

namespace tarn::py {

namespace {

using dframe::TarnDFrame;

// Turns a dict of column name to sequence into named Series, then hands them all over in one call.
// An error in a later column returns before `with_columns` runs, so no frame is made from only
// some of the entries.
PyObject* with_columns(PyObject* self, const BoundArgs& a) {
    if (!PyDict_Check(a[0])) return type_name_error(a[0], "argument 'cols': ", "PyDict"), nullptr;
    // PyDict_Items builds a separate list of (key, value) tuples in insertion order. The loop
    // walks that list, so Python code run while values are converted cannot upset the iteration by
    // changing the dict. The key and value taken from a tuple are borrowed and live as long as
    // `items`.
    Ref items(PyDict_Items(a[0]));
    if (!items) return nullptr;
    std::vector<std::pair<std::string, dframe::Series>> columns;
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(items.p); ++i) {
        PyObject* pair = PyList_GET_ITEM(items.p, i);
        PyObject* key = PyTuple_GET_ITEM(pair, 0);
        if (!PyUnicode_Check(key)) return type_name_error(key, "argument 'cols': ", "PyString"), nullptr;
        std::string name;
        if (!utf8_of(key, name)) return nullptr;
        // Owns the list for this one column and must outlive the conversion below, which reads the
        // item array directly.
        Ref values(nullptr);
        if (!arg_sequence(PyTuple_GET_ITEM(pair, 1), "cols", values)) return nullptr;
        const Py_ssize_t n = PyList_GET_SIZE(values.p);
        // An empty list may have no item array at all, so it is passed as nullptr with n = 0 and
        // element 0 is never addressed.
        columns.emplace_back(std::move(name),
                             column_from_pyobjects(n == 0 ? nullptr : &PyList_GET_ITEM(values.p, 0), n));
    }
    // The lambda captures `columns` by reference and moves from it, so it can be run only once.
    return frame_call([&] { return dframe_into_py(dframe::with_columns(frame_of(self), std::move(columns))); });
}

// One instance per running calculation: the rows for `cumsum`, `cumprod`, `cummax` and `cummin`
// differ only in WHAT, which is passed on as the last argument.
template <dframe::Running WHAT>
PyObject* running(PyObject* self, const BoundArgs& a) {
    std::string col;
    if (!arg_text(a, 0, col)) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::running(frame_of(self), col, WHAT)); });
}

PyObject* shift(PyObject* self, const BoundArgs& a) {
    std::string col;
    // Signed, so a negative shift is accepted too. The value 1 stands when `periods` is not given,
    // and must agree with the `periods=1` in the signature text of the row.
    std::int64_t periods = 1;
    if (!arg_text(a, 0, col) || (a.given(1) && !arg_i64(a[1], "periods", periods))) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::shift(frame_of(self), col, periods)); });
}

PyObject* bin(PyObject* self, const BoundArgs& a) {
    std::string col;
    // Kept when `n_bins` is not given; the row's signature text repeats this 10, so change both
    // together.
    std::uint64_t n_bins = 10;
    if (!arg_text(a, 0, col) || (a.given(1) && !arg_u64(a[1], "n_bins", n_bins))) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::bin(frame_of(self), col, n_bins)); });
}

PyObject* astype(PyObject* self, const BoundArgs& a) {
    std::string col;
    std::string dtype;
    if (!arg_text(a, 0, col) || !arg_text(a, 1, dtype)) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::astype(frame_of(self), col, dtype)); });
}

PyObject* sample(PyObject* self, const BoundArgs& a) {
    std::uint64_t n = 0;
    // Stays empty when no seed is supplied, which is how the body tells "no seed" from a seed of
    // 0. `arg_seed` is called without a `given` test, unlike the optional arguments of `shift` and
    // `bin`.
    std::optional<std::uint64_t> seed;
    if (!arg_u64(a[0], "n", n) || !arg_seed(a[1], seed)) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::sample(frame_of(self), n, seed)); });
}

// LARGEST picks the end of the column: true serves `nlargest` and `top_k`, false serves
// `nsmallest` and `bottom_k`. Both directions share the argument reading and `select_extreme`.
template <bool LARGEST>
PyObject* extreme(PyObject* self, const BoundArgs& a) {
    std::string col;
    std::uint64_t n = 0;
    if (!arg_text(a, 0, col) || !arg_u64(a[1], "n", n)) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::select_extreme(frame_of(self), col, n, LARGEST)); });
}

PyObject* agg(PyObject* self, const BoundArgs& a) {
    // A vector of pairs rather than a map, so the entries have a definite order when they reach
    // the body.
    std::vector<std::pair<std::string, std::string>> spec;
    if (!arg_text_dict(a[0], "spec", spec)) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::agg(frame_of(self), spec)); });
}

using dframe::Running;

constexpr Param COLS[] = {{"cols", true}};
constexpr Param COL[] = {{"col", true}};
// `true` marks a required parameter. An entry with the name alone, such as `periods`, is optional,
// and its default lives in the handler.
constexpr Param COL_PERIODS[] = {{"col", true}, {"periods"}};
constexpr Param COL_BINS[] = {{"col", true}, {"n_bins"}};
constexpr Param COL_DTYPE[] = {{"col", true}, {"dtype", true}};
constexpr Param N_SEED[] = {{"n", true}, {"seed"}};
constexpr Param COL_N[] = {{"col", true}, {"n", true}};
constexpr Param SPEC[] = {{"spec", true}};

// Aliases are separate rows with the same function pointer, as with `agg` and `aggregate`. Rows
// using `column_method` need only a column name, so they have no handler of their own here.
constexpr FunctionRow ROWS[] = {
    {"with_columns", "($self, cols)", {COLS}, &with_columns},
    {"cumsum", "($self, col)", {COL}, &running<Running::Sum>},
    {"cumprod", "($self, col)", {COL}, &running<Running::Prod>},
    {"cummax", "($self, col)", {COL}, &running<Running::Max>},
    {"cummin", "($self, col)", {COL}, &running<Running::Min>},
    {"diff", "($self, col)", {COL}, &column_method<&dframe::diff>},
    {"shift", "($self, col, periods=1)", {COL_PERIODS}, &shift},
    {"pct_change", "($self, col)", {COL}, &column_method<&dframe::pct_change>},
    {"rank", "($self, col)", {COL}, &column_method<&dframe::rank>},
    {"bin", "($self, col, n_bins=10)", {COL_BINS}, &bin},
    {"normalize", "($self, col)", {COL}, &column_method<&dframe::normalize>},
    {"astype", "($self, col, dtype)", {COL_DTYPE}, &astype},
    {"sample", "($self, n, seed=None)", {N_SEED}, &sample},
    {"nlargest", "($self, col, n)", {COL_N}, &extreme<true>},
    {"top_k", "($self, col, n)", {COL_N}, &extreme<true>},
    {"nsmallest", "($self, col, n)", {COL_N}, &extreme<false>},
    {"bottom_k", "($self, col, n)", {COL_N}, &extreme<false>},
    {"agg", "($self, spec)", {SPEC}, &agg},
    {"aggregate", "($self, spec)", {SPEC}, &agg},
};
static_assert(rows_fit(ROWS));
constexpr FunctionTable TABLE{"TarnDFrame.", ROWS};

}  // namespace

void dframe_derive_methods(std::vector<PyMethodDef>& out) { append_method_defs<TABLE>(out); }

// Gathers the column-related groups into one list. Every call appends to `out`, so entries already
// there stay in front and the groups follow in the order written.
void dframe_column_methods(std::vector<PyMethodDef>& out) {
    dframe_derive_methods(out);
    dframe_elementwise_methods(out);
    dframe_string_methods(out);
    dframe_datetime_methods(out);
}

}  // namespace tarn::py
