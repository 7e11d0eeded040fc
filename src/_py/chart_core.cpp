// The core methods of `Chart`: display, the page as text, files (HTML, SVG,
// PNG) and pickling. Each is a thin wrapper over a plain body of the page
// module.
#include "_py/chart.h"

#include <cstdlib>
#include <string>

#include "_py/caller_file.h"
#include "_py/chart_blocks.h"
#include "_py/chart_convert.h"
#include "_py/chart_display.h"
#include "_py/errors.h"
#include "_py/function_table.h"
#include "_py/png_fonts.h"
#include "_py/settled_export.h"
#include "_py/svg_png.h"
#include "kit/blocking_call.h"
#include "kit/files/output_file.h"
#include "services/plot/html/chart_iframe.h"
#include "services/plot/html/chart_svg.h"

namespace tarn::py {

namespace {

// The page `str` is immutable: the chart's own serves as the copy.
PyObject* getstate(PyObject* self, const BoundArgs&) { return chart_html(self); }

PyObject* setstate(PyObject* self, const BoundArgs& args) {
    std::string state;
    if (!arg_string(args, 0, state)) return nullptr;
    if (!set_chart_page(self, std::move(state))) return nullptr;
    Py_RETURN_NONE;
}

PyObject* repr_html(PyObject* self, const BoundArgs&) { return to_str(pages::chart_iframe(chart_page(self))); }

PyObject* show(PyObject* self, const BoundArgs&) {
    if (!show_impl(chart_page(self))) return nullptr;
    Py_RETURN_NONE;
}

PyObject* doc(PyObject* self, const BoundArgs&) { return to_str(chart_doc(self)); }

PyObject* save_html(PyObject* self, const BoundArgs& args) {
    std::string_view path;
    if (!arg_str(args, 0, path)) return nullptr;
    const PageHold hold(self);  // written from the page itself, outside the interpreter lock
    if (!write_caller_file(path, hold.page())) return nullptr;
    Py_RETURN_NONE;
}

PyObject* save_svg(PyObject* self, const BoundArgs& args) {
    std::string_view path;
    if (!arg_str(args, 0, path)) return nullptr;
    if (html::export_settles(chart_page(self))) {
        if (!caller_path_usable(path)) return nullptr;  // before the browser's work
        PyObject* settled = settled_svg(self, "SVG");
        if (settled != nullptr) {
            Py_ssize_t size = 0;
            const char* text = PyUnicode_AsUTF8AndSize(settled, &size);
            const bool written = text != nullptr && write_caller_file(path, std::string_view(text, size));
            Py_DECREF(settled);
            if (!written) return nullptr;
            Py_RETURN_NONE;
        }
        if (PyErr_Occurred()) return nullptr;
    }
    auto svg = html::chart_to_svg(chart_page(self));
    if (!svg) {
        set_error(PyExc_ValueError, "No SVG in chart");
        return nullptr;
    }
    if (!write_caller_file(path, *svg)) return nullptr;
    Py_RETURN_NONE;
}

// The text `save_svg` writes, by the same rule (None where it finds no SVG).
PyObject* to_svg(PyObject* self, const BoundArgs&) {
    if (html::export_settles(chart_page(self))) {
        if (PyObject* settled = settled_svg(self, "SVG")) return settled;
        if (PyErr_Occurred()) return nullptr;
    }
    auto svg = html::chart_to_svg(chart_page(self));
    if (!svg) Py_RETURN_NONE;
    return to_str(*svg);
}

// The PNG drawn by the module itself where it was built to and the caller
// has not asked for the Python converter (TARNWICK_PNG_CONVERTER=cairosvg):
// None once written, null with an error set on a failure to report, and
// null with none set where the converter is to draw it instead (`fault`
// says why the module could not, if it tried).
PyObject* drawn_here(const std::string& path, PyObject* svg, double scale, std::string& fault) {
    const char* asked = std::getenv("TARNWICK_PNG_CONVERTER");
    if (!svg_png_drawn_here() || (asked != nullptr && std::string_view(asked) == "cairosvg")) return nullptr;
    Py_ssize_t length = 0;
    const char* text = PyUnicode_AsUTF8AndSize(svg, &length);
    if (text == nullptr) return nullptr;
    std::string png;
    kit::FileFault file_fault;
    bool usable = true;
    SvgPngResult drawn = SvgPngResult::Unavailable;
    {
        // The str is held, and never changes, while the lock is let go.
        kit::BlockingCall outside_interpreter;
        // What is not a file is refused before the picture is drawn for it.
        usable = kit::output_target_usable(path, file_fault);
        if (usable) drawn = svg_to_png(std::string_view(text, static_cast<std::size_t>(length)), scale, png, fault);
    }
    if (!usable) {
        set_file_error(0, kit::output_fault_text(path, file_fault));
        return nullptr;
    }
    switch (drawn) {
    case SvgPngResult::Drawn: break;
    case SvgPngResult::NoSize: set_error(PyExc_ValueError, "The SVG size is undefined"); return nullptr;
    case SvgPngResult::TooLarge: set_error(PyExc_ValueError, fault); return nullptr;
    case SvgPngResult::Unreadable:
    case SvgPngResult::Unavailable: return nullptr;
    }
    if (!write_caller_file(path, png)) return nullptr;
    Py_RETURN_NONE;
}

// The picture is rendered to bytes by the exporter and written by the one
// writer of a caller's files, so a PNG is written whole or not at all and a
// fault of the file itself is the system's own error, as for every save.
PyObject* export_png(PyObject* self, const BoundArgs& args) {
    std::string_view path_view;
    if (!arg_str(args, 0, path_view) || !caller_path_usable(path_view)) return nullptr;
    const std::string path(path_view);  // the conversion below may run Python code
    double scale = 2.0;
    if (args.given(1)) {
        if (PyFloat_CheckExact(args[1])) scale = PyFloat_AS_DOUBLE(args[1]);
        else if (!arg_f64(args, 1, scale)) return nullptr;
    }

    // The settled picture when the page draws, else the picture as written.
    PyObject* svg = html::export_settles(chart_page(self)) ? settled_svg(self, "PNG", scale) : nullptr;
    if (svg != nullptr && PyBytes_Check(svg)) {  // the browser drew the image itself
        char* bytes = nullptr;
        Py_ssize_t size = 0;
        PyBytes_AsStringAndSize(svg, &bytes, &size);
        const bool written = write_caller_file(path, std::string_view(bytes, static_cast<std::size_t>(size)));
        Py_DECREF(svg);
        if (!written) return nullptr;
        Py_RETURN_NONE;
    }
    if (svg == nullptr) {
        if (PyErr_Occurred()) return nullptr;
        const std::string_view page = chart_page(self);
        std::string_view span;
        switch (html::find_svg_span(page, span)) {
        case html::SvgSpan::NoSvg: set_error(PyExc_ValueError, "No SVG in chart"); return nullptr;
        case html::SvgSpan::Malformed: set_error(PyExc_ValueError, "Malformed SVG"); return nullptr;
        case html::SvgSpan::Found: break;
        }
        svg = to_str(html::png_svg(page, span));  // copied before any Python code runs
        if (svg == nullptr) return nullptr;
    }

    std::string drawing_fault;
    if (PyObject* done = drawn_here(path, svg, scale, drawing_fault); done != nullptr || PyErr_Occurred()) {
        Py_DECREF(svg);
        return done;
    }

    PyObject* cairosvg = PyImport_ImportModule("cairosvg");
    if (cairosvg == nullptr) {
        PyErr_Clear();
        Py_DECREF(svg);
        if (!drawing_fault.empty()) set_error(PyExc_ValueError, "the PNG could not be drawn: " + drawing_fault);
        else set_error(PyExc_ImportError, "PNG export requires cairosvg: pip install cairosvg");
        return nullptr;
    }
    // The converter draws each text in one font, without the browser's
    // fallback for the characters that font lacks.
    svg = png_covered_svg(svg);
    if (svg == nullptr) {
        Py_DECREF(cairosvg);
        return nullptr;
    }
    // The exporter's own safe mode stays on: an SVG cannot make it read local
    // files or fetch URLs (only data: URLs are resolved). Without a target it
    // hands the picture back as bytes.
    PyObject* svg2png = PyObject_GetAttrString(cairosvg, "svg2png");
    Py_DECREF(cairosvg);
    // What is not a file is refused before the picture is rendered for it.
    kit::FileFault fault;
    bool usable = true;
    if (svg2png != nullptr) {
        kit::BlockingCall outside_interpreter;
        usable = kit::output_target_usable(path, fault);
    }
    if (!usable) {
        Py_DECREF(svg2png);
        Py_DECREF(svg);
        set_file_error(0, kit::output_fault_text(path, fault));
        return nullptr;
    }
    PyObject* kwargs = svg2png ? PyDict_New() : nullptr;
    PyObject* scale_obj = kwargs ? PyFloat_FromDouble(scale) : nullptr;
    const bool ready = scale_obj != nullptr && PyDict_SetItemString(kwargs, "scale", scale_obj) == 0;
    PyObject* positional = ready ? PyTuple_Pack(1, svg) : nullptr;
    PyObject* png = positional ? PyObject_Call(svg2png, positional, kwargs) : nullptr;
    Py_XDECREF(positional);
    Py_XDECREF(scale_obj);
    Py_XDECREF(kwargs);
    Py_XDECREF(svg2png);
    Py_DECREF(svg);
    if (png == nullptr) return nullptr;
    char* bytes = nullptr;
    Py_ssize_t size = 0;
    if (!PyBytes_Check(png)) {
        Py_DECREF(png);
        set_error(PyExc_TypeError, "the PNG exporter returned no bytes");
        return nullptr;
    }
    PyBytes_AsStringAndSize(png, &bytes, &size);
    // The bytes object is held, and bytes never change, while the lock is let go.
    const bool written = write_caller_file(path, std::string_view(bytes, static_cast<std::size_t>(size)));
    Py_DECREF(png);
    if (!written) return nullptr;
    Py_RETURN_NONE;
}

constexpr Param STATE[] = {{"state", true}};
constexpr Param PATH[] = {{"path", true}};
constexpr Param PATH_SCALE[] = {{"path", true}, {"scale"}};

constexpr FunctionRow CORE_ROWS[] = {
    {"__getstate__", "($self)", {}, &getstate},
    {"__setstate__", "($self, state)", {STATE}, &setstate},
    {"_repr_html_", "($self)", {}, &repr_html},
    {"_ipython_display_", "($self, **kwargs)", {{}, true}, &show},
    {"show", "($self)", {}, &show},
    {"display", "($self)", {}, &show},
    {"render", "($self)", {}, &show},
    {"view", "($self)", {}, &show},
    {"plot", "($self)", {}, &show},
    {"preview", "($self)", {}, &show},
    {"doc", "($self)", {}, &doc},
    {"export_png", "($self, path, scale=2.0)", {PATH_SCALE}, &export_png},
    {"save", "($self, path)", {PATH}, &save_html},
    {"save_html", "($self, path)", {PATH}, &save_html},
    {"write", "($self, path)", {PATH}, &save_html},
    {"export_html", "($self, path)", {PATH}, &save_html},
    {"export_svg", "($self, path)", {PATH}, &save_svg},
    {"save_svg", "($self, path)", {PATH}, &save_svg},
    {"svg_export", "($self, path)", {PATH}, &save_svg},
    {"write_svg", "($self, path)", {PATH}, &save_svg},
    {"to_svg", "($self)", {}, &to_svg},
    {"svg", "($self)", {}, &to_svg},
    {"as_svg", "($self)", {}, &to_svg},
    {"get_svg", "($self)", {}, &to_svg},
};
static_assert(rows_fit(CORE_ROWS));

constexpr FunctionTable CORE{"Chart.", CORE_ROWS};

}  // namespace

void chart_core_methods(std::vector<PyMethodDef>& out) { append_method_defs<CORE>(out); }

}  // namespace tarn::py
