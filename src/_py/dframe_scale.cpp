// The methods for large frames: sampling (`sample_frac`), `chunks`, the
// approximate statistics (`approx_quantile`, `histogram`, `nunique_all`) and
// the chart-ready reductions (`to_chart_data`, `to_chart_data_multi`).
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "_py/args.h"
#include "_py/dframe.h"
#include "_py/dframe_blocks.h"
#include "_py/dframe_call.h"
#include "services/data/dframe/scale/bigdata.h"
#include "services/data/dframe/scale/chartbridge.h"

namespace tarn::py {

namespace {

using dframe::Series;
using dframe::TarnDFrame;

// Here the optional flag is written out as `false`. The array order fixes the indexes used after
// `bind`: `frac` is a[0] and `seed` is a[1].
constexpr Param SAMPLE_PARAMS[] = {{"frac", true}, {"seed", false}};
constexpr ParamList SAMPLE_LIST{SAMPLE_PARAMS};

PyObject* dframe_sample_frac(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    // The handlers in this table receive raw call arguments, so `bind` runs first to sort
    // positional and keyword values into `a`. The lambda spells out its return type because
    // `return nullptr` and `return dframe_into_py(...)` would otherwise deduce different types.
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "sample_frac", SAMPLE_LIST, args, nargs, kwnames, a)) return nullptr;
        double frac = 0;
        std::optional<std::uint64_t> seed;
        if (!arg_f64(a[0], "frac", frac) || !arg_seed(a[1], seed)) return nullptr;
        return dframe_into_py(dframe::bigdata::sample_frac(frame_of(self), frac, seed));
    });
}

constexpr Param SIZE_PARAMS[] = {{"size", true}};
constexpr ParamList SIZE_LIST{SIZE_PARAMS};

PyObject* dframe_chunks(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "chunks", SIZE_LIST, args, nargs, kwnames, a)) return nullptr;
        std::uint64_t size = 0;
        if (!arg_u64(a[0], "size", size)) return nullptr;
        // All the parts are made up front and held together until they are wrapped, so this is a
        // list and not a lazy iterator.
        std::vector<TarnDFrame> parts = dframe::bigdata::chunks(frame_of(self), size);
        // The new list has its full length but null slots. If wrapping a part fails midway, `list`
        // releases the partly filled list, which Python can free with null slots in it.
        Ref list(PyList_New(static_cast<Py_ssize_t>(parts.size())));
        if (!list) return nullptr;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            PyObject* item = dframe_into_py(std::move(parts[i]));
            if (item == nullptr) return nullptr;
            // PyList_SET_ITEM steals the reference to `item`, so it must not be released here as
            // well.
            PyList_SET_ITEM(list.p, static_cast<Py_ssize_t>(i), item);
        }
        // Hands ownership to the caller. Clearing `list.p` keeps the Ref from releasing the object
        // that is being returned.
        PyObject* out = list.p;
        list.p = nullptr;
        return out;
    });
}

constexpr Param QUANTILE_PARAMS[] = {{"col", true}, {"q", true}, {"max_samples", false}, {"seed", false}};
constexpr ParamList QUANTILE_LIST{QUANTILE_PARAMS};

PyObject* dframe_approx_quantile(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "approx_quantile", QUANTILE_LIST, args, nargs, kwnames, a)) return nullptr;
        std::string_view col;
        double q = 0;
        // This default is repeated in the signature text in METHODS. The text is only for display,
        // so the number here is the one that takes effect.
        std::uint64_t max_samples = 200000;
        std::optional<std::uint64_t> seed;
        // The reads are split over three statements but still follow the signature, so the first
        // bad argument from the left decides which error is raised.
        if (!arg_str(a, 0, col) || !arg_f64(a[1], "q", q)) return nullptr;
        if (a.given(2) && !arg_u64(a[2], "max_samples", max_samples)) return nullptr;
        if (!arg_seed(a[3], seed)) return nullptr;
        // A reference into the frame, not a copy; it stays valid because the caller holds `self`
        // during the call.
        const Series& s = frame_of(self).get(std::string(col));
        // Working space for `f64_cells`. It is declared outside the call expression so that
        // anything placed in it lives until the quantile has been computed.
        std::vector<double> scratch;
        return PyFloat_FromDouble(
            dframe::bigdata::approx_quantile(dframe::f64_cells(s, scratch), q, max_samples, seed));
    });
}

