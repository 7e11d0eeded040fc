/*
 * Edits a drawn page in place through one fixed sequence of steps, each working on the page the
 * earlier ones left. `apply` and `apply_h` share `run` and differ in a single flag, while
 * `apply_bg3d` runs a shorter sequence of its own. `finished` wraps drawn text in a page and hands
 * it to the chosen pass; `failed` goes through `finished` too, so a fallback page gets the same
 * pass as a drawn one.
 */
#include "services/plot/post_pass/post_pass.h"

#include <cstdio>
#include <optional>

#include "services/plot/chart_input/types.h"
#include "services/plot/config/color_bindings.h"
#include "services/plot/html/page.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/post_pass/annotate.h"
#include "services/plot/post_pass/kwarg_chains.h"
#include "services/plot/statistical/theme/apply_chart_theme.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::html {

namespace {

using chart_input::ChartOpts;

// `background` wins over `bg_color`, even when empty; an empty or missing choice
// falls back to the calling thread's default, which may itself be unset.
std::optional<std::string> background_choice(const ChartOpts& opts) {
    const std::optional<std::string>& chosen = opts.background ? opts.background : opts.bg_color;
    if (chosen && !chosen->empty()) return chosen;
    return utils::global_bg();
}

// Codes 2 to 4 give (code - 1) * 90 degrees, so 3 becomes 180; any other code becomes 0, which
// `run` takes as no rotation.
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
void run(Page& page, const ChartOpts& opts, bool follow_orientation) {
    page.insert_before_head(hover::RESPONSIVE_STYLE);

    std::optional<std::string> colour = background_choice(opts);
    bool show_x = !opts.no_x_axis.value_or(false);
    bool show_y = !opts.no_y_axis.value_or(false);
    page = hover::apply_opts(std::move(page), colour, show_x, show_y);

    std::int32_t angle = 0;
    // A present option wins even when its code gives 0: code 1 keeps a horizontal chart unrotated,
    // whatever `follow_orientation` says.
    if (opts.orientation_option) angle = rotation_code_angle(*opts.orientation_option);
    else if (follow_orientation && opts.is_horiz()) angle = 90;
    if (angle != 0) page = hover::apply_rotation(std::move(page), angle);

    annotate::apply_annotations(page, opts);
    apply_kwarg_chains(page, opts);
    apply_global_color_bindings(page);
    if (opts.theme) theme::apply_chart_theme(page, *opts.theme);
}

}  // namespace

void apply(Page& page, const ChartOpts& opts) { run(page, opts, true); }

void apply_h(Page& page, const ChartOpts& opts) { run(page, opts, false); }

void apply_bg3d(Page& page, const ChartOpts& opts) {
    if (std::optional<std::string> colour = background_choice(opts))
        page = hover::apply_bg(std::move(page), std::string_view(*colour));
    annotate::apply_annotations(page, opts);
    apply_kwarg_chains(page, opts);
    apply_global_color_bindings(page);
}

Page finished(std::string text, const ChartOpts& opts, PostPass post, PageTraits traits) {
    Page page(std::move(text), traits);
    post(page, opts);
    return page;
}

Page failed(std::string_view what, PostPass post, std::string (*text)()) noexcept {
    try {
        std::string line = "tarnwick: ";
        line += what;
        line += " could not be rendered, using defaults\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
        // Stays inside the try, so a second failure, in `text` or in `post`, ends in the empty
        // page below instead of escaping a noexcept function.
        return finished(text != nullptr ? text() : std::string(), ChartOpts{}, post);
    } catch (...) {
        return {};
    }
}

}  // namespace tarn::html
