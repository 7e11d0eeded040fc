// The `Canvas` methods of pins and anchors, of links, groups and layout
// edits, and of tooltip cards.
#include "_py/canvas.h"
#include "_py/canvas_args.h"
#include "_py/function_table.h"
#include "services/plot/dashboard/canvas_links.h"
#include "services/plot/dashboard/canvas_pins.h"

namespace tarn::py {

namespace {

using dashboard::El;

// Runs `change` on the held canvas and answers None.
template <class F>
PyObject* change_none(PyObject* self, F&& change) {
    // Whatever change returns is dropped, so a function whose answer matters has to go through a
    // helper such as change_count or delta_answer instead. None is handed out after the release.
    return run_canvas([&]() -> PyObject* {
        CanvasHold hold(self, Access::Change);
        if (!hold) return nullptr;
        change(*hold);
        hold.release();
        Py_RETURN_NONE;
    });
}

// Runs `change` on the held canvas and answers its count as an int.
template <class F>
PyObject* change_count(PyObject* self, F&& change) {
    return run_canvas([&]() -> PyObject* {
        CanvasHold hold(self, Access::Change);
        if (!hold) return nullptr;
        // Only a plain integer leaves the hold, so the Python int is made once the canvas is free
        // again. Zero is an ordinary answer.
        const std::uint64_t n = change(*hold);
        hold.release();
        return PyLong_FromUnsignedLongLong(n);
    });
}

// ---- pins ----

PyObject* pin(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    // count() with no maximum takes the whole unsigned 64-bit range. A negative int already fails
    // in the reader, but nothing in this body looks the number up in the canvas.
    const std::uint64_t ref = r.count();
    const std::string name = r.text();
    const double x = r.num(), y = r.num();
    if (!r) return nullptr;
    return change_none(self, [&](dashboard::Canvas& c) { dashboard::register_native_pin(c, ref, name, x, y); });
}

PyObject* pin_frac(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    const std::uint64_t ref = r.count();
    const std::string name = r.text();
    const double fx = r.num(), fy = r.num();
    if (!r) return nullptr;
    return change_none(self, [&](dashboard::Canvas& c) { dashboard::pin_frac(c, ref, name, fx, fy); });
}

PyObject* pin_xy(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    const std::uint64_t ref = r.count();
    const std::string name = r.text();
    if (!r) return nullptr;
    CanvasHold hold(self, Access::Read);
    if (!hold) return nullptr;
    // Held by value, so p can still be read after the release; without a value the answer is None,
    // not an exception.
    const std::optional<dashboard::Pt> p = dashboard::pin_xy(*hold, ref, name);
    hold.release();
    if (!p) Py_RETURN_NONE;
    return Py_BuildValue("(dd)", p->x, p->y);
}

PyObject* attach_bar(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    const std::uint64_t ref = r.count();
    const std::vector<double> values = r.numbers();
    const double w = r.num(), h = r.num();
    dashboard::BarLayout layout;
    // has_groups, has_ylabel and has_xlabel sit at positions 4, 5 and 6. All three are bools, so a
    // changed order here would still compile and set the wrong field; ylabel comes before xlabel
    // in ATTACH_BAR as well.
    layout.has_groups = r.flag(false);
    layout.has_ylabel = r.flag(false);
    layout.has_xlabel = r.flag(false);
    if (!r) return nullptr;
    return change_none(self, [&](dashboard::Canvas& c) { dashboard::attach_bar(c, ref, values, w, h, layout); });
}

PyObject* attach_scatter(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    const std::uint64_t ref = r.count();
    // Positions 1 and 2 hold lists of the same type, so the compiler would not notice an exchange
    // of x and y; these statements have to keep the order of ATTACH_SCATTER.
    const std::vector<double> xs = r.numbers();
    const std::vector<double> ys = r.numbers();
    const std::vector<std::string> labels = r.texts();
    const double w = r.num(), h = r.num();
    const bool groups = r.flag(false);
    if (!r) return nullptr;
    return change_none(self,
                       [&](dashboard::Canvas& c) { dashboard::attach_scatter(c, ref, xs, ys, labels, w, h, groups); });
}

PyObject* connect(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    const std::uint64_t from = r.count();
    const std::string from_name = r.text();
    const std::uint64_t to = r.count();
    const std::string to_name = r.text();
    dashboard::LinkStyle style;
    // From here on the parameters may be left out: connect(0, "a", 1, "b") gives width 1.5,
    // opacity 0.8 and bend 0.0. The name read last goes into the style and is separate from
    // from_name and to_name.
    style.color = r.text("#ffffff");
    style.width = r.num(1.5);
    style.opacity = r.num(0.8);
    style.bend = r.num(0.0);
    // After an earlier failed read, text gives back "fg" without looking at the argument, so
    // layer_of still gets the default and the failure is reported at the test below.
    style.layer = dashboard::layer_of(r.text("fg"));
    style.name = r.text("");
    if (!r) return nullptr;
    return change_none(self, [&](dashboard::Canvas& c) { dashboard::connect(c, from, from_name, to, to_name, style); });
}

PyObject* annotate_at(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    const std::uint64_t ref = r.count();
    const std::string pin_name = r.text();
    El::Annotate note;
    note.text = r.text();
    // The offsets stay out of note and go to dashboard::annotate_at as their own arguments. Left
    // out, they are 60.0 and -30.0.
    const double ox = r.num(60.0), oy = r.num(-30.0);
    note.color = r.text("#ffffff");
    note.size = r.num(12.0);
    note.line_dash = r.text("3,4");
    // Python calls this line_width while the field is lw; position 8 of ANNOTATE_AT ties the two
    // together.
    note.lw = r.num(1.0);
    note.bg = r.text("");
    note.layer = dashboard::layer_of(r.text("fg"));
    note.name = r.text("");
    if (!r) return nullptr;
    return change_none(self,
                       [&](dashboard::Canvas& c) { dashboard::annotate_at(c, ref, pin_name, ox, oy, std::move(note)); });
}

// ---- links, groups and layout edits ----

PyObject* link(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    const std::string group = r.text();
    const std::vector<std::string> members = r.texts();
    if (!r) return nullptr;
    return change_count(self, [&](dashboard::Canvas& c) { return dashboard::link(c, group, members); });
}

PyObject* set_group(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    const std::uint64_t ref = r.count();
    const std::string group = r.text();
    if (!r) return nullptr;
    return change_none(self, [&](dashboard::Canvas& c) { dashboard::set_group(c, ref, group); });
}

PyObject* group(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    // Not const, unlike the names in the methods around it, because both values are moved into the
    // map; std::move on a const string would silently copy.
    std::string name = r.text();
    std::vector<std::string> members = r.texts();
    if (!r) return nullptr;
    // Replaces the whole member list under that name instead of adding to it: after group("a",
    // ["x", "y"]) and group("a", ["z"]) the group holds only "z". The member names are stored as
    // given, with no lookup here.
    return change_none(self, [&](dashboard::Canvas& c) { c.groups[std::move(name)] = std::move(members); });
}

PyObject* move_group(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    const std::string name = r.text();
    const double dx = r.num(), dy = r.num();
    if (!r) return nullptr;
    return change_count(self, [&](dashboard::Canvas& c) { return dashboard::move_group(c, name, dx, dy); });
}

PyObject* group_members(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    const std::string name = r.text();
    if (!r) return nullptr;
    CanvasHold hold(self, Access::Read);
    if (!hold) return nullptr;
    std::vector<std::string> members;
    // The list is copied while the canvas is held, because the iterator may turn invalid once
    // another thread changes groups. An unknown name leaves members empty, so it answers [] just
    // like a group with no members.
    if (auto it = hold->groups.find(name); it != hold->groups.end()) members = it->second;
    hold.release();
    return to_str_list(members, [](const std::string& s) -> std::string_view { return s; });
}

PyObject* element_ref(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    const std::string name = r.text();
    if (!r) return nullptr;
    CanvasHold hold(self, Access::Read);
    if (!hold) return nullptr;
    auto it = hold->names.find(name);
    const bool found = it != hold->names.end();
    // Copied out along with found before the release, after which the iterator must not be used.
    // The 0 is only a filler: found decides between None and an int, so a name stored with index 0
    // still answers 0.
    const std::uint64_t index = found ? it->second : 0;
    hold.release();
    if (!found) Py_RETURN_NONE;
    return PyLong_FromUnsignedLongLong(index);
}

// Shared end of nudge and resize: both go through one function as four deltas, with the unused
// pair set to zero. nudge("a", 5, -3) arrives as 5, -3, 0, 0 and resize("a", 10, 4) as 0, 0, 10,
// 4. The bool of apply_delta_by_name becomes True or False.
PyObject* delta_answer(PyObject* self, const std::string& name, double dx, double dy, double dw, double dh) {
    return run_canvas([&]() -> PyObject* {
        CanvasHold hold(self, Access::Change);
        if (!hold) return nullptr;
        const bool done = dashboard::apply_delta_by_name(*hold, name, dx, dy, dw, dh);
        hold.release();
        return PyBool_FromLong(done);
    });
}

PyObject* nudge(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    const std::string name = r.text();
    const double dx = r.num(), dy = r.num();
    if (!r) return nullptr;
    return delta_answer(self, name, dx, dy, 0.0, 0.0);
}

PyObject* resize(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    const std::string name = r.text();
    const double dw = r.num(), dh = r.num();
    if (!r) return nullptr;
    return delta_answer(self, name, 0.0, 0.0, dw, dh);
}

PyObject* apply_deltas_json(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    const std::string text = r.text();
    if (!r) return nullptr;
    // The text is passed on as read: whatever dashboard::apply_deltas_json does with it happens
    // inside the change hold, and its count is the answer.
    return change_count(self, [&](dashboard::Canvas& c) { return dashboard::apply_deltas_json(c, text); });
}

PyObject* style(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    std::string name = r.text();
    std::string css = r.text();
    if (!r) return nullptr;
    // Appends without looking for an earlier entry, so two calls with the same name leave two
    // entries, in call order.
    return change_none(self, [&](dashboard::Canvas& c) { c.custom_css.emplace_back(std::move(name), std::move(css)); });
}

PyObject* script(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    std::string js = r.text();
    if (!r) return nullptr;
    return change_none(self, [&](dashboard::Canvas& c) { c.custom_js.push_back(std::move(js)); });
}

// ---- tooltips ----

PyObject* tooltip(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    const std::string name = r.text();
    hover::HoverSlot slot;
    slot.title = r.text();
    // kv is at position 2, after name and title. next() takes that position whether or not kv was
    // given, so avatar is read from position 3 either way; the literal 2 has to follow if the
    // parameters are moved.
    if (a.given(r.next())) r.check(arg_text_pairs(a, 2, slot.kv));
    // Treats an empty text like a left-out argument: field is set only for a non-empty one, so
    // image="" and no image at all look the same to dashboard::tooltip. The calls below have to
    // keep the order of TOOLTIP, at positions 3 to 7.
    const auto optional = [&r](std::optional<std::string>& field) {
        std::string v = r.text("");
        if (!v.empty()) field = std::move(v);
    };
    optional(slot.avatar);
    optional(slot.subtitle);
    optional(slot.image);
    optional(slot.video);
    optional(slot.html);
    if (!r) return nullptr;
    return run_canvas([&]() -> PyObject* {
        CanvasHold hold(self, Access::Change);
        if (!hold) return nullptr;
        // slot is handed over by move and must not be read after this line; a false answer becomes
        // Python's False, not an exception.
        const bool attached = dashboard::tooltip(*hold, name, std::move(slot));
        hold.release();
        return PyBool_FromLong(attached);
    });
}

// clang-format off
constexpr Param PIN[] = {{"chart_ref", true}, {"name", true}, {"local_x", true}, {"local_y", true}};
constexpr Param PIN_FRAC[] = {{"chart_ref", true}, {"name", true}, {"fx", true}, {"fy", true}};
constexpr Param PIN_XY[] = {{"chart_ref", true}, {"name", true}};
// The parameters without true are the ones attach_bar reads with a fallback. Table, signature text
// and body each list the parameters, so one added or moved has to change in all three.
constexpr Param ATTACH_BAR[] = {{"chart_ref", true}, {"values", true}, {"chart_w", true}, {"chart_h", true},
                                {"has_groups"}, {"has_ylabel"}, {"has_xlabel"}};
constexpr Param ATTACH_SCATTER[] = {{"chart_ref", true}, {"x_vals", true}, {"y_vals", true}, {"labels", true},
                                    {"chart_w", true}, {"chart_h", true}, {"has_groups"}};
constexpr Param CONNECT[] = {{"from_ref", true}, {"from_name", true}, {"to_ref", true}, {"to_name", true}, {"color"},
                             {"width"}, {"opacity"}, {"bend"}, {"layer"}, {"name"}};
constexpr Param ANNOTATE_AT[] = {{"chart_ref", true}, {"pin_name", true}, {"text", true}, {"offset_x"}, {"offset_y"},
                                 {"color"}, {"size"}, {"line_dash"}, {"line_width"}, {"bg"}, {"layer"}, {"name"}};
constexpr Param LINK[] = {{"group_name", true}, {"member_names", true}};
constexpr Param SET_GROUP[] = {{"chart_ref", true}, {"group", true}};
constexpr Param GROUP[] = {{"group_name", true}, {"members", true}};
constexpr Param MOVE_GROUP[] = {{"group_name", true}, {"dx", true}, {"dy", true}};
constexpr Param GROUP_NAME[] = {{"group_name", true}};
constexpr Param NAME[] = {{"name", true}};
constexpr Param NUDGE[] = {{"name", true}, {"dx", true}, {"dy", true}};
constexpr Param RESIZE[] = {{"name", true}, {"dw", true}, {"dh", true}};
constexpr Param JSON_STR[] = {{"json_str", true}};
constexpr Param STYLE[] = {{"name", true}, {"css", true}};
constexpr Param SCRIPT[] = {{"js", true}};
constexpr Param TOOLTIP[] = {{"name", true}, {"title", true}, {"kv"}, {"avatar"}, {"subtitle"}, {"image"}, {"video"},
                             {"html"}};
// clang-format on

constexpr FunctionRow PIN_ROWS[] = {
    {"pin", "($self, chart_ref, name, local_x, local_y)", {PIN}, &pin},
    {"pin_frac", "($self, chart_ref, name, fx, fy)", {PIN_FRAC}, &pin_frac},
    {"pin_xy", "($self, chart_ref, name)", {PIN_XY}, &pin_xy},
    {"attach_bar",
     "($self, chart_ref, values, chart_w, chart_h, has_groups=False, has_ylabel=False, has_xlabel=False)",
     {ATTACH_BAR},
     &attach_bar},
    {"attach_scatter",
     "($self, chart_ref, x_vals, y_vals, labels, chart_w, chart_h, has_groups=False)",
     {ATTACH_SCATTER},
     &attach_scatter},
    {"connect",
     "($self, from_ref, from_name, to_ref, to_name, color=\"#ffffff\", width=1.5, opacity=0.8, bend=0.0, "
     "layer=\"fg\", name=\"\")",
     {CONNECT},
     &connect},
    {"annotate_at",
     "($self, chart_ref, pin_name, text, offset_x=60.0, offset_y=-30.0, color=\"#ffffff\", size=12.0, "
     "line_dash=\"3,4\", line_width=1.0, bg=\"\", layer=\"fg\", name=\"\")",
     {ANNOTATE_AT},
     &annotate_at},
};
static_assert(rows_fit(PIN_ROWS));
constexpr FunctionTable PINS{"Canvas.", PIN_ROWS};

constexpr FunctionRow LINK_ROWS[] = {
    {"link", "($self, group_name, member_names)", {LINK}, &link},
    {"group", "($self, group_name, members)", {GROUP}, &group},
    {"set_group", "($self, chart_ref, group)", {SET_GROUP}, &set_group},
    {"move_group", "($self, group_name, dx, dy)", {MOVE_GROUP}, &move_group},
    {"group_members", "($self, group_name)", {GROUP_NAME}, &group_members},
    {"element_ref", "($self, name)", {NAME}, &element_ref},
    {"nudge", "($self, name, dx, dy)", {NUDGE}, &nudge},
    {"resize", "($self, name, dw, dh)", {RESIZE}, &resize},
    {"apply_deltas_json", "($self, json_str)", {JSON_STR}, &apply_deltas_json},
    {"style", "($self, name, css)", {STYLE}, &style},
    {"script", "($self, js)", {SCRIPT}, &script},
};
static_assert(rows_fit(LINK_ROWS));
constexpr FunctionTable LINKS{"Canvas.", LINK_ROWS};

constexpr FunctionRow TOOLTIP_ROWS[] = {
    {"tooltip",
     "($self, name, title, kv=[], avatar=\"\", subtitle=\"\", image=\"\", video=\"\", html=\"\")",
     {TOOLTIP},
     &tooltip},
};
static_assert(rows_fit(TOOLTIP_ROWS));
constexpr FunctionTable TOOLTIPS{"Canvas.", TOOLTIP_ROWS};

}  // namespace

// A method added to PIN_ROWS reaches this call through PINS, with no list to extend here.
void canvas_pin_methods(std::vector<PyMethodDef>& out) { append_method_defs<PINS>(out); }
void canvas_link_methods(std::vector<PyMethodDef>& out) { append_method_defs<LINKS>(out); }
void canvas_tooltip_methods(std::vector<PyMethodDef>& out) { append_method_defs<TOOLTIPS>(out); }

}  // namespace tarn::py
