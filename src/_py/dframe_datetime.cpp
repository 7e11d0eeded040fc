// Date-time methods: `to_datetime`, the calendar fields (`dt_year` ...
// `dt_quarter`), the unit roundings and `dt_add_seconds`.
#include "_py/dframe.h"

#include <string>
#include <vector>

#include "_py/dframe_call.h"
#include "_py/dframe_column_blocks.h"
#include "_py/function_table.h"
#include "services/data/dframe/transform/datetime.h"

namespace tarn::py {

namespace {

// Sets the pattern of the handlers here: copy the arguments out of `a` into C++ locals, then run
// the frame work inside `frame_call` and wrap the result with `dframe_into_py`. A failed read
// returns nullptr at once, so the frame work never starts on half-read arguments.
PyObject* to_datetime(PyObject* self, const BoundArgs& a) {
    std::string col;
    if (!arg_text(a, 0, col)) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::to_datetime(frame_of(self), col)); });
}

// FIELD is a template parameter because a row in ROWS holds a plain function pointer, with no room
// for extra data. The `dframe::` prefix on the inner call matters, since the body has the same
// name as this wrapper.
template <dframe::DtField FIELD>
PyObject* dt_field(PyObject* self, const BoundArgs& a) {
    std::string col;
    if (!arg_text(a, 0, col)) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::dt_field(frame_of(self), col, FIELD)); });
}

template <dframe::DtRound HOW>
PyObject* dt_round(PyObject* self, const BoundArgs& a) {
    std::string col;
    std::string unit;
    // `||` stops at the first failed read, so when both arguments are bad the error is the one for
    // `col`.
    if (!arg_text(a, 0, col) || !arg_text(a, 1, unit)) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::dt_round(frame_of(self), col, unit, HOW)); });
}

PyObject* dt_add_seconds(PyObject* self, const BoundArgs& a) {
    std::string col;
    // A double lets fractions and negative offsets through, such as 0.5 or -90. The label
    // "seconds" below is literal text, so a rename in COL_SECONDS has to be repeated there.
    double seconds = 0;
    if (!arg_text(a, 0, col) || !arg_f64(a[1], "seconds", seconds)) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::dt_add_seconds(frame_of(self), col, seconds)); });
}

using dframe::DtField;
using dframe::DtRound;

// Positions in these arrays are the indexes the handlers read: `unit` stands second in COL_UNIT,
// hence `arg_text(a, 1, unit)`.
constexpr Param COL[] = {{"col", true}};
constexpr Param COL_UNIT[] = {{"col", true}, {"unit", true}};
constexpr Param COL_SECONDS[] = {{"col", true}, {"seconds", true}};

constexpr FunctionRow ROWS[] = {
    {"to_datetime", "($self, col)", {COL}, &to_datetime},
    {"dt_year", "($self, col)", {COL}, &dt_field<DtField::Year>},
    {"dt_month", "($self, col)", {COL}, &dt_field<DtField::Month>},
    {"dt_day", "($self, col)", {COL}, &dt_field<DtField::Day>},
    {"dt_hour", "($self, col)", {COL}, &dt_field<DtField::Hour>},
    {"dt_minute", "($self, col)", {COL}, &dt_field<DtField::Minute>},
    {"dt_second", "($self, col)", {COL}, &dt_field<DtField::Second>},
    {"dt_weekday", "($self, col)", {COL}, &dt_field<DtField::Weekday>},
    {"dt_dayofyear", "($self, col)", {COL}, &dt_field<DtField::DayOfYear>},
    {"dt_quarter", "($self, col)", {COL}, &dt_field<DtField::Quarter>},
    {"dt_floor", "($self, col, unit)", {COL_UNIT}, &dt_round<DtRound::Floor>},
    {"dt_ceil", "($self, col, unit)", {COL_UNIT}, &dt_round<DtRound::Ceil>},
    {"dt_round", "($self, col, unit)", {COL_UNIT}, &dt_round<DtRound::Round>},
    {"dt_add_seconds", "($self, col, seconds)", {COL_SECONDS}, &dt_add_seconds},
};
static_assert(rows_fit(ROWS));
constexpr FunctionTable TABLE{"TarnDFrame.", ROWS};

}  // namespace

void dframe_datetime_methods(std::vector<PyMethodDef>& out) { append_method_defs<TABLE>(out); }

}  // namespace tarn::py