constexpr Param HIST_PARAMS[] = {{"col", true}, {"bins", false}};
constexpr ParamList HIST_LIST{HIST_PARAMS};

// Reads the column as doubles in the same way as `approx_quantile`, but returns the result as a
// new frame. `bins` stays at 10 when not given.
PyObject* dframe_histogram(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "histogram", HIST_LIST, args, nargs, kwnames, a)) return nullptr;
        std::string_view col;
        std::uint64_t bins = 10;
        if (!arg_str(a, 0, col)) return nullptr;
        if (a.given(1) && !arg_u64(a[1], "bins", bins)) return nullptr;
        const Series& s = frame_of(self).get(std::string(col));
        std::vector<double> scratch;
        return dframe_into_py(dframe::bigdata::histogram(dframe::f64_cells(s, scratch), bins));
    });
}

// `max_points` (default 2000) and `agg` (default "mean") at positions 2 and 3.
bool chart_budget(const BoundArgs& a, std::uint64_t& max_points, std::string_view& agg) {
    // Writes only when the argument was given. The defaults therefore belong to the callers, which
    // must set 2000 and "mean" before calling.
    if (a.given(2) && !arg_u64(a[2], "max_points", max_points)) return false;
    // Leaving out `agg` counts as success. Both chart parameter lists must keep `max_points` and
    // `agg` at indexes 2 and 3 for this helper to fit.
    return !a.given(3) || arg_str(a, 3, agg);
}

constexpr Param CHART_PARAMS[] = {{"x", true}, {"y", true}, {"max_points", false}, {"agg", false}};
constexpr ParamList CHART_LIST{CHART_PARAMS};

// Returns a dict of the form {"x": [...], "y": [...]} built from the two reduced lists.
PyObject* dframe_to_chart_data(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "to_chart_data", CHART_LIST, args, nargs, kwnames, a)) return nullptr;
        std::string_view x;
        std::string_view y;
        std::uint64_t max_points = 2000;
        // Views a string literal, which lives for the whole program, so the default cannot dangle.
        std::string_view agg = "mean";
        if (!arg_str(a, 0, x) || !arg_str(a, 1, y) || !chart_budget(a, max_points, agg)) return nullptr;
        const data_processor::Downsampled d =
            dframe::chartbridge::to_chart_data(frame_of(self), std::string(x), std::string(y), max_points, agg);
        Ref dict(PyDict_New());
        Ref xs(to_float_list(d.xs));
        // PyDict_SetItemString takes its own reference, unlike PyList_SET_ITEM, so `xs` still
        // releases its own when it goes out of scope.
        if (!dict || !xs || PyDict_SetItemString(dict.p, "x", xs.p) < 0) return nullptr;
        Ref ys(to_float_list(d.ys));
        if (!ys || PyDict_SetItemString(dict.p, "y", ys.p) < 0) return nullptr;
        PyObject* out = dict.p;
        dict.p = nullptr;
        return out;
    });
}

