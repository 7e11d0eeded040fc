// Frozen: src/services/plot/post_pass/post_pass.cpp as it stood before one read per call and one page buffer,
// moved under tarn::oracle::path (see tests/oracle/previous_path.h).

#include <optional>

#include "oracle/previous_path/old_steps.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/config/color_bindings.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/post_pass/annotate.h"
#include "services/plot/statistical/theme/apply_chart_theme.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::oracle::path::html {
using namespace ::tarn::html;

namespace {

using chart_input::ChartOpts;

constexpr std::string_view RESPONSIVE =
    "<style>html,body{max-width:100%;overflow:hidden}body>div{max-width:100%;min-width:0}"
    "svg{max-width:100%;width:100%;height:auto;display:block}"
    "canvas,.c3w,.tw-wrap,.chart-container{max-width:100%;overflow:hidden}</style></head>";

// `background` wins over `bg_color`, even when empty; an empty or missing choice
// falls back to the calling thread's default, which may itself be unset.
std::optional<std::string> background_choice(const ChartOpts& opts) {
    const std::optional<std::string>& chosen = opts.background ? opts.background : opts.bg_color;
    if (chosen && !chosen->empty()) return chosen;
    return utils::global_bg();
}

std::int32_t rotation_code_angle(std::uint8_t code) {
    switch (code) {
    case 2: return 90;
    case 3: return 180;
    case 4: return 270;
    default: return 0;
    }
}

// `follow_orientation`: whether the `orientation` text may turn the page when
// `orientation_option` is absent.
std::string run(std::string page, const ChartOpts& opts, bool follow_orientation) {
    page = hover::inject_before_head(std::move(page), RESPONSIVE);

    std::optional<std::string> colour = background_choice(opts);
    bool show_x = !opts.no_x_axis.value_or(false);
    bool show_y = !opts.no_y_axis.value_or(false);
    page = hover::apply_opts(std::move(page), colour, show_x, show_y);

    std::int32_t angle = 0;
    if (opts.orientation_option) angle = rotation_code_angle(*opts.orientation_option);
    else if (follow_orientation && opts.is_horiz()) angle = 90;
    page = hover::apply_rotation(std::move(page), angle);

    page = annotate::apply_annotations(std::move(page), opts);
    page = apply_kwarg_chains(std::move(page), opts);
    page = apply_global_color_bindings(std::move(page));
    if (opts.theme) page = theme::apply_chart_theme(std::move(page), *opts.theme);
    return page;
}

}  // namespace

std::string apply(std::string page, const ChartOpts& opts) { return run(std::move(page), opts, true); }

std::string apply_h(std::string page, const ChartOpts& opts) { return run(std::move(page), opts, false); }

std::string apply_bg3d(std::string page, const ChartOpts& opts) {
    if (std::optional<std::string> colour = background_choice(opts))
        page = hover::apply_bg(std::move(page), std::string_view(*colour));
    page = annotate::apply_annotations(std::move(page), opts);
    page = apply_kwarg_chains(std::move(page), opts);
    page = apply_global_color_bindings(std::move(page));
    return page;
}

}  // namespace tarn::oracle::path::html
