// The ROC and precision-recall curves of `classification.h`, and the two
// metrics that integrate them, walked in one pass over the samples sorted by
// score.
#include "services/ml/metrics/classification.h"

#include <cmath>
#include <limits>

#include "services/ml/sorting.h"

namespace tarn::ml::metrics::classification {

namespace {

constexpr std::uint8_t POSITIVE = 1;
constexpr std::uint8_t NEGATIVE_ZERO = 2;  // the score was -0.0, which shares the key of 0.0

// The first n samples by descending score, equal scores in position order:
// each one's score key and tags.
struct Ranked {
    std::vector<std::uint64_t> keys;
    std::vector<std::uint8_t> tags;
    std::size_t positives = 0;

    double score(std::size_t k) const { return tags[k] & NEGATIVE_ZERO ? -0.0 : sorting::descending_value(keys[k]); }
    bool positive(std::size_t k) const { return (tags[k] & POSITIVE) != 0; }
};

Ranked ranked(std::span<const std::int32_t> y_true, std::span<const double> y_score, std::int32_t pos_label) {
    const std::size_t n = std::min(y_true.size(), y_score.size());
    Ranked r;
    r.keys.resize(n);
    r.tags.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double s = y_score[i];
        const bool positive = y_true[i] == pos_label;
        r.positives += positive;
        r.keys[i] = sorting::descending_key(s);
        r.tags[i] =
            static_cast<std::uint8_t>((positive ? POSITIVE : 0) | (s == 0.0 && std::signbit(s) ? NEGATIVE_ZERO : 0));
    }
    sorting::sort_tagged(r.keys, r.tags);
    return r;
}

// The ROC points after the leading (0, 0), as the curve lists them: one per
// distinct score (the samples scored strictly above it), then (1, 1). Calls
// point(fpr, tpr, threshold) for each distinct score and returns; the caller
// adds the ends. Only for a ranking with positives and negatives.
template <class Point>
void roc_walk(const Ranked& r, Point point) {
    const std::size_t n = r.keys.size();
    const double dp = static_cast<double>(r.positives);
    const double dn = static_cast<double>(n - r.positives);
    std::size_t tp = 0, fp = 0;
    double previous = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < n; ++k) {
        const double s = r.score(k);
        if (s != previous) {
            point(static_cast<double>(fp) / dn, static_cast<double>(tp) / dp, s);
            previous = s;
        }
        if (r.positive(k)) ++tp;
        else ++fp;
    }
}

// After each sample in ranked order: precision, recall and its score.
template <class Step>
void precision_recall_walk(const Ranked& r, Step step) {
    const double dp = static_cast<double>(r.positives);
    std::size_t tp = 0, fp = 0;
    for (std::size_t k = 0; k < r.keys.size(); ++k) {
        if (r.positive(k)) ++tp;
        else ++fp;
        step(static_cast<double>(tp) / static_cast<double>(tp + fp), static_cast<double>(tp) / dp, k);
    }
}

}  // namespace

RocCurve roc_curve(std::span<const std::int32_t> y_true, std::span<const double> y_score, std::int32_t pos_label) {
    RocCurve c;
    const Ranked r = ranked(y_true, y_score, pos_label);
    const std::size_t n = r.keys.size();
    if (n == 0) return c;
    if (r.positives == 0 || r.positives == n) {
        c.fpr = {0.0, 1.0};
        c.tpr = {0.0, 1.0};
        return c;
    }
    c.fpr.reserve(n + 2);
    c.tpr.reserve(n + 2);
    c.thresholds.reserve(n);
    c.fpr.push_back(0.0);
    c.tpr.push_back(0.0);
    roc_walk(r, [&](double fpr, double tpr, double threshold) {
        c.fpr.push_back(fpr);
        c.tpr.push_back(tpr);
        c.thresholds.push_back(threshold);
    });
    c.fpr.push_back(1.0);
    c.tpr.push_back(1.0);
    return c;
}

PrecisionRecallCurve precision_recall_curve(std::span<const std::int32_t> y_true, std::span<const double> y_score,
                                            std::int32_t pos_label) {
    PrecisionRecallCurve c;
    const Ranked r = ranked(y_true, y_score, pos_label);
    if (r.keys.empty()) return c;
    if (r.positives == 0) {
        c.precision = {1.0};
        c.recall = {0.0};
        return c;
    }
    c.precision.reserve(r.keys.size() + 1);
    c.recall.reserve(r.keys.size() + 1);
    c.thresholds.reserve(r.keys.size());
    precision_recall_walk(r, [&](double precision, double recall, std::size_t k) {
        c.precision.push_back(precision);
        c.recall.push_back(recall);
        c.thresholds.push_back(r.score(k));
    });
    c.precision.push_back(1.0);
    c.recall.push_back(0.0);
    return c;
}

// The area under the curve's points, trapezoid by trapezoid from its first
// point (0, 0).
double roc_auc_score(const MetricArgs& m) {
    const Ranked r = ranked(m.y_true_cls, m.y_score, m.pos_label);
    const std::size_t n = r.keys.size();
    if (n == 0) return 0.0;
    double area = 0.0, fpr = 0.0, tpr = 0.0;
    auto to = [&](double next_fpr, double next_tpr) {
        area += (tpr + next_tpr) * (next_fpr - fpr) * 0.5;
        fpr = next_fpr;
        tpr = next_tpr;
    };
    if (r.positives != 0 && r.positives != n) roc_walk(r, [&](double f, double t, double) { to(f, t); });
    to(1.0, 1.0);
    return area;
}

// Σ (R(k) − R(k − 1)) · P(k) over the n samples, the closing entry left out.
double average_precision_score(const MetricArgs& m) {
    const Ranked r = ranked(m.y_true_cls, m.y_score, m.pos_label);
    if (r.keys.empty() || r.positives == 0) return 0.0;
    double ap = 0.0, previous = 0.0;
    precision_recall_walk(r, [&](double precision, double recall, std::size_t) {
        ap += (recall - previous) * precision;
        previous = recall;
    });
    return ap;
}

}  // namespace tarn::ml::metrics::classification
