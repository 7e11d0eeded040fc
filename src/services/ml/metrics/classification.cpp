/*
 * Scores predicted classes against true labels, and in three losses probabilities or decision
 * values against them. Two lists are compared pair by pair over the length they share. Metrics
 * that need per-class figures gather them in one counting pass and compute from those totals,
 * while the simpler ones loop over the pairs directly. Precision, recall, F1 and F-beta share one
 * averaging routine and differ only in the formula it applies.
 */
#include "services/ml/metrics/classification.h"

#include <algorithm>
#include <cmath>

#include "services/ml/metrics/labels.h"

namespace tarn::ml::metrics::classification {

namespace {

std::size_t scored(const MetricArgs& m) { return std::min(m.y_true_cls.size(), m.y_pred_cls.size()); }

// Per-class counts of the scored pairs, gathered in one pass.
struct ClassCounts {
    std::vector<std::int32_t> classes;     // K, ascending
    std::vector<std::uint64_t> hits;       // TP: true and predicted c
    std::vector<std::uint64_t> predicted;  // TP + FP
    std::vector<std::uint64_t> actual;     // TP + FN
    // Exceeds actual, which counts paired rows only, when y_true is longer than y_pred.
    std::vector<std::uint64_t> support;    // c in the whole y_true
    std::uint64_t pairs = 0;
    std::uint64_t equal = 0;
};

ClassCounts count_classes(const MetricArgs& m) {
    ClassCounts c;
    // Classes come from both full lists, unpaired tails included, so the lookups below find their
    // label. A class seen only in a tail scores 0 but still counts in a macro mean.
    c.classes = unique_classes(m.y_true_cls, m.y_pred_cls);
    const std::size_t k = c.classes.size();
    c.hits.assign(k, 0);
    c.predicted.assign(k, 0);
    c.actual.assign(k, 0);
    c.support.assign(k, 0);
    const LabelIndex at(c.classes);
    const std::size_t n = scored(m);
    c.pairs = n;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t t = at(m.y_true_cls[i]);
        const std::size_t p = at(m.y_pred_cls[i]);
        ++c.actual[t];
        ++c.predicted[p];
        if (t == p) {
            ++c.hits[t];
            ++c.equal;
        }
    }
    for (std::int32_t y : m.y_true_cls) ++c.support[at(y)];
    return c;
}

double ratio_or_zero(std::uint64_t num, std::uint64_t den) {
    return den == 0 ? 0.0 : static_cast<double>(num) / static_cast<double>(den);
}

enum class Score : std::uint8_t { Precision, Recall, F1, FBeta };

// For example, 3 hits, 4 predicted and 6 actual give precision 0.75 and recall 0.5. F1 is then
// 0.75/1.25 = 0.6, and F-beta with beta 2 is 1.875/3.5, about 0.54, which lies nearer to recall.
double class_score(Score kind, std::uint64_t tp, std::uint64_t predicted, std::uint64_t actual, double beta) {
    const double precision = ratio_or_zero(tp, predicted);
    const double recall = ratio_or_zero(tp, actual);
    switch (kind) {
    case Score::Precision: return precision;
    case Score::Recall: return recall;
    case Score::F1:
        if (precision + recall < TINY) return 0.0;
        return 2.0 * precision * recall / (precision + recall);
    case Score::FBeta: {
        const double b2 = beta * beta;
        if (b2 * precision + recall < TINY) return 0.0;
        return (1.0 + b2) * precision * recall / (b2 * precision + recall);
    }
    }
    return 0.0;
}

// One per-class score under the request's averaging.
double averaged(const MetricArgs& m, Score kind) {
    // Every label other than pos_label counts as negative, so with more than two classes this
    // scores pos_label against the rest.
    if (m.average == Average::Binary) {
        std::uint64_t tp = 0, fp = 0, fn = 0;
        const std::size_t n = scored(m);
        for (std::size_t i = 0; i < n; ++i) {
            const bool t = m.y_true_cls[i] == m.pos_label;
            const bool p = m.y_pred_cls[i] == m.pos_label;
            tp += t && p;
            fp += p && !t;
            fn += t && !p;
        }
        return class_score(kind, tp, tp + fp, tp + fn, m.beta);
    }
    const ClassCounts c = count_classes(m);
    // Minus zero is the neutral start of a floating-point sum; without classes the result is −0.0,
    // which compares equal to 0.
    double sum = -0.0;
    if (m.average == Average::Macro) {
        for (std::size_t k = 0; k < c.classes.size(); ++k)
            sum += class_score(kind, c.hits[k], c.predicted[k], c.actual[k], m.beta);
        return sum / static_cast<double>(std::max<std::size_t>(c.classes.size(), 1));
    }
    // Other averages weight each class by its share of the whole y_true: supports 3 and 1 with
    // scores 1 and 0.5 give 0.75 + 0.125 = 0.875.
    const double length = static_cast<double>(m.y_true_cls.size());
    for (std::size_t k = 0; k < c.classes.size(); ++k)
        sum += static_cast<double>(c.support[k]) * class_score(kind, c.hits[k], c.predicted[k], c.actual[k], m.beta) /
               length;
    return sum;
}

std::uint64_t equal_pairs(const MetricArgs& m) {
    const std::size_t n = scored(m);
    std::uint64_t equal = 0;
    for (std::size_t i = 0; i < n; ++i) equal += m.y_true_cls[i] == m.y_pred_cls[i];
    return equal;
}

// The mean over pairs of `term(label, value)`, pairs of y_true_cls with
// `values`; 0 without pairs.
template <class Term>
double pair_mean(const MetricArgs& m, const std::vector<double>& values, Term term) {
    const std::size_t n = std::min(m.y_true_cls.size(), values.size());
    if (n == 0) return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) sum += term(m.y_true_cls[i], values[i]);
    return sum / static_cast<double>(n);
}

}  // namespace

