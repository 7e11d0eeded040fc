// The window methods of `TarnDFrame` (`rolling_*`, `expanding_*`,
// `ewm_mean`) and `resample`. Each reads its arguments and calls its body in
// services/data/dframe/window.
#include <string>
#include <utility>
#include <vector>

#include "_py/args.h"
#include "_py/dframe.h"
#include "_py/dframe_blocks.h"
#include "_py/dframe_call.h"
#include "_py/function_table.h"
#include "services/data/dframe/window/resample.h"
#include "services/data/dframe/window/rolling.h"

namespace tarn::py {

namespace {

namespace window = dframe::window;

// WHAT is a template argument so that each statistic has a plain function pointer of its own for
// its row in ROLLING_ROWS, while the argument reading is written once.
template <window::Rolling WHAT>
PyObject* rolling(PyObject* self, const BoundArgs& a) {
    std::string col;
    std::uint64_t width = 0;
    // Slot 0 is the column and slot 1 the width, in the order of COL_WINDOW. The `||` stops at the
    // first argument that fails, so the next is not read while an exception is pending.
    if (!arg_text(a, 0, col) || !arg_u64(a[1], "window", width)) return nullptr;
    // No range is applied to the width here: 0, or a width beyond the row count, reaches
    // rolling_column as given.
    return frame_call([&] { return dframe_into_py(window::rolling_column(frame_of(self), col, width, WHAT)); });
}

template <window::Running WHAT>
PyObject* expanding(PyObject* self, const BoundArgs& a) {
    std::string col;
    if (!arg_text(a, 0, col)) return nullptr;
    return frame_call([&] { return dframe_into_py(window::expanding_column(frame_of(self), col, WHAT)); });
}

PyObject* ewm_mean(PyObject* self, const BoundArgs& a) {
    std::string col;
    double alpha = 0;
    if (!arg_text(a, 0, col) || !arg_f64(a[1], "alpha", alpha)) return nullptr;
    // alpha is likewise handed on as read, with no bounds applied here.
    return frame_call([&] { return dframe_into_py(window::ewm_column(frame_of(self), col, alpha)); });
}

PyObject* resample(PyObject* self, const BoundArgs& a) {
    std::string time_col;
    double freq = 0;
    if (!arg_text(a, 0, time_col) || !arg_f64(a[1], "freq_seconds", freq)) return nullptr;
    // A vector of pairs, not a map: the entries keep a sequence, and two with the same first text
    // can both be present.
    std::vector<std::pair<std::string, std::string>> entries;
    if (!arg_text_pairs(a[2], "spec", entries)) return nullptr;
    return frame_call([&] { return dframe_into_py(window::resample(frame_of(self), time_col, freq, entries)); });
}

// The position in these lists is the index the bodies use: "alpha" is second in COL_ALPHA, so
// ewm_mean reads it from a[1]. Reordering a list means changing the body too.
constexpr Param COL_WINDOW[] = {{"col", true}, {"window", true}};
constexpr Param COL[] = {{"col", true}};
constexpr Param COL_ALPHA[] = {{"col", true}, {"alpha", true}};
constexpr Param RESAMPLE[] = {{"time_col", true}, {"freq_seconds", true}, {"spec", true}};

// The signature text, the parameter list and the function of a row must agree. Giving a rolling
// row COL, for example, would leave its a[1] without a parameter.
constexpr FunctionRow ROLLING_ROWS[] = {
    {"rolling_mean", "($self, col, window)", {COL_WINDOW}, &rolling<window::Rolling::Mean>},
    {"rolling_sum", "($self, col, window)", {COL_WINDOW}, &rolling<window::Rolling::Sum>},
    {"rolling_min", "($self, col, window)", {COL_WINDOW}, &rolling<window::Rolling::Min>},
    {"rolling_max", "($self, col, window)", {COL_WINDOW}, &rolling<window::Rolling::Max>},
    {"rolling_std", "($self, col, window)", {COL_WINDOW}, &rolling<window::Rolling::Std>},
    {"expanding_mean", "($self, col)", {COL}, &expanding<window::Running::Mean>},
    {"expanding_sum", "($self, col)", {COL}, &expanding<window::Running::Sum>},
    {"expanding_std", "($self, col)", {COL}, &expanding<window::Running::Std>},
    {"ewm_mean", "($self, col, alpha)", {COL_ALPHA}, &ewm_mean},
};
static_assert(rows_fit(ROLLING_ROWS));
constexpr FunctionTable ROLLING_TABLE{"TarnDFrame.", ROLLING_ROWS};

constexpr FunctionRow RESAMPLE_ROWS[] = {
    {"resample", "($self, time_col, freq_seconds, spec)", {RESAMPLE}, &resample},
};
constexpr FunctionTable RESAMPLE_TABLE{"TarnDFrame.", RESAMPLE_ROWS};

}  // namespace

void dframe_window_methods(std::vector<PyMethodDef>& out) {
    // The tables are template arguments, so they must stay constexpr objects with static storage.
    append_method_defs<ROLLING_TABLE>(out);
    append_method_defs<RESAMPLE_TABLE>(out);
}

}  // namespace tarn::py
