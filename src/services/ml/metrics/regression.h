// The regression metrics of the metric table. Pairs are the first
// n = min(len(y_true), len(y_pred)) positions, d_i = y_true[i] − y_pred[i];
// sums run in index order from 0.0, and n = 0 answers 0.0.
#pragma once

#include <span>
#include <vector>

#include "services/ml/metrics/metric_args.h"

namespace tarn::ml::metrics::regression {

double mean_squared_error(const MetricArgs& m);
double root_mean_squared_error(const MetricArgs& m);
double mean_absolute_error(const MetricArgs& m);
double median_absolute_error(const MetricArgs& m);
double r2_score(const MetricArgs& m);
double explained_variance_score(const MetricArgs& m);
double max_error(const MetricArgs& m);
double mean_absolute_percentage_error(const MetricArgs& m);
double mean_squared_log_error(const MetricArgs& m);
double root_mean_squared_log_error(const MetricArgs& m);
double mean_pinball_loss(const MetricArgs& m);
double d2_absolute_error_score(const MetricArgs& m);

// The coefficient of determination of `truth` against `predicted` over their
// first min(len) pairs: 0.0 without pairs or when the truth's sum of squared
// deviations is below 1e-15. Permutation importance scores with it too.
double r2(std::span<const double> truth, std::span<const double> predicted);

// The median of the values, as a stable ascending sort places them (values
// that do not compare count as equal): the middle value, or the mean of the
// two middle ones.
double median(std::vector<double> values);

}  // namespace tarn::ml::metrics::regression
