// Times of the machine-learning toolbox on arrays already in memory (no call
// text): metrics, scalers and transformers, splits, cross-validation, grid
// search and permutation importance.
//   tarn_bench_ml_toolbox DIR
// DIR holds the arrays bench_ml_toolbox.py writes (sizes in sizes.txt).
// Prints one JSON line per operation, the best of `repeats` runs.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "services/ml/linear/ridge.h"
#include "services/ml/metrics/classification.h"
#include "services/ml/metrics/clustering.h"
#include "services/ml/metrics/regression.h"
#include "services/ml/model_selection/cross_val.h"
#include "services/ml/model_selection/grid_search.h"
#include "services/ml/model_selection/permutation.h"
#include "services/ml/model_selection/split.h"
#include "services/ml/preprocessing/scalers.h"
#include "services/ml/preprocessing/transformers.h"

namespace ml = tarn::ml;
namespace metrics = tarn::ml::metrics;
namespace pre = tarn::ml::preprocessing;
namespace ms = tarn::ml::model_selection;

namespace {

// Times metrics, preprocessing and model selection on arrays read from the directory in this
// global, which `main` must set before the first `read_all`. Each operation is a callable that
// returns one double; `timed` adds it to `SINK`, repeats the call as often as asked and prints the
// fastest run. Arrays are loaded outside the timed callables, and several operations share the
// same argument struct or matrix, so no figure includes file reading.
std::string DIR;

template <class T>
std::vector<T> read_all(const std::string& name, std::size_t count) {
    std::vector<T> out(count);
    std::ifstream in(DIR + "/" + name, std::ios::binary);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count * sizeof(T)));
    return out;
}

// Being volatile, it forces a real read and write for each addition, so the result of every timed
// call counts as used. The sum is spelled out because compound assignment to a volatile is
// deprecated in C++20.
volatile double SINK = 0.0;

