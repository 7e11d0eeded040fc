// The module functions, in the order `tarnwick` registers them. Each row is a
// thin wrapper: the binder checks the arguments against the parameter list,
// the body converts them and calls the library. Functions that are not part of
// the module yet keep their place as a comment with their signature.
#include "_py/module_functions.h"

#include "_py/alias_functions.h"
#include "_py/call_fast.h"
#include "_py/call_functions.h"
#include "_py/catalogue_functions.h"
#include "_py/chart_display.h"
#include "_py/color_binding_functions.h"
#include "_py/config_functions.h"
#include "_py/doc_texts.h"
#include "_py/function_table.h"

namespace tarn::py {

namespace {

// In these lists a `true` marks an argument the caller must give; an entry without it may be left
// out, matching the `=None` in the signature text. Several lists serve more than one row, so an
// edit to one reaches each function that names it: `NAME`, for example, is used by both `theme`
// and `_alias_resolve`.
constexpr Param NAME_JSON[] = {{"name", true}, {"json", true}};
constexpr Param CHART_VARIANT[] = {{"chart", true}, {"variant"}};
// Differs from `CHART_VARIANT` only in that `chart` may be omitted: `_demo()` lacks a required
// argument, while `_params_json()` is a valid call.
constexpr Param OPT_CHART_VARIANT[] = {{"chart"}, {"variant"}};
constexpr Param METHOD_ALIAS[] = {{"method", true}, {"alias", true}};
constexpr Param NAME[] = {{"name", true}};
constexpr Param OPT_PATH[] = {{"path"}};
constexpr Param CHART[] = {{"chart", true}};
// Only `name` is required. The row pairs this list with a `true` of its own, matching the
// `**kwargs` in its signature, so keywords outside these five are accepted too.
constexpr Param CALL_FAST[] = {{"name", true}, {"title"}, {"labels"}, {"values"}, {"theme"}};
constexpr Param BINDINGS[] = {{"bindings", true}};
constexpr Param COLOR[] = {{"color", true}};
constexpr Param ENABLED[] = {{"enabled", true}};

// Each row holds the Python name, the signature text, the parameter list and the wrapper. The text
// is written by hand beside the list, so a changed parameter or default has to be edited in both.
// An empty `{}` stands for a function without parameters.
constexpr FunctionRow MODULE_FUNCTION_ROWS[] = {
    {"theme", "(name)", {NAME}, &theme_fn},
    {"config",
     "(*, font=None, font_size=None, title_size=None, border_radius=None, opacity=None, "
     "responsive=None, animation=None, animation_duration=None, crosshair=None, zoom=None, "
     "tooltip=None, locale=None, thousands_sep=None, margin=None, export_button=None, "
     "palette=None, background=None, gridlines=None, text_auto=None, text_position=None, "
     "text_angle=None, text_font_size=None, text_font_color=None, "
     "uniform_text_min_size=None, uniform_text_mode=None, bar_corner_radius=None, "
     "despine=None, watermark_text=None, watermark_opacity=None, shadow_blur=None, "
     "shadow_color=None)",
     {config_params::CONFIG_PARAM_LIST},
     &config_fn},
    {"_tarn_call", "(name, json)", {NAME_JSON}, &tarn_call},
    {"_tarn_call_fast",
     "(name, title=\"\", labels=None, values=None, theme=None, **kwargs)",
     {CALL_FAST, true},
     &tarn_call_fast},
    {"_tarn_list", "()", {}, &tarn_list},
    {"_tarn_aliases", "()", {}, &tarn_aliases},
    {"_themes", "()", {}, &themes},
    {"_reset_theme", "()", {}, &reset_theme},
    {"_set_global_background", "(color)", {COLOR}, &set_global_background},
    {"_reset_global_background", "()", {}, &reset_global_background},
    {"_set_auto_display", "(enabled)", {ENABLED}, &set_auto_display},
    {"_reset_config", "()", {}, &reset_config},
    {"_demos", "()", {}, &demos},
    {"_demo", "(chart, variant=None)", {CHART_VARIANT}, &demo},
    {"_params_json", "(chart=None, variant=None)", {OPT_CHART_VARIANT}, &params_json},
    {"_required_params_json", "(chart=None, variant=None)", {OPT_CHART_VARIANT}, &required_params_json},
    {"_true_required_params_json", "(chart=None, variant=None)", {OPT_CHART_VARIANT}, &true_required_params_json},
    {"_chart_variants_json", "()", {}, &chart_variants_json},
    {"_chart_themes_json", "()", {}, &chart_themes_json},
    {"_scenes3d_json", "()", {}, &scenes3d_json},
    {"_docs_json", "()", {}, &docs_json},
    {"_ml_keys_json", "()", {}, &ml_keys_json},
    {"_alias_add", "(method, alias)", {METHOD_ALIAS}, &alias_add},
    {"_alias_remove", "(method, alias)", {METHOD_ALIAS}, &alias_remove},
    {"_alias_reset", "()", {}, &alias_reset},
    {"_alias_list_json", "()", {}, &alias_list_json},
    {"_alias_resolve", "(name)", {NAME}, &alias_resolve},
    {"_alias_save", "(path=None)", {OPT_PATH}, &alias_save},
    {"_alias_load", "(path=None)", {OPT_PATH}, &alias_load},
    {"chart_info", "(chart)", {CHART}, &chart_info},
    {"bind_colors", "(bindings)", {BINDINGS}, &bind_colors},
    {"clear_color_bindings", "()", {}, &clear_color_bindings},
};
// Evaluated at compile time, so a row that `rows_fit` rejects stops the build instead of surfacing
// at import.
static_assert(rows_fit(MODULE_FUNCTION_ROWS));

// Has to stay a constant expression, because `method_defs` takes it as a template argument.
constexpr FunctionTable MODULE_FUNCTIONS{"", MODULE_FUNCTION_ROWS};

}  // namespace

// `fill` calls this after the classes are added; a false result makes `init_module` drop the
// half-filled module. A later import that tries again reuses the definitions built the first time.
bool add_module_functions(PyObject* module) {
    // The definitions must outlive the function objects: kept for the process.
    static std::vector<PyMethodDef>* defs = [] {
        // Function objects keep pointers into this vector's elements, so it must not grow or
        // shrink once they exist.
        auto* made = new std::vector<PyMethodDef>(method_defs<MODULE_FUNCTIONS>());
        // Runs within the one-time initialiser, so the docs are handled once and before
        // `add_function_defs` receives the definitions.
        add_record_docs(*made, "");
        return made;
    }();
    return add_function_defs(module, *defs);
}

}  // namespace tarn::py
