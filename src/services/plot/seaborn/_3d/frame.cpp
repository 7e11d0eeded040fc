#include "services/plot/seaborn/_3d/frame.h"

#include "services/plot/post_pass/post_pass.h"
#include "services/plot/scene3d/js_3d.h"
#include "services/plot/scene3d/scene.h"

namespace tarn::_3d {

std::optional<std::string> background_of(const chart_input::ChartOpts& opts) {
    if (opts.background) {
        if (opts.background->empty()) return std::nullopt;
        return *opts.background;
    }
    if (opts.bg_color && !opts.bg_color->empty()) return *opts.bg_color;
    return std::nullopt;
}

html::Page render_frame(std::uint8_t kind, const chart_input::ChartRequest& request, const Arrays3d& arrays,
                        const Defaults3d& defaults) {
    const chart_input::ChartOpts& opts = request.opts;
    const std::string_view x_label = opts.x_label ? std::string_view(*opts.x_label) : defaults.x_label;
    const std::string_view y_label = opts.y_label ? std::string_view(*opts.y_label) : defaults.y_label;
    const std::string_view z_label = opts.z_label ? std::string_view(*opts.z_label) : defaults.z_label;
    const std::string_view scene =
        scene3d::Scene3DVariant::from_str(opts.scene ? std::string_view(*opts.scene) : "studio").name();
    std::string page =
        js_3d::render_3d_html_impl(kind, request.title, arrays.x, arrays.y, arrays.z, x_label, y_label, z_label,
                                   arrays.values, arrays.labels, opts.width.value_or(defaults.width),
                                   opts.height.value_or(defaults.height), background_of(opts), scene, arrays.extra);
    const bool drawn = !page.empty();
    return html::finished(std::move(page), opts, &html::apply_bg3d, {.scene3d = drawn});
}

}  // namespace tarn::_3d
