/*
 * Hands the chart's page HTML, the picture's size and the scale to a Python helper, then sorts its
 * answer, a pair of picture and reason. A usable picture is returned; failing that, a text reason
 * becomes a UserWarning and the result is null.
 */
#include "_py/settled_export.h"

#include <string_view>

#include "_py/chart.h"
#include "_py/embedded_modules.h"
#include "_py/ref.h"
#include "services/plot/html/page_edit.h"

namespace tarn::py {

PyObject* settled_svg(PyObject* chart, const char* what, double png_scale) {
    Ref page(chart_html(chart));
    if (!page) return nullptr;
    const auto [width, height] = hover::extract_svg_dims(chart_page(chart));
    PyObject* module = settled_picture_module();
    if (module == nullptr) return nullptr;
    Ref answer(PyObject_CallMethod(module, "settled_svg", "Oiid", page.p, width, height, png_scale));
    if (!answer) return nullptr;
    if (!PyTuple_Check(answer.p) || PyTuple_GET_SIZE(answer.p) != 2) {
        PyErr_SetString(PyExc_RuntimeError, "settled_svg answered no pair");
        return nullptr;
    }
    PyObject* svg = PyTuple_GET_ITEM(answer.p, 0);
    PyObject* reason = PyTuple_GET_ITEM(answer.p, 1);
    // Bytes count as a picture only with a positive scale. The tuple only lends its items and is
    // released on return, so the picture needs its own reference.
    if (PyUnicode_Check(svg) || (png_scale > 0.0 && PyBytes_Check(svg))) {
        Py_INCREF(svg);
        return svg;
    }
    // A reason that is not text gives null without a warning.
    if (PyUnicode_Check(reason) &&
        PyErr_WarnFormat(PyExc_UserWarning, 1,
                         "The %s export leaves out what the page's scripts draw (subtitles, reference lines, "
                         "callouts, mean lines, legends, badges), the look its styles set (text colours, filters) and "
                         "the pictures of its frames: %U",
                         what, reason) < 0) {
        return nullptr;
    }
    return nullptr;
}

}  // namespace tarn::py
