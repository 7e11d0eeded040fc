/*
 * Turns a parsed request into a finished candlestick page. `build` moves the data and title into
 * `fill_spec`, which thins long series, settles the defaults and returns the spec that the
 * renderer reads. The options are only read, since both the spec and the page post-pass need them.
 */
#include "services/plot/statistical/candlestick/build.h"

#include "services/plot/decimate/decimator.h"
#include "services/plot/decimate/lttb.h"
#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/candlestick/render_candlestick_html.h"
#include "services/plot/statistical/candlestick/variant.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::candlestick {
namespace {

// The values at the kept positions, when the list covers the full length.
void thin(std::vector<double>& values, const std::vector<std::size_t>& kept, std::size_t full) {
    // The kept positions index a series of `full` values, so this test also keeps `values[k]` in
    // range.
    if (values.size() < full) return;
    std::vector<double> thinned;
    thinned.reserve(kept.size());
    for (std::size_t k : kept) thinned.push_back(values[k]);
    values = std::move(thinned);
}

std::vector<double> taken(std::optional<chart_input::NumberList>& list) {
    return list ? std::move(*list) : std::vector<double>{};
}

}  // namespace

CandlestickSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    CandlestickSpec s;
    s.title = std::move(title);
    if (args.labels) s.labels = std::move(*args.labels);
    s.open = taken(args.open);
    s.high = taken(args.high);
    s.low = taken(args.low);
    s.close = taken(args.close);
    s.volume = taken(args.volume);

    // The length is fixed before anything is cut: with 1000 closes, a limit of 200 thins, while 0,
    // 1000 or 5000 leaves all lists whole.
    const std::size_t n = s.close.size();
    if (opts.max_points && *opts.max_points != 0 && *opts.max_points < n) {
        std::vector<std::size_t> kept = decimate::lttb_indices(s.close, static_cast<std::size_t>(*opts.max_points));
        // The closes can be cut in the same loop because the positions were already chosen and `n`
        // no longer follows `s.close`. The loop must come before the labels, whose line moves
        // `kept` away.
        for (std::vector<double>* series : {&s.open, &s.high, &s.low, &s.volume, &s.close}) thin(*series, kept, n);
        s.labels = decimate::Decimator::from_kept(std::move(kept), n).apply(std::move(s.labels));
    }

    s.hover_slots = opts.hj();
    s.variant = CandlestickVariant::from_str(opts.variant ? std::string_view(*opts.variant)
                                                          : CandlestickVariant::default_key());
    s.palette = opts.pal();
    s.width = opts.width.value_or(1100);
    s.height = opts.height.value_or(500);
    s.x_label = opts.x_label.value_or("");
    s.y_label = opts.y_label.value_or("");
    s.gridlines = utils::grid_visible(opts.gridlines);
    s.sort_order = opts.sort_order.value_or("none");
    return s;
}

html::Page build(chart_input::Request& request) {
    try {
        // A reference into the request: its lists and title are moved out below, so a request can
        // be built only once.
        auto& [args, title, opts] = request.records();
        const CandlestickSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(render_candlestick_html(spec), opts);
    } catch (...) {
        // Out of memory while drawing: the page of an empty request, so the
        // caller still gets an answer, never an exception.
        return html::failed("candlestick chart");
    }
}

}  // namespace tarn::candlestick
