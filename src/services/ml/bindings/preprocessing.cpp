/*
 * Answers four entries that fit a transformer and return the transformed matrix as JSON text.
 * ml_fit_transform reads a strict record, picks a model by name and transforms the same matrix it
 * was fitted on. The three scaler entries parse a training and an optional test matrix, fit on the
 * training rows and transform the test rows when there are any. Requests are checked first, and a
 * refusal is returned before a model is built. The answer helpers leave the JSON object open, so
 * that a caller can append its own keys before the closing brace.
 */
#include "services/ml/bindings/preprocessing.h"

#include <optional>
#include <span>
#include <vector>

#include "kit/numfmt.h"
#include "services/ml/bindings/helpers.h"
#include "services/ml/bindings/record_defaults.h"
#include "services/ml/bindings/strict_record.h"
#include "services/ml/preprocessing/scalers.h"
#include "services/ml/preprocessing/transformers.h"

namespace tarn::ml::preprocessing_entries {

namespace {

namespace pre = preprocessing;

// Tables a transformer keeps (bin edges, stored quantiles, term exponents)
// and matrices it answers stay below these sizes, in numbers.
constexpr std::uint64_t TABLE_LIMIT = std::uint64_t{1} << 24;
// 2^28 doubles take 2 GiB, and the 2^24 of TABLE_LIMIT take 128 MiB. The checks compare with >, so
// a size equal to its limit still passes.
constexpr std::uint64_t ANSWER_LIMIT = std::uint64_t{1} << 28;
// A higher degree is refused without counting its terms; 256 itself is still counted.
constexpr std::uint64_t DEGREE_LIMIT = 256;

// The settings start as the key record's defaults (with_defaults).
struct Request {
    std::string name;
    helpers::Matrix data;
    // Empty when the key is absent or null. SimpleImputer and KBinsDiscretizer share this key but
    // fall back to different words ("mean" and "quantile"), so no single default can be filled in
    // beforehand.
    std::optional<std::string> strategy;
    double fill_value = 0.0;
    std::uint64_t n_bins = 0;
    // Empty when absent or null; the PowerTransformer branch then takes "yeo-johnson".
    std::optional<std::string> method;
    std::uint64_t n_quantiles = 0;
    std::string output_distribution;
    std::uint64_t degree = 0;
    bool interaction_only = false;
    bool include_bias = false;
    // Why the request was refused: a NaN or an infinity in `data`, by its place.
    std::string refused;
};

// Leaves `strategy` and `method` empty, since their fallbacks are chosen in ml_fit_transform. A
// key whose record has no usable default throws std::logic_error here, whichever transformer was
// asked for.
Request with_defaults() {
    constexpr std::string_view ENTRY = "ml_fit_transform";
    Request q;
    q.fill_value = helpers::record_number(ENTRY, "fill_value");
    q.n_bins = helpers::record_count(ENTRY, "n_bins");
    q.n_quantiles = helpers::record_count(ENTRY, "n_quantiles");
    q.output_distribution = helpers::record_text(ENTRY, "output_distribution");
    q.degree = helpers::record_count(ENTRY, "degree");
    q.interaction_only = helpers::record_flag(ENTRY, "interaction_only");
    q.include_bias = helpers::record_flag(ENTRY, "include_bias");
    return q;
}

// Reads all or nothing: one faulty member drops the values already read, and the caller gets plain
// defaults with an empty name. Unless `refused` is set, such a request ends as an unknown
// transformer.
Request read_request(const helpers::Call& call) {
    // A bare NaN or infinity is read as null, and refused by its place.
    const helpers::NullTokensCall text = helpers::with_null_tokens(call);
    // The position of a key here is the case number in the switch below, so both must change
    // together.
    constexpr std::string_view KEYS[] = {"name",        "data",
                                         "strategy",    "fill_value",
                                         "n_bins",      "method",
                                         "n_quantiles", "output_distribution",
                                         "degree",      "interaction_only",
                                         "include_bias"};
    Request q = with_defaults();
    helpers::StrictRecord rec(text.call);
    const bool ok = rec.read(KEYS, [&](std::size_t key) {
        switch (key) {
        case 0: return rec.text(q.name);
        case 1: return rec.rows(q.data);
        // emplace runs only for a value that is not null. If the read then fails, the empty string
        // left behind does no harm, because the whole of `q` is dropped.
        case 2: return rec.text(q.strategy.emplace());
        case 3: return rec.number(q.fill_value);
        case 4: return rec.count(q.n_bins);
        case 5: return rec.text(q.method.emplace());
        case 6: return rec.count(q.n_quantiles);
        case 7: return rec.text(q.output_distribution);
        case 8: return rec.count(q.degree);
        case 9: return rec.flag(q.interaction_only);
        default: return rec.flag(q.include_bias);
        }
    });
    if (ok) return q;
    // `q` may be half filled at this point, so a fresh request is returned that carries only the
    // reason.
    Request none = with_defaults();
    if (rec.refused() != nullptr) none.refused = *rec.refused();
    return none;
}

// Writes the shared head of an answer and leaves the object open: 3 rows of 2 columns end in
// ,"n":3,"cols":2 with no closing brace.
std::string answer(std::span<const double> values, std::size_t rows, std::size_t cols) {
    std::string out = "{\"data\":";
    helpers::put_matrix(out, values, rows, cols);
    out += ",\"n\":";
    kit::put_uint(out, rows);
    out += ",\"cols\":";
    kit::put_uint(out, cols);
    return out;
}

// Takes an open object, adds one list and closes it, so nothing may be appended afterwards. The
// key is written without escaping and has to be a plain word.
std::string with_list(std::string out, std::string_view key, const std::vector<double>& values) {
    out += ",\"";
    out += key;
    out += "\":";
    helpers::put_list(out, values);
    out += "}";
    return out;
}

// Fits only models whose output has as many columns as their input, because the answer is written
// with m.cols. Settings must be on the model before the call.
template <class Model>
std::string fit_transform(Model& model, const helpers::Matrix& m) {
    model.fit(m.values, m.rows, m.cols);
    return answer(model.transform(m.values, m.rows, m.cols), m.rows, m.cols) + "}";
}

constexpr std::string_view ENTRY = "ml_fit_transform";

}  // namespace

std::string ml_fit_transform(const helpers::Call& request) {
    const Request q = read_request(request);
    // Has to come before the name is compared: a refused request has an empty name and would
    // otherwise be reported as an unknown transformer.
    if (!q.refused.empty()) return helpers::refusal(ENTRY, q.refused);
    const helpers::Matrix& m = q.data;
    const std::string& name = q.name;
    if (name == "StandardScaler") {
        pre::StandardScaler model;
        return fit_transform(model, m);
    }
    if (name == "MinMaxScaler") {
        pre::MinMaxScaler model;
        return fit_transform(model, m);
    }
    if (name == "RobustScaler") {
        pre::RobustScaler model;
        return fit_transform(model, m);
    }
    if (name == "MaxAbsScaler") {
        pre::MaxAbsScaler model;
        return fit_transform(model, m);
    }
    if (name == "SimpleImputer") {
        pre::SimpleImputer model;
        // The word is handed on as given; this entry does not compare it with a list of
        // strategies.
        model.strategy = q.strategy.value_or("mean");
        model.fill_value = q.fill_value;
        model.fit(m.values, m.rows, m.cols);
        return with_list(answer(model.transform(m.values, m.rows, m.cols), m.rows, m.cols), "statistics",
                         model.statistics);
    }
    if (name == "KBinsDiscretizer") {
        // A column with n bins has n + 1 edges, so 10 columns of 255 bins need 2560 numbers. The
        // saturating sum matters for n_bins = 2^64 − 1: a plain + 1 would wrap to 0 and pass the
        // check.
        if (kit::sat_mul_u64(m.cols, kit::sat_add_u64(q.n_bins, 1)) > TABLE_LIMIT)
            return helpers::refusal(ENTRY, "n_bins too large");
        pre::KBinsDiscretizer model;
        model.n_bins = q.n_bins;
        model.strategy = q.strategy.value_or("quantile");
        return fit_transform(model, m);
    }
    if (name == "PowerTransformer") {
        const std::string method = q.method.value_or("yeo-johnson");
        // Checked before the model exists, so an unknown word gets an error that lists the
        // accepted ones.
        if (method != "yeo-johnson" && method != "box-cox")
            return helpers::error_answer("unknown PowerTransformer method: " + method +
                                         ", expected yeo-johnson or box-cox");
        pre::PowerTransformer model;
        model.method = method;
        model.fit(m.values, m.rows, m.cols);
        return with_list(answer(model.transform(m.values, m.rows, m.cols), m.rows, m.cols), "lambdas", model.lambdas);
    }
    if (name == "QuantileTransformer") {
        // One stored value per column and quantile: 16 columns with 1048576 quantiles give exactly
        // 2^24 and pass, one quantile more is refused.
        if (kit::sat_mul_u64(m.cols, q.n_quantiles) > TABLE_LIMIT)
            return helpers::refusal(ENTRY, "n_quantiles too large");
        pre::QuantileTransformer model;
        model.n_quantiles = q.n_quantiles;
        model.output_distribution = q.output_distribution;
        return fit_transform(model, m);
    }
    if (name == "PolynomialFeatures") {
        // A degree over the limit is given a count just past TABLE_LIMIT, so the next check
        // refuses it and polynomial_terms is never run for it.
        const std::uint64_t terms =
            q.degree > DEGREE_LIMIT
                ? TABLE_LIMIT + 1
                : pre::polynomial_terms(m.cols, q.degree, q.interaction_only, q.include_bias, TABLE_LIMIT);
        // terms × columns is the exponent table, terms × rows the answer. Two columns at degree 2
        // with the bias make 6 terms (1, a, b, a², ab, b²), so 12 exponents, and 6000 numbers for
        // 1000 rows. Too many rows are therefore also reported as a degree too large.
        if (terms > TABLE_LIMIT || kit::sat_mul_u64(terms, m.cols) > TABLE_LIMIT ||
            kit::sat_mul_u64(terms, m.rows) > ANSWER_LIMIT)
            return helpers::refusal(ENTRY, "degree too large");
        pre::PolynomialFeatures model;
        model.degree = q.degree;
        model.interaction_only = q.interaction_only;
        model.include_bias = q.include_bias;
        model.fit(m.values, m.rows, m.cols);
        // Read after fit, which determines the powers; there is one per output column, so the
        // width differs from m.cols.
        const std::size_t out_cols = model.powers.size();
        std::string out = answer(model.transform(m.values, m.rows, m.cols), m.rows, out_cols);
        out += ",\"n_features_out\":";
        kit::put_uint(out, out_cols);
        out += "}";
        return out;
    }
    return helpers::error_answer("unknown transformer: " + name);
}

namespace {

// The training and test matrices of a scaler entry, or its refusal.
struct ScalerInput {
    helpers::MlInput in;
    // The finished answer text, ready to return, whereas Request::refused holds only the reason.
    std::optional<std::string> refused;
};

// Test rows are compared with the training width only when both matrices have rows. At most one
// refusal is given, and uneven training rows come first because their width is what the test rows
// are measured against.
ScalerInput scaler_input(std::string_view entry, const helpers::Call& request) {
    ScalerInput s{helpers::ml_parse(request), std::nullopt};
    const helpers::MlInput& in = s.in;
    if (in.n_train > 0 && !in.train_even) s.refused = helpers::refusal(entry, "training rows of unequal length");
    else if (in.n_train > 0 && in.n_test > 0 && (!in.test_even || in.test_width != in.n_features))
        s.refused = helpers::refusal(entry, "test rows not of the training width");
    return s;
}

// {"data": the transformed test rows when there are any, else the training
// rows (the object left open).
template <class Model>
std::string transformed(const Model& model, const helpers::MlInput& in) {
    std::string out = "{\"data\":";
    if (in.n_test > 0)
        helpers::put_matrix(out, model.transform(in.x_test, in.n_test, in.n_features), in.n_test, in.n_features);
    else helpers::put_matrix(out, model.transform(in.x_train, in.n_train, in.n_features), in.n_train, in.n_features);
    return out;
}

}  // namespace

std::string ml_standard_scaler(const helpers::Call& request) {
    ScalerInput s = scaler_input("ml_standard_scaler", request);
    if (s.refused) return *s.refused;
    const helpers::MlInput& in = s.in;
    pre::StandardScaler model;
    // `options` keeps a reference to the request inside `s`, so `s` has to live until the last
    // option is read.
    const helpers::RecordOptions options("ml_standard_scaler", in.request);
    model.with_mean = options.flag("with_mean");
    model.with_std = options.flag("with_std");
    model.fit(in.x_train, in.n_train, in.n_features);
    // The data may be the test rows, but the mean and scale written after it come from the
    // training rows.
    std::string out = transformed(model, in);
    out += ",\"mean\":";
    helpers::put_list(out, model.mean);
    out += ",\"scale\":";
    helpers::put_list(out, model.scale);
    out += "}";
    return out;
}

std::string ml_minmax_scaler(const helpers::Call& request) {
    ScalerInput s = scaler_input("ml_minmax_scaler", request);
    if (s.refused) return *s.refused;
    const helpers::MlInput& in = s.in;
    pre::MinMaxScaler model;
    const helpers::RecordOptions options("ml_minmax_scaler", in.request);
    // Each end falls back on its own: a request that gives only feature_range_max keeps the
    // record's minimum.
    model.feature_range = {options.number("feature_range_min"), options.number("feature_range_max")};
    model.fit(in.x_train, in.n_train, in.n_features);
    return transformed(model, in) + "}";
}

std::string ml_robust_scaler(const helpers::Call& request) {
    ScalerInput s = scaler_input("ml_robust_scaler", request);
    if (s.refused) return *s.refused;
    const helpers::MlInput& in = s.in;
    pre::RobustScaler model;
    const helpers::RecordOptions options("ml_robust_scaler", in.request);
    // Both flags have to be set before fit. Unlike ml_standard_scaler, this entry returns no
    // fitted values besides the data.
    model.with_centering = options.flag("with_centering");
    model.with_scaling = options.flag("with_scaling");
    model.fit(in.x_train, in.n_train, in.n_features);
    return transformed(model, in) + "}";
}

}  // namespace tarn::ml::preprocessing_entries
