/*
 * Answers Python's questions about the charts, variants, themes, scenes and documentation the
 * library knows. Each function reads its arguments as string views, asks one catalogue for the
 * answer and converts that to a new Python object, a list for `demos` and mostly JSON text for the
 * others. A failed argument read returns null before any catalogue is asked. No state is kept here
 * between calls, and only `chart_info` works on an object the caller passes in.
 */
#include "_py/catalogue_functions.h"

#include <optional>
#include <string>

#include "_py/chart.h"
#include "_py/errors.h"
#include "bindings/catalogues/chart_info.h"
#include "bindings/catalogues/chart_themes.h"
#include "bindings/catalogues/chart_variants.h"
#include "bindings/catalogues/demo_table.h"
#include "bindings/catalogues/doc_catalogue.h"
#include "bindings/catalogues/required_params.h"
#include "bindings/catalogues/scenes.h"

namespace tarn::py {

namespace {

// Reads the optional (chart, variant) pair of the catalogue functions.
bool chart_and_variant(const BoundArgs& args, std::optional<std::string_view>& chart,
                       std::optional<std::string_view>& variant) {
    // Stops at the first failure, so the variant is not read once the chart has failed.
    return arg_opt_str(args, 0, chart) && arg_opt_str(args, 1, variant);
}

}  // namespace

PyObject* demos(PyObject*, const BoundArgs&) {
    // The names are already string views, so the projection hands each one back unchanged.
    return to_str_list(tarn::demos::chart_names(), [](std::string_view name) { return name; });
}

PyObject* demo(PyObject*, const BoundArgs& args) {
    std::string_view chart;
    std::optional<std::string_view> variant;
    // The chart is required here, unlike in the parameter functions, so the shared pair reader
    // does not fit.
    if (!arg_str(args, 0, chart) || !arg_opt_str(args, 1, variant)) return nullptr;
    const std::optional<std::string> snippet = tarn::demos::demo(chart, variant);
    // An absent snippet becomes None, which a caller can tell apart from an empty text.
    if (!snippet) Py_RETURN_NONE;
    return to_str(*snippet);
}

PyObject* params_json(PyObject*, const BoundArgs& args) {
    std::optional<std::string_view> chart, variant;
    if (!chart_and_variant(args, chart, variant)) return nullptr;
    return to_str(tarn::demos::params_json(chart, variant));
}

PyObject* required_params_json(PyObject*, const BoundArgs& args) {
    std::optional<std::string_view> chart, variant;
    if (!chart_and_variant(args, chart, variant)) return nullptr;
    // Same lookup as in `true_required_params_json`; only the table passed in differs.
    return to_str(required_params::params_json(required_params::REQUIRED_PARAMS(), chart, variant));
}

PyObject* true_required_params_json(PyObject*, const BoundArgs& args) {
    std::optional<std::string_view> chart, variant;
    if (!chart_and_variant(args, chart, variant)) return nullptr;
    return to_str(required_params::params_json(required_params::TRUE_REQUIRED_PARAMS(), chart, variant));
}

PyObject* chart_variants_json(PyObject*, const BoundArgs&) { return to_str(chart_variants::catalogue_json()); }

PyObject* chart_themes_json(PyObject*, const BoundArgs&) { return to_str(chart_themes::catalogue_json()); }

PyObject* scenes3d_json(PyObject*, const BoundArgs&) { return to_str(scenes::catalogue_json()); }

PyObject* docs_json(PyObject*, const BoundArgs&) { return to_str(doc_catalogue::docs_json()); }

PyObject* ml_keys_json(PyObject*, const BoundArgs&) { return to_str(doc_catalogue::ml_keys_json()); }

PyObject* chart_info(PyObject*, const BoundArgs& args) {
    PyObject* chart = args[0];
    // Has to come before `chart_page`, which casts the object without looking at its type.
    if (!is_chart(chart)) {
        cannot_convert(args, 0, "Chart");
        return nullptr;
    }
    // The page is only read, and nothing calls back into Python meanwhile.
    return to_str(tarn::chart_info::summary_json(chart_page(chart)));
}

}  // namespace tarn::py
