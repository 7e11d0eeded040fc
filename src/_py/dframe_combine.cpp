// The combining methods of `TarnDFrame`: joins, concatenation, callbacks
// and exports (`merge`/`join`, `join_asof`/`merge_asof`/`asof_join`,
// `concat`, `apply`, `applymap`, `to_csv`, `to_json`, `to_records`); pivots,
// cell-wise work with a second frame, codes and alignment; melting, bins and
// gap filling. Each reads its arguments and calls its body in
// services/data/dframe/combine.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "_py/args.h"
#include "_py/dframe.h"
#include "_py/dframe_blocks.h"
#include "_py/dframe_call.h"
#include "_py/function_table.h"
#include "services/data/dframe/combine/combine.h"
#include "services/data/dframe/combine/export.h"
#include "services/data/dframe/combine/relational.h"
#include "services/data/dframe/combine/reshape.h"

namespace tarn::py {

namespace {

using dframe::Series;
using dframe::TarnDFrame;
namespace combine = dframe::combine;

// The `other` argument: a TarnDFrame, else the TypeError naming it.
bool arg_frame(PyObject* value, FramePtr& out) {
    // The handle comes back empty for a value that is not a frame, and that is the one case turned
    // into a Python error here. After a true return the callers dereference `out` without testing
    // it again.
    out = dframe_of(value);
    if (out) return true;
    return type_name_error(value, "argument 'other': ", "TarnDFrame");
}

// An optional text argument: `fallback` when not given (None is refused).
bool arg_text_or(const BoundArgs& a, std::size_t i, const char* fallback, std::string& out) {
    // The fallback set here is what the body receives, so it has to agree with the default shown
    // in the method's signature string: `inner` for merge, `backward` for join_asof, `records` for
    // to_json, `mean` for pivot.
    if (!a.given(i)) {
        out = fallback;
        return true;
    }
    return arg_text(a, i, out);
}

PyObject* frame_result(TarnDFrame f) { return dframe_into_py(std::move(f)); }

PyObject* merge(PyObject* self, const BoundArgs& a) {
    FramePtr other;
    std::vector<std::string> keys;
    std::string how;
    // The checks run left to right and stop at the first failure, so a call with several bad
    // arguments reports the leftmost one. The Python error is already set when null is returned.
    if (!arg_frame(a[0], other) || !arg_keys(a[1], "on", keys) || !arg_text_or(a, 2, "inner", how)) return nullptr;
    return frame_call([&] { return frame_result(combine::merge(frame_of(self), *other, std::move(keys), how)); });
}

// Serves three Python names, `join_asof`, `merge_asof` and `asof_join`, so a change here changes
// them together.
PyObject* join_asof(PyObject* self, const BoundArgs& a) {
    FramePtr other;
    std::string left_on, direction;
    std::optional<std::string_view> right_on;
    if (!arg_frame(a[0], other) || !arg_text(a, 1, left_on) || !arg_opt_str(a, 2, right_on) ||
        !arg_text_or(a, 3, "backward", direction)) {
        return nullptr;
    }
    // The argument arrives as a view of text held elsewhere; the copy gives the body a string of
    // its own. An omitted `right_on` leaves `right` empty, which the body can tell apart from a
    // column name.
    std::optional<std::string> right;
    if (right_on) right = std::string(*right_on);
    return frame_call(
        [&] { return frame_result(combine::join_asof(frame_of(self), *other, left_on, right, direction)); });
}

PyObject* concat(PyObject* self, const BoundArgs& a) {
    FramePtr other;
    if (!arg_frame(a[0], other)) return nullptr;
    return frame_call([&] { return frame_result(combine::concat(frame_of(self), *other)); });
}

// Gives a pair of frames, self first and the other second, both laid out on the same list of
// column names.
PyObject* align(PyObject* self, const BoundArgs& a) {
    FramePtr other;
    if (!arg_frame(a[0], other)) return nullptr;
    return frame_call([&]() -> PyObject* {
        const TarnDFrame& me = frame_of(self);
        // The union is taken once and used for both frames, so the two results share one column
        // order. Computing it per frame, with the arguments swapped, could order the names
        // differently.
        const std::vector<std::string> names = combine::column_union(me, *other);
        Ref first(frame_result(combine::align_to_columns(names, me)));
        if (!first) return nullptr;
        Ref second(frame_result(combine::align_to_columns(names, *other)));
        if (!second) return nullptr;
        // PyTuple_Pack takes references of its own, so `first` and `second` still release theirs
        // at the end of the scope.
        return PyTuple_Pack(2, first.p, second.p);
    });
}

// func over every cell of `s` in row order, the answers made a column. Null
// with func's exception unchanged; the answers so far are released.
bool call_per_cell(const Series& s, PyObject* func, Series& out) {
    std::vector<PyObject*> held;
    // Room for the whole column is taken before the first call. No later push_back has to
    // allocate, so none can throw between receiving an answer and recording it for release.
    held.reserve(s.size());
    const auto release = [&] {
        for (PyObject* o : held) Py_DECREF(o);
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        Ref cell(cell_into_py(s, i));
        // A cell that could not be made skips the call and ends in the same null answer as a
        // callback that raised, so one branch below handles both.
        PyObject* answer = cell ? PyObject_CallOneArg(func, cell.p) : nullptr;
        if (answer == nullptr) {
            release();
            return false;
        }
        held.push_back(answer);
    }
    try {
        // The answers go through the object rule as a group, so the new column's kind depends on
        // what func returned and not on the kind of `s`. For example, answers 1 and "x" make a
        // text column "1", "x".
        out = column_from_pyobjects(held.data(), static_cast<Py_ssize_t>(held.size()));
    } catch (...) {
        release();
        throw;
    }
    release();
    return true;
}

PyObject* apply(PyObject* self, const BoundArgs& a) {
    std::string name;
    if (!arg_text(a, 0, name)) return nullptr;
    Ref func(a[1]);
    Py_INCREF(func.p);  // the calls may drop every other reference to it
    // The callback may run any Python code, including code that uses this same object. Working
    // through a handle taken beforehand keeps the loop on one frame from start to end.
    FramePtr keep = frame_ptr_of(self);
    return frame_call([&]() -> PyObject* {
        Series column;
        if (!call_per_cell(keep->get(name), func.p, column)) return nullptr;
        std::vector<std::pair<std::string, Series>> cols;
        // The other columns are passed on as they are, and the result keeps their order with the
        // new column in the old one's place.
        for (const std::string& n : keep->order()) cols.emplace_back(n, n == name ? column : keep->get(n));
        return frame_result(TarnDFrame::from_columns(std::move(cols), keep->n_rows()));
    });
}

PyObject* applymap(PyObject* self, const BoundArgs& a) {
    Ref func(a[0]);
    // The argument is borrowed from the caller; this adds the reference that `func` gives back
    // when it goes out of scope.
    Py_INCREF(func.p);
    FramePtr keep = frame_ptr_of(self);
    return frame_call([&]() -> PyObject* {
        std::vector<std::pair<std::string, Series>> cols;
        for (const std::string& n : keep->order()) {
            Series column;
            // The first callback that raises ends the whole method. The columns already built are
            // dropped and the source frame is untouched, since the results go into a separate
            // list.
            if (!call_per_cell(keep->get(n), func.p, column)) return nullptr;
            cols.emplace_back(n, std::move(column));
        }
        // The row count is passed along because a frame without columns would leave `cols` empty,
        // with nothing to take a count from.
        return frame_result(TarnDFrame::from_columns(std::move(cols), keep->n_rows()));
    });
}

PyObject* to_csv(PyObject* self, const BoundArgs& a) {
    std::string path;
    // A path is refused if it holds a NUL, since C file functions stop at the first one: "a.csv",
    // a NUL and "b" would name the file a.csv.
    if (!arg_text(a, 0, path) || !path_without_nul(path)) return nullptr;
    return frame_call([&]() -> PyObject* {
        combine::to_csv(frame_of(self), path);
        Py_RETURN_NONE;
    });
}

PyObject* to_json(PyObject* self, const BoundArgs& a) {
    std::string orient;
    if (!arg_text_or(a, 0, "records", orient)) return nullptr;
    return frame_call([&] { return to_str(combine::to_json(frame_of(self), orient)); });
}

PyObject* to_records(PyObject* self, const BoundArgs&) {
    return frame_call([&] { return frame_to_records(frame_of(self)); });
}

PyObject* pivot(PyObject* self, const BoundArgs& a) {
    std::string index, columns, values, agg;
    if (!arg_text(a, 0, index) || !arg_text(a, 1, columns) || !arg_text(a, 2, values) ||
        !arg_text_or(a, 3, "mean", agg)) {
        return nullptr;
    }
    return frame_call([&] { return frame_result(combine::pivot(frame_of(self), index, columns, values, agg)); });
}

PyObject* crosstab(PyObject* self, const BoundArgs& a) {
    std::string row_col, col_col;
    if (!arg_text(a, 0, row_col) || !arg_text(a, 1, col_col)) return nullptr;
    return frame_call([&] { return frame_result(combine::crosstab(frame_of(self), row_col, col_col)); });
}

// The body is a template argument, so each instance is a plain function whose address can stand in
// the constant tables below. BODY takes both frames as const and returns a new one, so `update`
// leaves self unchanged, unlike the pandas method of that name, which works in place.
template <TarnDFrame (*BODY)(const TarnDFrame&, const TarnDFrame&)>
PyObject* with_other(PyObject* self, const BoundArgs& a) {
    FramePtr other;
    if (!arg_frame(a[0], other)) return nullptr;
    return frame_call([&] { return frame_result(BODY(frame_of(self), *other)); });
}

// Returns a pair: a list with one integer code per cell, and the list of distinct values that the
// codes index.
PyObject* factorize(PyObject* self, const BoundArgs& a) {
    std::string col;
    if (!arg_text(a, 0, col)) return nullptr;
    return frame_call([&]() -> PyObject* {
        const combine::Factors f = combine::factorize(frame_of(self), col);
        Ref codes(PyList_New(static_cast<Py_ssize_t>(f.codes.size())));
        if (!codes) return nullptr;
        // Few codes: one int object per code, shared by all its cells (they
        // stay in the cache). Many: a new object per cell, made where the
        // last one was, costs less than reaching a shared one far away.
        constexpr std::size_t SHARED_UP_TO = std::size_t{1} << 16;
        // An empty table selects the branch that makes a new int per cell. With 65,536 distinct
        // values the table is still used; with 65,537 it stays empty.
        std::vector<PyObject*> code_int(f.uniques.size() <= SHARED_UP_TO ? f.uniques.size() : 0, nullptr);
        for (std::size_t i = 0; i < f.codes.size(); ++i) {
            PyObject* code = nullptr;
            if (code_int.empty()) {
                code = PyLong_FromLongLong(f.codes[i]);
            } else {
                // The slot holds no reference of its own. The first cell with a code takes the
                // reference that creation gave, and each later cell adds one, so nothing is left
                // to release afterwards. A code must be a valid index into `uniques`.
                PyObject*& shared = code_int[static_cast<std::size_t>(f.codes[i])];
                if (shared == nullptr) shared = PyLong_FromLongLong(f.codes[i]);
                else Py_INCREF(shared);
                code = shared;
            }
            // The list may be dropped half filled: its remaining slots are null, which list
            // deallocation accepts.
            if (code == nullptr) return nullptr;
            PyList_SET_ITEM(codes.p, static_cast<Py_ssize_t>(i), code);
        }
        Ref uniques(names_list(f.uniques));
        if (!uniques) return nullptr;
        return PyTuple_Pack(2, codes.p, uniques.p);
    });
}

PyObject* melt(PyObject* self, const BoundArgs& a) {
    std::vector<std::string> ids, values;
    if (!arg_str_list(a[0], "id_vars", ids) || !arg_str_list(a[1], "value_vars", values)) return nullptr;
    return frame_call([&] { return frame_result(combine::melt(frame_of(self), ids, values)); });
}

PyObject* qcut(PyObject* self, const BoundArgs& a) {
    std::string col;
    std::uint64_t q = 4;
    // `given` is tested first, so an omitted `q` is not read and keeps the 4 set above, the
    // default the signature shows.
    if (!arg_text(a, 0, col) || (a.given(1) && !arg_u64(a[1], "q", q))) return nullptr;
    return frame_call([&] { return frame_result(combine::qcut(frame_of(self), col, q)); });
}

PyObject* interpolate(PyObject* self, const BoundArgs& a) {
    std::string col;
    if (!arg_text(a, 0, col)) return nullptr;
    return frame_call([&] { return frame_result(combine::interpolate(frame_of(self), col)); });
}

// In these tables the flag says whether the argument is required, and the position is the index
// the functions read through `a[i]`. Reordering entries means changing those indexes too.
constexpr Param OTHER[] = {{"other", true}};
constexpr Param MERGE[] = {{"other", true}, {"on", true}, {"how", false}};
constexpr Param ASOF[] = {{"other", true}, {"left_on", true}, {"right_on", false}, {"direction", false}};
constexpr Param NAME_FUNC[] = {{"name", true}, {"func", true}};
constexpr Param FUNC[] = {{"func", true}};
constexpr Param PATH[] = {{"path", true}};
constexpr Param ORIENT[] = {{"orient", false}};
constexpr Param PIVOT[] = {{"index", true}, {"columns", true}, {"values", true}, {"agg", false}};
constexpr Param CROSSTAB[] = {{"row_col", true}, {"col_col", true}};
constexpr Param COL[] = {{"col", true}};
constexpr Param COL_Q[] = {{"col", true}, {"q", false}};
constexpr Param MELT[] = {{"id_vars", true}, {"value_vars", true}};

constexpr const char MERGE_SIG[] = "($self, other, on, how=\"inner\")";
constexpr const char ASOF_SIG[] = "($self, other, left_on, right_on=None, direction=\"backward\")";

constexpr FunctionRow RELATIONAL_ROWS[] = {
    {"apply", "($self, name, func)", {NAME_FUNC}, &apply},
    {"applymap", "($self, func)", {FUNC}, &applymap},
    {"merge", MERGE_SIG, {MERGE}, &merge},
    {"join_asof", ASOF_SIG, {ASOF}, &join_asof},
    {"concat", "($self, other)", {OTHER}, &concat},
    {"to_csv", "($self, path)", {PATH}, &to_csv},
    {"to_json", "($self, orient=\"records\")", {ORIENT}, &to_json},
    {"to_records", "($self)", {}, &to_records},
};
static_assert(rows_fit(RELATIONAL_ROWS));
constexpr FunctionTable RELATIONAL_TABLE{"TarnDFrame.", RELATIONAL_ROWS};

// Second names for functions in the table above. They reuse its signatures and parameter lists, so
// both spellings accept the same calls.
constexpr FunctionRow RELATIONAL_NAMES[] = {
    {"join", MERGE_SIG, {MERGE}, &merge},
    {"merge_asof", ASOF_SIG, {ASOF}, &join_asof},
    {"asof_join", ASOF_SIG, {ASOF}, &join_asof},
};
static_assert(rows_fit(RELATIONAL_NAMES));
constexpr FunctionTable RELATIONAL_NAMES_TABLE{"TarnDFrame.", RELATIONAL_NAMES};

constexpr FunctionRow COMBINE_ROWS[] = {
    {"pivot", "($self, index, columns, values, agg=\"mean\")", {PIVOT}, &pivot},
    {"crosstab", "($self, row_col, col_col)", {CROSSTAB}, &crosstab},
    {"update", "($self, other)", {OTHER}, &with_other<&combine::update>},
    {"combine_first", "($self, other)", {OTHER}, &with_other<&combine::combine_first>},
    {"compare", "($self, other)", {OTHER}, &with_other<&combine::compare>},
    {"factorize", "($self, col)", {COL}, &factorize},
    {"align", "($self, other)", {OTHER}, &align},
};
static_assert(rows_fit(COMBINE_ROWS));
constexpr FunctionTable COMBINE_TABLE{"TarnDFrame.", COMBINE_ROWS};

constexpr FunctionRow RESHAPE_ROWS[] = {
    {"melt", "($self, id_vars, value_vars)", {MELT}, &melt},
    {"qcut", "($self, col, q=4)", {COL_Q}, &qcut},
    {"interpolate", "($self, col)", {COL}, &interpolate},
};
static_assert(rows_fit(RESHAPE_ROWS));
constexpr FunctionTable RESHAPE_TABLE{"TarnDFrame.", RESHAPE_ROWS};

constexpr FunctionRow UNPIVOT_ROWS[] = {
    {"unpivot", "($self, id_vars, value_vars)", {MELT}, &melt},
};
constexpr FunctionTable UNPIVOT_TABLE{"TarnDFrame.", UNPIVOT_ROWS};

}  // namespace

// Each table is a template argument and so has to be a compile-time constant. The tables are
// appended in this order behind whatever `out` already holds.
void dframe_combine_methods(std::vector<PyMethodDef>& out) {
    append_method_defs<RELATIONAL_TABLE>(out);
    append_method_defs<RELATIONAL_NAMES_TABLE>(out);
    append_method_defs<COMBINE_TABLE>(out);
    append_method_defs<RESHAPE_TABLE>(out);
    append_method_defs<UNPIVOT_TABLE>(out);
}

}  // namespace tarn::py
