// Linear support-vector machines. `LinearSVC` trains one decision function per
// class (one for two classes) by full Newton steps on the primal
// squared-hinge objective; `LinearSVR` fits one linear function by dual
// coordinate descent on the epsilon-insensitive loss, visiting the rows in a
// freshly shuffled order each epoch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarn::ml::svm {

struct LinearFunction {
    std::vector<double> weights;
    double intercept = 0.0;
};

// Minimises ½·|w|² + C·Σ max(0, 1 − y_i·f_i)² (the intercept unpenalised but
// for a 1e-8 ridge) from zero by at most min(max_iter, 100) Newton steps.
// `signs` holds +1 or −1 per row. With `allow_parallel` and 4,096 rows or
// more, the gradient and Hessian are summed over fixed pieces of rows
// combined in a fixed pairwise tree: the same bits on any number of workers.
LinearFunction train_linear_svm(const double* x, std::size_t n, std::size_t p, const double* signs, double c,
                                double tol, std::uint64_t max_iter, bool fit_intercept, bool allow_parallel);

// Σ w_k·x_k + intercept, in eight interleaved partial sums.
double decision(const LinearFunction& f, const double* row);

struct LinearSVC {
    double c = 1.0;
    std::uint64_t max_iter = 1000;
    double tol = 1e-4;
    bool fit_intercept = true;
    std::vector<std::int32_t> classes;  // every label given, distinct, ascending
    // Two classes: one function (the larger class positive). Otherwise one per
    // class in class order, except that of the classes without a training row
    // only the first gets one: they all learn the same all-negative problem,
    // and among equal decision values the first of them wins.
    std::vector<LinearFunction> functions;
    std::vector<std::size_t> function_class;  // the class position each function answers for
    std::size_t n_features = 0;

    void fit(const double* x, std::size_t n, std::size_t p, const std::vector<std::int32_t>& labels);
    // One label per row of stride `n_features`; needs at least one class.
    std::vector<std::int32_t> predict(const double* x, std::size_t rows) const;
};

struct LinearSVR {
    double c = 1.0;
    double epsilon = 0.1;
    std::uint64_t max_iter = 1000;
    double tol = 1e-4;
    bool fit_intercept = true;
    LinearFunction function;
    std::size_t n_features = 0;
    std::uint64_t epochs = 0;  // sweeps run by the last fit

    void fit(const double* x, std::size_t n, std::size_t p, const double* y);
    std::vector<double> predict(const double* x, std::size_t rows) const;
};

}  // namespace tarn::ml::svm
