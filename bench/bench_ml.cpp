// Fit times of the linear models on matrices already in memory (no call text):
//   tarn_bench_ml DIR ROWS COLS
// DIR holds x.f64 (ROWS×COLS row-major), y.f64 (targets), yb.i32 and ym.i32
// (two and five classes), written by bench_ml.py. Prints one JSON line per fit.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "services/ml/linear/elastic_net.h"
#include "services/ml/linear/logistic.h"
#include "services/ml/linear/ridge.h"
#include "services/ml/linear/sgd.h"

namespace linear = tarn::ml::linear;

namespace {

template <class T>
std::vector<T> read_all(const std::string& path, std::size_t count) {
    std::vector<T> out(count);
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count * sizeof(T)));
    return out;
}

template <class F>
void timed(const char* model, F&& fit) {
    const auto t0 = std::chrono::steady_clock::now();
    const std::uint64_t iters = fit();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("{\"model\":\"%s\",\"seconds\":%.6f,\"iters\":%llu}\n", model, s,
                static_cast<unsigned long long>(iters));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: tarn_bench_ml DIR ROWS COLS\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::size_t n = std::stoull(argv[2]), d = std::stoull(argv[3]);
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
        return m.n_iter;
    });
    timed("lasso", [&] {
        linear::ElasticNet m;
        m.alpha = 0.01;
        m.l1_ratio = 1.0;
        m.fit_resumable(x, n, d, y);
        return m.n_iter;
    });
    timed("logistic_binary", [&] {
        linear::LogisticRegression m;
        m.fit_resumable(x, n, d, yb);
        return m.n_iter;
    });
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
        m.tol = -1.0;
        m.fit_resumable(x, n, d, y);
        return m.n_iter;
    });
    return 0;
}
