// The metric entries: one named metric score, and the ROC and precision-recall
// curves. Both clean bare NaN and infinity tokens to 0 before reading their
// strict request record; an unreadable request reads as one without keys.
#pragma once

#include <string>
#include <string_view>

#include "services/ml/metrics/metric_args.h"

#include "services/ml/bindings/call.h"

namespace tarn::ml::metric_entries {

// Reads a score request (already cleaned of non-finite tokens) into the metric
// name and the argument record; false, with both left partly filled, when it
// cannot be read in full.
bool read_score_request(const helpers::Call& call, std::string& name, metrics::MetricArgs& m,
                        std::string* refused = nullptr);

// {"value":V}, or {"error":"unknown metric: {name}"}.
std::string ml_metric_score(const helpers::Call& request);
// {"fpr":[..],"tpr":[..],"thresholds":[..]}, {"precision":[..],"recall":[..],
// "thresholds":[..]}, or {"error":"unknown curve: {name}"}.
std::string ml_metric_curve(const helpers::Call& request);

}  // namespace tarn::ml::metric_entries
