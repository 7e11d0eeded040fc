/*
 * Defines the Python class LiveStream, a series of x and y values whose chart is redrawn in a
 * notebook as the data changes. A method that changes the data takes the exclusive borrow,
 * converts its arguments, alters the stream and then renders the whole chart again for IPython's
 * display. Methods and properties that only read take the shared borrow and leave the display
 * alone. The type is built on first use from a table of rows, in which several Python names share
 * one body, and add_live_stream_class puts it into the module.
 */
#include "_py/live_stream.h"

#include <memory>
#include <string>
#include <vector>

#include "_py/args.h"
#include "_py/borrow.h"
#include "_py/chart.h"
#include "_py/chart_convert.h"
#include "_py/doc_texts.h"
#include "_py/errors.h"
#include "_py/function_table.h"
#include "_py/read_values.h"
#include "_py/ref.h"
#include "bindings/live_stream/live_stream.h"

namespace tarn::py {

namespace {

// The memory comes from tp_alloc, which runs no C++ constructors, so both members are plain
// pointers that stream_new fills and stream_dealloc deletes.
struct StreamObject {
    PyObject_HEAD live_stream::LiveStream* stream;  // owned
    BorrowFlag* borrow;                             // owned
};

StreamObject* as_stream(PyObject* self) { return reinterpret_cast<StreamObject*>(self); }
live_stream::LiveStream& stream_of(PyObject* self) { return *as_stream(self)->stream; }
BorrowFlag& borrow_of(PyObject* self) { return *as_stream(self)->borrow; }

// Whether an IPython shell runs in this process (a notebook's kernel, the
// IPython prompt): outside one, showing a chart only prints its object's
// name, so nothing is shown. False with the Python error set when asking
// raised.
bool in_shell(bool& shell) {
    Ref ipython(PyImport_ImportModule("IPython"));
    if (!ipython) return false;
    Ref get(PyObject_GetAttrString(ipython.p, "get_ipython"));
    if (!get) return false;
    Ref running(PyObject_CallNoArgs(get.p));
    if (!running) return false;
    // get_ipython() answers None when no shell is running.
    shell = running.p != Py_None;
    return true;
}

// Shows the stream's chart, or refreshes what is shown under its display id,
// inside an IPython shell (elsewhere it does nothing). False with the Python
// error set when IPython is missing or one of its calls raised.
bool live_update(live_stream::LiveStream& s) {
    Ref display(PyImport_ImportModule("IPython.display"));
    if (!display) return false;
    bool shell = false;
    if (!in_shell(shell)) return false;
    if (!shell) return true;
    // Rendered only once a shell is known to be there, so outside one an update skips this work.
    const std::string frame = live_stream::iframe_html(s, live_stream::render_html(s));
    Ref html_class(PyObject_GetAttrString(display.p, "HTML"));
    if (!html_class) return false;
    Ref text(to_str(frame));
    if (!text) return false;
    Ref shown(PyObject_CallOneArg(html_class.p, text.p));
    if (!shown) return false;
    Ref keywords(PyDict_New());
    Ref id(to_str(s.stream_id));
    if (!keywords || !id || PyDict_SetItemString(keywords.p, "display_id", id.p) != 0) return false;
    // The first call creates the output under the stream's id; later calls replace it in place
    // through the same id.
    Ref fn(PyObject_GetAttrString(display.p, s.displayed ? "update_display" : "display"));
    if (!fn) return false;
    Ref args(PyTuple_Pack(1, shown.p));
    if (!args) return false;
    Ref done(PyObject_Call(fn.p, args.p, keywords.p));
    if (!done) return false;
    // Set only after the call succeeded: if the first display raises, the next update tries
    // display again, not update_display on an id that was never shown.
    s.displayed = true;
    return true;
}

// Runs after the stream has been changed, so an exception from the display leaves the new data in
// place.
PyObject* updated(live_stream::LiveStream& s) {
    if (!live_update(s)) return nullptr;
    Py_RETURN_NONE;
}

// A sequence of numbers other than a str, as floats.
bool arg_numbers(const BoundArgs& a, std::size_t i, std::vector<double>& out) {
    PyObject* value = a[i];
    // A str is itself a Python sequence, so it is turned away before the numeric reader sees it.
    if (!PyUnicode_Check(value)) {
        if (std::optional<NumSource> source = extract_num_source(value)) {
            const std::span<const double> slice = source->as_slice();
            // The span is a view from `source`, which ends with this block, so the numbers are
            // copied out.
            out.assign(slice.begin(), slice.end());
            return true;
        }
    }
    return cannot_convert(a, i, "Sequence[float]");
}

PyObject* stream_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) noexcept {
    return guarded([&]() -> PyObject* {
        // PARAMS, keywords and a.values share one order, and the indexes passed to given and the
        // arg readers below rely on it; a new argument has to be added to all of them.
        static constexpr Param PARAMS[] = {{"kind"}, {"title"}, {"max_points"}, {"color_hex"}, {"width"}, {"height"}};
        static constexpr ParamList LIST{PARAMS};
        static const char* keywords[] = {"kind", "title", "max_points", "color_hex", "width", "height", nullptr};
        BoundArgs a;
        a.name = "LiveStream";
        a.list = &LIST;
        // tp_new receives a tuple and a dictionary, not the vector that bind takes, so the
        // interpreter's own parser fills the slots. All six are optional, and the parser leaves
        // the slot of an absent argument untouched.
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|OOOOOO:LiveStream", const_cast<char**>(keywords), &a.values[0],
                                         &a.values[1], &a.values[2], &a.values[3], &a.values[4], &a.values[5]))
            return nullptr;
        std::string_view kind = "line", title;
        // These defaults are repeated in the class's text signature, where the colour is written
        // in decimal: 0x636EFA is 6516474. Change both together.
        std::uint64_t max_points = 500, color = 0x636EFA;
        std::int32_t width = 900, height = 420;
        if (a.given(0) && !arg_str(a, 0, kind)) return nullptr;
        if (a.given(1) && !arg_str(a, 1, title)) return nullptr;
        if (a.given(2) && !arg_u64(a, 2, max_points)) return nullptr;
        if (a.given(3)) {
            if (!arg_u64(a, 3, color)) return nullptr;
            // Read as 64 bits and then limited, because the cast below would turn 0x100000000 into
            // 0.
            if (color > 0xFFFFFFFFu) {
                PyErr_SetString(PyExc_OverflowError,
                                "argument 'color_hex': out of range for a 32-bit unsigned integer");
                return nullptr;
            }
        }
        if (a.given(4) && !arg_i32(a, 4, width)) return nullptr;
        if (a.given(5) && !arg_i32(a, 5, height)) return nullptr;
        // Both parts are built before the Python object and held by unique_ptr, so a failed
        // allocation frees them. The releases cannot throw, so no half-filled object reaches
        // stream_dealloc.
        auto stream = std::make_unique<live_stream::LiveStream>(live_stream::make(
            std::string(kind), std::string(title), max_points, static_cast<std::uint32_t>(color), width, height));
        auto borrow = std::make_unique<BorrowFlag>();
        PyObject* obj = type->tp_alloc(type, 0);
        if (obj == nullptr) return nullptr;
        as_stream(obj)->stream = stream.release();
        as_stream(obj)->borrow = borrow.release();
        return obj;
    });
}

