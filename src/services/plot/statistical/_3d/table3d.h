// The 3D charts drawn from table-shaped requests by the page's own code for
// their drawing mode: stacked bars (mode 14), candlesticks (mode 10) and the
// heatmap (mode 9).
#pragma once

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"

namespace tarn::_3d {

// "build_stacked_bar3d_chart": one point per category and series,
// category-major (x the category, y the series, z the value, 0 past a short
// row; value the series), labelled by `series_names` (empty texts without).
html::Page build_stacked_bar3d_chart(chart_input::Request& request);

// "build_candlestick3d_chart": four points a candle (x open, high, low and
// close in turn, y the candle, z 0) for the shortest of labels and the four
// price lists; every label passed on.
html::Page build_candlestick3d_chart(chart_input::Request& request);

// "build_heatmap3d_chart": one point per cell, row-major (x the column, y the
// row, z the value), each labelled "row/column" and carrying its own position
// as its value, so that its tooltip names its own cell. Rows from
// `categories`, else `labels`; columns from `x_labels`, else `labels`.
html::Page build_heatmap3d_chart(chart_input::Request& request);

}  // namespace tarn::_3d
