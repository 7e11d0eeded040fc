// Fit times of the models on matrices already in memory (no call text):
//   tarn_bench_ml DIR ROWS COLS [GROUP]
// DIR holds x.f64 (ROWS×COLS row-major), y.f64 (targets), yb.i32 and ym.i32
// (two and five classes), written by bench_ml.py; for the group "estimators"
// also x200.f64 (every feature cut to 200 levels, where binned trees lose
// nothing) and the query files. GROUP is "linear" (the default) or
// "estimators". Prints one JSON line per fit (fit and predict where the
// entry predicts).
#include <chrono>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "services/ml/anomaly/isolation_forest.h"
#include "services/ml/decomposition/pca.h"
#include "services/ml/linear/elastic_net.h"
#include "services/ml/linear/logistic.h"
#include "services/ml/linear/ridge.h"
#include "services/ml/linear/sgd.h"
#include "services/ml/naive_bayes/bernoulli.h"
#include "services/ml/naive_bayes/gaussian.h"
#include "services/ml/naive_bayes/multinomial.h"
#include "services/ml/neighbors/knn.h"
#include "services/ml/svm/linear_svm.h"
#include "services/ml/tree/adaboost.h"
#include "services/ml/tree/decision_tree.h"
#include "services/ml/tree/gradient_boosting.h"
#include "services/ml/tree/random_forest.h"

namespace linear = tarn::ml::linear;
namespace ml = tarn::ml;

namespace {

// Times models on matrices loaded from a directory, with one timed pass per model. `main` picks
// the group: `estimators` runs its own list and returns, while another fourth argument, or none,
// leads to the linear models. The loaded data is shared by the runs, but each lambda creates its
// own model, so nothing fitted carries over. The number a lambda returns is printed as `iters`,
// and its meaning depends on the model: iterations, trees, nodes, queries or just zero. A file
// shorter than asked for leaves zeros at the end of its vector.
template <class T>
std::vector<T> read_all(const std::string& path, std::size_t count) {
    std::vector<T> out(count);
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count * sizeof(T)));
    return out;
}

// Calls `fit` once, with no warm-up, so any first-run cost is part of the figure. The result of
// `fit` must convert to an unsigned 64-bit count.
template <class F>
void timed(const char* model, F&& fit) {
    // Wall time, and the processor time of every thread (which a busy machine
    // stretches less than the wall time).
    const auto t0 = std::chrono::steady_clock::now();
    const std::clock_t c0 = std::clock();
    const std::uint64_t iters = fit();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // May exceed the wall time when several threads work: four threads busy for 2 s each add up to
    // about 8 processor seconds in 2 s of wall time.
    const double cpu = static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
    std::printf("{\"model\":\"%s\",\"seconds\":%.6f,\"cpu_seconds\":%.6f,\"iters\":%llu}\n", model, s, cpu,
                static_cast<unsigned long long>(iters));
    // Pushes each line out at once, so finished results reach a reader on a pipe while later fits
    // are still running.
    std::fflush(stdout);
}

// The first `rows` rows of a row-major matrix of `cols` columns, narrowed to
// its first `keep` columns.
std::vector<double> first_rows(const std::vector<double>& x, std::size_t cols, std::size_t rows, std::size_t keep) {
    // Element (r, j) moves from r * cols + j to r * keep + j: when 20 columns are cut to 8, row 2,
    // column 3 moves from 43 to 19. `keep` must not exceed `cols`, or the copy would run on into
    // the next row. Note the argument order, columns before rows.
    std::vector<double> out(rows * keep);
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t j = 0; j < keep; ++j) out[r * keep + j] = x[r * cols + j];
    return out;
}

