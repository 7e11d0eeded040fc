// The clustering entries: k-means and DBSCAN labels of the rows of one JSON
// text. Unlike the estimator entries they read their calls with a strict
// reader of their own (object or list form); an unreadable call gives an empty
// clustering, never an error.
#pragma once

#include <string>
#include <string_view>

#include "services/ml/bindings/call.h"

namespace tarn::ml::clustering {

// {"data": rows, "k": 3, "max_iter": 300, "n_init": 10} or the list
// [data, k, max_iter, n_init] → {"labels":[...],"inertia":I} (six decimals).
std::string ml_kmeans_fit_predict(const helpers::Call& request);

// {"data": rows, "eps": 0.5, "min_samples": 5} or [data, eps, min_samples]
// → {"labels":[...],"n_clusters":C,"n_noise":N}.
std::string ml_dbscan_fit_predict(const helpers::Call& request);

}  // namespace tarn::ml::clustering
