// Summaries of columns: reductions, statistics, distinct values,
// correlation and one-hot encoding. Each method reads its arguments in
// signature order and calls the plain body in services/data/dframe/aggregate.
#include "_py/dframe.h"

#include <string>
#include <vector>

#include "_py/dframe_blocks.h"
#include "_py/dframe_call.h"
#include "_py/function_table.h"
#include "services/data/dframe/aggregate/reduce.h"
#include "services/data/dframe/aggregate/stats.h"

namespace tarn::py {

namespace {

using dframe::TarnDFrame;

PyObject* texts_list(const std::vector<std::string>& texts) { return names_list(texts); }

// One instance per reduction, chosen by the table below. The column name is read before the frame
// is touched, and a failed read returns null at once. The result is always a Python float, so even
// a sum over whole numbers comes back as one.
template <dframe::Reduction R>
PyObject* reduction(PyObject* self, const BoundArgs& a) {
    std::string col;
    if (!arg_text(a, 0, col)) return nullptr;
    return frame_call([&] { return PyFloat_FromDouble(dframe::reduce_column(frame_of(self), col, R)); });
}

PyObject* quantile(PyObject* self, const BoundArgs& a) {
    std::string col;
    double q = 0;
    // The `||` stops at the first failure, so a bad `col` is reported before a bad `q` and only
    // one error is ever set. The range of `q` is not checked at this point.
    if (!arg_text(a, 0, col) || !arg_f64(a[1], "q", q)) return nullptr;
    return frame_call([&] { return PyFloat_FromDouble(dframe::quantile(frame_of(self), col, q)); });
}

// LARGEST separates `idxmax` from `idxmin`. Unlike the reductions, the answer is returned as a
// Python int, so it can be used directly as an index.
template <bool LARGEST>
PyObject* idx_extreme(PyObject* self, const BoundArgs& a) {
    std::string col;
    if (!arg_text(a, 0, col)) return nullptr;
    return frame_call([&] { return PyLong_FromUnsignedLongLong(dframe::idx_extreme(frame_of(self), col, LARGEST)); });
}

PyObject* describe(PyObject* self, const BoundArgs&) {
    return frame_call([&] { return dframe_into_py(dframe::describe(frame_of(self))); });
}

// Wraps any statistic that maps a frame and a column name to a double. Having BODY as a template
// argument, not a runtime one, gives each instance the plain two-argument signature a table row
// needs. A new statistic of this shape needs only a row.
template <double (*BODY)(const TarnDFrame&, const std::string&)>
PyObject* column_number(PyObject* self, const BoundArgs& a) {
    std::string col;
    if (!arg_text(a, 0, col)) return nullptr;
    return frame_call([&] { return PyFloat_FromDouble(BODY(frame_of(self), col)); });
}

// Same scheme as column_number for tests that yield a bool; PyBool_FromLong returns a new
// reference to True or False.
template <bool (*BODY)(const TarnDFrame&, const std::string&)>
PyObject* column_truth(PyObject* self, const BoundArgs& a) {
    std::string col;
    if (!arg_text(a, 0, col)) return nullptr;
    return frame_call([&] { return PyBool_FromLong(BODY(frame_of(self), col)); });
}

PyObject* unique(PyObject* self, const BoundArgs& a) {
    std::string name;
    if (!arg_text(a, 0, name)) return nullptr;
    return frame_call([&] { return texts_list(dframe::unique(frame_of(self), name)); });
}

// Builds the complete list of distinct values and takes its length, so it agrees with
// len(unique(name)) by construction and costs as much as `unique` apart from making the Python
// list.
PyObject* nunique(PyObject* self, const BoundArgs& a) {
    std::string name;
    if (!arg_text(a, 0, name)) return nullptr;
    return frame_call([&] { return PyLong_FromSize_t(dframe::unique(frame_of(self), name).size()); });
}

PyObject* value_counts(PyObject* self, const BoundArgs& a) {
    std::string name;
    if (!arg_text(a, 0, name)) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::value_counts(frame_of(self), name)); });
}

// Returns a list and not a single value, so ties have room. The entries are strings even when the
// column is numeric, as with `unique`.
PyObject* mode(PyObject* self, const BoundArgs& a) {
    std::string col;
    if (!arg_text(a, 0, col)) return nullptr;
    return frame_call([&] { return texts_list(dframe::mode(frame_of(self), col)); });
}

// Both statistics take two column names, passed on in the order given. The keywords Python sees
// are `a` and `b`, as listed in A_B, not the local names.
template <bool CORR>
PyObject* pair_stat(PyObject* self, const BoundArgs& a) {
    std::string x;
    std::string y;
    if (!arg_text(a, 0, x) || !arg_text(a, 1, y)) return nullptr;
    return frame_call([&] {
        const TarnDFrame& f = frame_of(self);
        return PyFloat_FromDouble(CORR ? dframe::corr(f, x, y) : dframe::cov(f, x, y));
    });
}

