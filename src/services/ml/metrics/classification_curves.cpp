// The ROC and precision-recall curves of `classification.h`.
#include "services/ml/metrics/classification.h"

#include <limits>

#include "services/ml/sorting.h"

namespace tarn::ml::metrics::classification {

namespace {

std::size_t positives(std::span<const std::int32_t> y_true, std::size_t n, std::int32_t pos_label) {
    std::size_t p = 0;
    for (std::size_t i = 0; i < n; ++i) p += y_true[i] == pos_label;
    return p;
}

}  // namespace

RocCurve roc_curve(std::span<const std::int32_t> y_true, std::span<const double> y_score, std::int32_t pos_label) {
    RocCurve c;
    const std::size_t n = std::min(y_true.size(), y_score.size());
    if (n == 0) return c;
    const std::size_t p = positives(y_true, n, pos_label);
    const std::size_t negatives = n - p;
    if (p == 0 || negatives == 0) {
        c.fpr = {0.0, 1.0};
        c.tpr = {0.0, 1.0};
        return c;
    }
    c.fpr.reserve(n + 2);
    c.tpr.reserve(n + 2);
    c.thresholds.reserve(n);
    c.fpr.push_back(0.0);
    c.tpr.push_back(0.0);
    const double dp = static_cast<double>(p);
    const double dn = static_cast<double>(negatives);
    std::size_t tp = 0, fp = 0;
    double previous = std::numeric_limits<double>::infinity();
    for (std::size_t i : sorting::descending_order(y_score.first(n))) {
        const double s = y_score[i];
        if (s != previous) {
            c.fpr.push_back(static_cast<double>(fp) / dn);
            c.tpr.push_back(static_cast<double>(tp) / dp);
            c.thresholds.push_back(s);
            previous = s;
        }
        if (y_true[i] == pos_label) ++tp;
        else ++fp;
    }
    c.fpr.push_back(1.0);
    c.tpr.push_back(1.0);
    return c;
}

PrecisionRecallCurve precision_recall_curve(std::span<const std::int32_t> y_true, std::span<const double> y_score,
                                            std::int32_t pos_label) {
    PrecisionRecallCurve c;
    const std::size_t n = std::min(y_true.size(), y_score.size());
    if (n == 0) return c;
    const std::size_t p = positives(y_true, n, pos_label);
    if (p == 0) {
        c.precision = {1.0};
        c.recall = {0.0};
        return c;
    }
    c.precision.reserve(n + 1);
    c.recall.reserve(n + 1);
    c.thresholds.reserve(n);
    const double dp = static_cast<double>(p);
    std::size_t tp = 0, fp = 0;
    for (std::size_t i : sorting::descending_order(y_score.first(n))) {
        if (y_true[i] == pos_label) ++tp;
        else ++fp;
        c.precision.push_back(static_cast<double>(tp) / static_cast<double>(tp + fp));
        c.recall.push_back(static_cast<double>(tp) / dp);
        c.thresholds.push_back(y_score[i]);
    }
    c.precision.push_back(1.0);
    c.recall.push_back(0.0);
    return c;
}

}  // namespace tarn::ml::metrics::classification
