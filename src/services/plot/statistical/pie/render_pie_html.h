// The pie family's page: the variant's picture wrapped in the page shell with
// the request's hover data. Always a page, around an empty picture when there
// is nothing to draw.
#pragma once

#include <string>

#include "services/plot/statistical/pie/spec.h"

namespace tarn::pie {

std::string render_pie_html(const PieSpec& spec);

// The KPI centre text of a total: "B", "M" and "K" with one decimal from a
// thousand up, no decimals from 100, else one decimal (general number
// formatting: the exact value rounded, halves to even).
std::string kpi_text(double total);

}  // namespace tarn::pie
