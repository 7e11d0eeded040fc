// The two clustering entries: the strict reader (object and list forms, the
// non-finite tokens of the text read as null, and refused) and their answers.
#include <gtest/gtest.h>

#include <string>

#include "services/ml/bindings/clustering.h"
#include "services/ml/bindings/helpers.h"

namespace {

namespace helpers = tarn::ml::helpers;
using tarn::ml::clustering::ml_dbscan_fit_predict;
using tarn::ml::clustering::ml_kmeans_fit_predict;

// Pairs a request with its exact answer text. The comparison covers the whole string, so key order
// and the digits of a number count as much as the values.
struct Case {
    const char* request;
    const char* answer;
};

// What an unreadable request or one without data gets. Its inertia is spelled 0.0, while a
// computed result prints six decimals (0.000000), so the spelling tells which of the two ways a
// request went.
constexpr const char* KMEANS_EMPTY = R"({"labels":[],"inertia":0.0})";

// Builds lists within lists and nothing else: nested(3) is "[[[]]]".
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(ClusteringEntries, KMeansAnswers) {
    // Inertia sums squared distances to the assigned centre: the four-point case has centres
    // (0,0.5) and (10,10.5), so 4 x 0.25 = 1. The list form needs exactly four elements, which is
    // why the ones with three and five get the empty answer. A k must be written as a plain
    // non-negative integer: 2.0, 1e0 and -1 make the call unreadable, whereas 0 is read and gives
    // a computed empty result.
    const Case cases[] = {
        {"{}", KMEANS_EMPTY},
        {R"({"data":[]})", KMEANS_EMPTY},
        {R"({"data":null,"k":2})", KMEANS_EMPTY},
        {"not json", KMEANS_EMPTY},
        {R"({"data":[[0,0],[0,1],[10,10],[10,11]],"k":2})", R"({"labels":[1,1,0,0],"inertia":1.000000})"},
        // Rows of another length than the first are refused, shorter or longer.
        {R"({"data":[[1,2],[3],[5,6,7]],"k":1})", R"({"error":"ml_kmeans_fit_predict: data rows of unequal length"})"},
        {R"({"data":[[1,2],[3,4],[5,6,7]],"k":1})",
         R"({"error":"ml_kmeans_fit_predict: data rows of unequal length"})"},
        {R"({"data":[[1],[]],"k":1})", R"({"error":"ml_kmeans_fit_predict: data rows of unequal length"})"},
        {R"({"data":[[1,2],[3,NaN]],"k":1})",
         R"({"error":"ml_kmeans_fit_predict: data row 1, column 1 is NaN, an infinity or missing"})"},
        {R"({"data":[[1,2]],"k":2.0})", KMEANS_EMPTY},
        {R"({"data":[[1,2]],"k":-1})", KMEANS_EMPTY},
        {R"({"data":[[1,2]],"k":1e0})", KMEANS_EMPTY},
        // What is no finite number is refused by its place.
        {R"({"data":[[1,NaN],[1,-Infinity]],"k":1})",
         R"({"error":"ml_kmeans_fit_predict: data row 0, column 1 is NaN, an infinity or missing"})"},
        {R"({"data":[[]],"k":2})", R"({"labels":[],"inertia":0.000000})"},
        {R"({"data":[[1,2]],"k":0})", R"({"labels":[],"inertia":0.000000})"},
        {R"([[[1],[2]],1,null,null])", R"({"labels":[0,0],"inertia":0.500000})"},
        {R"([[[1],[2]],1,null])", KMEANS_EMPTY},
        {R"([[[1],[2]],1,null,null,5])", KMEANS_EMPTY},
        {R"({"data":[[1],[2]],"data":[[3]]})", KMEANS_EMPTY},
        {R"({"data":[1,2],"k":1})", KMEANS_EMPTY},
        {R"({"data":[[1,null]],"k":1})",
         R"({"error":"ml_kmeans_fit_predict: data row 0, column 1 is NaN, an infinity or missing"})"},
        {R"({"data":[[1e400]],"k":1})", KMEANS_EMPTY},  // beyond what the reader reads: an unreadable text
        {R"({"data":[[1,"a"]],"k":1})", R"({"error":"ml_kmeans_fit_predict: data row 0, column 1 is not a number"})"},
        {R"({"data":[[1],[2]],"k":1} x)", KMEANS_EMPTY},
        {"5", KMEANS_EMPTY},
        // Other keys are skipped whatever they hold.
        {R"({"k":1,"other":{"a":[1,{"b":null}]},"data":[[4],[6]]})", R"({"labels":[0,0],"inertia":2.000000})"},
        {R"({"data":[[1],[5]],"k":1000000000})", R"({"labels":[1,0],"inertia":0.000000})"},
    };
    // Goes through helpers::answer because some cases are refused: the entry throws, and the
    // wrapper turns that into the error text with the entry's name.
    for (const Case& c : cases)
        EXPECT_EQ(helpers::answer("ml_kmeans_fit_predict", &ml_kmeans_fit_predict, c.request), c.answer) << c.request;
    // The object adds one level to the 126 lists, and this depth of 127 is still read. The refusal
    // is therefore about content: element 0 of row 0 is itself a list.
    EXPECT_EQ(helpers::answer("ml_kmeans_fit_predict", &ml_kmeans_fit_predict, R"({"data":)" + nested(126) + "}"),
              R"({"error":"ml_kmeans_fit_predict: data row 0, column 0 is not a number"})");  // rows hold lists
    // The same depth under a skipped key does no harm, and the one data row is its own centre.
    EXPECT_EQ(ml_kmeans_fit_predict(R"({"x":)" + nested(126) + R"(,"data":[[1]]})"),
              R"({"labels":[0],"inertia":0.000000})");
    // One level more makes the whole text unreadable, although the deep value sits under a key
    // that is otherwise skipped.
    EXPECT_EQ(ml_kmeans_fit_predict(R"({"x":)" + nested(127) + R"(,"data":[[1]]})"), KMEANS_EMPTY);
}

TEST(ClusteringEntries, DbscanAnswers) {
    // Unlike k-means, an unreadable request and a computed empty result read the same here, so
    // these cases can't tell the two apart.
    constexpr const char* NONE = R"({"labels":[],"n_clusters":0,"n_noise":0})";
    // The pair (0,0) and (0.99,0.49) has a squared distance of 0.9801 + 0.2401 = 1.2202, past an
    // eps of 1. With a third column it stays two clusters; with two columns, the grid path, the
    // expected answer is one. The list form takes data, eps and min_samples in that order.
    const Case cases[] = {
        {"{}", NONE},
        {"[1,", NONE},
        {R"({"data":[[],[]]})", R"({"labels":[-1,-1],"n_clusters":0,"n_noise":2})"},
        {R"({"data":[[0,0],[0.1,0],[5,5]],"eps":0.5,"min_samples":2})",
         R"({"labels":[0,0,-1],"n_clusters":1,"n_noise":1})"},
        {R"([[[0,0,0],[0.99,0.49,0]],1,1])", R"({"labels":[0,1],"n_clusters":2,"n_noise":0})"},
        {R"({"data":[[0,0,0],[0.99,0.49,0]],"eps":1,"min_samples":1})",
         R"({"labels":[0,1],"n_clusters":2,"n_noise":0})"},
        {R"({"data":[[0,0],[0.99,0.49]],"eps":1,"min_samples":1})", R"({"labels":[0,0],"n_clusters":1,"n_noise":0})"},
        {R"({"data":[[0,0],[1,1]],"eps":0})", NONE},
        {R"({"data":[[0,0,0],[1,1,1]],"eps":-1,"min_samples":1})", R"({"labels":[-1,-1],"n_clusters":0,"n_noise":2})"},
        {R"({"data":[[0,0],[1,1]],"eps":5e-39,"min_samples":1})", R"({"labels":[0,1],"n_clusters":2,"n_noise":0})"},
        {R"({"data":[[0,0],[1e39,0]],"eps":1})", NONE},
        {R"({"data":[[1],[2]],"data":[[3]]})", NONE},
        {R"({"data":[[1],[2]],"eps":"0.5"})", NONE},
        {R"({"data":[[1],[2]],"min_samples":2.5})", NONE},
        // Short rows: on the grid path a missing value reads 0; elsewhere rows
        // compare on their shared values and an empty row is noise.
        {R"({"data":[[0,0],[0],[]],"eps":0.5,"min_samples":3})", R"({"labels":[0,0,0],"n_clusters":1,"n_noise":0})"},
        {R"({"data":[[0,0,0],[0,0],[]],"eps":0.5,"min_samples":2})",
         R"({"labels":[0,0,-1],"n_clusters":1,"n_noise":1})"},
        {R"({"data":[[1],[1.2]],"min_samples":1099511627776})", R"({"labels":[0,0],"n_clusters":1,"n_noise":0})"},
    };
    // Calls the entry directly, since no case here expects a refusal; one thrown would end the
    // test.
    for (const Case& c : cases) EXPECT_EQ(ml_dbscan_fit_predict(c.request), c.answer) << c.request;
    // Given values of an unreadable call are not used.
    EXPECT_EQ(ml_dbscan_fit_predict(R"({"data":[[1,2]],"eps":2,"data":[]})"), NONE);
}

}  // namespace
