/*
 * Turns a parsed histogram request into a finished page. build moves the request's arguments into
 * fill_spec, which settles the defaults in one HistogramSpec; render_histogram_html then picks a
 * renderer from theme, variant and overlay data, and the post-pass finishes the text. The options
 * are only read, because the finishing step needs them again. The arguments and title are moved
 * out, so a request can be built just once.
 */
#include "services/plot/statistical/histogram/build.h"

#include "services/plot/chart_input/request.h"
#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/histogram/basic.h"
#include "services/plot/statistical/histogram/cumulative.h"
#include "services/plot/statistical/histogram/deluxe.h"
#include "services/plot/statistical/histogram/horizontal.h"
#include "services/plot/statistical/histogram/normalized.h"
#include "services/plot/statistical/histogram/overlay.h"
#include "services/plot/statistical/histogram/stacked.h"
#include "services/plot/statistical/histogram/step.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::histogram {
namespace {

// Used when the request gives neither a colour nor a palette; the second one fills in for a
// missing overlay colour.
constexpr std::uint32_t FIRST_COLOR = 0x636efa;
constexpr std::uint32_t SECOND_COLOR = 0xf43f5e;

}  // namespace

HistogramSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    HistogramSpec s;
    // Both labels are taken or neither: a single name leaves the two at the spec's own defaults,
    // and names past the second are ignored.
    if (opts.series_names && opts.series_names->size() >= 2) {
        s.label_a = (*opts.series_names)[0];
        s.label_b = (*opts.series_names)[1];
    }
    // An empty overlay list counts as none, so it does not send a basic histogram to the overlay
    // renderer.
    if (args.overlay && !args.overlay->empty()) s.overlay = std::move(*args.overlay);
    s.title = std::move(title);
    s.x_label = opts.x_label.value_or("");
    s.y_label = opts.y_label.value_or("");
    s.sort_order = opts.sort_order.value_or("none");
    s.hover = opts.hj();
    if (args.values) s.values = std::move(*args.values);
    if (opts.color_groups) s.groups = *opts.color_groups;
    s.palette = opts.pal();
    // A negative count, widened with its sign, lands above 2^63: the binning caps it.
    s.bins = static_cast<std::uint64_t>(static_cast<std::int64_t>(opts.bins.value_or(0)));
    s.stroke_width = opts.stroke_width.value_or(1.0);
    s.width = opts.width.value_or(860);
    s.height = opts.height.value_or(380);
    // A colour of 0 counts as no colour.
    if (opts.color_hex && *opts.color_hex != 0) {
        s.color = *opts.color_hex;
    } else {
        // Reads s.palette, so the palette has to be set before this point.
        s.color = s.palette.empty() ? FIRST_COLOR : s.palette.front();
    }
    // Unlike the bar colour, an overlay colour of 0 is kept and gives black.
    s.overlay_color = opts.overlay_color_hex.value_or(SECOND_COLOR);
    s.gap = opts.gap.value_or(2);
    const bool horizontal = opts.is_horiz();
    s.orientation = horizontal ? 'h' : 'v';
    s.theme = theme::ChartTheme::from_str(opts.theme ? std::string_view(*opts.theme) : std::string_view("none"));
    s.variant = HistogramVariant::from_str(opts.variant ? std::string_view(*opts.variant)
                                                        : HistogramVariant::default_key());
    // Only Basic has a horizontal renderer of its own to switch to; a cumulative request, for
    // instance, stays Cumulative. The test needs both the variant and the orientation settled.
    if (s.variant == HistogramVariant::Basic && horizontal) s.variant = HistogramVariant::Horizontal;
    // A request's false leaves a thread default that is on in force.
    s.gridlines = opts.gridlines.value_or(false) || utils::GLOBAL_GRID;
    s.show_counts = opts.show_counts.value_or(false);
    return s;
}

void render_histogram_html(std::string& page, const HistogramSpec& spec) {
    // The other variants under a horizontal orientation are drawn upright by
    // their own renderers; the post-pass turns their page.
    if (spec.theme == theme::ChartTheme::Deluxe) return deluxe::render(page, spec);
    // Reached when the theme is not Deluxe, which wins over every variant. Each case returns its
    // own page except Basic, which goes on to the overlay test.
    switch (spec.variant) {
    case HistogramVariant::Horizontal: return horizontal::render(page, spec);
    case HistogramVariant::Normalized: return normalized::render(page, spec);
    case HistogramVariant::Cumulative: return cumulative::render(page, spec);
    case HistogramVariant::Stacked: return stacked::render(page, spec);
    case HistogramVariant::Overlay: return overlay::render(page, spec);
    case HistogramVariant::Step: return step::render(page, spec);
    case HistogramVariant::Basic: break;
    }
    // Overlay data alone turns a basic histogram into an overlay page, without the variant being
    // named; under the other variants it does not change the choice.
    if (spec.overlay) return overlay::render(page, spec);
    basic::render(page, spec);
}

html::Page build(chart_input::Request& request) {
    try {
        // The names refer to the request's own records, so the moves below empty the request
        // itself.
        auto& [args, title, opts] = request.records();
        const HistogramSpec spec = fill_spec(std::move(args), std::move(title), opts);
        std::string page;
        render_histogram_html(page, spec);
        // Tests the settled variant, so a basic request with horizontal orientation arrives here
        // as Horizontal. It does not ask which renderer drew the page: a Basic spec drawn by the
        // deluxe or overlay renderer takes this branch too.
        if (spec.variant == HistogramVariant::Basic || spec.variant == HistogramVariant::Horizontal) {
            return html::finished(std::move(page), opts, &html::apply_h);
        }
        return html::finished(std::move(page), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the page of an empty
        // request, so the caller still gets an answer, never an exception.
        return html::failed("histogram", &html::apply_h);
    }
}

}  // namespace tarn::histogram
