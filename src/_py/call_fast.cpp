// The fast call: a native route for a large input when the resolved name has
// a fast-path record with a renderer, otherwise the Python arguments become
// one request JSON text dispatched through the function table.
#include "_py/call_fast.h"

#include <limits>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "_py/args_to_json.h"
#include "_py/call_functions.h"
#include "_py/errors.h"
#include "_py/fast_request.h"
#include "_py/kwargs.h"
#include "_py/ml_call.h"
#include "_py/page_str.h"
#include "_py/read_values.h"
#include "_py/ref.h"
#include "bindings/alias_registry.h"
#include "bindings/fast_routes.h"
#include "bindings/fn_registry.h"
#include "kit/large_buffer.h"
#include "services/ml/bindings/helpers.h"
#include "services/plot/html/entrance.h"

namespace tarn::py {

namespace {

using fast_routes::HierarchyChartEntry;
using fast_routes::LabeledChartEntry;
using fast_routes::NativeChartEntry;
using fast_routes::NativeChartOpts;
using fast_routes::OhlcChartEntry;

// Parameter positions of the call.
enum : std::size_t { NAME, TITLE, LABELS, VALUES, THEME };

// What every route reads from the call.
struct FastCall {
    std::string_view title;
    PyObject* labels = nullptr;  // null when absent or None
    PyObject* values = nullptr;
    PyObject* kwargs = nullptr;  // null when there were no further keywords
};

// The settings every route reads from the keywords; the route's defaults stay
// for keywords that are absent or unreadable.
void read_frame_opts(PyObject* kw, NativeChartOpts& o) {
    o.width = kwarg_pixels(kw, "width").value_or(o.width);
    o.height = kwarg_pixels(kw, "height").value_or(o.height);
    o.color_hex = kwarg_u32(kw, "color_hex").value_or(o.color_hex);
    o.gridlines = kwarg_bool(kw, "gridlines").value_or(o.gridlines);
    o.x_label = kwarg_str(kw, "x_label").value_or(std::string_view{});
    o.y_label = kwarg_str(kw, "y_label").value_or(std::string_view{});
}

// True when `series` is a sequence whose length alone keeps it from counting
// above `threshold`: such a series is not read at all, since reading runs the
// float conversion of every element, which the request route runs again.
// Objects with a buffer are always read (an array counts all its elements,
// whatever its first dimension).
bool too_short(PyObject* series, std::size_t threshold) {
    if (series == nullptr || PyObject_CheckBuffer(series)) return false;
    const Py_ssize_t n = PyObject_Length(series);
    if (n < 0) {
        PyErr_Clear();
        return false;
    }
    return !fast_routes::above(static_cast<std::size_t>(n), threshold);
}

std::optional<std::string> xy_route(const NativeChartEntry& entry, const FastCall& c) {
    // Short values and no keyword y: the route cannot be taken either way.
    if (too_short(c.values, entry.threshold) && kwarg_value(c.kwargs, "y") == nullptr) return std::nullopt;
    std::optional<NumSource> y;
    if (c.values != nullptr) y = extract_num_source(c.values);
    if (!y) y = kwarg_num_source(c.kwargs, "y");
    if (!y || !fast_routes::above(y->route_count(), entry.threshold)) return std::nullopt;

    std::optional<NumSource> x = kwarg_num_source(c.kwargs, "x");
    if (!x && c.labels != nullptr) x = extract_num_source(c.labels);
    if (!x) {
        x.emplace();
        x->list.resize(y->count());
        for (std::size_t i = 0; i < x->list.size(); ++i) x->list[i] = static_cast<double>(i);
    }

    NativeChartOpts o;
    std::optional<TextList> categories = kwarg_text_list(c.kwargs, "categories");
    if (categories) o.categories = categories->items;
    o.variant = kwarg_str(c.kwargs, "variant").value_or(std::string_view{});
    read_frame_opts(c.kwargs, o);
    o.show_regression = kwarg_bool(c.kwargs, "show_regression").value_or(false);
    o.regression_type = kwarg_str(c.kwargs, "regression_type").value_or("linear");
    return entry.renderer(c.title, x->as_slice(), y->as_slice(), o);
}

std::optional<std::string> labeled_route(const LabeledChartEntry& entry, const FastCall& c) {
    if (c.values == nullptr || too_short(c.values, entry.threshold)) return std::nullopt;
    std::optional<NumSource> values = extract_num_source(c.values);
    if (!values || !fast_routes::above(values->route_count(), entry.threshold)) return std::nullopt;
    std::optional<TextList> labels = read_text_list(c.labels);
    if (!labels) return std::nullopt;

    std::size_t cols = 0;
    if (std::optional<TextList> col_labels = kwarg_text_list(c.kwargs, "col_labels")) cols = col_labels->items.size();
    if (!fast_routes::labels_cover(labels->items.size(), values->count(), cols)) return std::nullopt;

    NativeChartOpts o;
    o.variant = kwarg_str(c.kwargs, "variant").value_or(std::string_view{});
    read_frame_opts(c.kwargs, o);
    o.cols = static_cast<std::uint32_t>(cols);
    return entry.renderer(c.title, labels->items, values->as_slice(), o);
}

std::optional<std::string> ohlc_route(const OhlcChartEntry& entry, const FastCall& c) {
    if (too_short(kwarg_value(c.kwargs, "close"), entry.threshold)) return std::nullopt;
    std::optional<NumSource> open = kwarg_num_source(c.kwargs, "open");
    if (!open) return std::nullopt;
    std::optional<NumSource> high = kwarg_num_source(c.kwargs, "high");
    if (!high) return std::nullopt;
    std::optional<NumSource> low = kwarg_num_source(c.kwargs, "low");
    if (!low) return std::nullopt;
    std::optional<NumSource> close = kwarg_num_source(c.kwargs, "close");
    if (!close || !fast_routes::above(close->route_count(), entry.threshold)) return std::nullopt;

    std::optional<TextList> labels = read_text_list(c.labels);
    const std::vector<std::string_view> none;
    NativeChartOpts o;
    o.width = 1100;
    read_frame_opts(c.kwargs, o);
    return entry.renderer(c.title, labels ? labels->items : none, open->as_slice(), high->as_slice(), low->as_slice(),
                          close->as_slice(), o);
}

std::optional<std::string> hierarchy_route(const HierarchyChartEntry& entry, const FastCall& c) {
    if (c.values == nullptr || too_short(c.values, entry.threshold)) return std::nullopt;
    std::optional<NumSource> values = extract_num_source(c.values);
    if (!values || !fast_routes::above(values->route_count(), entry.threshold)) return std::nullopt;
    std::optional<TextList> labels = read_text_list(c.labels);
    if (!labels) return std::nullopt;
    std::optional<TextList> parents = kwarg_text_list(c.kwargs, "parents");
    if (!parents) return std::nullopt;
    if (labels->items.size() < values->count() || parents->items.size() < values->count()) return std::nullopt;

    NativeChartOpts o;
    o.width = 760;
    o.height = 520;
    read_frame_opts(c.kwargs, o);
    return entry.renderer(c.title, labels->items, parents->items, values->as_slice(), o);
}

// The native routes in their order; each reads only what it needs and drops
// it (array views, copies) before the next one runs. Only the first record of
// each registry with the resolved name counts.
std::optional<std::string> native_page(std::string_view target, const FastCall& c) {
    if (const NativeChartEntry* e = fast_routes::find_native(target); e != nullptr && e->renderer != nullptr)
        if (std::optional<std::string> page = xy_route(*e, c)) return page;
    if (const LabeledChartEntry* e = fast_routes::find_labeled(target); e != nullptr && e->renderer != nullptr)
        if (std::optional<std::string> page = labeled_route(*e, c)) return page;
    if (const OhlcChartEntry* e = fast_routes::find_ohlc(target); e != nullptr && e->renderer != nullptr)
        if (std::optional<std::string> page = ohlc_route(*e, c)) return page;
    if (const HierarchyChartEntry* e = fast_routes::find_hierarchy(target); e != nullptr && e->renderer != nullptr)
        if (std::optional<std::string> page = hierarchy_route(*e, c)) return page;
    // Series records have no renderer: those calls take the JSON route whatever
    // their point count.
    return std::nullopt;
}

// A long answer written straight into the `str` that is handed back, made
// at the answer's size: the answer is then not copied from a text of its own.
class StrRoom final : public ml::helpers::AnswerRoom {
public:
    StrRoom() = default;
    StrRoom(const StrRoom&) = delete;
    StrRoom& operator=(const StrRoom&) = delete;
    ~StrRoom() { Py_XDECREF(str_); }