// With more than one repeat, a slow first run drops out of the result; operations timed with a
// single repeat keep it. `repeats` must be at least 1 for `best` to hold a measured time.
template <class F>
void timed(const char* op, int repeats, F&& run) {
    double best = 1e300;
    for (int r = 0; r < repeats; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        SINK = SINK + run();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    std::printf("{\"op\":\"%s\",\"seconds\":%.6f}\n", op, best);
    std::fflush(stdout);
}

// Takes the model by value, so each repeat starts from an unfitted one. Fitting and transforming
// are both timed, and one element of the output is enough to give it a use. The transformed matrix
// must not be empty.
template <class Model>
double fit_transform(Model model, const std::vector<double>& x, std::size_t n, std::size_t d) {
    model.fit(x, n, d);
    return model.transform(x, n, d)[0];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarn_bench_ml_toolbox DIR\n");
        return 2;
    }
    DIR = argv[1];
    std::size_t pairs = 0, rows = 0, cols = 0, sil_rows = 0, power_rows = 0;
    // Values are matched by position: the number of pairs for the metrics, the shape of the main
    // matrix, then the row counts for the silhouette and power-transform runs.
    std::ifstream(DIR + "/sizes.txt") >> pairs >> rows >> cols >> sil_rows >> power_rows;

    metrics::MetricArgs labels;
    labels.y_true_cls = read_all<std::int32_t>("ym_true.i32", pairs);
    labels.y_pred_cls = read_all<std::int32_t>("ym_pred.i32", pairs);
    // The same two columns are stored under both pairs of names, so one struct can serve the
    // classification and the clustering scores below.
    labels.labels_true = labels.y_true_cls;
    labels.labels_pred = labels.y_pred_cls;
    labels.average = metrics::Average::Macro;
    // ROC AUC and average precision rank the items by score, so this struct carries scores and no
    // predicted classes.
    metrics::MetricArgs binary;
    binary.y_true_cls = read_all<std::int32_t>("yb_true.i32", pairs);
    binary.y_score = read_all<double>("score.f64", pairs);
    metrics::MetricArgs reg;
    reg.y_true = read_all<double>("r_true.f64", pairs);
    reg.y_pred = read_all<double>("r_pred.f64", pairs);

    namespace cls = metrics::classification;
    namespace clu = metrics::clustering;
    timed("accuracy", 5, [&] { return cls::accuracy_score(labels); });
    timed("f1_macro", 5, [&] { return cls::f1_score(labels); });
    timed("mcc", 5, [&] { return cls::matthews_corrcoef(labels); });
    timed("kappa", 5, [&] { return cls::cohen_kappa_score(labels); });
    timed("roc_auc", 5, [&] { return cls::roc_auc_score(binary); });
    timed("average_precision", 5, [&] { return cls::average_precision_score(binary); });
    timed("r2", 5, [&] { return metrics::regression::r2_score(reg); });
    timed("median_absolute_error", 5, [&] { return metrics::regression::median_absolute_error(reg); });
    timed("ari", 5, [&] { return clu::adjusted_rand_score(labels); });
    timed("nmi", 5, [&] { return clu::normalized_mutual_info_score(labels); });
    timed("fmi", 5, [&] { return clu::fowlkes_mallows_score(labels); });

    const auto x = read_all<double>("x.f64", rows * cols);
    metrics::MetricArgs matrix;
    matrix.x = x;
    matrix.n_rows = rows;
    matrix.n_cols = cols;
    matrix.labels = read_all<std::int32_t>("clusters.i32", rows);
    timed("davies_bouldin", 3, [&] { return clu::davies_bouldin_score(matrix); });
    timed("calinski_harabasz", 3, [&] { return clu::calinski_harabasz_score(matrix); });
    // Empties the struct after its last use; `x` itself stays, as the scalers and the model runs
    // below still need it.
    matrix = {};
    // The silhouette compares rows pairwise, so its work grows with the square of the row count:
    // twice the rows mean four times the distances. It has its own row count and is timed once.
    metrics::MetricArgs small;
    small.x = read_all<double>("x_small.f64", sil_rows * cols);
    small.n_rows = sil_rows;
    small.n_cols = cols;
    small.labels = read_all<std::int32_t>("clusters_small.i32", sil_rows);
    timed("silhouette", 1, [&] { return clu::silhouette_score(small); });

    timed("standard_scaler", 3, [&] { return fit_transform(pre::StandardScaler{}, x, rows, cols); });
    timed("minmax_scaler", 3, [&] { return fit_transform(pre::MinMaxScaler{}, x, rows, cols); });
    timed("robust_scaler", 3, [&] { return fit_transform(pre::RobustScaler{}, x, rows, cols); });
    timed("maxabs_scaler", 3, [&] { return fit_transform(pre::MaxAbsScaler{}, x, rows, cols); });
    // The strategy has to be set before fitting, so the imputer is built in the lambda instead of
    // being passed as a default-made temporary like the scalers.
    timed("median_imputer", 3, [&] {
        pre::SimpleImputer m;
        m.strategy = "median";
        return fit_transform(m, x, rows, cols);
    });
    timed("polynomial_2", 1, [&] { return fit_transform(pre::PolynomialFeatures{}, x, rows, cols); });
    timed("quantile_1000", 3, [&] { return fit_transform(pre::QuantileTransformer{}, x, rows, cols); });
    timed("quantile_bins", 3, [&] { return fit_transform(pre::KBinsDiscretizer{}, x, rows, cols); });
    // Passes `power_rows` in place of `rows`. Since x is row-major, this uses its leading rows
    // without a copy; `power_rows` must not exceed `rows`.
    timed("yeo_johnson", 1, [&] { return fit_transform(pre::PowerTransformer{}, x, power_rows, cols); });
    // Returns the first test index of the first fold, so that fold must hold at least one row.
    timed("kfold_split", 3, [&] { return static_cast<double>(ms::split::kfold_indices(rows, 5, 42)[0].test[0]); });

    const auto y = read_all<double>("y.f64", rows);
    const auto yc = read_all<std::int32_t>("y_class.i32", rows);
    // The flag chooses the routine together with its target, `yc` for classes and `y` for numbers.
    // The other arguments are the same in both calls, so the two timings can be compared. The
    // first fold's score is returned just to give the work a use.
    auto cross_val = [&](bool classification) {
        const std::vector<double> scores = classification
                                               ? ms::cross_val::fold_scores_cls(x, rows, cols, yc, 5, 42, 1.0)
                                               : ms::cross_val::fold_scores_reg(x, rows, cols, y, 5, 42, 1.0);
        return scores[0];
    };
    timed("cross_val_ridge", 1, [&] { return cross_val(false); });
    timed("cross_val_ridge_classifier", 1, [&] { return cross_val(true); });
    // The 4 in the name is the number of candidate values in the list. The 5 and 42 match the
    // cross-validation runs above.
    timed("grid_search_4", 1,
          [&] { return ms::grid_search::search(x, rows, cols, y, 5, 42, {0.1, 1.0, 10.0, 100.0}).score; });
    // The ridge fit is inside the clock, so the figure is one fit plus the importances. The task
    // refers to the same matrix and shape the model was fitted on, and the two must agree in their
    // columns.
    timed("permutation_importance", 1, [&] {
        ml::linear::Ridge model;
        model.fit(x, rows, cols, y);
        const ms::permutation::Task task{x, rows, cols, 5, 42};
        return ms::permutation::importances_reg(model, task, y)[0].mean;
    });
    return 0;
}
