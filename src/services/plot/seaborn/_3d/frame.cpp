/*
 * Turns a family's point arrays into a finished 3D page in two steps. render_page settles titles,
 * size, background and scene and writes the page text, then finish_page sends that text through
 * the 3D post-pass. render_frame chains the two for families with nothing to do in between.
 */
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

std::string render_page(std::uint8_t kind, const chart_input::ChartRequest& request, const Arrays3d& arrays,
                        const Defaults3d& defaults) {
    const chart_input::ChartOpts& opts = request.opts;
    auto title = [](const std::optional<std::string_view>& settled, const std::optional<std::string>& given,
                    std::string_view otherwise) {
        // Presence decides here, not content: a given x_label of "" stays empty and does not
        // become the family's default. The result is a view into the request or the defaults, so
        // both must outlive the page writing.
        if (settled) return *settled;
        return given ? std::string_view(*given) : otherwise;
    };
    const std::string_view x_label = title(defaults.x_name, opts.x_label, defaults.x_label);
    const std::string_view y_label = title(defaults.y_name, opts.y_label, defaults.y_label);
    const std::string_view z_label = title(defaults.z_name, opts.z_label, defaults.z_label);
    // The page receives the variant's own name, never the request's raw text.
    const std::string_view scene =
        scene3d::Scene3DVariant::from_str(opts.scene ? std::string_view(*opts.scene) : "studio").name();
    return js_3d::render_3d_html_impl(kind, request.title, arrays.x, arrays.y, arrays.z, x_label, y_label, z_label,
                                      arrays.values, arrays.labels, opts.width.value_or(defaults.width),
                                      opts.height.value_or(defaults.height), background_of(opts), scene, arrays.extra);
}

html::Page finish_page(std::string page, const chart_input::ChartOpts& opts) {
    // Read before the move below, after which page no longer tells whether anything was drawn.
    const bool drawn = !page.empty();
    return html::finished(std::move(page), opts, &html::apply_bg3d, {.scene3d = drawn});
}

html::Page render_frame(std::uint8_t kind, const chart_input::ChartRequest& request, const Arrays3d& arrays,
                        const Defaults3d& defaults) {
    return finish_page(render_page(kind, request, arrays, defaults), request.opts);
}

}  // namespace tarn::_3d