// An instance of a heap type holds a reference to its type, taken by tp_alloc. The type is read
// before the memory is freed and released last, since its tp_free slot is still needed.
void stream_dealloc(PyObject* self) {
    PyTypeObject* type = Py_TYPE(self);
    delete as_stream(self)->stream;
    delete as_stream(self)->borrow;
    auto free_fn = reinterpret_cast<freefunc>(PyType_GetSlot(type, Py_tp_free));
    free_fn(self);
    Py_DECREF(type);
}

// Both numbers are read before the push, so a bad y leaves the stream unchanged. The guard stays
// in scope through updated(), so the display's Python code runs while the exclusive borrow is
// held.
PyObject* stream_push(PyObject* self, const BoundArgs& a) {
    ExclusiveUse use(borrow_of(self));
    if (!use.ok()) return nullptr;
    double x = 0, y = 0;
    if (!arg_f64(a, 0, x) || !arg_f64(a, 1, y)) return nullptr;
    live_stream::push(stream_of(self), x, y);
    return updated(stream_of(self));
}

// Both sequences are converted in full first, so a bad element in ys adds nothing from xs. Their
// lengths are not compared here.
PyObject* stream_extend(PyObject* self, const BoundArgs& a) {
    ExclusiveUse use(borrow_of(self));
    if (!use.ok()) return nullptr;
    std::vector<double> xs, ys;
    if (!arg_numbers(a, 0, xs) || !arg_numbers(a, 1, ys)) return nullptr;
    live_stream::extend(stream_of(self), xs, ys);
    return updated(stream_of(self));
}

PyObject* stream_clear(PyObject* self, const BoundArgs&) {
    ExclusiveUse use(borrow_of(self));
    if (!use.ok()) return nullptr;
    live_stream::clear(stream_of(self));
    return updated(stream_of(self));
}