std::vector<std::int32_t> unique_classes(std::span<const std::int32_t> a, std::span<const std::int32_t> b) {
    return sorted_distinct(a, b);
}

double accuracy_score(const MetricArgs& m) {
    const std::size_t n = scored(m);
    return n == 0 ? 0.0 : static_cast<double>(equal_pairs(m)) / static_cast<double>(n);
}

// Averages recall over the classes that have true labels, so small classes weigh as much as large
// ones: 8 of 8 and 1 of 2 give 0.75 where accuracy gives 0.9. Dividing by support makes true
// labels without a prediction count as misses.
double balanced_accuracy_score(const MetricArgs& m) {
    const ClassCounts c = count_classes(m);
    double sum = -0.0;
    std::size_t with_support = 0;
    for (std::size_t k = 0; k < c.classes.size(); ++k) {
        if (c.support[k] == 0) continue;
        sum += static_cast<double>(c.hits[k]) / static_cast<double>(c.support[k]);
        ++with_support;
    }
    return with_support == 0 ? 0.0 : sum / static_cast<double>(with_support);
}

double precision_score(const MetricArgs& m) { return averaged(m, Score::Precision); }
double recall_score(const MetricArgs& m) { return averaged(m, Score::Recall); }
double f1_score(const MetricArgs& m) { return averaged(m, Score::F1); }
double fbeta_score(const MetricArgs& m) { return averaged(m, Score::FBeta); }

double jaccard_score(const MetricArgs& m) {
    std::uint64_t tp = 0, other = 0;
    const std::size_t n = scored(m);
    for (std::size_t i = 0; i < n; ++i) {
        const bool t = m.y_true_cls[i] == m.pos_label;
        const bool p = m.y_pred_cls[i] == m.pos_label;
        tp += t && p;
        // Takes false positives and false negatives together; pairs negative on both sides are
        // left out.
        other += t != p;
    }
    return ratio_or_zero(tp, tp + other);
}

