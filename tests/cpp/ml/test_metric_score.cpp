// The metric entry: worked examples of the request record, the answer form and
// every metric family, as request text → answer text.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "services/ml/bindings/metrics.h"
#include "services/ml/metrics/metric_args.h"

namespace entries = tarn::ml::metric_entries;
namespace metrics = tarn::ml::metrics;

namespace {

// Holds bare pointers and owns nothing, so the text behind both must outlive the call that checks
// the case.
struct Case {
    const char* request;
    const char* answer;
};

// Failures are reported from inside this helper, not from the test's own table, so the request
// text printed with them is what identifies the case.
void expect_answers(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(entries::ml_metric_score(c.request), c.answer) << c.request;
}

// The five pairs the classification examples share.
std::string five(const std::string& name, const std::string& more = "") {
    // Four of the five pairs match; the miss is row 1, a true 1 predicted as 2. The extra text is
    // pasted straight before the closing brace, so it must begin with its own comma.
    return R"({"name":")" + name + R"(","y_true":[0,1,2,2,1],"y_pred":[0,2,2,2,1])" + more + "}";
}

// The cases fix which complaint wins. A NaN, infinity or null among the values is reported first,
// even beside a wrong type or an unknown metric name. A faulty record comes next and loses its
// name. Only a record that was read whole gets its name looked up.
TEST(MetricScore, ReadsItsRecordOrNothing) {
    // Edge values worth keeping: 2147483648 is one more than a 32-bit integer holds, so it voids
    // the record, and 1e400 counts as a fault in the record, not as an infinity. A null inside a
    // row of x is a missing value with a place, but a null in place of a whole row is a fault.
    // Unknown keys are skipped however deeply they nest.
    expect_answers({
        {"", R"({"error":"unknown metric: "})"},
        {"  \n", R"({"error":"unknown metric: "})"},
        {"{}", R"({"error":"unknown metric: "})"},
        {"[1]", R"({"error":"unknown metric: "})"},
        {R"({"name":"accuracy"})", R"({"error":"unknown metric: accuracy"})"},
        {R"({"name":"Accuracy_score"})", R"({"error":"unknown metric: Accuracy_score"})"},
        {R"({"name":"a\"b\\c\u0001"})", R"({"error":"unknown metric: a\"b\\c\u0001"})"},
        {R"({"name":"accuracy_score","y_true":[1,0,1],"y_pred":[1,1,1],"extra":{"a":[1,2]}})",
         R"({"value":0.6666666666666666})"},
        // Any fault voids the whole record, so the name is lost with it.
        {R"({"name":"accuracy_score","name":"accuracy_score","y_true":[1],"y_pred":[1]})",
         R"({"error":"unknown metric: "})"},
        {R"({"name":"accuracy_score","pos_label":1.0})", R"({"error":"unknown metric: "})"},
        {R"({"name":"accuracy_score","pos_label":2147483648})", R"({"error":"unknown metric: "})"},
        {R"({"name":"accuracy_score","labels":[0,null]})",
         R"({"error":"ml_metric_score: labels row 1 is NaN, an infinity or missing"})"},
        {R"({"name":"accuracy_score","x":[[1],null]})", R"({"error":"unknown metric: "})"},
        {R"({"name":"accuracy_score","y_true":"1"})", R"({"error":"unknown metric: "})"},
        {R"({"name":"accuracy_score","y_true":[1e400]})", R"({"error":"unknown metric: "})"},
        {R"({"name":"accuracy_score"} x)", R"({"error":"unknown metric: "})"},
        {R"({"name":"accuracy_score","more":[[[[]]]]})", R"({"value":0})"},
        // A null is an absent key; a repeated unknown key is skipped twice.
        {R"({"name":"accuracy_score","y_true":null,"z":1,"z":2})", R"({"value":0})"},
        // A NaN or an infinity among the values, bare or as null, is refused by
        // its place, whatever the metric; inside strings the words stay text.
        {R"({"name":"accuracy_score","y_true":[NaN,1],"y_pred":[0,-Infinity]})",
         R"({"error":"ml_metric_score: y_true row 0 is NaN, an infinity or missing"})"},
        {R"({"name":"mean_squared_error","y_true":[1,2],"y_pred":[0,-Infinity]})",
         R"({"error":"ml_metric_score: y_pred row 1 is NaN, an infinity or missing"})"},
        {R"({"name":"accuracy_score","labels_true":[0,null]})",
         R"({"error":"ml_metric_score: labels_true row 1 is NaN, an infinity or missing"})"},
        {R"({"name":"silhouette_score","x":[[1,2],[3,null]],"labels":[0,1]})",
         R"({"error":"ml_metric_score: x row 1, column 1 is NaN, an infinity or missing"})"},
        {R"({"name":"no_such_score","y_score":[null]})",
         R"({"error":"ml_metric_score: y_score row 0 is NaN, an infinity or missing"})"},
        // A value of the wrong type before the NaN does not hide it.
        {R"({"name":"accuracy_score","labels":["a"],"pos_label":1.5,"y_true":[1,null]})",
         R"({"error":"ml_metric_score: y_true row 1 is NaN, an infinity or missing"})"},
        {R"({"name":"NaN"})", R"({"error":"unknown metric: NaN"})"},
    });
}