// Builds a chart from the stream as it stands now; later pushes go to the stream, and nothing is
// displayed from here.
PyObject* stream_render(PyObject* self, const BoundArgs&) {
    SharedUse use(borrow_of(self));
    if (!use.ok()) return nullptr;
    return chart_into_py(live_stream::render_html(stream_of(self)));
}

// The interpreter calls a getter directly, not through call_row, so it needs its own guarded
// wrapper.
PyObject* stream_get_n(PyObject* self, void*) {
    return guarded([&]() -> PyObject* {
        SharedUse use(borrow_of(self));
        if (!use.ok()) return nullptr;
        return PyLong_FromSize_t(stream_of(self).xs.size());
    });
}

PyObject* stream_get_html(PyObject* self, void*) {
    return guarded([&]() -> PyObject* {
        SharedUse use(borrow_of(self));
        if (!use.ok()) return nullptr;
        return to_str(live_stream::render_html(stream_of(self)));
    });
}

// clang-format off
constexpr Param XY_PARAMS[] = {{"x", true}, {"y", true}};
constexpr Param XS_PARAMS[] = {{"xs", true}, {"ys", true}};

// Names with the same body are aliases. Rows with an empty parameter list become METH_NOARGS
// entries, so the interpreter itself refuses arguments to them.
constexpr FunctionRow STREAM_ROWS[] = {
    {"push", "($self, x, y)", {XY_PARAMS}, &stream_push},
    {"append", "($self, x, y)", {XY_PARAMS}, &stream_push},
    {"add_point", "($self, x, y)", {XY_PARAMS}, &stream_push},
    {"extend", "($self, xs, ys)", {XS_PARAMS}, &stream_extend},
    {"add_points", "($self, xs, ys)", {XS_PARAMS}, &stream_extend},
    {"append_many", "($self, xs, ys)", {XS_PARAMS}, &stream_extend},
    {"clear", "($self)", {}, &stream_clear},
    {"reset", "($self)", {}, &stream_clear},
    {"render", "($self)", {}, &stream_render},
    {"snapshot", "($self)", {}, &stream_render},
    {"to_chart", "($self)", {}, &stream_render},
};
// clang-format on
static_assert(rows_fit(STREAM_ROWS));
constexpr FunctionTable STREAM_TABLE{"LiveStream.", STREAM_ROWS};

// The null setters make both properties read-only. The array is not const because
// add_property_docs works on it before the type is made.
PyGetSetDef STREAM_GETSET[] = {
    {"n", &stream_get_n, nullptr, nullptr, nullptr},
    {"html", &stream_get_html, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyTypeObject* g_stream_type = nullptr;

PyTypeObject* stream_type() {
    if (g_stream_type != nullptr) return g_stream_type;
    // Kept for the whole process: the type's method descriptors point into this array and do not
    // copy its entries.
    static auto* methods = [] {
        auto* defs = new std::vector<PyMethodDef>(method_defs<STREAM_TABLE>());
        add_record_docs(*defs, "LiveStream");
        return defs;
    }();
    add_property_docs(STREAM_GETSET, "LiveStream");
    static PyType_Slot slots[] = {
        {Py_tp_doc, const_cast<char*>(class_doc("LiveStream", "LiveStream(kind=\"line\", title=\"\", max_points=500, "
                                                              "color_hex=6516474, width=900, height=420)\n--\n\n"))},
        {Py_tp_dealloc, reinterpret_cast<void*>(&stream_dealloc)},
        {Py_tp_new, reinterpret_cast<void*>(&stream_new)},
        {Py_tp_getset, STREAM_GETSET},
        {Py_tp_methods, nullptr},
        {0, nullptr},
    };
    // Index 4 is the Py_tp_methods entry above; a slot inserted before it shifts this number.
    slots[4].pfunc = methods->data();
    // Without Py_TPFLAGS_BASETYPE Python code cannot subclass the type, so stream_new and
    // stream_dealloc deal with exactly this layout.
    static PyType_Spec spec{"tarnwick.LiveStream", static_cast<int>(sizeof(StreamObject)), 0,
                            Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE, slots};
    g_stream_type = reinterpret_cast<PyTypeObject*>(PyType_FromSpec(&spec));
    return g_stream_type;
}

}  // namespace

bool add_live_stream_class(PyObject* module) {
    PyTypeObject* type = stream_type();
    if (type == nullptr) return false;
    // PyModule_AddObject takes over a reference only on success. This extra one is for the module,
    // so it is dropped again on failure, while g_stream_type keeps its own.
    Py_INCREF(type);
    if (PyModule_AddObject(module, "LiveStream", reinterpret_cast<PyObject*>(type)) != 0) {
        Py_DECREF(type);
        return false;
    }
    return true;
}

}  // namespace tarn::py
