// The drawing methods of `Canvas`: each reads its arguments in signature
// order, builds the element and appends it (answering its index), except the
// gradients (None), `polar` (a point) and `voronoi` (the cells' indices).
#include "_py/canvas.h"
#include "_py/canvas_args.h"
#include "_py/function_table.h"
#include "services/plot/dashboard/canvas_shapes.h"
#include "services/plot/dashboard/geometry.h"

namespace tarn::py {

namespace {

using dashboard::El;
using dashboard::layer_of;

// Appends `el` to the canvas of `self`; the new index as an int.
PyObject* append(PyObject* self, El el) {
    // The element is captured by reference and moved only once the hold has been obtained, so a
    // refused hold leaves the canvas as it was.
    return run_canvas([&]() -> PyObject* {
        CanvasHold hold(self, Access::Change);
        // A hold can fail to be obtained, so it is tested before the canvas is reached through it;
        // the null return passes the failure on to Python.
        if (!hold) return nullptr;
        const std::uint64_t i = hold->append(std::move(el));
        // The index is already copied into `i`, so the canvas can be let go before the Python int
        // is created. Allocating that int may fail, but the element has been appended by then and
        // stays.
        hold.release();
        return PyLong_FromUnsignedLongLong(i);
    });
}

// Callers use this on what `number_lists` returned before they test the reader, so after a failed
// read `parse_pts` still gets that result and must cope with it.
dashboard::Points points_of(const std::vector<std::vector<double>>& lists) {
    return dashboard::geometry::parse_pts(lists);
}

// Each read takes the next argument, so the order of these statements is the binding between
// parameters and fields: it must match the `TEXT` table entry for entry. Swapping two numeric
// reads would compile and silently exchange their values.
PyObject* text(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    El::Text e;
    e.content = r.text();
    e.x = r.num();
    e.y = r.num();
    // A read with a value in the call is optional and falls back to it; a read without one is for
    // a parameter marked `true` in the table. The same default is spelled out in the signature
    // text of `SHAPE_ROWS`, so both places change together.
    e.size = r.num(24.0);
    e.color = r.text("#ffffff");
    e.weight = r.text("normal");
    e.anchor = r.text("start");
    e.rotation = r.num(0.0);
    // Filled from the keyword `letter_spacing`; the field names differ from the Python names in
    // several elements, and only the position links them.
    e.ls = r.num(0.0);
    e.font = r.text("sans-serif");
    e.opacity = r.num(1.0);
    e.layer = layer_of(r.text("fg"));
    e.name = r.text("");
    // Failures are gathered in the reader and tested once, after the last read. Returning here
    // before `append` keeps an element with missing or wrongly typed values off the canvas.
    if (!r) return nullptr;
    return append(self, std::move(e));
}

// Twelve reads for the twelve entries of `LINE`: four required coordinates, then eight optional
// values.
PyObject* line(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    El::Line e;
    e.x1 = r.num();
    e.y1 = r.num();
    e.x2 = r.num();
    e.y2 = r.num();
    e.color = r.text("#ffffff");
    e.width = r.num(1.5);
    e.dash = r.text("");
    e.opacity = r.num(1.0);
    e.cap = r.text("round");
    e.layer = layer_of(r.text("fg"));
    // Python passes this as `hover_group`, and it comes before `name`; both are texts with an
    // empty default, so a swap would go unnoticed.
    e.group = r.text("");
    e.name = r.text("");
    if (!r) return nullptr;
    return append(self, std::move(e));
}

// The points are one argument, a list of number lists, converted in a single read; the optional
// styling starts at the second position.
PyObject* curve(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    El::Curve e;
    e.pts = points_of(r.number_lists());
    e.color = r.text("#ffffff");
    e.width = r.num(1.5);
    e.opacity = r.num(1.0);
    e.tension = r.num(1.0);
    e.fill = r.text("none");
    e.layer = layer_of(r.text("fg"));
    e.name = r.text("");
    if (!r) return nullptr;
    return append(self, std::move(e));
}

// Takes the same first six arguments as `line`, but then `opacity` and `bend` where `line` has
// `dash` and `opacity`, so the two bodies cannot share one read sequence.
PyObject* connector(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    El::Connector e;
    e.x1 = r.num();
    e.y1 = r.num();
    e.x2 = r.num();
    e.y2 = r.num();
    e.color = r.text("#ffffff");
    e.width = r.num(1.5);
    e.opacity = r.num(1.0);
    e.bend = r.num(0.5);
    e.layer = layer_of(r.text("fg"));
    e.name = r.text("");
    if (!r) return nullptr;
    return append(self, std::move(e));
}

// Defaults draw an outline: no fill and a white stroke 1.5 wide. `ring` and `wedge` default the
// other way round, to a white fill with no stroke.
PyObject* circle(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    El::Circle e;
    e.cx = r.num();
    e.cy = r.num();
    e.r = r.num();
    e.fill = r.text("none");
    e.stroke = r.text("#ffffff");
    e.sw = r.num(1.5);
    e.opacity = r.num(1.0);
    e.layer = layer_of(r.text("fg"));
    e.group = r.text("");
    e.name = r.text("");
    // Not an argument: it is set here by hand, and a Python caller has no keyword for it. It takes
    // no read, so it does not shift the positions of the others.
    e.tip_idx = -1;
    if (!r) return nullptr;
    return append(self, std::move(e));
}

// The radii are stored as given; nothing here checks that the inner one is the smaller, or that
// either is positive.
PyObject* ring(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    El::Ring e;
    e.cx = r.num();
    e.cy = r.num();
    e.r_inner = r.num();
    e.r_outer = r.num();
    e.fill = r.text("#ffffff");
    e.stroke = r.text("none");
    // Zero goes with the stroke of "none"; a caller who passes only `stroke` still gets a width of
    // 0.0 and has to pass `stroke_width` as well.
    e.sw = r.num(0.0);
    e.opacity = r.num(1.0);
    e.layer = layer_of(r.text("fg"));
    e.name = r.text("");
    if (!r) return nullptr;
    return append(self, std::move(e));
}

// The angles are stored in degrees exactly as passed, with no wrapping or ordering: a start of 350
// and an end of 10 reach the element as 350 and 10.
PyObject* arc(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    El::Arc e;
    e.cx = r.num();
    e.cy = r.num();
    e.r = r.num();
    e.start_deg = r.num();
    e.end_deg = r.num();
    e.color = r.text("#ffffff");
    e.width = r.num(1.5);
    e.opacity = r.num(1.0);
    e.cap = r.text("round");
    e.layer = layer_of(r.text("fg"));
    e.name = r.text("");
    if (!r) return nullptr;
    return append(self, std::move(e));
}

// Six required numbers come first, all doubles, so their order is guarded by nothing but the match
// with `WEDGE`.
PyObject* wedge(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    El::Wedge e;
    e.cx = r.num();
    e.cy = r.num();
    e.r_inner = r.num();
    e.r_outer = r.num();
    e.start_deg = r.num();
    e.end_deg = r.num();
    e.fill = r.text("#ffffff");
    e.stroke = r.text("none");
    e.sw = r.num(0.0);
    e.opacity = r.num(1.0);
    e.layer = layer_of(r.text("fg"));
    // The keyword for this field is `group` here, while `line`, `circle` and `polygon` call it
    // `hover_group`. Renaming it would break callers who pass it by name.
    e.group = r.text("");
    e.name = r.text("");
    if (!r) return nullptr;
    return append(self, std::move(e));
}

// Reads one centre and radius, then two pairs of angles, the `a` pair before the `b` pair, each
// with its start first.
PyObject* ribbon(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    El::Ribbon e;
    e.cx = r.num();
    e.cy = r.num();
    e.r = r.num();
    e.a_start = r.num();
    e.a_end = r.num();
    e.b_start = r.num();
    e.b_end = r.num();
    e.fill = r.text("#ffffff");
    // The other shapes in these methods that take an opacity start at 1.0; this one starts at 0.7,
    // and its signature text repeats that number.
    e.opacity = r.num(0.7);
    e.layer = layer_of(r.text("fg"));
    e.name = r.text("");
    if (!r) return nullptr;
    return append(self, std::move(e));
}

// `rotation` follows `opacity` here but precedes it in `text`, so reads copied from one method to
// the other would land in the wrong fields.
PyObject* rect(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    El::Rect e;
    e.x = r.num();
    e.y = r.num();
    e.w = r.num();
    e.h = r.num();
    e.fill = r.text("none");
    e.stroke = r.text("#ffffff");
    e.sw = r.num(1.5);
    e.rx = r.num(0.0);
    e.opacity = r.num(1.0);
    e.rotation = r.num(0.0);
    e.layer = layer_of(r.text("fg"));
    e.name = r.text("");
    if (!r) return nullptr;
    return append(self, std::move(e));
}

// Reads its points as `curve` does, but is styled like `circle`, with a separate fill and stroke
// and a hover group.
PyObject* polygon(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    El::Polygon e;
    e.pts = points_of(r.number_lists());
    e.fill = r.text("none");
    e.stroke = r.text("#ffffff");
    e.sw = r.num(1.5);
    e.opacity = r.num(1.0);
    e.layer = layer_of(r.text("fg"));
    e.group = r.text("");
    e.name = r.text("");
    // As in `circle`, a fixed start value that no argument can change.
    e.tip_idx = -1;
    if (!r) return nullptr;
    return append(self, std::move(e));
}

// The path data goes into the element as the text it came in; nothing here parses it, so malformed
// data is not reported by this call.
PyObject* path(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    El::RawPath e;
    e.d = r.text();
    e.fill = r.text("none");
    e.stroke = r.text("#ffffff");
    e.sw = r.num(1.5);
    e.opacity = r.num(1.0);
    e.layer = layer_of(r.text("fg"));
    e.name = r.text("");
    if (!r) return nullptr;
    return append(self, std::move(e));
}

// Shares the leading arguments of `line`, with the head size as the seventh, where `line` has its
// dash.
PyObject* arrow(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    El::Arrow e;
    e.x1 = r.num();
    e.y1 = r.num();
    e.x2 = r.num();
    e.y2 = r.num();
    e.color = r.text("#ffffff");
    e.width = r.num(1.5);
    e.head_size = r.num(4.0);
    e.opacity = r.num(1.0);
    e.layer = layer_of(r.text("fg"));
    e.name = r.text("");
    if (!r) return nullptr;
    return append(self, std::move(e));
}

// The text is followed by two coordinate pairs, `ax`, `ay` and then `tx`, `ty`. There is no
// opacity parameter, unlike in the other drawn shapes.
PyObject* annotate(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    El::Annotate e;
    e.text = r.text();
    e.ax = r.num();
    e.ay = r.num();
    e.tx = r.num();
    e.ty = r.num();
    e.color = r.text("#ffffff");
    e.size = r.num(13.0);
    e.line_dash = r.text("");
    // Filled from the keyword `line_width`; it sits between `line_dash` and `bg`, two texts that
    // both default to empty.
    e.lw = r.num(1.0);
    e.bg = r.text("");
    e.layer = layer_of(r.text("fg"));
    e.name = r.text("");
    if (!r) return nullptr;
    return append(self, std::move(e));
}

// Gradients are definitions: no index is answered.
PyObject* append_none(PyObject* self, El el) {
    // Goes through the same path as the shapes, so failures behave alike; only the answer differs.
    PyObject* index = append(self, std::move(el));
    // A null must be passed on as it is: returning None here would hide the pending exception.
    if (index == nullptr) return nullptr;
    // `append` answered a new reference that nobody else will release, so it is dropped before
    // None takes its place.
    Py_DECREF(index);
    Py_RETURN_NONE;
}

// The id and both colours are required. The default ends (0, 0) and (1, 0) differ only in x, so
// without further arguments the colour runs along the x axis.
PyObject* gradient(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    El::GradDef e;
    e.id = r.text();
    e.from_color = r.text();
    e.to_color = r.text();
    e.x1 = r.num(0.0);
    e.y1 = r.num(0.0);
    e.x2 = r.num(1.0);
    e.y2 = r.num(0.0);
    if (!r) return nullptr;
    return append_none(self, std::move(e));
}

// By default the centre is (0.5, 0.5) and the radius 0.5. Like `gradient`, it takes neither a
// layer nor a name.
PyObject* radial_gradient(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    El::RadialGradDef e;
    e.id = r.text();
    e.from_color = r.text();
    e.to_color = r.text();
    e.cx = r.num(0.5);
    e.cy = r.num(0.5);
    e.r = r.num(0.5);
    if (!r) return nullptr;
    return append_none(self, std::move(e));
}

PyObject* polar(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    // The initialisers of one declaration run from left to right, so the four reads keep the order
    // of `POLAR`. Passing the reads straight to a function as arguments would leave their order
    // open.
    const double cx = r.num(), cy = r.num(), radius = r.num(), deg = r.num();
    if (!r) return nullptr;
    // The calculation needs nothing from the canvas. The hold is taken only so that the call fails
    // when the canvas cannot be read at that moment, and it is released at once.
    CanvasHold hold(self, Access::Read);
    if (!hold) return nullptr;
    hold.release();
    // The namespace is needed: inside this function the plain name `polar` means the Python method
    // itself.
    const dashboard::Pt p = dashboard::polar(cx, cy, radius, deg);
    return Py_BuildValue("(dd)", p.x, p.y);
}

// Unlike the shapes, this reads everything into locals and lets `dashboard::voronoi` add the
// cells, so one call can append several elements under a single hold.
PyObject* voronoi(PyObject* self, const BoundArgs& a) {
    ArgReader r(a);
    const dashboard::Points sites = points_of(r.number_lists());
    dashboard::Box box;
    // Iterates by reference to fill the box in the order x, y, w, h. With the sites at position 0,
    // the box takes positions 1 to 4; a box of another length would shift all later reads.
    for (double& v : box) v = r.num();
    std::optional<std::vector<std::string>> fills;
    // This argument is read outside the reader's own methods: `next` hands out its position, here
    // 5, and moves on, so `stroke` is read from 6. `check` records the outcome for the single test
    // below.
    r.check(arg_opt_texts(a, r.next(), fills));
    dashboard::CellStyle style;
    style.stroke = r.text("#0d1117");
    style.stroke_width = r.num(1.0);
    style.opacity = r.num(1.0);
    style.layer = layer_of(r.text("fg"));
    style.name_prefix = r.text("cell");
    if (!r) return nullptr;
    return run_canvas([&]() -> PyObject* {
        CanvasHold hold(self, Access::Change);
        if (!hold) return nullptr;
        // A null pointer stands for no fills given, which stays distinct from an empty list. The
        // indices come back in a vector of their own and outlive the hold.
        const std::vector<std::uint64_t> cells = dashboard::voronoi(*hold, sites, box, fills ? &*fills : nullptr, style);
        hold.release();
        // The cells are on the canvas by now, so a failure from here on raises an exception but
        // does not take them back.
        PyObject* list = PyList_New(static_cast<Py_ssize_t>(cells.size()));
        if (list == nullptr) return nullptr;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            PyObject* i = PyLong_FromUnsignedLongLong(cells[k]);
            if (i == nullptr) {
                // Dropping the list also releases the ints already stored in it; the slots not yet
                // filled are null, which list deallocation accepts.
                Py_DECREF(list);
                return nullptr;
            }
            // Hands the reference of `i` over to the list, so it is not released here. The macro
            // does not free an earlier item, which is fine only because the list is new.
            PyList_SET_ITEM(list, static_cast<Py_ssize_t>(k), i);
        }
        return list;
    });
}

// clang-format off
constexpr Param TEXT[] = {{"content", true}, {"x", true}, {"y", true}, {"size"}, {"color"}, {"weight"}, {"anchor"},
                          {"rotation"}, {"letter_spacing"}, {"font"}, {"opacity"}, {"layer"}, {"name"}};
// In these tables `true` marks a required parameter, and the required ones come first. The
// position of an entry decides which read receives it, so a new parameter needs an entry, a read
// at the same place and a change to the signature text.
constexpr Param LINE[] = {{"x1", true}, {"y1", true}, {"x2", true}, {"y2", true}, {"color"}, {"width"}, {"dash"},
                          {"opacity"}, {"cap"}, {"layer"}, {"hover_group"}, {"name"}};
constexpr Param CURVE[] = {{"points", true}, {"color"}, {"width"}, {"opacity"}, {"tension"}, {"fill"}, {"layer"},
                           {"name"}};
constexpr Param CONNECTOR[] = {{"x1", true}, {"y1", true}, {"x2", true}, {"y2", true}, {"color"}, {"width"},
                               {"opacity"}, {"bend"}, {"layer"}, {"name"}};
constexpr Param CIRCLE[] = {{"cx", true}, {"cy", true}, {"r", true}, {"fill"}, {"stroke"}, {"stroke_width"},
                            {"opacity"}, {"layer"}, {"hover_group"}, {"name"}};
// The radii are called `inner_r` and `outer_r` here but `r_inner` and `r_outer` in `WEDGE`; both
// spellings are keywords that callers can use.
constexpr Param RING[] = {{"cx", true}, {"cy", true}, {"inner_r", true}, {"outer_r", true}, {"fill"}, {"stroke"},
                          {"stroke_width"}, {"opacity"}, {"layer"}, {"name"}};
constexpr Param ARC[] = {{"cx", true}, {"cy", true}, {"r", true}, {"start_deg", true}, {"end_deg", true}, {"color"},
                         {"width"}, {"opacity"}, {"cap"}, {"layer"}, {"name"}};
constexpr Param WEDGE[] = {{"cx", true}, {"cy", true}, {"r_inner", true}, {"r_outer", true}, {"start_deg", true},
                           {"end_deg", true}, {"fill"}, {"stroke"}, {"stroke_width"}, {"opacity"}, {"layer"},
                           {"group"}, {"name"}};
constexpr Param RIBBON[] = {{"cx", true}, {"cy", true}, {"r", true}, {"a_start", true}, {"a_end", true},
                            {"b_start", true}, {"b_end", true}, {"fill"}, {"opacity"}, {"layer"}, {"name"}};
constexpr Param RECT[] = {{"x", true}, {"y", true}, {"w", true}, {"h", true}, {"fill"}, {"stroke"}, {"stroke_width"},
                          {"rx"}, {"opacity"}, {"rotation"}, {"layer"}, {"name"}};
constexpr Param POLYGON[] = {{"points", true}, {"fill"}, {"stroke"}, {"stroke_width"}, {"opacity"}, {"layer"},
                             {"hover_group"}, {"name"}};
constexpr Param PATH[] = {{"d", true}, {"fill"}, {"stroke"}, {"stroke_width"}, {"opacity"}, {"layer"}, {"name"}};
constexpr Param ARROW[] = {{"x1", true}, {"y1", true}, {"x2", true}, {"y2", true}, {"color"}, {"width"},
                           {"head_size"}, {"opacity"}, {"layer"}, {"name"}};
constexpr Param ANNOTATE[] = {{"text", true}, {"ax", true}, {"ay", true}, {"tx", true}, {"ty", true}, {"color"},
                              {"size"}, {"line_dash"}, {"line_width"}, {"bg"}, {"layer"}, {"name"}};
// `x1` to `y2` are optional here, while the tables of the line-like shapes require the same names.
constexpr Param GRADIENT[] = {{"id", true}, {"from_color", true}, {"to_color", true}, {"x1"}, {"y1"}, {"x2"}, {"y2"}};
constexpr Param RADIAL[] = {{"id", true}, {"from_color", true}, {"to_color", true}, {"cx"}, {"cy"}, {"r"}};
constexpr Param POLAR[] = {{"cx", true}, {"cy", true}, {"r", true}, {"deg", true}};
// Eleven entries: the sites, four for the loop over the box, the fills, and five for the cell
// style.
constexpr Param VORONOI[] = {{"sites", true}, {"x", true}, {"y", true}, {"w", true}, {"h", true}, {"fills"},
                             {"stroke"}, {"stroke_width"}, {"opacity"}, {"layer"}, {"name_prefix"}};
// clang-format on

constexpr FunctionRow SHAPE_ROWS[] = {
    {"text",
     "($self, content, x, y, size=24.0, color=\"#ffffff\", weight=\"normal\", anchor=\"start\", rotation=0.0, "
     "letter_spacing=0.0, font=\"sans-serif\", opacity=1.0, layer=\"fg\", name=\"\")",
     {TEXT},
     &text},
    {"line",
     "($self, x1, y1, x2, y2, color=\"#ffffff\", width=1.5, dash=\"\", opacity=1.0, cap=\"round\", layer=\"fg\", "
     "hover_group=\"\", name=\"\")",
     {LINE},
     &line},
    {"curve",
     "($self, points, color=\"#ffffff\", width=1.5, opacity=1.0, tension=1.0, fill=\"none\", layer=\"fg\", "
     "name=\"\")",
     {CURVE},
     &curve},
    {"connector",
     "($self, x1, y1, x2, y2, color=\"#ffffff\", width=1.5, opacity=1.0, bend=0.5, layer=\"fg\", name=\"\")",
     {CONNECTOR},
     &connector},
    {"circle",
     "($self, cx, cy, r, fill=\"none\", stroke=\"#ffffff\", stroke_width=1.5, opacity=1.0, layer=\"fg\", "
     "hover_group=\"\", name=\"\")",
     {CIRCLE},
     &circle},
    {"ring",
     "($self, cx, cy, inner_r, outer_r, fill=\"#ffffff\", stroke=\"none\", stroke_width=0.0, opacity=1.0, "
     "layer=\"fg\", name=\"\")",
     {RING},
     &ring},
    {"arc",
     "($self, cx, cy, r, start_deg, end_deg, color=\"#ffffff\", width=1.5, opacity=1.0, cap=\"round\", "
     "layer=\"fg\", name=\"\")",
     {ARC},
     &arc},
    {"wedge",
     "($self, cx, cy, r_inner, r_outer, start_deg, end_deg, fill=\"#ffffff\", stroke=\"none\", stroke_width=0.0, "
     "opacity=1.0, layer=\"fg\", group=\"\", name=\"\")",
     {WEDGE},
     &wedge},
    {"ribbon",
     "($self, cx, cy, r, a_start, a_end, b_start, b_end, fill=\"#ffffff\", opacity=0.7, layer=\"fg\", name=\"\")",
     {RIBBON},
     &ribbon},
    {"rect",
     "($self, x, y, w, h, fill=\"none\", stroke=\"#ffffff\", stroke_width=1.5, rx=0.0, opacity=1.0, rotation=0.0, "
     "layer=\"fg\", name=\"\")",
     {RECT},
     &rect},
    {"polygon",
     "($self, points, fill=\"none\", stroke=\"#ffffff\", stroke_width=1.5, opacity=1.0, layer=\"fg\", "
     "hover_group=\"\", name=\"\")",
     {POLYGON},
     &polygon},
    {"path",
     "($self, d, fill=\"none\", stroke=\"#ffffff\", stroke_width=1.5, opacity=1.0, layer=\"fg\", name=\"\")",
     {PATH},
     &path},
    {"arrow",
     "($self, x1, y1, x2, y2, color=\"#ffffff\", width=1.5, head_size=4.0, opacity=1.0, layer=\"fg\", name=\"\")",
     {ARROW},
     &arrow},
    {"annotate",
     "($self, text, ax, ay, tx, ty, color=\"#ffffff\", size=13.0, line_dash=\"\", line_width=1.0, bg=\"\", "
     "layer=\"fg\", name=\"\")",
     {ANNOTATE},
     &annotate},
    {"gradient", "($self, id, from_color, to_color, x1=0.0, y1=0.0, x2=1.0, y2=0.0)", {GRADIENT}, &gradient},
    {"radial_gradient", "($self, id, from_color, to_color, cx=0.5, cy=0.5, r=0.5)", {RADIAL}, &radial_gradient},
    {"polar", "($self, cx, cy, r, deg)", {POLAR}, &polar},
    {"voronoi",
     "($self, sites, x, y, w, h, fills=None, stroke=\"#0d1117\", stroke_width=1.0, opacity=1.0, layer=\"fg\", "
     "name_prefix=\"cell\")",
     {VORONOI},
     &voronoi},
};
// Checked while compiling, so rows that `rows_fit` rejects stop the build instead of failing at
// import.
static_assert(rows_fit(SHAPE_ROWS));
constexpr FunctionTable SHAPES{"Canvas.", SHAPE_ROWS};

}  // namespace

// The table is a template argument, which is why it has to be a compile-time constant.
void canvas_shape_methods(std::vector<PyMethodDef>& out) { append_method_defs<SHAPES>(out); }

}  // namespace tarn::py