// Every run here fits and then predicts or transforms inside the clock, so its seconds cover both
// steps. The two matrices have the same shape, and each run must use one of them throughout, since
// a model fitted on one knows nothing of the other's values.
void estimators(const std::string& dir, std::size_t n, std::size_t d) {
    const auto x = read_all<double>(dir + "/x.f64", n * d);
    const auto x200 = read_all<double>(dir + "/x200.f64", n * d);
    const auto y = read_all<double>(dir + "/y.f64", n);
    const std::vector<std::int32_t> yb = read_all<std::int32_t>(dir + "/yb.i32", n);
    const std::vector<std::int32_t> ym = read_all<std::int32_t>(dir + "/ym.i32", n);
    const std::size_t m = std::min<std::size_t>(n, 100000);  // test rows: the first rows again
    // Gathers a label or an output length from each run, and its parity goes to stderr at the end.
    // That gives the predictions a use while stdout carries nothing but JSON lines.
    std::uint64_t sink = 0;

    // Computes the bins again on each call, inside the timed run, so both tree figures include the
    // binning and neither profits from the other. The bins are a local that `fit` sees by
    // reference, so they must not be kept after it returns.
    auto binned = [&](auto fit) {
        const ml::tree::BinInfo bins = ml::tree::compute_bins(x200.data(), n, d);
        return fit(bins);
    };
    timed("tree_classifier", [&] {
        return binned([&](const ml::tree::BinInfo& bins) {
            ml::tree::DecisionTreeClassifier t;
            t.max_depth = 12;
            // Fitting works from the bins, while the prediction below is given the plain x200
            // values, so the bins have to come from that same matrix.
            t.fit_with_bins(ym, bins);
            sink += t.predict(x200.data(), m)[0];
            return std::uint64_t{t.nodes.size()};
        });
    });
    timed("tree_regressor", [&] {
        return binned([&](const ml::tree::BinInfo& bins) {
            ml::tree::DecisionTreeRegressor t;
            t.max_depth = 12;
            t.fit_with_bins(y, bins);
            sink += t.predict(x200.data(), m).size();
            return std::uint64_t{t.nodes.size()};
        });
    });
    // Shared by the two forest runs, so both are asked for the same number of trees and the same
    // depth limit.
    ml::tree::ForestSettings forest;
    forest.n_estimators = 32;
    forest.max_depth = 12;
    timed("forest_classifier", [&] {
        ml::tree::RandomForestClassifier f{forest, {}, {}};
        sink += f.fit_predict(x200.data(), n, d, ym, x200.data(), m)[0];
        return forest.n_estimators;
    });
    timed("forest_regressor", [&] {
        ml::tree::RandomForestRegressor f{forest, {}};
        sink += f.fit_predict(x200.data(), n, d, y.data(), x200.data(), m).size();
        return forest.n_estimators;
    });
    timed("boosting_regressor", [&] {
        ml::tree::GradientBoostingRegressor g;
        g.settings.n_estimators = 10;
        sink += g.fit_predict(x200.data(), n, d, y, x200.data(), m).size();
        return g.settings.n_estimators;
    });
    timed("boosting_classifier", [&] {
        ml::tree::GradientBoostingClassifier g;
        g.settings.n_estimators = 2;
        sink += g.fit_predict(x200.data(), n, d, ym, x200.data(), m)[0];
        return g.settings.n_estimators;
    });
    timed("adaboost_stumps", [&] {
        ml::tree::AdaBoostClassifier a;
        a.settings.n_estimators = 10;
        sink += a.fit_predict(x.data(), n, d, yb, x.data(), m)[0];
        // The learner count is read from the model after fitting, not taken from the 10 set above.
        return std::uint64_t{a.n_learners};
    });
    // The same model and data as `boosting_regressor`, with 100 rounds in place of 10, so the pair
    // separates the cost per round from the fixed cost: 3 s and 21 s would mean 0.2 s a round and
    // 1 s fixed.
    timed("binned_boosting_100", [&] {
        ml::tree::GradientBoostingRegressor g;
        g.settings.n_estimators = 100;
        sink += g.fit_predict(x200.data(), n, d, y, x200.data(), m).size();
        return g.settings.n_estimators;
    });
    timed("isolation_forest", [&] {
        ml::anomaly::IsolationForest f;
        sink += f.fit_predict(x.data(), n, d, x.data(), m)[0];
        return f.n_estimators;
    });
    timed("svc_binary", [&] {
        ml::svm::LinearSVC s;
        s.fit(x.data(), n, d, yb);
        sink += s.predict(x.data(), m)[0];
        // Zero means there is no count to report, here and in the other runs that return it.
        return std::uint64_t{0};
    });
    timed("svc_5class", [&] {
        ml::svm::LinearSVC s;
        s.fit(x.data(), n, d, ym);
        sink += s.predict(x.data(), m)[0];
        return std::uint64_t{0};
    });
    timed("svr_100k", [&] {
        ml::svm::LinearSVR s;
        // Fits on at most the first 100,000 rows, however large n is. That is the same limit as m,
        // so the prediction covers exactly the fitted rows.
        s.fit(x.data(), std::min<std::size_t>(n, 100000), d, y.data());
        sink += s.predict(x.data(), m).size();
        return s.epochs;
    });
    timed("gaussian_nb", [&] {
        ml::naive_bayes::GaussianNB g;
        g.fit(x.data(), n, d, ym);
        sink += g.predict(x.data(), m)[0];
        return std::uint64_t{0};
    });
    timed("multinomial_nb", [&] {
        ml::naive_bayes::MultinomialNB g;
        g.fit(x200.data(), n, d, ym);
        sink += g.predict(x200.data(), m)[0];
        return std::uint64_t{0};
    });
    timed("bernoulli_nb", [&] {
        ml::naive_bayes::BernoulliNB g;
        g.fit(x.data(), n, d, ym);
        sink += g.predict(x.data(), m)[0];
        return std::uint64_t{0};
    });
    timed("nearest_centroid", [&] {
        ml::neighbors::NearestCentroid c;
        c.fit(x.data(), n, d, ym);
        sink += c.predict(x.data(), m)[0];
        return std::uint64_t{0};
    });
    {
        // Needs at least 8 columns in x. The narrowing is done before the clock starts, and the
        // surrounding block releases both small matrices before the next run.
        const std::vector<double> x8 = first_rows(x, d, n, 8);
        // The query count is fixed at 10,000 whatever ROWS is, and it must agree with the count
        // passed to the prediction below.
        const std::vector<double> q8 = read_all<double>(dir + "/q8.f64", 10000 * 8);
        timed("knn_ball_tree", [&] {
            ml::neighbors::KNeighborsClassifier k;
            sink += k.fit_predict(x8.data(), n, 8, ym, q8.data(), 10000)[0];
            return std::uint64_t{10000};
        });
    }
    {
        // These queries have all d columns, because this run fits on the full x rather than on the
        // narrowed copy.
        const std::vector<double> q = read_all<double>(dir + "/q20.f64", 1000 * d);
        timed("knn_brute", [&] {
            ml::neighbors::KNeighborsClassifier k;
            sink += k.fit_predict(x.data(), n, d, ym, q.data(), 1000)[0];
            return std::uint64_t{1000};
        });
    }
    timed("pca", [&] {
        ml::decomposition::PCA p;
        p.fit(x.data(), n, d);
        sink += p.transform(x.data(), n).size();
        // Reports the numeric value of the fitted model's `path`, so `iters` is not an iteration
        // count for this run.
        return std::uint64_t{static_cast<std::uint64_t>(p.path)};
    });
    timed("truncated_svd", [&] {
        ml::decomposition::TruncatedSVD t;
        t.fit(x.data(), n, d);
        sink += t.transform(x.data(), n).size();
        return std::uint64_t{0};
    });
    {
        // This shape is fixed and does not follow ROWS and COLS. 100,000 x 500 doubles take 400
        // MB, held just until the block ends.
        const std::size_t wn = 100000, wd = 500;
        const auto wide = read_all<double>(dir + "/wide.f64", wn * wd);
        timed("pca_randomized_100k_500", [&] {
            ml::decomposition::PCA p;
            p.fit(wide.data(), wn, wd);
            sink += p.transform(wide.data(), wn).size();
            return std::uint64_t{static_cast<std::uint64_t>(p.path)};
        });
    }
    std::fprintf(stderr, "%llu\n", static_cast<unsigned long long>(sink % 2));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: tarn_bench_ml DIR ROWS COLS [linear|estimators]\n");
        return 2;
    }
    const std::string dir = argv[1];
    // Must be the true shape of the files: n and d size the reads, and d also decides where each
    // row begins. `stoull` throws when the text does not start with a number.
    const std::size_t n = std::stoull(argv[2]), d = std::stoull(argv[3]);
    // Returns before the reads below, since `estimators` loads the matrices itself and x would
    // otherwise be in memory twice.
    if (argc == 5 && std::string(argv[4]) == "estimators") {
        estimators(dir, n, d);
        return 0;
    }
    const auto x = read_all<double>(dir + "/x.f64", n * d);
    const auto y = read_all<double>(dir + "/y.f64", n);
    const auto yb = read_all<std::int32_t>(dir + "/yb.i32", n);
    const auto ym = read_all<std::int32_t>(dir + "/ym.i32", n);

    timed("ols", [&] {
        linear::LinearRegression m;
        m.fit(x, n, d, y);
        return std::uint64_t{0};
    });
    timed("ridge", [&] {
        linear::Ridge m;
        m.fit(x, n, d, y);
        return std::uint64_t{0};
    });
    timed("elastic_net", [&] {
        linear::ElasticNet m;
        m.alpha = 0.01;
        m.fit_resumable(x, n, d, y);
        // Read after the fit, so the seconds can be divided by it to compare the cost of an
        // iteration.
        return m.n_iter;
    });
    timed("lasso", [&] {
        linear::ElasticNet m;
        m.alpha = 0.01;
        // With the whole penalty on absolute values, the elastic net becomes the lasso; alpha is
        // the same as in the run above.
        m.l1_ratio = 1.0;
        m.fit_resumable(x, n, d, y);
        return m.n_iter;
    });
    timed("logistic_binary", [&] {
        linear::LogisticRegression m;
        m.fit_resumable(x, n, d, yb);
        return m.n_iter;
    });
    // Differs from the binary run only in its labels, so the gap between the two shows the cost of
    // more classes.
    timed("logistic_5class", [&] {
        linear::LogisticRegression m;
        m.fit_resumable(x, n, d, ym);
        return m.n_iter;
    });
    timed("sgd_classifier", [&] {
        linear::SGDClassifier m;
        m.max_iter = 5;
        m.tol = -1.0;  // a fixed number of epochs on both sides
        m.fit_resumable(x, n, d, yb);
        return m.n_iter;
    });
    timed("sgd_regressor", [&] {
        linear::SGDRegressor m;
        m.max_iter = 5;
        // The same setting as for the classifier, so this run also keeps to its fixed 5 epochs.
        m.tol = -1.0;
        m.fit_resumable(x, n, d, y);
        return m.n_iter;
    });
    return 0;
}