    char* take(std::size_t bytes) override {
        if (!PyGILState_Check()) return nullptr;  // only a thread in the interpreter makes a `str`
        Py_CLEAR(str_);
        str_ = PyUnicode_New(static_cast<Py_ssize_t>(bytes), 127);
        if (str_ == nullptr) {
            PyErr_Clear();  // the answer is then made as a text, and fails there if it must
            return nullptr;
        }
        char* data = static_cast<char*>(PyUnicode_DATA(str_));
        kit::advise_huge_pages(data, bytes, kit::WRITTEN_WHOLE_BYTES);  // it is written whole at once
        return data;
    }
    // The `str` written, given away; null when none was taken.
    PyObject* release() { return std::exchange(str_, nullptr); }

private:
    PyObject* str_ = nullptr;
};

// The answer of a machine-learning entry to the call read as a record, as a
// `str` (null with the error set when it cannot be made), or nothing when the
// call is to be written as a request text. The record (and the arrays it
// holds) is dropped before the answer becomes a `str`.
std::optional<PyObject*> ml_answer(const records::FnEntry& entry, const FastCall& c,
                                   std::optional<std::string_view> theme) {
    StrRoom room;
    std::string answer;
    {
        std::optional<ml::helpers::Call> request = ml_call(c.title, c.labels, c.values, theme, c.kwargs);
        if (!request) return std::nullopt;
        request->set_answer_room(&room);
        answer = ml::helpers::answer(entry.name, entry.ml, *request);
    }
    // An entry that wrote into the room returns an empty text; a refusal is
    // never empty.
    if (answer.empty())
        if (PyObject* str = room.release()) return str;
    return page_to_str(std::move(answer));
}

// The number of elements an argument holds, without reading them: the product
// of an array's dimensions, a sequence's length, 0 for anything else.
std::size_t element_count(PyObject* o) {
    if (o == nullptr || is_text(o)) return 0;
    if (PyObject_CheckBuffer(o)) {
        Py_buffer view{};
        if (PyObject_GetBuffer(o, &view, PyBUF_RECORDS_RO) == 0) {
            const std::size_t n = view.itemsize > 0 ? static_cast<std::size_t>(view.len / view.itemsize) : 0;
            PyBuffer_Release(&view);
            return n;
        }
        drop_error();
    }
    if (!PySequence_Check(o)) return 0;
    const Py_ssize_t n = PySequence_Size(o);
    if (n < 0) return drop_error();
    return static_cast<std::size_t>(n);
}

// An argument of more elements than half the machine's memory holds as
// 64-bit floats (a broadcast view of a few bytes can stand for billions) is
// refused before anything is read or written from it: every way of drawing it
// would run out of memory part way.
bool fits_in_memory(const FastCall& c) {
    static const std::size_t most = [] {
        const long pages = ::sysconf(_SC_PHYS_PAGES);
        const long page = ::sysconf(_SC_PAGE_SIZE);
        if (pages <= 0 || page <= 0) return std::numeric_limits<std::size_t>::max();
        return static_cast<std::size_t>(pages) / 2 * static_cast<std::size_t>(page) / sizeof(double);
    }();
    auto fits = [](PyObject* o) {
        const std::size_t n = element_count(o);
        if (n <= most) return true;
        set_error(PyExc_MemoryError,
                  "tarnwick: an argument of " + std::to_string(n) + " elements is larger than this machine can chart");
        return false;
    };
    if (!fits(c.labels) || !fits(c.values)) return false;
    if (c.kwargs != nullptr) {
        Py_ssize_t pos = 0;
        PyObject* key = nullptr;
        PyObject* value = nullptr;
        while (PyDict_Next(c.kwargs, &pos, &key, &value))
            if (!fits(value)) return false;
    }
    return true;
}

}  // namespace

PyObject* ml_entry_answer(const records::FnEntry& entry, PyObject* kwargs) {
    FastCall call;
    // Every request has a title member: one given among the keys takes the
    // place of the default one.
    Ref rest(kwargs != nullptr ? PyDict_Copy(kwargs) : nullptr);
    if (kwargs != nullptr && !rest) return nullptr;
    PyObject* title = rest ? PyDict_GetItemString(rest.p, "title") : nullptr;
    Py_XINCREF(title);
    const Ref held(title);  // its text is read in place
    if (title != nullptr) {
        if (!PyUnicode_Check(title)) {
            set_error(PyExc_TypeError, "argument 'title': '" + std::string(Py_TYPE(title)->tp_name) +
                                           "' object cannot be converted to 'PyString'");
            return nullptr;
        }
        Py_ssize_t size = 0;
        const char* text = PyUnicode_AsUTF8AndSize(title, &size);
        if (text == nullptr || PyDict_DelItemString(rest.p, "title") < 0) return nullptr;
        call.title = std::string_view(text, static_cast<std::size_t>(size));
    }
    call.kwargs = rest.p;
    if (!fits_in_memory(call)) return nullptr;
    std::optional<PyObject*> answer = ml_answer(entry, call, std::nullopt);
    return answer ? *answer : nullptr;
}

PyObject* tarn_call_fast(PyObject*, const BoundArgs& args) {
    std::string_view name;
    FastCall call;
    std::optional<std::string_view> theme;
    if (!arg_str(args, NAME, name)) return nullptr;
    if (args.given(TITLE) && !arg_str(args, TITLE, call.title)) return nullptr;
    if (args.present(THEME)) {
        std::string_view text;
        if (!arg_str(args, THEME, text)) return nullptr;
        theme = text;
    }
    if (args.present(LABELS)) call.labels = args[LABELS];
    if (args.present(VALUES)) call.values = args[VALUES];
    call.kwargs = args.kwargs;
    if (!fits_in_memory(call) || !pixel_keywords_readable(call.kwargs)) return nullptr;

    const std::string target = alias_registry::resolve_call_target(name);
    if (std::optional<std::string> page = native_page(target, call))
        return page_to_str(hover::fit_entrance(html::Page(std::move(*page))));

    const records::FnEntry* entry = find_function(name, target);
    if (entry == nullptr) return nullptr;
    // A machine-learning entry takes its arrays from the arguments themselves.
    if (entry->ml != nullptr) {
        if (std::optional<PyObject*> answer = ml_answer(*entry, call, theme)) return *answer;
    }
    // A chart builder takes the request read straight from the arguments; the
    // request text is written only when an argument does not read cleanly, so
    // that its reading reports the fault as it always did.
    if (entry->kind == records::FnKind::Chart) {
        if (std::optional<chart_input::Request> request =
                fast_request(call.title, call.labels, call.values, theme, call.kwargs)) {
            PageStrRoom room;  // a large page is written straight into its `str`
            kit::PageRoomScope scope(&room);
            return room.take(fn_registry::invoke_chart(*entry, *request));
        }
    }
    html::Page page;
    {
        // The request text is freed before the page becomes a `str`, so
        // handing a large page over holds little beyond the page itself.
        const std::string request = python_py_args_to_json(call.title, call.labels, call.values, theme, call.kwargs);
        page = fn_registry::invoke(*entry, request);
    }
    return page_to_str(std::move(page));
}

}  // namespace tarn::py