double matthews_corrcoef(const MetricArgs& m) {
    const ClassCounts c = count_classes(m);
    if (c.classes.size() < 2 || c.pairs == 0) return 0.0;
    const double s = static_cast<double>(c.pairs);
    double tp_sum = -0.0, pp_sum = -0.0, tt_sum = -0.0;
    for (std::size_t k = 0; k < c.classes.size(); ++k) {
        const double t = static_cast<double>(c.actual[k]);
        const double p = static_cast<double>(c.predicted[k]);
        tp_sum += t * p;
        pp_sum += p * p;
        tt_sum += t * t;
    }
    // With 4 pairs, 3 of them equal, actual counts 2 and 2 and predicted counts 3 and 1, this is
    // 3·4 − 8 = 4 over sqrt(6·8), about 0.58. If either side holds a single class the denominator
    // is 0, and so is the result.
    const double numerator = static_cast<double>(c.equal) * s - tp_sum;
    const double denominator = std::sqrt((s * s - pp_sum) * (s * s - tt_sum));
    return denominator < TINY ? 0.0 : numerator / denominator;
}

// The count matrix of the pairs needs only its diagonal and its row and column
// sums here, which the class counts hold.
double cohen_kappa_score(const MetricArgs& m) {
    const ClassCounts c = count_classes(m);
    if (c.classes.empty() || c.pairs == 0) return 0.0;
    const double total = static_cast<double>(c.pairs);
    const double po = static_cast<double>(c.equal) / total;
    // pe is the agreement expected by chance from the class shares. The counts worked through in
    // matthews_corrcoef give po 0.75 and pe 0.5, hence 0.5. When both sides hold the same single
    // class, pe is 1 and the result 0.
    double pe = -0.0;
    for (std::size_t k = 0; k < c.classes.size(); ++k)
        pe += (static_cast<double>(c.predicted[k]) / total) * (static_cast<double>(c.actual[k]) / total);
    return std::fabs(1.0 - pe) < TINY ? 0.0 : (po - pe) / (1.0 - pe);
}

double hamming_loss(const MetricArgs& m) {
    const std::size_t n = scored(m);
    return n == 0 ? 0.0 : static_cast<double>(n - equal_pairs(m)) / static_cast<double>(n);
}

// Without pairs this is 1, as accuracy is then 0, while hamming_loss gives 0.
double zero_one_loss(const MetricArgs& m) { return 1.0 - accuracy_score(m); }

double binary_log_loss(const MetricArgs& m) {
    const std::size_t n = std::min(m.y_true_cls.size(), m.y_pred.size());
    if (n == 0) return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        // Clamping to the range from eps to 1 − eps keeps both logarithms finite when eps is
        // positive.
        double q = std::max(m.y_pred[i], m.eps);
        q = std::min(q, 1.0 - m.eps);
        // The label enters as a number, so it must be 0 or 1 for one term to drop out; label 1
        // with q 0.8 adds about −0.22.
        const double y = static_cast<double>(m.y_true_cls[i]);
        sum += y * std::log(q) + (1.0 - y) * std::log(1.0 - q);
    }
    return -sum / static_cast<double>(n);
}

double brier_score_loss(const MetricArgs& m) {
    return pair_mean(m, m.y_pred, [](std::int32_t label, double p) {
        const double d = p - static_cast<double>(label);
        return d * d;
    });
}

double hinge_loss(const MetricArgs& m) {
    return pair_mean(m, m.y_pred, [](std::int32_t label, double decision) {
        // Labels 0 and −1 both become −1, so either coding works. Label 0 costs 1.3 at decision
        // 0.3 and nothing at −2.
        const double sign = label >= 1 ? 1.0 : -1.0;
        return std::max(0.0, 1.0 - sign * decision);
    });
}

}  // namespace tarn::ml::metrics::classification
