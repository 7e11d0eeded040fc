// Choosing rows and masks: the value filters, missing values, duplicate
// rows, sorting, the missing-cell masks, membership, equality and query
// texts. Each method reads its arguments in signature order and calls the
// plain body in services/data/dframe/select.
#include "_py/dframe.h"

#include <string>
#include <vector>

#include "_py/dframe_blocks.h"
#include "_py/dframe_call.h"
#include "_py/function_table.h"
#include "services/data/dframe/select/filter.h"
#include "services/data/dframe/select/mask.h"
#include "services/data/dframe/select/query.h"

namespace tarn::py {

namespace {

using dframe::TarnDFrame;

// Takes the label from the bound parameter table, so an error names the parameter as declared, for
// example `lo` or `hi` in `between`.
bool arg_float(const BoundArgs& a, std::size_t i, double& out) { return arg_f64(a[i], a.param_name(i), out); }

// `subset`: None or not given for every column, else a sequence of names.
bool arg_subset(const BoundArgs& a, std::size_t i, std::vector<std::string>& names, bool& given) {
    // `given` is set before any reading. When it is false the function succeeds and leaves `names`
    // untouched, so callers must look at `given` and not at whether `names` is empty.
    given = a.present(i);
    return !given || arg_str_list(a[i], a.param_name(i), names);
}

// The value is read as a cell, so equality is not limited to numbers, unlike the ordered
// comparisons in `filter_cmp`.
PyObject* filter_eq(PyObject* self, const BoundArgs& a) {
    std::string name;
    dframe::Cell value;
    if (!arg_text(a, 0, name) || !arg_cell(a[1], "value", value)) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::filter_eq(frame_of(self), name, value)); });
}

// OP is set by the row, giving `filter_gt`, `filter_ge`, `filter_lt` and `filter_le` one shared
// handler. The value must convert to a double.
template <dframe::Compare OP>
PyObject* filter_cmp(PyObject* self, const BoundArgs& a) {
    std::string name;
    double value = 0;
    if (!arg_text(a, 0, name) || !arg_float(a, 1, value)) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::filter_numeric(frame_of(self), name, OP, value)); });
}

// `lo` and `hi` are passed on in the order given; they are neither compared nor swapped here.
PyObject* between(PyObject* self, const BoundArgs& a) {
    std::string name;
    double lo = 0;
    double hi = 0;
    if (!arg_text(a, 0, name) || !arg_float(a, 1, lo) || !arg_float(a, 2, hi)) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::between(frame_of(self), name, lo, hi)); });
}

PyObject* filter_in(PyObject* self, const BoundArgs& a) {
    std::string name;
    // The candidates are held as strings, here and in `isin`, whatever the type of the column.
    std::vector<std::string> values;
    if (!arg_text(a, 0, name) || !arg_str_list(a[1], "values", values)) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::filter_in(frame_of(self), name, values)); });
}

PyObject* dropna(PyObject* self, const BoundArgs& a) {
    std::vector<std::string> subset;
    bool given = false;
    if (!arg_subset(a, 0, subset, given)) return nullptr;
    // nullptr stands for every column, while a pointer to an empty vector stands for an empty
    // list. `subset=None` and `subset=[]` therefore reach the body as different requests;
    // `duplicated` and `drop_duplicates` keep the same distinction.
    return frame_call([&] { return dframe_into_py(dframe::dropna(frame_of(self), given ? &subset : nullptr)); });
}

PyObject* fillna(PyObject* self, const BoundArgs& a) {
    // One cell for the whole frame; filling a single column from its neighbours is the work of
    // `fill_gaps`.
    dframe::Cell value;
    if (!arg_cell(a[0], "value", value)) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::fillna(frame_of(self), value)); });
}

// FORWARD true is `ffill` and false is `bfill`. The flag is the only difference between the two.
template <bool FORWARD>
PyObject* fill_gaps(PyObject* self, const BoundArgs& a) {
    std::string col;
    if (!arg_text(a, 0, col)) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::fill_gaps(frame_of(self), col, FORWARD)); });
}

// Gives a Python list of bools instead of a frame, hence `bool_list`. `drop_duplicates` reads the
// same argument but returns a frame.
PyObject* duplicated(PyObject* self, const BoundArgs& a) {
    std::vector<std::string> subset;
    bool given = false;
    if (!arg_subset(a, 0, subset, given)) return nullptr;
    return frame_call([&] { return bool_list(dframe::duplicated(frame_of(self), given ? &subset : nullptr)); });
}

PyObject* drop_duplicates(PyObject* self, const BoundArgs& a) {
    std::vector<std::string> subset;
    bool given = false;
    if (!arg_subset(a, 0, subset, given)) return nullptr;
    return frame_call(
        [&] { return dframe_into_py(dframe::drop_duplicates(frame_of(self), given ? &subset : nullptr)); });
}

PyObject* sort_values(PyObject* self, const BoundArgs& a) {
    std::vector<std::string> cols;
    // `cols` goes through `arg_keys`, the reader that `groupby` also uses for its keys, and not
    // through `arg_str_list`.
    if (!arg_keys(a[0], "cols", cols)) return nullptr;
    bool ascending = true;
    // Sorting is ascending unless the caller says otherwise. The comma expression first sets the
    // error and then yields nullptr, which keeps the refusal in one statement.
    if (a.given(1) && !is_bool_like(a[1], ascending)) return cannot_convert(a, 1, "PyBool"), nullptr;
    return frame_call([&] { return dframe_into_py(dframe::sort_values(frame_of(self), cols, ascending)); });
}