PyObject* corr_matrix(PyObject* self, const BoundArgs&) {
    return frame_call([&] { return dframe_into_py(dframe::corr_matrix(frame_of(self))); });
}

PyObject* corrwith(PyObject* self, const BoundArgs& a) {
    const FramePtr other = dframe_of(a[0]);
    // The comma operator runs the error helper, discards its result and yields the null pointer
    // that this return type needs. An object that is not a frame is thus refused before any
    // correlation starts.
    if (!other) return type_name_error(a[0], "argument 'other': ", "TarnDFrame"), nullptr;
    return frame_call([&] { return dframe_into_py(dframe::corrwith(frame_of(self), *other)); });
}

PyObject* get_dummies(PyObject* self, const BoundArgs& a) {
    std::string col;
    if (!arg_text(a, 0, col)) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::get_dummies(frame_of(self), col)); });
}

using dframe::Reduction;

// COL and NAME differ only in the keyword: `sum` accepts col=, while `unique` accepts name=. The
// functions read by position and would not notice a mix-up, so the row has to pick the right
// array.
constexpr Param COL[] = {{"col", true}};
constexpr Param NAME[] = {{"name", true}};
constexpr Param COL_Q[] = {{"col", true}, {"q", true}};
constexpr Param A_B[] = {{"a", true}, {"b", true}};
constexpr Param OTHER[] = {{"other", true}};

// Each row ties together a Python name, its text signature, its parameters and the function.
// Signature and parameters are written separately and must be changed together. `kurt` and
// `kurtosis`, like `value_counts` and `counts`, are two names for one function.
constexpr FunctionRow ROWS[] = {
    {"sum", "($self, col)", {COL}, &reduction<Reduction::Sum>},
    {"mean", "($self, col)", {COL}, &reduction<Reduction::Mean>},
    {"min", "($self, col)", {COL}, &reduction<Reduction::Min>},
    {"max", "($self, col)", {COL}, &reduction<Reduction::Max>},
    {"std", "($self, col)", {COL}, &reduction<Reduction::Std>},
    {"var", "($self, col)", {COL}, &reduction<Reduction::Var>},
    {"median", "($self, col)", {COL}, &reduction<Reduction::Median>},
    {"quantile", "($self, col, q)", {COL_Q}, &quantile},
    {"idxmax", "($self, col)", {COL}, &idx_extreme<true>},
    {"idxmin", "($self, col)", {COL}, &idx_extreme<false>},
    {"first", "($self, col)", {COL}, &reduction<Reduction::First>},
    {"last", "($self, col)", {COL}, &reduction<Reduction::Last>},
    {"describe", "($self)", {}, &describe},
    {"sem", "($self, col)", {COL}, &column_number<&dframe::sem>},
    {"skew", "($self, col)", {COL}, &column_number<&dframe::skew>},
    {"kurt", "($self, col)", {COL}, &column_number<&dframe::kurt>},
    {"kurtosis", "($self, col)", {COL}, &column_number<&dframe::kurt>},
    {"any", "($self, col)", {COL}, &column_truth<&dframe::any_cell>},
    {"all", "($self, col)", {COL}, &column_truth<&dframe::all_cells>},
    {"unique", "($self, name)", {NAME}, &unique},
    {"nunique", "($self, name)", {NAME}, &nunique},
    {"value_counts", "($self, name)", {NAME}, &value_counts},
    {"counts", "($self, name)", {NAME}, &value_counts},
    {"mode", "($self, col)", {COL}, &mode},
    {"cov", "($self, a, b)", {A_B}, &pair_stat<false>},
    {"corr", "($self, a, b)", {A_B}, &pair_stat<true>},
    {"corr_matrix", "($self)", {}, &corr_matrix},
    {"corrwith", "($self, other)", {OTHER}, &corrwith},
    {"get_dummies", "($self, col)", {COL}, &get_dummies},
};
// Checks the rows at compile time, so a table that breaks the rule stops the build and not a
// running program.
static_assert(rows_fit(ROWS));
// Has to be a constexpr object with static storage because append_method_defs takes it as a
// template argument. The prefix is the same one the other method groups pass to bind for their
// error texts.
constexpr FunctionTable TABLE{"TarnDFrame.", ROWS};

}  // namespace

// Adds this table's methods to the vector passed in, which lets several groups build up one list.
void dframe_stats_methods(std::vector<PyMethodDef>& out) { append_method_defs<TABLE>(out); }

}  // namespace tarn::py