TEST(MetricScore, BuildsTheArgumentRecord) {
    std::string name;
    metrics::MetricArgs m;
    // ASSERT rather than EXPECT, since the checks below would only read default or stale fields
    // after a failed read.
    ASSERT_TRUE(entries::read_score_request(
        R"({"x":[[1,2,3],[4],[5,6,7,8]],"y_true":[2.9,-1.5,3e9,-3e9],"average":"weighted","beta":2})", name, m));
    EXPECT_EQ(m.n_rows, 3u);
    EXPECT_EQ(m.n_cols, 3u);
    // The width is 3, as in the first row. The second row, [4], is filled up with zeros, and the
    // third loses its 8, so x stays a flat row-by-row block of n_rows × n_cols values.
    EXPECT_EQ(m.x, (std::vector<double>{1, 2, 3, 4, 0, 0, 5, 6, 7}));
    // Labels are cut toward zero, so 2.9 gives 2 and -1.5 gives -1, and values beyond the 32-bit
    // range stop at its ends. The minimum is written as a difference because 2147483648 does not
    // fit a 32-bit int.
    EXPECT_EQ(m.y_true_cls, (std::vector<std::int32_t>{2, -1, 2147483647, -2147483647 - 1}));
    EXPECT_EQ(m.average, metrics::Average::Weighted);
    EXPECT_EQ(m.beta, 2.0);
    // The request names neither pos_label nor eps, so these two lines pin their defaults.
    EXPECT_EQ(m.pos_label, 1);
    EXPECT_EQ(m.eps, 1e-15);
    // Spellings that are not recognised fall back to Binary, capital letters and "micro" included.
    // The record still holds Weighted when the loop starts, so the first pass also shows that a
    // new read replaces the old value.
    for (const char* other : {"binary", "micro", "", "Macro", "MACRO"}) {
        ASSERT_TRUE(entries::read_score_request(std::string(R"({"average":")") + other + "\"}", name, m));
        EXPECT_EQ(m.average, metrics::Average::Binary) << other;
    }
}

