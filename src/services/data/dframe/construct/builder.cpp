/*
 * Gathers named series and copies them into from_columns on each build, so one builder can build
 * repeatedly.
 */
#include "services/data/dframe/construct/builder.h"

namespace tarn::dframe {

void DFrameBuilder::column(const std::string& name, Series column) {
    // Keeps names_ and cols_ on the same names, which build relies on.
    if (cols_.find(name) == cols_.end()) names_.push_back(name);
    cols_.insert_or_assign(name, std::move(column));
}

TarnDFrame DFrameBuilder::build() const {
    std::vector<std::pair<std::string, Series>> columns;
    columns.reserve(names_.size());
    for (const std::string& name : names_) columns.emplace_back(name, cols_.at(name));
    return TarnDFrame::from_columns(std::move(columns));
}

}  // namespace tarn::dframe
