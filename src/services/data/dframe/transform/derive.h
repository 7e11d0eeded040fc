// Derived columns: a new column named after its source column and the
// operation ("{base}_{suffix}"), added at the end or replacing a column of
// that name where it stands. Every other column is shared with the source.
#pragma once

#include <string>

#include "services/data/dframe/frame.h"

namespace tarn::dframe {

// The source plus `series` under base + "_" + suffix; the row count stays the
// source's (a shorter column is completed with missing cells, a longer one
// cut to it).
TarnDFrame push_derived(const TarnDFrame& source, const std::string& base, const std::string& suffix, Series series);

}  // namespace tarn::dframe
