// The classification metrics of the metric table, the class list they share
// and the ROC and precision-recall curves (also behind `ml_metric_curve`).
//
// Pairs are the first min(len) positions of the two lists a metric compares;
// the class list is every label of both whole lists. Sums over classes run in
// ascending class order from -0.0 (so a sum over no class is -0.0), sums over
// pairs from +0.0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "services/ml/metrics/metric_args.h"

namespace tarn::ml::metrics::classification {

// The labels of `a` and `b`, ascending, each once.
std::vector<std::int32_t> unique_classes(std::span<const std::int32_t> a, std::span<const std::int32_t> b);

double accuracy_score(const MetricArgs& m);
double balanced_accuracy_score(const MetricArgs& m);
double precision_score(const MetricArgs& m);
double recall_score(const MetricArgs& m);
double f1_score(const MetricArgs& m);
double fbeta_score(const MetricArgs& m);
double jaccard_score(const MetricArgs& m);
double matthews_corrcoef(const MetricArgs& m);
double cohen_kappa_score(const MetricArgs& m);
double hamming_loss(const MetricArgs& m);
double zero_one_loss(const MetricArgs& m);
double binary_log_loss(const MetricArgs& m);
double brier_score_loss(const MetricArgs& m);
double hinge_loss(const MetricArgs& m);
double roc_auc_score(const MetricArgs& m);
double average_precision_score(const MetricArgs& m);

struct RocCurve {
    std::vector<double> fpr;
    std::vector<double> tpr;
    std::vector<double> thresholds;  // the distinct scores, descending
};

struct PrecisionRecallCurve {
    std::vector<double> precision;
    std::vector<double> recall;
    std::vector<double> thresholds;  // one per sample, descending
};

// Both curves visit the first min(len) samples by descending score, equal
// scores by ascending position (so the lists are the same on every run).
RocCurve roc_curve(std::span<const std::int32_t> y_true, std::span<const double> y_score, std::int32_t pos_label);
PrecisionRecallCurve precision_recall_curve(std::span<const std::int32_t> y_true, std::span<const double> y_score,
                                            std::int32_t pos_label);

}  // namespace tarn::ml::metrics::classification
