// The `Canvas` methods of the page build, of placement (charts, pictures,
// slots, copies), of friezes and of state files.
#include "_py/canvas.h"
#include "_py/canvas_args.h"
#include "_py/chart.h"
#include "_py/function_table.h"
#include "services/plot/dashboard/canvas_build.h"
#include "services/plot/dashboard/canvas_frieze.h"
#include "services/plot/dashboard/canvas_persistence.h"
#include "services/plot/dashboard/canvas_placement.h"

namespace tarn::py {

namespace {

// Runs `read` on the canvas held for reading; its result as a new object
// made by `to_py` once the canvas is given back.
template <class Read, class ToPy>
PyObject* reading(PyObject* self, Read&& read, ToPy&& to_py) {
    // The lambda names its return type because it returns both nullptr and a PyObject*, which
    // deduction would refuse. The read callable must hand back a value of its own, not a view or
    // iterator into the canvas, since to_py runs after the release, when another thread may change
    // the canvas.
    return run_canvas([&]() -> PyObject* {
        CanvasHold hold(self, Access::Read);
        if (!hold) return nullptr;
        auto result = read(*hold);
        hold.release();
        return to_py(std::move(result));
    });
}

// Runs change on the canvas held for change and returns the object it made. Unlike in reading,
// that object is built while the canvas is still held, so change should make only a small one such
// as an int, a bool or None; grid and frieze_with, which return lists, write out the steps
// themselves to build after the release. A null from change passes through after the release.
template <class F>
PyObject* changing(PyObject* self, F&& change) {
    return run_canvas([&]() -> PyObject* {
        CanvasHold hold(self, Access::Change);
        if (!hold) return nullptr;
        auto result = change(*hold);
        hold.release();
        return result;
    });
}

PyObject* int_of(std::uint64_t v) { return PyLong_FromUnsignedLongLong(v); }

// ---- page build ----

PyObject* build(PyObject* self, const BoundArgs&) {
    // The page is made under the read hold, then moved on to its Python object after the release,
    // so the string is not copied here.
    return reading(
        self, [](const dashboard::Canvas& c) { return dashboard::build(c); },
        [](std::string page) { return chart_into_py(std::move(page)); });
}

PyObject* dev(PyObject* self, const BoundArgs&) {
    return reading(
        self, [](const dashboard::Canvas& c) { return dashboard::dev(c); },
        [](std::string page) { return chart_into_py(std::move(page)); });
}

// ---- placement ----

// The placement arguments that follow the frame: rotation, opacity, clip,
// group, name.
dashboard::Placement read_placement(ArgReader& r) {
    // Reads five positions from wherever the reader stands: 5 to 9 in place and image, after the
    // frame, but 2 to 6 in fill, after slot_name and chart. A caller's parameter table has to list
    // these five in this order.
    dashboard::Placement how;
    how.rotation = r.num(0.0);
    how.opacity = r.num(1.0);
    how.clip = r.text("");
    how.group = r.text("");
    how.name = r.text("");
    return how;
}

PyObject* place(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    const std::string page = r.chart_page();
    // Declarators of one declaration are evaluated left to right, so the four reads take positions
    // 1 to 4 in turn. The same calls written as function arguments would have no fixed order and
    // could swap the values.
    const double x = r.num(), y = r.num(), w = r.num(), h = r.num();
    const dashboard::Placement how = read_placement(r);
    if (!r) return nullptr;
    return changing(self, [&](dashboard::Canvas& c) {
        // place_internal takes clip and group before the frame and name last, unlike the Python
        // order, so the fields are passed one by one.
        return int_of(c.place_internal(page, how.clip, how.group, x, y, w, h, how.rotation, how.opacity, how.name));
    });
}

PyObject* image(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    const std::string src = r.text();
    dashboard::Box box;
    // Fills the box in index order, so box[0] is x, box[1] y, box[2] w and box[3] h, taken from
    // positions 1 to 4.
    for (double& v : box) v = r.num();
    const dashboard::Placement how = read_placement(r);
    if (!r) return nullptr;
    // The outer run_canvas covers image_uri, which runs before changing starts its own run_canvas.
    return run_canvas([&]() -> PyObject* {
        std::string uri = dashboard::image_uri(src);  // the file is read before the canvas is taken
        return changing(self, [&](dashboard::Canvas& c) { return int_of(dashboard::image(c, std::move(uri), box, how)); });
    });
}

PyObject* slot(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    std::string name = r.text();
    dashboard::Box box;
    for (double& v : box) v = r.num();
    if (!r) return nullptr;
    return changing(self, [&](dashboard::Canvas& c) -> PyObject* {
        // Assigning through the subscript adds a new name or replaces the box of one already
        // there: a slot 'a' set twice keeps the second box.
        c.slots[std::move(name)] = box;
        Py_RETURN_NONE;
    });
}

PyObject* slot_rect(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    const std::string name = r.text();
    if (!r) return nullptr;
    return reading(
        self,
        [&](const dashboard::Canvas& c) -> std::optional<dashboard::Box> {
            auto it = c.slots.find(name);
            if (it == c.slots.end()) return std::nullopt;
            // Copied into the optional, so nothing points into the slots map once the hold is
            // released; an unknown name becomes None rather than an error.
            return it->second;
        },
        [](std::optional<dashboard::Box> box) -> PyObject* {
            if (!box) Py_RETURN_NONE;
            return Py_BuildValue("(dddd)", (*box)[0], (*box)[1], (*box)[2], (*box)[3]);
        });
}

PyObject* grid(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    dashboard::Box area;
    for (double& v : area) v = r.num();
    const std::uint64_t rows = r.count(), cols = r.count();
    const double gap_x = r.num(0.0), gap_y = r.num(0.0);
    if (!r) return nullptr;
    return run_canvas([&]() -> PyObject* {
        CanvasHold hold(self, Access::Change);
        if (!hold) return nullptr;
        // Kept in a local that outlives the hold, as the string views given to to_str_list point
        // into it.
        const std::vector<std::string> names = dashboard::grid(*hold, area, rows, cols, gap_x, gap_y);
        hold.release();
        return to_str_list(names, [](const std::string& s) -> std::string_view { return s; });
    });
}

PyObject* fill(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    const std::string slot_name = r.text();
    const std::string page = r.chart_page();
    const dashboard::Placement how = read_placement(r);
    if (!r) return nullptr;
    return changing(self, [&](dashboard::Canvas& c) { return int_of(dashboard::fill(c, slot_name, page, how)); });
}

PyObject* refill(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    const std::string name = r.text();
    const std::string page = r.chart_page();
    if (!r) return nullptr;
    return changing(self, [&](dashboard::Canvas& c) { return PyBool_FromLong(dashboard::refill(c, name, page)); });
}

PyObject* derive(PyObject* self, const BoundArgs&) {
    // The lambda's deduced return type is a plain value, so returning c copies the canvas under
    // the read hold; the copy is then moved on to canvas_into_py after the release.
    return reading(
        self, [](const dashboard::Canvas& c) { return c; },
        [](dashboard::Canvas copy) { return canvas_into_py(std::move(copy)); });
}

// The trailing underscore is there because template is a C++ keyword; PLACEMENT_ROWS gives the
// method its Python name, template.
PyObject* template_(PyObject* self, const BoundArgs&) {
    return reading(
        self, [](const dashboard::Canvas& c) { return dashboard::template_of(c); },
        [](dashboard::Canvas copy) { return canvas_into_py(std::move(copy)); });
}

// ---- friezes ----

PyObject* frieze_with(PyObject* self, const BoundArgs& a, const char* prefix) {
    // frieze, timeline and chronology share this body and differ only in the prefix, which serves
    // as the default of name_prefix: timeline called without one uses "tml", while an explicit
    // text wins.
    ArgReader r(a);
    const std::vector<std::string> labels = r.texts();
    std::vector<double> weights;
    // next() takes position 1 even when weights is left out, so cols is still read from position
    // 2. The literal 1 has to match that position: a parameter put before weights would shift
    // both. Left out, weights stays an empty vector.
    if (a.given(r.next())) r.check(arg_numbers(a, 1, weights));
    dashboard::FriezeStyle s;
    // The reads from here to name_prefix follow positions 2 to 13 of FRIEZE. Each fallback is also
    // written in TARN_FRIEZE_SIGNATURE, so a new default has to be changed in both places.
    s.cols = r.count_or(8);
    s.cell_w = r.num(160.0);
    s.cell_h = r.num(160.0);
    s.x0 = r.num(100.0);
    s.y0 = r.num(100.0);
    s.line_color = r.text("#60a5fa");
    s.line_width = r.num(2.6);
    s.ring_color = r.text("#7dd3fc");
    s.ring_width = r.num(2.6);
    s.label_color = r.text("#334155");
    s.label_size = r.num(11.0);
    s.name_prefix = r.text(prefix);
    if (!r) return nullptr;
    return run_canvas([&]() -> PyObject* {
        CanvasHold hold(self, Access::Change);
        if (!hold) return nullptr;
        // The cells are kept in a local of their own, so the list of tuples is built without
        // holding the canvas.
        const std::vector<dashboard::FriezeCell> cells = dashboard::frieze(*hold, labels, weights, s);
        hold.release();
        PyObject* list = PyList_New(static_cast<Py_ssize_t>(cells.size()));
        if (list == nullptr) return nullptr;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            PyObject* cell = Py_BuildValue("(ddd)", cells[k].x, cells[k].y, cells[k].r);
            if (cell == nullptr) {
                // The list may be half filled here; PyList_New leaves the other slots null, and
                // releasing the list also releases the cells already put in.
                Py_DECREF(list);
                return nullptr;
            }
            // Takes over the reference to cell, so it is not released here.
            PyList_SET_ITEM(list, static_cast<Py_ssize_t>(k), cell);
        }
        return list;
    });
}

PyObject* frieze(PyObject* self, const BoundArgs& a) { return frieze_with(self, a, "frz"); }
PyObject* timeline(PyObject* self, const BoundArgs& a) { return frieze_with(self, a, "tml"); }
PyObject* chronology(PyObject* self, const BoundArgs& a) { return frieze_with(self, a, "chr"); }

// ---- state files ----

PyObject* to_json(PyObject* self, const BoundArgs&) {
    return reading(
        self, [](const dashboard::Canvas& c) { return dashboard::to_json(c); },
        [](std::string text) { return to_str(text); });
}

PyObject* save(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    const std::string path = r.text();
    if (!r) return nullptr;
    // The file is written once the canvas is free again: other threads may
    // run beside the writing.
    return reading(
        self, [&](const dashboard::Canvas& c) { return dashboard::state_text_for(c, path); },
        [&](const std::string& state) -> PyObject* {
            dashboard::write_state(path, state);
            Py_RETURN_NONE;
        });
}

// clang-format off
constexpr Param PLACE[] = {{"chart", true}, {"x", true}, {"y", true}, {"w", true}, {"h", true}, {"rotation"},
                           {"opacity"}, {"clip"}, {"group"}, {"name"}};
// Entries marked true are the ones the body reads without a fallback. The order must match the
// reads, since ArgReader goes by position and not by name.
constexpr Param IMAGE[] = {{"src", true}, {"x", true}, {"y", true}, {"w", true}, {"h", true}, {"rotation"},
                           {"opacity"}, {"clip"}, {"group"}, {"name"}};
constexpr Param SLOT[] = {{"name", true}, {"x", true}, {"y", true}, {"w", true}, {"h", true}};
constexpr Param NAME[] = {{"name", true}};
constexpr Param GRID[] = {{"x", true}, {"y", true}, {"w", true}, {"h", true}, {"rows", true}, {"cols", true},
                          {"gap_x"}, {"gap_y"}};
constexpr Param FILL[] = {{"slot_name", true}, {"chart", true}, {"rotation"}, {"opacity"}, {"clip"}, {"group"},
                          {"name"}};
constexpr Param REFILL[] = {{"name", true}, {"chart", true}};
constexpr Param FRIEZE[] = {{"labels", true}, {"weights"}, {"cols"}, {"cell_w"}, {"cell_h"}, {"x0"}, {"y0"},
                            {"line_color"}, {"line_width"}, {"ring_color"}, {"ring_width"}, {"label_color"},
                            {"label_size"}, {"name_prefix"}};
constexpr Param PATH[] = {{"path", true}};
// clang-format on

#define TARN_FRIEZE_SIGNATURE(prefix)                                                                              \
    "($self, labels, weights=[], cols=8, cell_w=160.0, cell_h=160.0, x0=100.0, y0=100.0, line_color=\"#60a5fa\", " \
    "line_width=2.6, ring_color=\"#7dd3fc\", ring_width=2.6, label_color=\"#334155\", label_size=11.0, "          \
    "name_prefix=\"" prefix "\")"

constexpr FunctionRow BUILD_ROWS[] = {
    {"build", "($self)", {}, &build},
    {"dev", "($self)", {}, &dev},
};
static_assert(rows_fit(BUILD_ROWS));
constexpr FunctionTable BUILDS{"Canvas.", BUILD_ROWS};

constexpr FunctionRow PLACEMENT_ROWS[] = {
    {"place",
     "($self, chart, x, y, w, h, rotation=0.0, opacity=1.0, clip=\"\", group=\"\", name=\"\")",
     {PLACE},
     &place},
    {"image",
     "($self, src, x, y, w, h, rotation=0.0, opacity=1.0, clip=\"\", group=\"\", name=\"\")",
     {IMAGE},
     &image},
    {"slot", "($self, name, x, y, w, h)", {SLOT}, &slot},
    {"slot_rect", "($self, name)", {NAME}, &slot_rect},
    {"fill",
     "($self, slot_name, chart, rotation=0.0, opacity=1.0, clip=\"\", group=\"\", name=\"\")",
     {FILL},
     &fill},
    {"grid", "($self, x, y, w, h, rows, cols, gap_x=0.0, gap_y=0.0)", {GRID}, &grid},
    {"refill", "($self, name, chart)", {REFILL}, &refill},
    {"derive", "($self)", {}, &derive},
    {"template", "($self)", {}, &template_},
};
static_assert(rows_fit(PLACEMENT_ROWS));
constexpr FunctionTable PLACEMENTS{"Canvas.", PLACEMENT_ROWS};

constexpr FunctionRow FRIEZE_ROWS[] = {
    {"frieze", TARN_FRIEZE_SIGNATURE("frz"), {FRIEZE}, &frieze},
    {"timeline", TARN_FRIEZE_SIGNATURE("tml"), {FRIEZE}, &timeline},
    {"chronology", TARN_FRIEZE_SIGNATURE("chr"), {FRIEZE}, &chronology},
};
static_assert(rows_fit(FRIEZE_ROWS));
constexpr FunctionTable FRIEZES{"Canvas.", FRIEZE_ROWS};

constexpr FunctionRow FILE_ROWS[] = {
    {"to_json", "($self)", {}, &to_json},
    {"save", "($self, path)", {PATH}, &save},
};
static_assert(rows_fit(FILE_ROWS));
constexpr FunctionTable FILES{"Canvas.", FILE_ROWS};

}  // namespace

// The table goes in as a template argument, which is why it has to be a constexpr object.
void canvas_build_methods(std::vector<PyMethodDef>& out) { append_method_defs<BUILDS>(out); }
void canvas_placement_methods(std::vector<PyMethodDef>& out) { append_method_defs<PLACEMENTS>(out); }
void canvas_frieze_methods(std::vector<PyMethodDef>& out) { append_method_defs<FRIEZES>(out); }
void canvas_file_methods(std::vector<PyMethodDef>& out) { append_method_defs<FILES>(out); }

}  // namespace tarn::py