// For the shared five pairs, precision by class is 1, 1 and 2/3. The macro mean is 8/9, and
// weighting by the true counts 1, 2 and 2 gives 13/15. Without an average only pos_label counts, 1
// by default: precision 1, recall 1/2, F1 2/3. The jaccard case asks for macro but gets 2/3, the
// score of label 2 alone, so that metric does not use the average.
TEST(MetricScore, ClassificationExamples) {
    // The pointers from five(...).c_str() belong to temporaries that live until the end of this
    // whole statement, so the table must stay inside the call; a named vector would be left with
    // dangling pointers. zero_one_loss ends in ...96 because it is 1 - 0.8, while hamming_loss
    // gives a plain 0.2. Log loss keeps probabilities 1e-15 away from 0 and 1, hence 34.5 and not
    // infinity. Hinge loss takes label 0 as -1: the margins 0.5 and 2 cost 0.5 and 0, mean 0.25.
    expect_answers({
        {five("accuracy_score").c_str(), R"({"value":0.8})"},
        {five("hamming_loss").c_str(), R"({"value":0.2})"},
        {five("zero_one_loss").c_str(), R"({"value":0.19999999999999996})"},
        {five("balanced_accuracy_score").c_str(), R"({"value":0.8333333333333334})"},
        {five("precision_score", R"(,"average":"macro")").c_str(), R"({"value":0.8888888888888888})"},
        {five("precision_score", R"(,"average":"weighted")").c_str(), R"({"value":0.8666666666666667})"},
        {five("precision_score").c_str(), R"({"value":1})"},
        {five("precision_score", R"(,"average":"micro")").c_str(), R"({"value":1})"},
        {five("recall_score", R"(,"average":"macro")").c_str(), R"({"value":0.8333333333333334})"},
        {five("recall_score").c_str(), R"({"value":0.5})"},
        {five("f1_score", R"(,"average":"macro")").c_str(), R"({"value":0.8222222222222223})"},
        {five("f1_score").c_str(), R"({"value":0.6666666666666666})"},
        {five("fbeta_score", R"(,"average":"macro")").c_str(), R"({"value":0.8222222222222223})"},
        {five("fbeta_score", R"(,"beta":2)").c_str(), R"({"value":0.5555555555555556})"},
        {five("jaccard_score", R"(,"pos_label":2,"average":"macro")").c_str(), R"({"value":0.6666666666666666})"},
        {five("matthews_corrcoef").c_str(), R"({"value":0.7349684152591671})"},
        {five("cohen_kappa_score").c_str(), R"({"value":0.6875000000000001})"},
        {five("precision_score", R"(,"pos_label":7)").c_str(), R"({"value":0})"},
        // No pairs: class sums start from -0.0.
        {R"({"name":"precision_score","average":"macro"})", R"({"value":-0})"},
        {R"({"name":"precision_score","average":"weighted"})", R"({"value":-0})"},
        {R"({"name":"precision_score"})", R"({"value":0})"},
        {R"({"name":"zero_one_loss"})", R"({"value":1})"},
        {R"({"name":"accuracy_score"})", R"({"value":0})"},
        {R"({"name":"hamming_loss"})", R"({"value":0})"},
        {R"({"name":"precision_score","average":"weighted","y_pred":[1]})", R"({"value":NaN})"},
        {R"({"name":"accuracy_score","y_true":[1,1,0],"y_pred":[1,1]})", R"({"value":1})"},
        {R"({"name":"accuracy_score","y_true":[1.9,0],"y_pred":[1,0.5]})", R"({"value":1})"},
        {R"({"name":"matthews_corrcoef","y_true":[3,3],"y_pred":[3,3]})", R"({"value":0})"},
        {R"({"name":"cohen_kappa_score","y_true":[3,3],"y_pred":[3,3]})", R"({"value":0})"},
        {R"({"name":"binary_log_loss","y_true":[1],"y_pred":[0.0]})", R"({"value":34.538776394910684})"},
        {R"({"name":"binary_log_loss","y_true":[1],"y_pred":[1.0]})", R"({"value":0.0000000000000009992007221626415})"},
        {R"({"name":"binary_log_loss","y_true":[1],"y_score":[0.5]})", R"({"value":0})"},
        {R"({"name":"brier_score_loss","y_true":[1,0],"y_pred":[0.9,0.2]})", R"({"value":0.025})"},
        {R"({"name":"hinge_loss","y_true":[1,0],"y_pred":[0.5,-2]})", R"({"value":0.25})"},
        {R"({"name":"roc_auc_score","y_true":[0,0,1,1],"y_score":[0.1,0.4,0.35,0.8]})", R"({"value":0.75})"},
        {R"({"name":"average_precision_score","y_true":[0,0,1,1],"y_score":[0.1,0.4,0.35,0.8]})",
         R"({"value":0.8333333333333333})"},
        {R"({"name":"average_precision_score","y_true":[1,1,0],"y_score":[0.9,0.8,0.1]})", R"({"value":1})"},
        {R"({"name":"roc_auc_score","y_true":[1,1],"y_score":[0.2,0.3]})", R"({"value":0.5})"},
        {R"({"name":"average_precision_score","y_true":[1,1],"y_score":[0.2,0.3]})", R"({"value":1})"},
        {R"({"name":"average_precision_score","y_true":[1,1],"y_score":[0.2,0.3],"pos_label":0})", R"({"value":0})"},
        {R"({"name":"roc_auc_score"})", R"({"value":0})"},
    });
}

