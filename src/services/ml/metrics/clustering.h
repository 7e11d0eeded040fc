// The clustering metrics of the metric table: three internal indices of one
// labelling of the rows of `x`, and six comparisons of two labellings. Labels
// are arbitrary integers (-1 is a cluster like any other); clusters are the
// distinct labels, ascending.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "services/ml/metrics/metric_args.h"

namespace tarn::ml::metrics::clustering {

double silhouette_score(const MetricArgs& m);
double davies_bouldin_score(const MetricArgs& m);
double calinski_harabasz_score(const MetricArgs& m);
double adjusted_rand_score(const MetricArgs& m);
double normalized_mutual_info_score(const MetricArgs& m);
double fowlkes_mallows_score(const MetricArgs& m);
double homogeneity_score(const MetricArgs& m);
double completeness_score(const MetricArgs& m);
double v_measure_score(const MetricArgs& m);

// The samples of the matrix metrics: min(n_rows, len(labels)), never more
// rows than `x` holds.
std::size_t sample_count(const MetricArgs& m);

// (homogeneity, completeness) of `labels_pred` against `labels_true`.
std::pair<double, double> nmi_homogeneity(std::span<const std::int32_t> labels_true,
                                          std::span<const std::int32_t> labels_pred);

}  // namespace tarn::ml::metrics::clustering