constexpr Param CHART_MULTI_PARAMS[] = {{"x", true}, {"ys", true}, {"max_points", false}, {"agg", false}};
constexpr ParamList CHART_MULTI_LIST{CHART_MULTI_PARAMS};
// Like `to_chart_data`, but with one shared "x" list and a nested dict: for ys of a and b the
// result is {"x": [...], "series": {"a": [...], "b": [...]}}.
PyObject* dframe_to_chart_data_multi(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "to_chart_data_multi", CHART_MULTI_LIST, args, nargs, kwnames, a)) return nullptr;
        std::string_view x;
        std::vector<std::string> ys;
        std::uint64_t max_points = 2000;
        std::string_view agg = "mean";
        if (!arg_str(a, 0, x) || !arg_str_list(a[1], "ys", ys) || !chart_budget(a, max_points, agg)) return nullptr;
        const dframe::chartbridge::ChartSeries d =
            dframe::chartbridge::to_chart_data_multi(frame_of(self), std::string(x), ys, max_points, agg);
        Ref dict(PyDict_New());
        Ref xs(to_float_list(d.xs));
        if (!dict || !xs || PyDict_SetItemString(dict.p, "x", xs.p) < 0) return nullptr;
        Ref series(PyDict_New());
        // The inner dict is stored before it is filled. That works because the outer dict refers
        // to the same object, so the entries added below show up in it.
        if (!series || PyDict_SetItemString(dict.p, "series", series.p) < 0) return nullptr;
        // `names` and `series` are parallel, with `names` setting the count. If a name occurs
        // twice, the later list replaces the earlier one under that key.
        for (std::size_t i = 0; i < d.names.size(); ++i) {
            Ref key(to_str(d.names[i]));
            Ref values(to_float_list(d.series[i]));
            if (!key || !values || PyDict_SetItem(series.p, key.p, values.p) < 0) return nullptr;
        }
        PyObject* out = dict.p;
        dict.p = nullptr;
        return out;
    });
}

// Registered with METH_NOARGS, so there is nothing to bind and the second parameter is unused.
PyObject* dframe_nunique_all(PyObject* self, PyObject*) {
    return frame_call([&]() -> PyObject* {
        Ref dict(PyDict_New());
        if (!dict) return nullptr;
        // The loop keeps the returned collection alive to its end. Keys are inserted in its order,
        // and a Python dict preserves that order.
        for (const auto& [name, count] : dframe::bigdata::nunique_all(frame_of(self))) {
            Ref key(to_str(name));
            Ref value(PyLong_FromUnsignedLongLong(count));
            if (!key || !value || PyDict_SetItem(dict.p, key.p, value.p) < 0) return nullptr;
        }
        PyObject* out = dict.p;
        dict.p = nullptr;
        return out;
    });
}

// The flags must match the function types: METH_FASTCALL with METH_KEYWORDS makes Python pass
// args, nargs and kwnames, while METH_NOARGS passes just two pointers. The casts hide a mismatch
// from the compiler. Text up to the "--" line is what Python shows as the signature.
const PyMethodDef METHODS[] = {
    {"sample_frac", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_sample_frac)),
     METH_FASTCALL | METH_KEYWORDS, "sample_frac($self, frac, seed=None)\n--\n\n"},
    {"chunks", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_chunks)),
     METH_FASTCALL | METH_KEYWORDS, "chunks($self, size)\n--\n\n"},
    {"approx_quantile", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_approx_quantile)),
     METH_FASTCALL | METH_KEYWORDS, "approx_quantile($self, col, q, max_samples=200000, seed=None)\n--\n\n"},
    {"histogram", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_histogram)),
     METH_FASTCALL | METH_KEYWORDS, "histogram($self, col, bins=10)\n--\n\n"},
    {"nunique_all", reinterpret_cast<PyCFunction>(&dframe_nunique_all), METH_NOARGS, "nunique_all($self)\n--\n\n"},
    {"to_chart_data", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_to_chart_data)),
     METH_FASTCALL | METH_KEYWORDS, "to_chart_data($self, x, y, max_points=2000, agg=\"mean\")\n--\n\n"},
    {"to_chart_data_multi", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_to_chart_data_multi)),
     METH_FASTCALL | METH_KEYWORDS, "to_chart_data_multi($self, x, ys, max_points=2000, agg=\"mean\")\n--\n\n"},
};

}  // namespace

void dframe_scale_methods(std::vector<PyMethodDef>& out) {
    // METHODS has no closing null row, and must not get one: copied into the middle of `out`, it
    // would end the method table early and hide whatever follows.
    out.insert(out.end(), std::begin(METHODS), std::end(METHODS));
}

}  // namespace tarn::py