TEST(MetricScore, RegressionExamples) {
    const char* names[] = {"mean_squared_error",
                           "root_mean_squared_error",
                           "mean_absolute_error",
                           "median_absolute_error",
                           "r2_score",
                           "explained_variance_score",
                           "max_error",
                           "mean_absolute_percentage_error",
                           "mean_squared_log_error",
                           "root_mean_squared_log_error",
                           "mean_pinball_loss",
                           "d2_absolute_error_score"};
    // With no values at all, these metrics answer 0 rather than NaN from a division by zero.
    for (const char* n : names)
        EXPECT_EQ(entries::ml_metric_score(std::string(R"({"name":")") + n + "\"}"), R"({"value":0})") << n;
    // Surplus targets are left out: [1,2,3] against [1,2] compares two pairs. For [1,2,3] against
    // [1,2,4], R² is 1 - 1/2, while explained variance drops the mean error first and gives 1 -
    // (2/9)/(2/3) = 2/3. A zero target in the percentage error is replaced by 2^-52, so an error
    // of 1 becomes 4503599627370496. Pinball loss with alpha 0.75 charges a prediction that is 1
    // too high 1 - 0.75. An overflow is written as bare inf, and finite values appear without an
    // exponent.
    expect_answers({
        {R"({"name":"mean_squared_error","y_true":[1,2,3],"y_pred":[1,2]})", R"({"value":0})"},
        {R"({"name":"max_error","y_true":[1,2,3],"y_pred":[1,2]})", R"({"value":0})"},
        {R"({"name":"r2_score","y_true":[5,5,5],"y_pred":[1,2,3]})", R"({"value":0})"},
        {R"({"name":"explained_variance_score","y_true":[5,5,5],"y_pred":[5,5,5]})", R"({"value":0})"},
        {R"({"name":"r2_score","y_true":[1,2,3],"y_pred":[1,2,4]})", R"({"value":0.5})"},
        {R"({"name":"explained_variance_score","y_true":[1,2,3],"y_pred":[1,2,4]})", R"({"value":0.6666666666666666})"},
        {R"({"name":"median_absolute_error","y_true":[1,2,3,4],"y_pred":[0,0,0,0]})", R"({"value":2.5})"},
        {R"({"name":"median_absolute_error","y_true":[5,1,3],"y_pred":[0,0,0]})", R"({"value":3})"},
        {R"({"name":"mean_absolute_percentage_error","y_true":[0],"y_pred":[1]})", R"({"value":4503599627370496})"},
        {R"({"name":"mean_squared_log_error","y_true":[-1,1],"y_pred":[0,1]})", R"({"value":0})"},
        {R"({"name":"mean_pinball_loss","y_true":[0],"y_pred":[1],"alpha":0.75})", R"({"value":0.25})"},
        {R"({"name":"mean_pinball_loss","y_true":[0],"y_pred":[1]})", R"({"value":0.5})"},
        {R"({"name":"d2_absolute_error_score","y_true":[1,2,4]})", R"({"value":1})"},
        {R"({"name":"d2_absolute_error_score","y_true":[2,2],"y_pred":[0,9]})", R"({"value":0})"},
        {R"({"name":"d2_absolute_error_score","y_true":[1,2,4],"y_pred":[2,2,2]})", R"({"value":0})"},
        {R"({"name":"mean_squared_error","y_true":[1e308],"y_pred":[-1e308]})", R"({"value":inf})"},
        {R"({"name":"max_error","y_true":[1e308],"y_pred":[-1e308]})", R"({"value":inf})"},
        {R"({"name":"mean_absolute_error","y_true":[0.0000001],"y_pred":[0]})", R"({"value":0.0000001})"},
        {R"({"name":"mean_absolute_error","y_true":[1e21],"y_pred":[0]})", R"({"value":1000000000000000000000})"},
    });
}

