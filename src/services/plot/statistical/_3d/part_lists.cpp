#include "services/plot/statistical/_3d/part_lists.h"

#include <algorithm>

#include "services/plot/statistical/common/sort.h"

namespace tarn::_3d {

Arrays3d part_items(const std::vector<std::string>& labels, const std::vector<double>& values) {
    const std::size_t n = std::min(labels.size(), values.size());
    Arrays3d arrays;
    for (std::size_t i = 0; i < n; ++i) {
        const double at = static_cast<double>(i);
        arrays.x.push_back(at);
        arrays.y.push_back(at);
        arrays.z.push_back(values[i]);
        arrays.values.push_back(at);
        arrays.labels.push_back(labels[i]);
    }
    return arrays;
}

html::Page sorted_parts_page(std::uint8_t kind, chart_input::Request& read, Defaults3d defaults) {
    const chart_input::ChartRequest& request = read.records();
    static const std::vector<std::string> NO_LABELS;
    static const std::vector<double> NO_VALUES;
    const common::LabeledValues items = common::apply_sort(
        request.args.labels ? *request.args.labels : NO_LABELS, request.args.values ? *request.args.values : NO_VALUES,
        request.opts.sort_order ? std::string_view(*request.opts.sort_order) : "none");
    defaults.width = 700;
    return render_frame(kind, request, part_items(items.labels, items.values), defaults);
}

}  // namespace tarn::_3d
