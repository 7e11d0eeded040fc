/*
 * Turns Python arguments into changes of the plot configuration. `config_fn` gathers the given
 * options in one local `ConfigUpdate` and hands it over with a single `apply`, so an option that
 * fails to convert stops the call before anything is stored. Two options with free-form values are
 * read after the typed ones, by helpers that clear their own errors instead of failing the call.
 * The theme, background and reset functions pass straight on to `config::`. A handler returns a
 * new reference, or null with a Python exception set.
 */
#include "_py/config_functions.h"

#include <limits>
#include <string>

#include "_py/chart_convert.h"
#include "_py/errors.h"
#include "kit/numfmt.h"
#include "services/plot/config/page_config.h"
#include "services/plot/config/palette_themes.h"

namespace tarn::py {

namespace {

// Positions in `CONFIG_PARAM_LIST`, used as indexes into the bound arguments: `FONT` is 0 and
// `SHADOW_COLOR` is 30, which makes `OPTION_COUNT` 31. The order must match the list entry for
// entry.
enum ConfigOption : std::size_t {
    FONT,
    FONT_SIZE,
    TITLE_SIZE,
    BORDER_RADIUS,
    OPACITY,
    RESPONSIVE,
    ANIMATION,
    ANIMATION_DURATION,
    CROSSHAIR,
    ZOOM,
    TOOLTIP,
    LOCALE,
    THOUSANDS_SEP,
    MARGIN,
    EXPORT_BUTTON,
    PALETTE,
    BACKGROUND,
    GRIDLINES,
    TEXT_AUTO,
    TEXT_POSITION,
    TEXT_ANGLE,
    TEXT_FONT_SIZE,
    TEXT_FONT_COLOR,
    UNIFORM_TEXT_MIN_SIZE,
    UNIFORM_TEXT_MODE,
    BAR_CORNER_RADIUS,
    DESPINE,
    WATERMARK_TEXT,
    WATERMARK_OPACITY,
    SHADOW_BLUR,
    SHADOW_COLOR,
    OPTION_COUNT,
};

// Compares the counts only. Two entries swapped on one side still compile, and each would then be
// read as the other.
static_assert(std::size(config_params::CONFIG_PARAM_LIST) == OPTION_COUNT);

// Each converter stores into `slot` only when the option is given and not None.
template <class T, bool (*Convert)(const BoundArgs&, std::size_t, T&)>
bool take(const BoundArgs& a, std::size_t i, std::optional<T>& slot) {
    // An absent option counts as success, so the `&&` chain in `config_fn` goes on and the slot
    // stays empty.
    if (!a.present(i)) return true;
    // Converted into a local first, so a failed conversion leaves `slot` as it was.
    T v{};
    if (!Convert(a, i, v)) return false;
    slot = std::move(v);
    return true;
}

// One instance of `take` for each value type; the slot passed in must be an optional of exactly
// that type.
constexpr auto text = &take<std::string, &arg_string>;
constexpr auto i32 = &take<std::int32_t, &arg_i32>;
constexpr auto f64 = &take<double, &arg_f64>;
constexpr auto flag = &take<bool, &arg_bool>;
constexpr auto colours = &take<std::vector<std::uint32_t>, &arg_u32_list>;

// `text_auto`: True the default format (empty text), False none, a text that
// format; anything else leaves the setting alone.
void free_text_auto(PyObject* v, config::ConfigUpdate& u) {
    // Compared by identity, so the integer 1 is not taken for True. The inner optional is spelled
    // out to keep "no text" (an empty inner value) apart from "not given" (an empty outer one).
    if (v == Py_True) u.text_auto = std::optional<std::string>(std::string());
    else if (v == Py_False) u.text_auto = std::optional<std::string>();
    else if (PyUnicode_Check(v)) {
        Py_ssize_t size = 0;
        const char* data = PyUnicode_AsUTF8AndSize(v, &size);
        if (data == nullptr) PyErr_Clear();
        else u.text_auto = std::optional<std::string>(std::string(data, static_cast<std::size_t>(size)));
    }
}

// `bar_corner_radius`: a 32-bit integer as its decimal, a number as its
// shortest text, a text unchanged; anything else leaves the setting alone.
void free_corner_radius(PyObject* v, config::ConfigUpdate& u) {
    // Python's bool is a subclass of int, so True ends up here and gives "1".
    if (PyLong_Check(v)) {
        int over = 0;
        // An overflow is reported through `over`, with -1 returned and no exception set; -1 with
        // an exception is a real error, and plain -1 is a valid value.
        long long n = PyLong_AsLongLongAndOverflow(v, &over);
        if (n == -1 && PyErr_Occurred()) PyErr_Clear();
        else if (over == 0 && n >= std::numeric_limits<std::int32_t>::min() &&
                 n <= std::numeric_limits<std::int32_t>::max()) {
            std::string s;
            kit::put_int(s, n);
            u.bar_corner_radius = std::move(s);
            return;
        }
    }
    // Also reached by integers outside 32 bits: 2147483648 is one above the limit, so it is
    // formatted as a double. Objects with `__float__` or `__index__` convert here too.
    double d = PyFloat_AsDouble(v);
    if (!(d == -1.0 && PyErr_Occurred())) {
        u.bar_corner_radius = kit::fmt_shortest(d);
        return;
    }
    // A text has raised TypeError by now, and an integer too large for a double OverflowError. The
    // error must go before the text is read, since the call goes on to succeed.
    PyErr_Clear();
    if (PyUnicode_Check(v)) {
        Py_ssize_t size = 0;
        const char* data = PyUnicode_AsUTF8AndSize(v, &size);
        if (data == nullptr) PyErr_Clear();
        else u.bar_corner_radius = std::string(data, static_cast<std::size_t>(size));
    }
}

}  // namespace

PyObject* config_fn(PyObject*, const BoundArgs& a) {
    config::ConfigUpdate u;
    std::optional<std::string> ignored_text;  // tooltip, locale, thousands_sep: checked, then dropped
    // `&&` stops at the first option that fails, so its exception is the one the caller sees.
    // `text_auto` and `bar_corner_radius` are missing from the chain because they accept several
    // types.
    const bool ok = text(a, FONT, u.font) && i32(a, FONT_SIZE, u.font_size) && i32(a, TITLE_SIZE, u.title_size) &&
                    i32(a, BORDER_RADIUS, u.border_radius) && f64(a, OPACITY, u.opacity) &&
                    flag(a, RESPONSIVE, u.responsive) && flag(a, ANIMATION, u.animation) &&
                    i32(a, ANIMATION_DURATION, u.animation_duration) && flag(a, CROSSHAIR, u.crosshair) &&
                    flag(a, ZOOM, u.zoom) && text(a, TOOLTIP, ignored_text) && text(a, LOCALE, ignored_text) &&
                    text(a, THOUSANDS_SEP, ignored_text) && i32(a, MARGIN, u.margin) &&
                    flag(a, EXPORT_BUTTON, u.export_button) && colours(a, PALETTE, u.palette) &&
                    text(a, BACKGROUND, u.background) && flag(a, GRIDLINES, u.gridlines) &&
                    text(a, TEXT_POSITION, u.text_position) && i32(a, TEXT_ANGLE, u.text_angle) &&
                    i32(a, TEXT_FONT_SIZE, u.text_font_size) && text(a, TEXT_FONT_COLOR, u.text_font_color) &&
                    i32(a, UNIFORM_TEXT_MIN_SIZE, u.uniform_text_min_size) &&
                    text(a, UNIFORM_TEXT_MODE, u.uniform_text_mode) && flag(a, DESPINE, u.despine) &&
                    text(a, WATERMARK_TEXT, u.watermark_text) && f64(a, WATERMARK_OPACITY, u.watermark_opacity) &&
                    i32(a, SHADOW_BLUR, u.shadow_blur) && text(a, SHADOW_COLOR, u.shadow_color);
    if (!ok) return nullptr;  // nothing has been stored
    // Read only once the chain has succeeded: these helpers return nothing and clear the errors
    // they meet, so an exception pending from the chain could be lost in them.
    if (a.present(TEXT_AUTO)) free_text_auto(a[TEXT_AUTO], u);
    if (a.present(BAR_CORNER_RADIUS)) free_corner_radius(a[BAR_CORNER_RADIUS], u);
    config::apply(u);
    Py_RETURN_NONE;
}

PyObject* reset_config(PyObject*, const BoundArgs&) {
    config::reset();
    Py_RETURN_NONE;
}

PyObject* theme_fn(PyObject*, const BoundArgs& a) {
    std::string_view name;
    if (!arg_str(a, 0, name)) return nullptr;
    // A false result means the name is not known; it becomes a ValueError whose message is built
    // from that name.
    if (!config::apply_theme(name)) {
        set_error(PyExc_ValueError, config::unknown_theme_message(name));
        return nullptr;
    }
    Py_RETURN_NONE;
}

PyObject* themes(PyObject*, const BoundArgs&) {
    return to_str_list(config::palette_themes(), [](const config::PaletteTheme& theme) { return theme.name; });
}

PyObject* reset_theme(PyObject*, const BoundArgs&) {
    config::reset_theme();
    Py_RETURN_NONE;
}

PyObject* set_global_background(PyObject*, const BoundArgs& a) {
    std::string_view colour;
    if (!arg_str(a, 0, colour)) return nullptr;
    config::set_global_background(colour);
    Py_RETURN_NONE;
}

PyObject* reset_global_background(PyObject*, const BoundArgs&) {
    config::reset_global_background();
    Py_RETURN_NONE;
}

}  // namespace tarn::py
