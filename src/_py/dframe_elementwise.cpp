// Element-wise maps and conditional replacement: `abs`, `round`, `replace`,
// `map_values` (`map`), `mask_col` and `where_col`.
#include "_py/dframe.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "_py/dframe_call.h"
#include "_py/dframe_column_blocks.h"
#include "_py/function_table.h"
#include "services/data/dframe/transform/elementwise.h"

namespace tarn::py {

namespace {

// Takes no arguments, so the bound arguments are left unnamed and there is no read that could fail
// before the frame work.
PyObject* abs_all(PyObject* self, const BoundArgs&) {
    return frame_call([&] { return dframe_into_py(dframe::abs_all(frame_of(self))); });
}

PyObject* round_all(PyObject* self, const BoundArgs& a) {
    std::int64_t decimals = 0;
    if (!arg_i64(a[0], "decimals", decimals)) return nullptr;
    // The body takes a 32-bit count, while the argument is read as 64 bits. Without this test the
    // cast below would silently wrap: 4294967298 (2^32 + 2) would round to 2 decimals. 2147483647
    // still passes and 2147483648 raises OverflowError. Negative counts within the range go
    // through.
    if (decimals < INT32_MIN || decimals > INT32_MAX) {
        PyErr_SetString(PyExc_OverflowError, "argument 'decimals': Python int too large to convert to C int");
        return nullptr;
    }
    return frame_call(
        [&] { return dframe_into_py(dframe::round_all(frame_of(self), static_cast<std::int32_t>(decimals))); });
}

PyObject* replace(PyObject* self, const BoundArgs& a) {
    std::string col;
    dframe::Cell old;
    // Named `new_value` because `new` is a C++ keyword; the Python parameter and the error label
    // remain "new".
    dframe::Cell new_value;
    if (!arg_text(a, 0, col) || !arg_cell(a[1], "old", old) || !arg_cell(a[2], "new", new_value)) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::replace(frame_of(self), col, old, new_value)); });
}

PyObject* map_values(PyObject* self, const BoundArgs& a) {
    std::string col;
    // Keys and replacements are both held as text, unlike `replace`, which takes cells for its old
    // and new values.
    std::vector<std::pair<std::string, std::string>> mapping;
    if (!arg_text(a, 0, col) || !arg_text_dict(a[1], "mapping", mapping)) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::map_values(frame_of(self), col, mapping)); });
}

// `mask_col` and `where_col` read the same three arguments and differ only in KEEP, false for the
// first and true for the second. Swapping the two rows' instances would swap the meaning of the
// methods without any build error.
template <bool KEEP>
PyObject* conditional(PyObject* self, const BoundArgs& a) {
    std::string col;
    std::string cond_col;
    dframe::Cell other;
    if (!arg_text(a, 0, col) || !arg_text(a, 1, cond_col) || !arg_cell(a[2], "other", other)) return nullptr;
    return frame_call(
        [&] { return dframe_into_py(dframe::conditional_replace(frame_of(self), col, cond_col, other, KEEP)); });
}

constexpr Param DECIMALS[] = {{"decimals", true}};
constexpr Param COL_OLD_NEW[] = {{"col", true}, {"old", true}, {"new", true}};
constexpr Param COL_MAPPING[] = {{"col", true}, {"mapping", true}};
constexpr Param COL_COND_OTHER[] = {{"col", true}, {"cond_col", true}, {"other", true}};

// `map` is a second name for `map_values`. `abs` has an empty parameter list, matching a handler
// that reads nothing.
constexpr FunctionRow ROWS[] = {
    {"abs", "($self)", {}, &abs_all},
    {"round", "($self, decimals)", {DECIMALS}, &round_all},
    {"replace", "($self, col, old, new)", {COL_OLD_NEW}, &replace},
    {"map_values", "($self, col, mapping)", {COL_MAPPING}, &map_values},
    {"map", "($self, col, mapping)", {COL_MAPPING}, &map_values},
    {"mask_col", "($self, col, cond_col, other)", {COL_COND_OTHER}, &conditional<false>},
    {"where_col", "($self, col, cond_col, other)", {COL_COND_OTHER}, &conditional<true>},
};
static_assert(rows_fit(ROWS));
constexpr FunctionTable TABLE{"TarnDFrame.", ROWS};

}  // namespace

void dframe_elementwise_methods(std::vector<PyMethodDef>& out) { append_method_defs<TABLE>(out); }

}  // namespace tarn::py
