// The class object of `Chart`, its instances and the construction paths: the
// constructor (bakes the page settings in and may display the page) and
// `chart_into_py` (wraps a page the system wrote, its entrance fitted to its
// marks).
#include "_py/chart.h"

#include <memory>
#include <utility>
#include <vector>

#include "_py/chart_blocks.h"
#include "_py/chart_display.h"
#include "_py/doc_texts.h"
#include "_py/errors.h"
#include "services/plot/config/bake.h"
#include "services/plot/html/entrance.h"

namespace tarn::py {

namespace {

// Null until the class is first created; afterwards it keeps a reference to the class, which
// nothing here gives up.
PyTypeObject* g_chart_type = nullptr;

// A plain cast with no check: the object must already be known to be a `Chart`.
ChartObject* as_chart(PyObject* obj) { return reinterpret_cast<ChartObject*>(obj); }

// A new instance of `type` holding the two texts; null with an exception set.
PyObject* make_chart(PyTypeObject* type, std::string page, std::string doc) {
    // Both texts are allocated before the object, so an exception here leaves no half-built
    // instance. If `tp_alloc` then fails, the unique pointers free them.
    auto html = std::make_unique<std::string>(std::move(page));
    auto docs = std::make_unique<std::string>(std::move(doc));
    PyObject* obj = type->tp_alloc(type, 0);
    if (obj == nullptr) return nullptr;
    // From here the instance owns the raw pointers and `chart_dealloc` deletes them. Nothing
    // between the two releases can throw.
    as_chart(obj)->html = html.release();
    as_chart(obj)->doc = docs.release();
    as_chart(obj)->html_str = nullptr;
    as_chart(obj)->page_holds = 0;
    return obj;
}

void chart_dealloc(PyObject* self) {
    // The type is fetched first because `self` cannot be read once its memory has been freed.
    PyTypeObject* type = Py_TYPE(self);
    Py_CLEAR(as_chart(self)->html_str);
    delete as_chart(self)->html;
    delete as_chart(self)->doc;
    as_chart(self)->html = nullptr;
    as_chart(self)->doc = nullptr;
    auto free_fn = reinterpret_cast<freefunc>(PyType_GetSlot(type, Py_tp_free));
    free_fn(self);
    Py_DECREF(type);  // instances of a heap type hold a reference to it
}

// Chart(html=...): `Chart::new`.
PyObject* chart_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) noexcept {
    return guarded([&]() -> PyObject* {
        static const char* keywords[] = {"html", nullptr};
        PyObject* html = nullptr;
        // `html` is optional: left out, it stays null and the page starts empty. It is a borrowed
        // reference, so it is not released.
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|O:Chart", const_cast<char**>(keywords), &html)) return nullptr;
        std::string page;
        if (html != nullptr) {
            // An explicit None is not the same as leaving the argument out: it fails this test and
            // raises a TypeError naming 'NoneType'.
            if (!PyUnicode_Check(html)) {
                PyObject* type_name = PyType_GetName(Py_TYPE(html));
                if (type_name == nullptr) return nullptr;
                PyErr_Format(PyExc_TypeError, "argument 'html': '%U' object cannot be converted to 'PyString'",
                             type_name);
                Py_DECREF(type_name);
                return nullptr;
            }
            Py_ssize_t size = 0;
            const char* data = PyUnicode_AsUTF8AndSize(html, &size);
            // Fails for a string that has no UTF-8 form, such as one with a lone surrogate.
            if (data == nullptr) return nullptr;
            // Copies by size, so embedded null characters survive and the page does not depend on
            // the buffer owned by `html`.
            page.assign(data, static_cast<std::size_t>(size));
        }
        page = config::bake_page(std::move(page));
        // Works on the baked page, before the object exists; a later allocation failure does not
        // undo it.
        auto_display(page);
        return make_chart(type, std::move(page), std::string());
    });
}

PyObject* chart_str(PyObject* self) { return chart_html(self); }

PyObject* chart_repr(PyObject* self) { return PyUnicode_FromFormat("Chart(%zu bytes)", as_chart(self)->html->size()); }

// Counts bytes of the stored text, not characters: a page holding only "é" in UTF-8 has length 2,
// while its `str` has length 1.
Py_ssize_t chart_len(PyObject* self) { return static_cast<Py_ssize_t>(as_chart(self)->html->size()); }

int chart_bool(PyObject* self) { return as_chart(self)->html->empty() ? 0 : 1; }

PyObject* chart_get_html(PyObject* self, void*) { return chart_html(self); }

// The null setter makes `html` read-only from Python.
PyGetSetDef CHART_GETSET[] = {
    {"html", &chart_get_html, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyTypeObject* create_chart_type() {
    // Definitions and slots must outlive the class: kept for the process.
    static auto* methods = new std::vector<PyMethodDef>();
    static auto* slots = new std::vector<PyType_Slot>();
    // Both vectors are static, so a second attempt after a failed creation would otherwise add
    // every entry twice.
    methods->clear();
    slots->clear();
    slots->push_back({Py_tp_doc, const_cast<char*>("Chart(html=...)\n--\n\n")});
    slots->push_back({Py_tp_dealloc, reinterpret_cast<void*>(&chart_dealloc)});
    for (const ChartMethodBlock& block : chart_method_blocks()) {
        block.methods(*methods);
        if (block.slots != nullptr) block.slots(*slots);
    }
    // Runs once all blocks have added their methods and before the closing null entry, so it sees
    // the full list and no terminator.
    add_record_docs(*methods, "Chart");
    methods->push_back(PyMethodDef{nullptr, nullptr, 0, nullptr});
    // The address is taken after the last `push_back` on `methods`; a later one could move the
    // array and leave the slot dangling.
    slots->push_back({Py_tp_methods, methods->data()});
    slots->push_back({0, nullptr});

    static PyType_Spec type_spec{};
    type_spec.name = "tarnwick.Chart";
    type_spec.basicsize = static_cast<int>(sizeof(ChartObject));
    type_spec.itemsize = 0;
    // No BASETYPE flag: the class cannot be subclassed. No __dict__ and no
    // weak-reference slot.
    type_spec.flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE;
    type_spec.slots = slots->data();
    return reinterpret_cast<PyTypeObject*>(PyType_FromSpec(&type_spec));
}

}  // namespace

void chart_core_slots(std::vector<PyType_Slot>& out) {
    out.push_back({Py_tp_new, reinterpret_cast<void*>(&chart_new)});
    out.push_back({Py_tp_str, reinterpret_cast<void*>(&chart_str)});
    out.push_back({Py_tp_repr, reinterpret_cast<void*>(&chart_repr)});
    out.push_back({Py_sq_length, reinterpret_cast<void*>(&chart_len)});
    // Python prefers this slot to the length when it tests truth, so `bool(chart)` does not go
    // through `chart_len`.
    out.push_back({Py_nb_bool, reinterpret_cast<void*>(&chart_bool)});
    out.push_back({Py_tp_getset, CHART_GETSET});
}

PyTypeObject* chart_type() noexcept {
    // Only success is remembered: after a failure the pointer stays null and the next call tries
    // again.
    if (g_chart_type == nullptr) {
        try {
            g_chart_type = create_chart_type();
        } catch (...) {
            // The function is `noexcept`, so a C++ exception has to become a Python one here;
            // letting it out would end the process.
            set_error_from_current_exception();
            g_chart_type = nullptr;
        }
    }
    return g_chart_type;
}

// An exact type comparison is enough because the class cannot be subclassed. It does not create
// the class: before that, no object can be a `Chart` and the answer is false.
bool is_chart(PyObject* obj) noexcept { return g_chart_type != nullptr && Py_IS_TYPE(obj, g_chart_type); }

// The view points into the stored page, so it ends with the object or with the next
// `set_chart_page`.
std::string_view chart_page(PyObject* obj) noexcept { return *as_chart(obj)->html; }

// While the count is above zero, `set_chart_page` refuses to replace the page, so the held text
// stays valid. Holds may overlap, since they are counted. No reference is taken, so the chart must
// be kept alive by the caller. `page_` is initialised through `chart_`, which must therefore be
// declared first.
PageHold::PageHold(PyObject* chart) noexcept : chart_(as_chart(chart)), page_(*chart_->html) { ++chart_->page_holds; }

PageHold::~PageHold() { --chart_->page_holds; }

PyObject* chart_html(PyObject* obj) noexcept {
    ChartObject* chart = as_chart(obj);
    // The Python string is built on first use and then shared by later calls. If building it
    // fails, the cache stays null, null is returned and the next call tries again.
    if (chart->html_str == nullptr) chart->html_str = to_str(*chart->html);
    return Py_XNewRef(chart->html_str);
}

std::string_view chart_doc(PyObject* obj) noexcept { return *as_chart(obj)->doc; }

bool set_chart_page(PyObject* obj, std::string page) {
    // Tested before anything is changed, so a refused call leaves both the page and its cached
    // string as they were.
    if (as_chart(obj)->page_holds > 0) {
        PyErr_SetString(PyExc_RuntimeError, "Already borrowed");
        return false;
    }
    *as_chart(obj)->html = std::move(page);
    // The cached string shows the old page; without this, `chart_html` would go on returning it.
    Py_CLEAR(as_chart(obj)->html_str);
    return true;
}

PyObject* chart_into_py(std::string page, std::string doc) noexcept {
    return guarded([&]() -> PyObject* {
        PyTypeObject* type = chart_type();
        if (type == nullptr) return nullptr;
        // Unlike the constructor, this path neither bakes nor displays the page, and it stores a
        // doc text where the constructor leaves an empty one.
        return make_chart(type, hover::fit_entrance(std::move(page)), std::move(doc));
    });
}

bool add_chart_class(PyObject* module) {
    PyTypeObject* type = chart_type();
    if (type == nullptr) return false;
    // Adds a reference of its own for the module, so the one kept in `g_chart_type` remains valid.
    return PyModule_AddObjectRef(module, "Chart", reinterpret_cast<PyObject*>(type)) == 0;
}

}  // namespace tarn::py