// Returns the mask as a frame, as `notna` does, whereas `isin` and `duplicated` return a list of
// bools.
PyObject* isna(PyObject* self, const BoundArgs&) {
    return frame_call([&] { return dframe_into_py(dframe::isna(frame_of(self))); });
}

PyObject* notna(PyObject* self, const BoundArgs&) {
    return frame_call([&] { return dframe_into_py(dframe::notna(frame_of(self))); });
}

PyObject* isin(PyObject* self, const BoundArgs& a) {
    std::string col;
    std::vector<std::string> values;
    if (!arg_text(a, 0, col) || !arg_str_list(a[1], "values", values)) return nullptr;
    return frame_call([&] { return bool_list(dframe::isin(frame_of(self), col, values)); });
}

PyObject* equals(PyObject* self, const BoundArgs& a) {
    // Holding the FramePtr in a local keeps the other frame alive during the comparison. It is
    // empty when the argument is not a frame, and that raises an error: comparing with 5 does not
    // simply answer False.
    const FramePtr other = dframe_of(a[0]);
    if (!other) return type_name_error(a[0], "argument 'other': ", "TarnDFrame"), nullptr;
    return frame_call([&] { return PyBool_FromLong(dframe::equals(frame_of(self), *other)); });
}

// The expression is passed on as text, with no parsing here. `filter` is an alias of this method,
// so it too expects a query text and not a list of bools.
PyObject* query(PyObject* self, const BoundArgs& a) {
    std::string expr;
    if (!arg_text(a, 0, expr)) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::query_rows(frame_of(self), expr)); });
}

constexpr Param NAME_VALUE[] = {{"name", true}, {"value", true}};
constexpr Param NAME_LO_HI[] = {{"name", true}, {"lo", true}, {"hi", true}};
constexpr Param NAME_VALUES[] = {{"name", true}, {"values", true}};
// Without `true` the parameter is optional, so `dropna()` may be called with no arguments.
constexpr Param SUBSET[] = {{"subset"}};
constexpr Param VALUE[] = {{"value", true}};
constexpr Param COL[] = {{"col", true}};
constexpr Param COLS_ASCENDING[] = {{"cols", true}, {"ascending"}};
constexpr Param COL_VALUES[] = {{"col", true}, {"values", true}};
constexpr Param OTHER[] = {{"other", true}};
constexpr Param EXPR[] = {{"expr", true}};

// Several names often share one handler, for instance `isna`, `isnull` and `is_null`. A change to
// such a handler changes all its names, and a new alias needs only another row with the same
// parameter list and pointer.
constexpr FunctionRow ROWS[] = {
    {"filter_eq", "($self, name, value)", {NAME_VALUE}, &filter_eq},
    {"where_eq", "($self, name, value)", {NAME_VALUE}, &filter_eq},
    {"filter_gt", "($self, name, value)", {NAME_VALUE}, &filter_cmp<dframe::Compare::Gt>},
    {"filter_ge", "($self, name, value)", {NAME_VALUE}, &filter_cmp<dframe::Compare::Ge>},
    {"filter_lt", "($self, name, value)", {NAME_VALUE}, &filter_cmp<dframe::Compare::Lt>},
    {"filter_le", "($self, name, value)", {NAME_VALUE}, &filter_cmp<dframe::Compare::Le>},
    {"between", "($self, name, lo, hi)", {NAME_LO_HI}, &between},
    {"filter_in", "($self, name, values)", {NAME_VALUES}, &filter_in},
    {"dropna", "($self, subset=None)", {SUBSET}, &dropna},
    {"fillna", "($self, value)", {VALUE}, &fillna},
    {"ffill", "($self, col)", {COL}, &fill_gaps<true>},
    {"bfill", "($self, col)", {COL}, &fill_gaps<false>},
    {"duplicated", "($self, subset=None)", {SUBSET}, &duplicated},
    {"is_duplicated", "($self, subset=None)", {SUBSET}, &duplicated},
    {"drop_duplicates", "($self, subset=None)", {SUBSET}, &drop_duplicates},
    {"dedupe", "($self, subset=None)", {SUBSET}, &drop_duplicates},
    {"sort_values", "($self, cols, ascending=True)", {COLS_ASCENDING}, &sort_values},
    {"sort", "($self, cols, ascending=True)", {COLS_ASCENDING}, &sort_values},
    {"isna", "($self)", {}, &isna},
    {"isnull", "($self)", {}, &isna},
    {"is_null", "($self)", {}, &isna},
    {"notna", "($self)", {}, &notna},
    {"notnull", "($self)", {}, &notna},
    {"is_not_null", "($self)", {}, &notna},
    {"isin", "($self, col, values)", {COL_VALUES}, &isin},
    {"is_in", "($self, col, values)", {COL_VALUES}, &isin},
    {"equals", "($self, other)", {OTHER}, &equals},
    {"query", "($self, expr)", {EXPR}, &query},
    {"filter", "($self, expr)", {EXPR}, &query},
};
// Checked while compiling: a table that `rows_fit` refuses stops the build.
static_assert(rows_fit(ROWS));
constexpr FunctionTable TABLE{"TarnDFrame.", ROWS};

}  // namespace

void dframe_rows_methods(std::vector<PyMethodDef>& out) { append_method_defs<TABLE>(out); }

}  // namespace tarn::py
