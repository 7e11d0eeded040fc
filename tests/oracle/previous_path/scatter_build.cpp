// Frozen: src/services/plot/statistical/scatter/build.cpp as it stood before one read per call and one page buffer,
// moved under tarn::oracle::path (see tests/oracle/previous_path.h).

#include <cstdio>
#include <optional>

#include "kit/numread.h"
#include "oracle/previous_path/old_steps.h"
#include "services/plot/canvas_points/native_opts.h"
#include "services/plot/chart_input/parse.h"
#include "services/plot/decimate/decimator.h"
#include "services/plot/decimate/lttb.h"
#include "services/plot/default/scatter/render_scatter_canvas.h"
#include "services/plot/default/scatter/render_scatter_html.h"
#include "services/plot/statistical/scatter/build.h"
#include "services/plot/statistical/scatter/render_scatter_variant_html.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::oracle::path::scatter {
using namespace ::tarn::scatter;
namespace {

// The test against this limit is strict and counts the points left after down-sampling: 3000
// points stay on the SVG page, 3001 can go to the canvas.
constexpr std::size_t CANVAS_ABOVE = 3000;  // plain requests of more points go to the canvas page

// Moves the list out and turns an absent field into an empty list. The optional stays engaged but
// holds a moved-from vector, so each field should be taken once.
template <class T>
std::vector<T> take(std::optional<std::vector<T>>& field) {
    return field ? std::move(*field) : std::vector<T>{};
}

// The point columns and per-point lists of one request, after down-sampling.
struct Columns {
    // Lengths are not checked against y here: x stays empty when the request gives neither x nor
    // labels, and may be shorter or longer than y.
    std::vector<double> x;
    std::vector<double> y;
    std::vector<std::string> labels;
    std::vector<std::string> color_groups;
    std::vector<std::string> categories;  // the colour groups when `categories` is absent or empty
    std::vector<std::string> categories2;
    std::vector<double> sizes;
    std::vector<NamedSeries> series;
};

// Copies the listed elements in the order of the indices. Access is unchecked, so every index must
// be below list.size(); callers compare lengths before calling.
template <class T>
std::vector<T> keep(const std::vector<T>& list, const std::vector<std::size_t>& kept) {
    std::vector<T> out;
    out.reserve(kept.size());
    for (std::size_t i : kept) out.push_back(list[i]);
    return out;
}

// Empties args as it goes but only copies from opts, because rendering and the later page pass
// still read opts.
Columns columns_of(chart_input::ChartArgs& args, const chart_input::ChartOpts& opts) {
    Columns c;
    // A present y wins over values, even when it is an empty list.
    c.y = args.y ? std::move(*args.y) : take(args.values);
    c.labels = take(args.labels);
    // Labels are taken first because they stand in for x when the request has none.
    if (args.x) {
        c.x = std::move(*args.x);
    } else if (!c.labels.empty()) {
        c.x = labels_as_x(c.labels);
    }
    c.color_groups = opts.color_groups.value_or(std::vector<std::string>{});
    c.categories = take(args.categories);
    if (c.categories.empty()) c.categories = c.color_groups;
    c.categories2 = take(args.categories2);
    c.sizes = take(args.sizes);
    if (args.series) {
        const std::vector<std::string> names = opts.series_names.value_or(std::vector<std::string>{});
        for (std::size_t i = 0; i < args.series->size(); ++i) {
            // Series beyond the given names are numbered from 1: with three series and the single
            // name A, the result is A, S2, S3.
            std::string name = i < names.size() ? names[i] : "S" + std::to_string(i + 1);
            c.series.push_back(NamedSeries{std::move(name), std::move((*args.series)[i])});
        }
    }
    return c;
}

// Thins all per-point lists with one set of kept indices, so that a point keeps its own label,
// group and size. Requests with series take a separate path that thins only x and the series.
void down_sample(Columns& c, std::optional<std::uint64_t> max_points) {
    if (!c.series.empty()) {
        const decimate::Decimator plan = decimate::Decimator::for_series(max_points, c.series);
        if (!plan.active()) return;
        // A shorter x cannot be indexed by the plan, so it is left whole.
        if (c.x.size() >= plan.n) c.x = keep(c.x, *plan.kept);
        c.series = plan.apply_each(std::move(c.series));
        return;
    }
    const std::size_t n = c.y.size();
    // An absent or zero limit, or one that is not below the point count, changes nothing: 1000
    // points with a limit of 1000 are all kept. Past this line the limit is below n, so the cast
    // to size_t cannot truncate.
    if (!max_points || *max_points == 0 || *max_points >= n) return;
    const decimate::Decimator plan =
        decimate::Decimator::from_kept(decimate::lttb_indices(c.y, static_cast<std::size_t>(*max_points)), n);
    // The comparison uses n, the length of y before thinning, since the indices refer to that
    // original column.
    if (c.x.size() >= n) c.x = keep(c.x, *plan.kept);
    c.y = keep(c.y, *plan.kept);
    c.labels = plan.apply(std::move(c.labels));
    c.color_groups = plan.apply(std::move(c.color_groups));
    c.categories = plan.apply(std::move(c.categories));
    c.categories2 = plan.apply(std::move(c.categories2));
    if (c.sizes.size() >= n) c.sizes = keep(c.sizes, *plan.kept);
}

// Decides between the plain pages and the variant renderer. Any variant text leaves the plain
// path, even "basic", and so does a present but empty symbols list, while an empty color_values
// list does not. Categories have no say here.
bool is_plain(const chart_input::ChartOpts& opts, const Columns& c) {
    return !opts.variant && (!opts.color_values || opts.color_values->empty()) && c.series.empty() &&
           c.categories2.empty() && !opts.symbol && !opts.symbols;
}

// Builds the input of the variant renderer, consuming the columns and filling absent options with
// defaults. Its default height is 500, while the plain pages use 540.
ScatterSpec fill_spec(std::string title, const chart_input::ChartOpts& opts, Columns&& c, bool gridlines) {
    ScatterSpec s;
    s.title = std::move(title);
    s.x_label = opts.x_label.value_or("");
    s.y_label = opts.y_label.value_or("");
    s.sort_order = opts.sort_order.value_or("none");
    s.hover_slots = opts.hj();
    s.legend_position = opts.legend_position.value_or("none");
    s.x = std::move(c.x);
    s.y = std::move(c.y);
    s.categories = std::move(c.categories);
    s.categories2 = std::move(c.categories2);
    s.labels = std::move(c.labels);
    s.color_values = opts.color_values.value_or(std::vector<double>{});
    s.symbols = opts.symbols.value_or(std::vector<std::string>{});
    s.palette = opts.pal();
    s.symbol = opts.symbol.value_or("circle");
    s.regression_type = opts.regression_type.value_or("linear");
    s.series = std::move(c.series);
    s.point_size = opts.point_size.value_or(5.0);
    s.stroke_width = opts.stroke_width.value_or(1.0);
    s.min_size = opts.min_size.value_or(4.0);
    s.max_size = opts.max_size.value_or(18.0);
    s.width = opts.width.value_or(900);
    s.height = opts.height.value_or(500);
    s.color_hex = opts.color_hex.value_or(0);
    s.color_low = opts.color_low.value_or(0x636efa);
    s.color_high = opts.color_high.value_or(0xf43f5e);
    s.variant = ScatterVariant::from_str(opts.variant ? std::string_view(*opts.variant) : "basic");
    // Asking for a regression only upgrades the basic variant; any other chosen variant is kept.
    if (s.variant == ScatterVariant::Basic && opts.show_regression.value_or(false))
        s.variant = ScatterVariant::Regression;
    s.gridlines = gridlines;
    // A present show_values decides alone, even when false; show_text counts only when it is
    // absent.
    s.show_values = opts.show_values ? *opts.show_values : opts.show_text.value_or(false);
    return s;
}

std::string render(std::string title, const chart_input::ChartOpts& opts, Columns&& c) {
    // A request's false leaves a thread default that is on in force.
    const bool gridlines = opts.gridlines.value_or(false) || utils::GLOBAL_GRID;
    // Title and columns are moved from only on this returning branch, so the code below can still
    // read them.
    if (!is_plain(opts, c))
        return render_scatter_variant_html(fill_spec(std::move(title), opts, std::move(c), gridlines));

    const std::vector<std::uint32_t> palette = opts.pal();
    const std::string x_label = opts.x_label.value_or("");
    const std::string y_label = opts.y_label.value_or("");
    // Any colour group or category keeps a large request on the SVG page. The canvas input gets no
    // labels, sizes, groups or hover data.
    if (c.y.size() > CANVAS_ABOVE && c.color_groups.empty() && c.categories.empty()) {
        ScatterCanvasInput in;
        in.title = title;
        in.x = c.x;
        in.y = c.y;
        in.palette = palette;
        in.x_label = x_label;
        in.y_label = y_label;
        in.colour = opts.color_hex.value_or(0);
        in.width = opts.width.value_or(900);
        in.height = opts.height.value_or(540);
        in.gridlines = gridlines;
        in.show_regression = opts.show_regression.value_or(false);
        in.regression_type = opts.regression_type ? std::string_view(*opts.regression_type) : "linear";
        return render_scatter_canvas_html_id(in).page;
    }
    ScatterSvgInput in;
    in.title = title;
    in.x = c.x;
    in.y = c.y;
    in.labels = c.labels;
    in.width = opts.width.value_or(900);
    in.height = opts.height.value_or(540);
    in.hover = opts.hj();
    in.sizes = c.sizes;
    in.groups = c.color_groups;  // the request's `categories` do not reach this page
    in.palette = palette;
    in.x_label = x_label;
    in.y_label = y_label;
    in.colour = opts.color_hex.value_or(0);
    in.gridlines = gridlines;
    in.show_text = opts.show_text.value_or(false);
    in.show_regression = opts.show_regression.value_or(false);
    in.regression_type = opts.regression_type ? std::string_view(*opts.regression_type) : "linear";
    return render_scatter_html(in);
}

}  // namespace

// Runs parse, column gathering, down-sampling and rendering in that order; thinning must come
// before rendering because the page choice depends on the remaining point count.
std::string build(std::string_view request) {
    try {
        // The bindings are not const, so the columns can be moved out of args instead of copied.
        auto [args, title, opts] = chart_input::parse_all(request);
        Columns columns = columns_of(args, opts);
        down_sample(columns, opts.max_points);
        return html::apply(render(std::move(title), opts, std::move(columns)), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the page of an empty
        // request, so the caller still gets an answer, never an exception.
        std::fputs("tarnwick: scatter chart could not be rendered, using defaults\n", stderr);
        // The fallback allocates and can throw as well, so it needs its own guard; the last resort
        // is an empty string.
        try {
            return html::apply(std::string(), chart_input::ChartOpts{});
        } catch (...) {
            return {};
        }
    }
}

}  // namespace tarn::oracle::path::scatter
