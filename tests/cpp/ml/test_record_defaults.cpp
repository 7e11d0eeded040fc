#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "services/ml/bindings/record_defaults.h"
#include "services/ml/key_records.h"
#include "services/ml/metrics/metric_args.h"

namespace helpers = tarn::ml::helpers;
namespace json = tarn::kit::json;

namespace {

// Every default a record writes reads under the record's own type, so that
// no binding asking for one meets a text it cannot read.
TEST(RecordDefaults, EveryRecordDefaultReadsAsItsType) {
    std::size_t read = 0;
    for (const auto& entry : tarn::ml::entry_keys()) {
        for (const auto& key : entry.request) {
            if (key.default_value.empty()) continue;
            const std::string where = std::string(entry.entry) + "." + std::string(key.name);
            if (key.type == "int") EXPECT_NO_THROW(helpers::record_count(entry.entry, key.name)) << where;
            else if (key.type == "float") EXPECT_NO_THROW(helpers::record_number(entry.entry, key.name)) << where;
            else if (key.type == "bool") EXPECT_NO_THROW(helpers::record_flag(entry.entry, key.name)) << where;
            else if (key.type == "str" || key.type == "str | int")
                EXPECT_NO_THROW(helpers::record_text(entry.entry, key.name)) << where;
            else if (key.type == "list[float]") EXPECT_NO_THROW(helpers::record_numbers(entry.entry, key.name)) << where;
            else continue;  // containers the bindings start empty
            ++read;
        }
    }
    EXPECT_GT(read, 0u);
}

TEST(RecordDefaults, ValuesAreTheRecordsText) {
    EXPECT_EQ(helpers::record_count("ml_kmeans_fit_predict", "n_init"), 10u);
    EXPECT_EQ(helpers::record_number("ml_gaussian_nb", "var_smoothing"), 1e-9);
    EXPECT_EQ(helpers::record_number("ml_lasso", "tol"), 1e-4);
    EXPECT_EQ(helpers::record_int32("ml_metric_curve", "pos_label"), 1);
    EXPECT_TRUE(helpers::record_flag("ml_ridge", "fit_intercept"));
    EXPECT_FALSE(helpers::record_flag("ml_kfold_split", "stratified"));
    EXPECT_EQ(helpers::record_text("ml_sgd_classifier", "loss"), "hinge");
    EXPECT_EQ(helpers::record_text("ml_load_model", "name"), "");
    EXPECT_EQ(helpers::record_numbers("ml_grid_search_cv", "alphas"), (std::vector<double>{0.01, 0.1, 1.0, 10.0}));
}

// A binding asking for a default its record does not give is a fault of the
// binding, not of the call: it must not pass as some value.
TEST(RecordDefaults, AKeyWithoutADefaultIsAFault) {
    const struct {
        std::string_view entry, key;
    } cases[] = {
        {"ml_decision_tree_classifier", "max_depth"},  // documented without a default
        {"ml_ridge", "no_such_key"},
        {"ml_no_such_entry", "alpha"},
        {"ml_ridge", "x"},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(helpers::record_number(c.entry, c.key), std::logic_error) << c.entry << "." << c.key;
        EXPECT_THROW(helpers::record_count(c.entry, c.key), std::logic_error) << c.entry << "." << c.key;
    }
    // The type of the text is held too.
    EXPECT_THROW(helpers::record_flag("ml_ridge", "alpha"), std::logic_error);
    EXPECT_THROW(helpers::record_count("ml_ridge", "alpha"), std::logic_error);  // "1.0" is no count
    EXPECT_THROW(helpers::record_text("ml_ridge", "alpha"), std::logic_error);
    EXPECT_THROW(helpers::record_number("ml_sgd_classifier", "loss"), std::logic_error);
}

// The request's value when it qualifies as the option readers read it; the
// record's otherwise.
TEST(RecordDefaults, OptionsTakeTheRequestsQualifyingValue) {
    const struct {
        const char* request;
        double alpha;
        std::uint64_t max_iter;
        bool fit_intercept;
    } cases[] = {
        {R"({})", 0.0001, 1000, true},
        {R"({"alpha":0.5,"max_iter":7,"fit_intercept":false})", 0.5, 7, false},
        {R"({"alpha":"0.5","max_iter":-7,"fit_intercept":0})", 0.0001, 1000, true},
        {R"({"alpha":null,"max_iter":2.5,"fit_intercept":null})", 0.0001, 1000, true},
        {R"([1,2])", 0.0001, 1000, true},
    };
    for (const auto& c : cases) {
        const json::Value request = *json::parse(c.request);
        const helpers::RecordOptions options("ml_sgd_regressor", request);
        EXPECT_EQ(options.number("alpha"), c.alpha) << c.request;
        EXPECT_EQ(options.count("max_iter"), c.max_iter) << c.request;
        EXPECT_EQ(options.flag("fit_intercept"), c.fit_intercept) << c.request;
    }
    const json::Value words = *json::parse(R"({"loss":"log_loss","alphas":[1,"2"]})");
    EXPECT_EQ(helpers::RecordOptions("ml_sgd_classifier", words).text("loss"), "log_loss");
    EXPECT_EQ(helpers::RecordOptions("ml_grid_search_cv", words).numbers("alphas"),
              (std::vector<double>{0.01, 0.1, 1.0, 10.0}));
    const json::Value empty_list = *json::parse(R"({"alphas":[]})");
    EXPECT_TRUE(helpers::RecordOptions("ml_grid_search_cv", empty_list).numbers("alphas").empty());
}

// The metric library's own argument record starts from its defaults; they
// must be the ones the metric entry documents.
TEST(RecordDefaults, MetricArgumentsStartAtTheRecordsDefaults) {
    const tarn::ml::metrics::MetricArgs m;
    EXPECT_EQ(m.pos_label, helpers::record_int32("ml_metric_score", "pos_label"));
    EXPECT_EQ(m.beta, helpers::record_number("ml_metric_score", "beta"));
    EXPECT_EQ(m.alpha, helpers::record_number("ml_metric_score", "alpha"));
    EXPECT_EQ(m.eps, helpers::record_number("ml_metric_score", "eps"));
    EXPECT_EQ(helpers::record_text("ml_metric_score", "average"), "binary");
    EXPECT_EQ(m.average, tarn::ml::metrics::Average::Binary);
}

}  // namespace
