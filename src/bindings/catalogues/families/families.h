// The catalogue installs of the chart families, one per family file in this
// folder; installed_rows.cpp calls them in order.
#pragma once

#include "bindings/catalogues/catalogue_rows.h"

namespace tarn::catalogues {

namespace bar { void install(CatalogueRows& rows); }

}  // namespace tarn::catalogues
