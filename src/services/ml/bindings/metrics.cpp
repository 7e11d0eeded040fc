/*
 * Answers requests for one named metric or for one of two curves. A score request is read into a
 * MetricArgs record, its name is looked up in the metric table, and the function found there
 * receives the whole record. A curve request reads four keys and compares the name with the two
 * curves it knows. Both start from the defaults of the entry's record and let the keys of the
 * request overwrite them. An unknown name is an ordinary error answer, not a throw.
 */
#include "services/ml/bindings/metrics.h"

#include <memory>
#include <optional>

#include "kit/json.h"
#include "kit/numfmt.h"
#include "services/ml/bindings/helpers.h"
#include "services/ml/bindings/record_defaults.h"
#include "services/ml/bindings/strict_record.h"
#include "services/ml/metrics/classification.h"
#include "services/ml/metrics/metric_args.h"
#include "services/plot/chart_input/sanitize.h"

namespace tarn::ml::metric_entries {

namespace {

using metrics::Average;
using metrics::MetricArgs;

// The request text with bare NaN and infinity tokens read as 0; the call
// itself when its text holds none (no copy), and a record (which holds none).
struct Cleaned {
    // A short std::string may keep its characters inside the object itself, so moving the string
    // would move them and leave the view dangling. Moving the pointer leaves them where they are.
    std::unique_ptr<std::string> copy;  // held apart, so that the call's view of it survives a move
    // Refers to the caller's request or to the text in copy, so it may be used only while that
    // text lives.
    helpers::Call call;
};

Cleaned cleaned(const helpers::Call& request) {
    Cleaned c{nullptr, request};
    // The position found is handed to sanitize_from, and npos means that the request is passed on
    // as it came.
    const std::size_t first = chart_input::first_non_finite_token(request.text());
    if (first != std::string_view::npos) {
        c.copy = std::make_unique<std::string>(chart_input::sanitize_from(request.text(), first));
        c.call = helpers::Call(*c.copy);
    }
    return c;
}

std::vector<std::int32_t> class_labels(const std::vector<double>& values) {
    std::vector<std::int32_t> out(values.size());
    // A plain cast of a double outside the 32-bit range is undefined in C++, hence the conversion
    // through kit.
    for (std::size_t i = 0; i < values.size(); ++i) out[i] = kit::sat_i32(values[i]);
    return out;
}

std::string error_answer(std::string_view what, std::string_view name) {
    std::string text(what);
    text += name;
    return helpers::error_answer(text);
}

}  // namespace

bool read_score_request(const helpers::Call& call, std::string& name, MetricArgs& m, std::string* refused) {
    // The position of a key in this list is the number the switch below receives, so the two must
    // change together. For example, "x" stands at 6 and is read as rows by case 6, while "eps",
    // the last one at 12, falls to the default case.
    constexpr std::string_view KEYS[] = {"name",   "y_true",    "y_pred",  "y_score", "labels_true", "labels_pred", "x",
                                         "labels", "pos_label", "average", "beta",    "alpha",       "eps"};
    constexpr std::string_view ENTRY = "ml_metric_score";
    // Defaults go in before the record is read, so a key missing from the request keeps them.
    m.pos_label = helpers::record_int32(ENTRY, "pos_label");
    m.beta = helpers::record_number(ENTRY, "beta");
    m.alpha = helpers::record_number(ENTRY, "alpha");
    m.eps = helpers::record_number(ENTRY, "eps");
    helpers::StrictRecord rec(call);
    helpers::Matrix x;
    std::string average(helpers::record_text(ENTRY, "average"));
    const bool ok = rec.read(KEYS, [&](std::size_t key) {
        switch (key) {
        case 0: return rec.text(name);
        case 1: return rec.numbers(m.y_true);
        case 2: return rec.numbers(m.y_pred);
        case 3: return rec.numbers(m.y_score);
        case 4: return rec.int32s(m.labels_true);
        case 5: return rec.int32s(m.labels_pred);
        case 6: return rec.rows(x);
        case 7: return rec.int32s(m.labels);
        case 8: return rec.int32(m.pos_label);
        case 9: return rec.text(average);
        case 10: return rec.number(m.beta);
        case 11: return rec.number(m.alpha);
        default: return rec.number(m.eps);
        }
    });
    if (!ok) {
        // Filled only when the record gives a reason and the caller asked for it. A string still
        // empty after a false return therefore tells the caller that the request failed without a
        // stated reason.
        if (refused != nullptr && rec.refused() != nullptr) *refused = *rec.refused();
        return false;
    }
    // The values are moved to avoid copying the matrix; rows and cols are separate fields and can
    // still be read afterwards.
    m.x = std::move(x.values);
    m.n_rows = x.rows;
    m.n_cols = x.cols;
    // A name other than "macro" or "weighted" gives Binary without an error, so "micro" is scored
    // as binary too.
    m.average = average == "macro" ? Average::Macro : average == "weighted" ? Average::Weighted : Average::Binary;
    // Labels are kept in both forms, as doubles and as integer classes, because the table hands
    // the same record to whichever metric was named.
    m.y_true_cls = class_labels(m.y_true);
    m.y_pred_cls = class_labels(m.y_pred);
    return true;
}

std::string ml_metric_score(const helpers::Call& request) {
    const helpers::NullTokensCall c = helpers::with_null_tokens(request);
    std::string name, refused;
    MetricArgs m;
    if (!read_score_request(c.call, name, m, &refused)) {
        // A NaN or an infinity among the values is refused by its place.
        if (!refused.empty()) return helpers::refusal("ml_metric_score", refused);
        // The failed read may have filled part of both, so they are reset and no half-read value
        // can reach a metric. The lookup then runs with an empty name.
        name.clear();
        m = MetricArgs{};
    }
    const metrics::MetricTable& table = metrics::metric_table();
    const auto found = table.find(name);
    if (found == table.end()) return error_answer("unknown metric: ", name);
    std::string out = "{\"value\":";
    helpers::put_plain(out, found->second(m));
    out += "}";
    return out;
}

std::string ml_metric_curve(const helpers::Call& request) {
    const Cleaned c = cleaned(request);
    constexpr std::string_view KEYS[] = {"name", "y_true", "y_score", "pos_label"};
    std::string name;
    std::vector<double> y_true, y_score;
    std::int32_t pos_label = helpers::record_int32("ml_metric_curve", "pos_label");
    helpers::StrictRecord rec(c.call);
    const bool ok = rec.read(KEYS, [&](std::size_t key) {
        switch (key) {
        case 0: return rec.text(name);
        case 1: return rec.numbers(y_true);
        case 2: return rec.numbers(y_score);
        default: return rec.int32(pos_label);
        }
    });
    // The name is left out even if it had been read before the failure: a roc_curve request with a
    // malformed y_true is answered with an empty curve name.
    if (!ok) return error_answer("unknown curve: ", "");
    std::string out;
    if (name == "roc_curve") {
        // Only the true labels become integer classes, to be compared with pos_label; the scores
        // stay doubles because their order makes the curve.
        const auto curve = metrics::classification::roc_curve(class_labels(y_true), y_score, pos_label);
        out = "{\"fpr\":";
        helpers::put_list(out, curve.fpr);
        out += ",\"tpr\":";
        helpers::put_list(out, curve.tpr);
        out += ",\"thresholds\":";
        helpers::put_list(out, curve.thresholds);
        out += "}";
        return out;
    }
    if (name == "precision_recall_curve") {
        const auto curve = metrics::classification::precision_recall_curve(class_labels(y_true), y_score, pos_label);
        out = "{\"precision\":";
        helpers::put_list(out, curve.precision);
        out += ",\"recall\":";
        helpers::put_list(out, curve.recall);
        out += ",\"thresholds\":";
        helpers::put_list(out, curve.thresholds);
        out += "}";
        return out;
    }
    return error_answer("unknown curve: ", name);
}

}  // namespace tarn::ml::metric_entries
