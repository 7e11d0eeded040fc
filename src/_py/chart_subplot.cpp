// The methods of `Chart` registered by the module's root file: `subplot` (a
// grid page of this chart and others).
#include "_py/chart.h"

#include <optional>
#include <string>
#include <vector>

#include "_py/chart_blocks.h"
#include "_py/chart_convert.h"
#include "_py/errors.h"
#include "_py/function_table.h"
#include "services/plot/html/grid_page.h"

namespace tarn::py {

namespace {

// Pages of `others` (a sequence of charts, not a text), copied in order.
bool collect_pages(const BoundArgs& args, std::size_t i, std::vector<std::string>& pages) {
    PyObject* others = args[i];
    if (PyUnicode_Check(others) || !PySequence_Check(others)) return cannot_convert(args, i, "Sequence");
    PyObject* seq = PySequence_Fast(others, "argument 'others' must be a sequence");
    if (seq == nullptr) return false;
    const Py_ssize_t n = PySequence_Fast_GET_SIZE(seq);
    bool ok = true;
    for (Py_ssize_t k = 0; k < n; ++k) {
        PyObject* item = PySequence_Fast_GET_ITEM(seq, k);
        if (!is_chart(item)) {
            PyObject* type_name = PyType_GetName(Py_TYPE(item));
            if (type_name != nullptr) {
                PyErr_Format(PyExc_TypeError, "argument 'others': '%U' object cannot be converted to 'Chart'",
                             type_name);
                Py_DECREF(type_name);
            }
            ok = false;
            break;
        }
        pages.emplace_back(chart_page(item));
    }
    Py_DECREF(seq);
    return ok;
}

PyObject* subplot(PyObject* self, const BoundArgs& args) {
    // Arguments are converted, in parameter order, before this chart's page
    // is read: converting them may run Python code. Pages are copies.
    std::vector<std::string> others;
    if (!collect_pages(args, 0, others)) return nullptr;
    std::uint64_t cols = 2;
    if (args.present(1)) {
        if (!arg_u64(args, 1, cols)) return nullptr;
        if (cols == 0) cols = 1;
    }
    std::optional<std::string> title;
    if (args.present(2)) {
        std::string t;
        if (!arg_string(args, 2, t)) return nullptr;
        title = std::move(t);
    }

    std::vector<std::string> pages;
    pages.reserve(others.size() + 1);
    pages.emplace_back(chart_page(self));
    for (std::string& p : others) pages.push_back(std::move(p));
    std::string page = pages::build_grid_page(pages, cols, title, 12, "transparent");
    return chart_into_py(std::move(page), std::string(chart_doc(self)));
}

constexpr Param SUBPLOT[] = {{"others", true}, {"cols"}, {"title"}};

constexpr FunctionRow ROOT_ROWS[] = {
    {"subplot", "($self, others, cols=None, title=None)", {SUBPLOT}, &subplot},
};
static_assert(rows_fit(ROOT_ROWS));

constexpr FunctionTable ROOT{"Chart.", ROOT_ROWS};

}  // namespace

void chart_root_methods(std::vector<PyMethodDef>& out) { append_method_defs<ROOT>(out); }

}  // namespace tarn::py
