/*
 * Turns table-shaped requests into parallel arrays, one entry per drawn point, and hands them to
 * render_frame with a mode number that selects the drawing. The three builders share one path:
 * read the records, cut the loops to the lists present, fill the coordinates, then add labels and
 * axis names. A missing list counts as length 0, so an incomplete request gives a frame without
 * points.
 */
#include "services/plot/statistical/_3d/table3d.h"

#include <algorithm>

#include "services/plot/seaborn/_3d/frame.h"

namespace tarn::_3d {
namespace {

constexpr std::uint8_t HEATMAP_MODE = 9;
constexpr std::uint8_t CANDLESTICK_MODE = 10;
constexpr std::uint8_t STACKED_MODE = 14;

std::size_t size_of(const auto& list) { return list ? list->size() : 0; }

// A name given and not empty, else the family's own.
std::string_view named(const std::optional<std::string>& given, std::string_view otherwise) {
    return given && !given->empty() ? std::string_view(*given) : otherwise;
}

}  // namespace

html::Page build_stacked_bar3d_chart(chart_input::Request& read) {
    chart_input::ChartRequest& request = read.records();
    const chart_input::ChartOpts& opts = request.opts;
    const std::size_t n = size_of(request.args.labels);
    const std::vector<std::vector<double>> none;
    const std::vector<std::vector<double>>& series = request.args.series ? *request.args.series : none;
    Arrays3d arrays;
    for (std::size_t i = 0; i < n && !series.empty(); ++i) {
        for (std::size_t j = 0; j < series.size(); ++j) {
            arrays.x.push_back(static_cast<double>(i));
            arrays.y.push_back(static_cast<double>(j));
            // A short row is padded with 0, so every category keeps one point per series: with 3
            // series, category i fills points 3i to 3i+2.
            arrays.z.push_back(i < series[j].size() ? series[j][i] : 0.0);
            arrays.values.push_back(static_cast<double>(j));
        }
    }
    // These labels name series, not points: the value stored with each point is its series number
    // j, which matches position j here.
    arrays.labels = opts.series_names ? *opts.series_names : std::vector<std::string>(series.size());
    // The z axis names a value: its default, and the same word given back, read "Value".
    std::string_view z_name = opts.z_label ? std::string_view(*opts.z_label) : "Z";
    if (z_name == "Z") z_name = "Value";
    Defaults3d defaults;
    defaults.x_name = named(opts.x_label, "Category");
    defaults.y_name = named(opts.y_label, "Series");
    defaults.z_name = z_name;
    return render_frame(STACKED_MODE, request, arrays, defaults);
}

html::Page build_candlestick3d_chart(chart_input::Request& read) {
    chart_input::ChartRequest& request = read.records();
    const chart_input::ChartArgs& args = request.args;
    // A missing list makes n 0, which is what lets the loop below dereference all four price lists
    // without a check.
    const std::size_t n = std::min(
        {size_of(args.labels), size_of(args.open), size_of(args.high), size_of(args.low), size_of(args.close)});
    Arrays3d arrays;
    for (std::size_t i = 0; i < n; ++i) {
        // Candle i fills points 4i to 4i+3 in this fixed order, so the low of candle 2 is point
        // 10.
        for (const auto* prices : {&args.open, &args.high, &args.low, &args.close}) {
            arrays.x.push_back((**prices)[i]);
            arrays.y.push_back(static_cast<double>(i));
            arrays.z.push_back(0.0);
        }
    }
    if (args.labels) arrays.labels = *args.labels;
    const chart_input::ChartOpts& opts = request.opts;
    Defaults3d defaults;
    defaults.x_name = named(opts.x_label, "Price");
    defaults.y_name = named(opts.y_label, "Bar");
    return render_frame(CANDLESTICK_MODE, request, arrays, defaults);
}

html::Page build_heatmap3d_chart(chart_input::Request& read) {
    chart_input::ChartRequest& request = read.records();
    const chart_input::ChartArgs& args = request.args;
    const auto& rows = args.categories ? args.categories : args.labels;
    const auto& columns = args.x_labels ? args.x_labels : args.labels;
    Arrays3d arrays;
    if (args.matrix && rows && columns) {
        const std::size_t r = std::min(args.matrix->size(), rows->size());
        for (std::size_t i = 0; i < r; ++i) {
            const std::vector<double>& row = (*args.matrix)[i];
            // Rows may differ in length: each is cut on its own to the named columns.
            const std::size_t c = std::min(row.size(), columns->size());
            for (std::size_t j = 0; j < c; ++j) {
                // Must come before the push to x, whose size is the index of the point being
                // added: after a first row of 2 cells, the next row's first cell gets 2.
                arrays.values.push_back(static_cast<double>(arrays.x.size()));
                arrays.x.push_back(static_cast<double>(j));
                arrays.y.push_back(static_cast<double>(i));
                arrays.z.push_back(row[j]);
                arrays.labels.push_back((*rows)[i] + "/" + (*columns)[j]);
            }
        }
    }
    return render_frame(HEATMAP_MODE, request, arrays, Defaults3d{});
}

}  // namespace tarn::_3d
