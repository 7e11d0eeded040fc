#include "services/data/dframe/tools.h"

#include <algorithm>
#include <unordered_set>

#include "kit/numfmt.h"
#include "services/data/dframe/construct/columns.h"

namespace tarn::dframe {

TarnDFrame drop(const TarnDFrame& f, const std::vector<std::string>& names) {
    const std::unordered_set<std::string> gone(names.begin(), names.end());
    std::vector<std::pair<std::string, Series>> out;
    for (const std::string& name : f.order()) {
        if (gone.count(name) == 0) out.emplace_back(name, f.get(name));
    }
    return TarnDFrame::from_columns(std::move(out), f.n_rows());
}

TarnDFrame clip(const TarnDFrame& f, const std::string& col, double lo, double hi) {
    std::vector<double> values = f.get(col).to_f64_vec();
    if (!values.empty() && !(lo <= hi)) {
        std::string message = "clip bounds admit no value: lo=";
        kit::put_shortest_named(message, lo);
        message += ", hi=";
        kit::put_shortest_named(message, hi);
        throw FrameValueError{std::move(message)};
    }
    for (double& v : values) {
        if (v == v) v = std::min(hi, std::max(lo, v));
    }
    std::vector<std::pair<std::string, Series>> out;
    const Series clipped = Series::f64(std::move(values));
    for (const std::string& name : f.order()) out.emplace_back(name, name == col ? clipped : f.get(name));
    return TarnDFrame::from_columns(std::move(out), f.n_rows());
}

}  // namespace tarn::dframe
