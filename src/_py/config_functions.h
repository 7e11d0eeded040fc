// The configuration functions of the module: `config`, `_reset_config`, the
// palette themes and the global background.
#pragma once

#include "_py/args.h"
#include "_py/function_table.h"

namespace tarn::py {

// The 31 keyword-only options of `config`, in signature order.
namespace config_params {
inline constexpr ParamKind KW = ParamKind::KeywordOnly;
// The position of an entry is its index in the bound arguments, and `ConfigOption` in
// config_functions.cpp repeats the same order: "text_auto" is entry 18 here and `TEXT_AUTO` is 18
// there. A new option has to go in at the same place in both, and `config_fn` must read it, or it
// is accepted without effect. The false in each entry makes the option one that may be left out.
inline constexpr Param CONFIG_PARAM_LIST[] = {
    {"font", false, KW},
    {"font_size", false, KW},
    {"title_size", false, KW},
    {"border_radius", false, KW},
    {"opacity", false, KW},
    {"responsive", false, KW},
    {"animation", false, KW},
    {"animation_duration", false, KW},
    {"crosshair", false, KW},
    {"zoom", false, KW},
    {"tooltip", false, KW},
    {"locale", false, KW},
    {"thousands_sep", false, KW},
    {"margin", false, KW},
    {"export_button", false, KW},
    {"palette", false, KW},
    {"background", false, KW},
    {"gridlines", false, KW},
    {"text_auto", false, KW},
    {"text_position", false, KW},
    {"text_angle", false, KW},
    {"text_font_size", false, KW},
    {"text_font_color", false, KW},
    {"uniform_text_min_size", false, KW},
    {"uniform_text_mode", false, KW},
    {"bar_corner_radius", false, KW},
    {"despine", false, KW},
    {"watermark_text", false, KW},
    {"watermark_opacity", false, KW},
    {"shadow_blur", false, KW},
    {"shadow_color", false, KW},
};
}  // namespace config_params

// These share one handler signature, the shape that rows of a function table point to. `themes`
// returns a list; the others return None on success.
PyObject* config_fn(PyObject* module, const BoundArgs& args);                // config(*, font=None, ...)
PyObject* reset_config(PyObject* module, const BoundArgs& args);             // _reset_config()
PyObject* theme_fn(PyObject* module, const BoundArgs& args);                 // theme(name)
PyObject* themes(PyObject* module, const BoundArgs& args);                   // _themes()
PyObject* reset_theme(PyObject* module, const BoundArgs& args);              // _reset_theme()
PyObject* set_global_background(PyObject* module, const BoundArgs& args);    // _set_global_background(color)
PyObject* reset_global_background(PyObject* module, const BoundArgs& args);  // _reset_global_background()

}  // namespace tarn::py
