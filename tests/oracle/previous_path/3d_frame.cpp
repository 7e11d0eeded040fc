// Frozen: src/services/plot/seaborn/_3d/frame.cpp as it stood before one read per call and one page buffer,
// moved under tarn::oracle::path (see tests/oracle/previous_path.h).

#include "oracle/previous_path/old_steps.h"
#include "services/plot/scene3d/js_3d.h"
#include "services/plot/scene3d/scene.h"
#include "services/plot/seaborn/_3d/frame.h"

namespace tarn::oracle::path::_3d {
using namespace ::tarn::_3d;

// Each option falls back on its own when the request leaves it out: labels, width and height to
// `defaults`, the scene to "studio". A request with only a width keeps that width and takes the
// height from `defaults`.
std::string render_frame(std::uint8_t kind, const chart_input::ChartRequest& request, const Arrays3d& arrays,
                         const Defaults3d& defaults) {
    const chart_input::ChartOpts& opts = request.opts;
    // Only an absent label falls back; one given as empty text stays empty. The view borrows its
    // text, so the request must outlive the render call.
    const std::string_view x_label = opts.x_label ? std::string_view(*opts.x_label) : defaults.x_label;
    const std::string_view y_label = opts.y_label ? std::string_view(*opts.y_label) : defaults.y_label;
    const std::string_view z_label = opts.z_label ? std::string_view(*opts.z_label) : defaults.z_label;
    const std::string_view scene =
        scene3d::Scene3DVariant::from_str(opts.scene ? std::string_view(*opts.scene) : "studio").name();
    std::string page =
        js_3d::render_3d_html_impl(kind, request.title, arrays.x, arrays.y, arrays.z, x_label, y_label, z_label,
                                   arrays.values, arrays.labels, opts.width.value_or(defaults.width),
                                   opts.height.value_or(defaults.height), background_of(opts), scene, arrays.extra);
    // Runs last because it takes the finished page text and hands back its own.
    return html::apply_bg3d(std::move(page), opts);
}

}  // namespace tarn::oracle::path::_3d
