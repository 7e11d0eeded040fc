// The curve entry: request text → answer text.
#include <gtest/gtest.h>

#include "services/ml/bindings/metrics.h"

namespace entries = tarn::ml::metric_entries;

namespace {

// Requests go in as JSON text and the answer is compared as whole text, so key order, number form
// and the length of the arrays are pinned too. A refused request still comes back as an answer: an
// object with an error key that quotes the curve name.
TEST(MetricCurve, WorkedExamples) {
    struct Case {
        const char* request;
        const char* answer;
    };
    // Scores are walked from high to low. In the first case 0.8 is a positive and gives the point
    // (0, 0.5), then 0.4 is a negative and gives (0.5, 0.5). The ROC arrays open with two origin
    // points, so four thresholds go with six points. Tied scores share one point, and a single
    // class gives the plain diagonal without thresholds. A repeated key or a wrongly typed value
    // voids the record, which is why those errors quote no name.
    const Case cases[] = {
        {R"({"name":"roc_curve","y_true":[0,0,1,1],"y_score":[0.1,0.4,0.35,0.8]})",
         R"({"fpr":[0.0,0.0,0.0,0.5,0.5,1.0],"tpr":[0.0,0.0,0.5,0.5,1.0,1.0],"thresholds":[0.8,0.4,0.35,0.1]})"},
        {R"({"name":"precision_recall_curve","y_true":[0,0,1,1],"y_score":[0.1,0.4,0.35,0.8]})",
         R"({"precision":[1.0,0.5,0.6666666666666666,0.5,1.0],"recall":[0.5,0.5,1.0,1.0,0.0],"thresholds":[0.8,0.4,0.35,0.1]})"},
        {R"({"name":"roc_curve","y_true":[1,0],"y_score":[0.5,0.5]})",
         R"({"fpr":[0.0,0.0,1.0],"tpr":[0.0,0.0,1.0],"thresholds":[0.5]})"},
        {R"({"name":"roc_curve","y_true":[1,1],"y_score":[0.5,0.2]})",
         R"({"fpr":[0.0,1.0],"tpr":[0.0,1.0],"thresholds":[]})"},
        {R"({"name":"roc_curve","y_true":[0,0],"y_score":[0.5,0.2]})",
         R"({"fpr":[0.0,1.0],"tpr":[0.0,1.0],"thresholds":[]})"},
        {R"({"name":"precision_recall_curve","y_true":[0,0],"y_score":[0.5,0.2]})",
         R"({"precision":[1.0],"recall":[0.0],"thresholds":[]})"},
        {R"({"name":"roc_curve"})", R"({"fpr":[],"tpr":[],"thresholds":[]})"},
        {R"({"name":"precision_recall_curve","y_true":[0,1],"y_score":[0.9,0.1],"pos_label":0})",
         R"({"precision":[1.0,0.5,1.0],"recall":[1.0,1.0,0.0],"thresholds":[0.9,0.1]})"},
        // 0.9 and -0.5 both truncate to label 0.
        {R"({"name":"precision_recall_curve","y_true":[0.9,-0.5,1],"y_score":[0.3,0.2,0.1]})",
         R"({"precision":[0.0,0.0,0.3333333333333333,1.0],"recall":[0.0,0.0,1.0,0.0],"thresholds":[0.3,0.2,0.1]})"},
        // Only the first three pairs, and only positives among them, count.
        {R"({"name":"precision_recall_curve","y_true":[0,1,0,1,1],"y_score":[0.1,0.2,0.3]})",
         R"({"precision":[0.0,0.5,0.3333333333333333,1.0],"recall":[0.0,1.0,1.0,0.0],"thresholds":[0.3,0.2,0.1]})"},
        {R"({"name":"roc_curve","y_true":[NaN,1],"y_score":[Infinity,0]})",
         R"({"fpr":[0.0,0.0,1.0],"tpr":[0.0,0.0,1.0],"thresholds":[0.0]})"},
        {R"({"name":"ROC_curve"})", R"({"error":"unknown curve: ROC_curve"})"},
        {R"({"name":"roc\"curve"})", R"({"error":"unknown curve: roc\"curve"})"},
        {R"({"y_true":[1]})", R"({"error":"unknown curve: "})"},
        {"not json", R"({"error":"unknown curve: "})"},
        {R"({"name":"roc_curve","pos_label":1.0})", R"({"error":"unknown curve: "})"},
        {R"({"name":"roc_curve","y_score":[0.5,"x"]})", R"({"error":"unknown curve: "})"},
        {R"({"name":"roc_curve","name":"roc_curve"})", R"({"error":"unknown curve: "})"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch. The request is printed because the failing
    // line is the same for the whole table.
    for (const Case& c : cases) EXPECT_EQ(entries::ml_metric_curve(c.request), c.answer) << c.request;
}

}  // namespace