TEST(MetricScore, ClusteringExamples) {
    // Silhouette: the outer points score 9.5/10.5 and the inner ones 8.5/9.5, mean 0.8997.
    // Davies-Bouldin: the spreads 0.5 + 0.5 over the centre distance 10 give 0.1.
    // Calinski-Harabasz: 100 between the clusters over 1/2 within them gives 200.
    const std::string four = R"(,"x":[[0],[1],[10],[11]],"labels":[0,0,1,1]})";
    // The same grouping under other labels: -1 is an ordinary cluster here, not a mark for noise.
    const std::string minus = R"(,"x":[[0],[1],[10],[11]],"labels":[-1,-1,0,0]})";
    // The fifth row has no label and must be left out; counting the 50 would change all three
    // scores.
    const std::string longer = R"(,"x":[[0],[1],[10],[11],[50]],"labels":[0,0,1,1]})";
    // The last two labels have no row, so they must not add members to cluster 0.
    const std::string shorter = R"(,"x":[[0],[1],[10],[11]],"labels":[0,0,1,1,0,0]})";
    // The rest must bring its own leading comma and the closing brace; a bare brace makes a
    // request without data.
    auto call = [](const char* name, const std::string& rest) {
        return entries::ml_metric_score(std::string(R"({"name":")") + name + "\"" + rest);
    };
    for (const std::string& rest : {four, minus, longer, shorter}) {
        EXPECT_EQ(call("silhouette_score", rest), R"({"value":0.899749373433584})") << rest;
        EXPECT_EQ(call("davies_bouldin_score", rest), R"({"value":0.1})") << rest;
        EXPECT_EQ(call("calinski_harabasz_score", rest), R"({"value":200})") << rest;
    }
    // A single cluster, or no labels at all, leaves nothing to compare, and the answer is 0.
    for (const char* n : {"silhouette_score", "davies_bouldin_score", "calinski_harabasz_score"}) {
        EXPECT_EQ(call(n, R"(,"x":[[0],[1],[10]],"labels":[4,4,4]})"), R"({"value":0})") << n;
        EXPECT_EQ(call(n, R"(,"x":[[0],[1],[10]]})"), R"({"value":0})") << n;
    }
    // With one point per cluster there is no spread within clusters, and Calinski-Harabasz would
    // divide by n - k = 0.
    EXPECT_EQ(call("silhouette_score", R"(,"x":[[0],[1],[10]],"labels":[1,2,3]})"), R"({"value":0})");
    EXPECT_EQ(call("calinski_harabasz_score", R"(,"x":[[0],[1],[10]],"labels":[1,2,3]})"), R"({"value":0})");
    // Rows without columns put both centres in the same place, so the distance between them is
    // zero.
    EXPECT_EQ(call("davies_bouldin_score", R"(,"x":[[],[]],"labels":[1,2]})"), R"({"value":0})");

    struct Comparison {
        const char* name;
        const char* swapped;  // [0,0,1,1] against [1,1,0,0]
        const char* spread;   // [0,0,0,0] against [0,1,2,3]
    };
    // Homogeneity is the odd one out in the spread column: each predicted cluster holds one true
    // class, so it is 1, while completeness is 0 because the one true class is split in four.
    const Comparison rows[] = {
        {"adjusted_rand_score", "1", "0"},   {"normalized_mutual_info_score", "1", "0"},
        {"fowlkes_mallows_score", "1", "0"}, {"homogeneity_score", "1", "1"},
        {"completeness_score", "1", "0"},    {"v_measure_score", "1", "0"},
    };
    for (const Comparison& r : rows) {
        // Swapping the label names keeps the same grouping, so a perfect score shows that only the
        // partition counts.
        EXPECT_EQ(call(r.name, R"(,"labels_true":[0,0,1,1],"labels_pred":[1,1,0,0]})"),
                  std::string(R"({"value":)") + r.swapped + "}")
            << r.name;
        // The two trailing 7s have no true label beside them and must not count.
        EXPECT_EQ(call(r.name, R"(,"labels_true":[0,0,0,0],"labels_pred":[0,1,2,3,7,7]})"),
                  std::string(R"({"value":)") + r.spread + "}")
            << r.name;
        // No labels gives 0, even for the scores that reach 1 on a perfect match.
        EXPECT_EQ(call(r.name, "}"), R"({"value":0})") << r.name;
    }
}

TEST(MetricTable, HoldsTheThirtySevenNamesOnce) {
    std::vector<const metrics::MetricTable*> seen(4);
    std::vector<std::thread> threads;
    // Four threads may ask for the table at the same moment. Each writes only its own slot of a
    // vector sized beforehand, so no lock is needed; i is captured by value because the loop goes
    // on changing it.
    for (std::size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&, i] { seen[i] = &metrics::metric_table(); });
    // The joins must come before the slots are read.
    for (std::thread& t : threads) t.join();
    // One distinct address means that the threads got the same table, not a copy each.
    EXPECT_EQ(std::set<const metrics::MetricTable*>(seen.begin(), seen.end()).size(), 1u);
    // Adding or removing a metric changes this count, so the number must be changed with it.
    EXPECT_EQ(seen[0]->size(), 37u);
}

}  // namespace
