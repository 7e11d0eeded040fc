/*
 * Maps metric names to functions through one constant array, from which `metric_table` builds a
 * hash map on its first call. Later calls return that same map, so a lookup costs one hash and no
 * construction. Adding a metric takes a row in the array and a function with the `MetricFn`
 * signature.
 */
#include "services/ml/metrics/classification.h"
#include "services/ml/metrics/clustering.h"
#include "services/ml/metrics/metric_args.h"
#include "services/ml/metrics/regression.h"

namespace tarn::ml::metrics {

namespace {

// One row of the array, kept as a plain literal type so that the whole array can be `constexpr`.
struct NamedMetric {
    // Views a string literal, which lives as long as the program. The map copies the view and not
    // the characters, so a name built at run time would dangle here.
    std::string_view name;
    MetricFn fn;
};

namespace cls = classification;
namespace reg = regression;
namespace clu = clustering;

// clang-format off
constexpr NamedMetric METRICS[] = {
    {"accuracy_score",                 &cls::accuracy_score},
    {"balanced_accuracy_score",        &cls::balanced_accuracy_score},
    {"precision_score",                &cls::precision_score},
    {"recall_score",                   &cls::recall_score},
    {"f1_score",                       &cls::f1_score},
    {"fbeta_score",                    &cls::fbeta_score},
    {"jaccard_score",                  &cls::jaccard_score},
    {"matthews_corrcoef",              &cls::matthews_corrcoef},
    {"cohen_kappa_score",              &cls::cohen_kappa_score},
    {"hamming_loss",                   &cls::hamming_loss},
    {"zero_one_loss",                  &cls::zero_one_loss},
    {"binary_log_loss",                &cls::binary_log_loss},
    {"brier_score_loss",               &cls::brier_score_loss},
    {"hinge_loss",                     &cls::hinge_loss},
    {"roc_auc_score",                  &cls::roc_auc_score},
    {"average_precision_score",        &cls::average_precision_score},
    {"mean_squared_error",             &reg::mean_squared_error},
    {"root_mean_squared_error",        &reg::root_mean_squared_error},
    {"mean_absolute_error",            &reg::mean_absolute_error},
    {"median_absolute_error",          &reg::median_absolute_error},
    {"r2_score",                       &reg::r2_score},
    {"explained_variance_score",       &reg::explained_variance_score},
    {"max_error",                      &reg::max_error},
    {"mean_absolute_percentage_error", &reg::mean_absolute_percentage_error},
    {"mean_squared_log_error",         &reg::mean_squared_log_error},
    {"root_mean_squared_log_error",    &reg::root_mean_squared_log_error},
    {"mean_pinball_loss",              &reg::mean_pinball_loss},
    {"d2_absolute_error_score",        &reg::d2_absolute_error_score},
    {"silhouette_score",               &clu::silhouette_score},
    {"davies_bouldin_score",           &clu::davies_bouldin_score},
    {"calinski_harabasz_score",        &clu::calinski_harabasz_score},
    {"adjusted_rand_score",            &clu::adjusted_rand_score},
    {"normalized_mutual_info_score",   &clu::normalized_mutual_info_score},
    {"fowlkes_mallows_score",          &clu::fowlkes_mallows_score},
    {"homogeneity_score",              &clu::homogeneity_score},
    {"completeness_score",             &clu::completeness_score},
    {"v_measure_score",                &clu::v_measure_score},
};
// clang-format on

}  // namespace

const MetricTable& metric_table() {
    // A function-local static is initialised once, and threads that arrive meanwhile wait for it.
    // It also avoids depending on the initialisation order of other translation units.
    static const MetricTable METRIC_TABLE = [] {
        MetricTable table;
        // Makes room for all rows up front, so filling the map does not rehash.
        table.reserve(std::size(METRICS));
        // `emplace` leaves an existing key alone, so if a name appeared twice the first row would
        // win without any error.
        for (const NamedMetric& row : METRICS) table.emplace(row.name, row.fn);
        return table;
    }();
    // The reference stays valid until static destruction at exit, so callers can hold on to it.
    return METRIC_TABLE;
}

}  // namespace tarn::ml::metrics
