// The preprocessing entries and the transformers behind them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "services/ml/bindings/preprocessing.h"
#include "services/ml/preprocessing/scalers.h"
#include "services/ml/preprocessing/transformers.h"

namespace entries = tarn::ml::preprocessing_entries;
namespace pre = tarn::ml::preprocessing;

namespace {

// A request and the exact text its entry must answer with. A null answer has a meaning only in the
// loop of RequestAndAnswerForms, where it asks for a check of the opening characters; the other
// loops compare the answer directly, so their tables need a text in every case.
struct Case {
    const char* request;
    const char* answer;
};

// Copies the values into a plain vector, so that a result can be compared with a vector literal by
// EXPECT_EQ.
std::vector<double> as_vector(const tarn::kit::UnwrittenDoubles& v) { return {v.begin(), v.end()}; }

// Answers are compared as whole text, so key order, the ".0" on whole numbers and the sign of a
// zero are part of what is held. A field of the wrong type, such as n_bins given as "5", voids the
// request as a whole: the name is lost too, and the error names an empty transformer.
TEST(FitTransform, RequestAndAnswerForms) {
    // The first row sets the width: [[1,2],[3]] is read as 1,2 and 3,0, while [[-4],[2,3]] loses
    // its 3. Ten values 1 to 10 in five quantile bins take their edges at positions round(0, 1.8,
    // 3.6, 5.4, 7.2, 9), that is 1, 3, 5, 6, 8, 10, so 5 is alone in bin 2 and 10 stays in the
    // last bin, 4. A tie for most_frequent goes to the smallest value, and -0.0 counts as a value
    // apart from 0.0 and below it. Degree 9 over 20 columns is refused for its 10015005 terms, not
    // for the degree itself.
    const Case cases[] = {
        {"", R"({"error":"unknown transformer: "})"},
        {"{}", R"({"error":"unknown transformer: "})"},
        {R"({"name":"standardscaler"})", R"({"error":"unknown transformer: standardscaler"})"},
        {R"({"name":"Normalizer"})", R"({"error":"unknown transformer: Normalizer"})"},
        {R"({"name":"Std\"Scaler"})", R"({"error":"unknown transformer: Std\"Scaler"})"},
        {R"({"name":"StandardScaler","data":[[NaN]]})",
         R"({"error":"ml_fit_transform: data row 0, column 0 is NaN, an infinity or missing"})"},
        {R"({"name":"MinMaxScaler","data":[[1,2],[3,4],[5,-Infinity]]})",
         R"({"error":"ml_fit_transform: data row 2, column 1 is NaN, an infinity or missing"})"},
        {R"({"name":"StandardScaler","n_bins":"5"})", R"({"error":"unknown transformer: "})"},
        {R"({"name":"StandardScaler","degree":3.0})", R"({"error":"unknown transformer: "})"},
        {R"({"name":"StandardScaler","data":[[1,null]]})",
         R"({"error":"ml_fit_transform: data row 0, column 1 is NaN, an infinity or missing"})"},
        {R"({"name":"StandardScaler","x":[[1],[3]]})", R"({"data":[],"n":0,"cols":0})"},
        {R"({"name":"MaxAbsScaler","data":[[1,2],[3]]})",
         R"({"data":[[0.3333333333333333,1.0],[1.0,0.0]],"n":2,"cols":2})"},
        {R"({"name":"MaxAbsScaler","data":[[-4],[2,3]]})", R"({"data":[[-1.0],[0.5]],"n":2,"cols":1})"},
        {R"({"name":"MaxAbsScaler","data":[[0],[0]]})", R"({"data":[[0.0],[0.0]],"n":2,"cols":1})"},
        {R"({"name":"MinMaxScaler","data":[[5],[5]]})", R"({"data":[[0.0],[0.0]],"n":2,"cols":1})"},
        {R"({"name":"RobustScaler","data":[[7],[7]]})", R"({"data":[[0.0],[0.0]],"n":2,"cols":1})"},
        {R"({"name":"StandardScaler","data":[[]]})", R"({"data":[[]],"n":1,"cols":0})"},
        {R"({"name":"SimpleImputer"})", R"({"data":[],"n":0,"cols":0,"statistics":[]})"},
        {R"({"name":"PowerTransformer"})", R"({"data":[],"n":0,"cols":0,"lambdas":[]})"},
        {R"({"name":"PolynomialFeatures"})", R"({"data":[],"n":0,"cols":1,"n_features_out":1})"},
        {R"({"name":"PolynomialFeatures","data":[[]]})", R"({"data":[[1.0]],"n":1,"cols":1,"n_features_out":1})"},
        {R"({"name":"PolynomialFeatures","data":[[2]]})",
         R"({"data":[[1.0,2.0,4.0]],"n":1,"cols":3,"n_features_out":3})"},
        {R"({"name":"PowerTransformer","method":"Box-Cox"})",
         R"({"error":"unknown PowerTransformer method: Box-Cox, expected yeo-johnson or box-cox"})"},
        // Every candidate leaves one row without variance: the first, -2, wins.
        {R"({"name":"PowerTransformer","method":null,"data":[[1]]})",
         R"({"data":[[0.375]],"n":1,"cols":1,"lambdas":[-2.0]})"},
        {R"({"name":"SimpleImputer","strategy":"constant","fill_value":7,"data":[[1,2]]})",
         R"({"data":[[1.0,2.0]],"n":1,"cols":2,"statistics":[7.0,7.0]})"},
        {R"({"name":"SimpleImputer","strategy":"median","data":[[1],[3],[2],[4]]})",
         R"({"data":[[1.0],[3.0],[2.0],[4.0]],"n":4,"cols":1,"statistics":[2.5]})"},
        {R"({"name":"SimpleImputer","strategy":"median","data":[[5],[1],[3]]})",
         R"({"data":[[5.0],[1.0],[3.0]],"n":3,"cols":1,"statistics":[3.0]})"},
        {R"({"name":"SimpleImputer","strategy":"most_frequent","data":[[2],[1],[2],[1],[3]]})",
         R"({"data":[[2.0],[1.0],[2.0],[1.0],[3.0]],"n":5,"cols":1,"statistics":[1.0]})"},
        {R"({"name":"SimpleImputer","strategy":"most_frequent","data":[[0.0],[-0.0],[-0.0],[0.0]]})",
         R"({"data":[[0.0],[-0.0],[-0.0],[0.0]],"n":4,"cols":1,"statistics":[-0.0]})"},
        {R"({"name":"KBinsDiscretizer","data":[[1],[2],[3],[4],[5],[6],[7],[8],[9],[10]]})",
         R"({"data":[[0.0],[0.0],[1.0],[1.0],[2.0],[3.0],[3.0],[4.0],[4.0],[4.0]],"n":10,"cols":1})"},
        {R"({"name":"KBinsDiscretizer","strategy":"uniform","n_bins":4,"data":[[0],[10],[2.5],[7.4]]})",
         R"({"data":[[0.0],[3.0],[1.0],[2.0]],"n":4,"cols":1})"},
        {R"({"name":"KBinsDiscretizer","strategy":"uniform","n_bins":3,"data":[[4],[4]]})",
         R"({"data":[[2.0],[2.0]],"n":2,"cols":1})"},
        {R"({"name":"KBinsDiscretizer","n_bins":0,"data":[[4],[5]]})", R"({"data":[[0.0],[0.0]],"n":2,"cols":1})"},
        {R"({"name":"PowerTransformer","method":"box-cox","data":[[0],[-3],[1],[2]]})",
         R"({"data":[[0.0],[0.0],[-0.0],[0.375]],"n":4,"cols":1,"lambdas":[-2.0]})"},
        {R"({"name":"QuantileTransformer","data":[[3]]})", R"({"data":[[1.0]],"n":1,"cols":1})"},
        {R"({"name":"QuantileTransformer","n_quantiles":0,"data":[[3],[4]]})",
         R"({"data":[[0.0],[0.0]],"n":2,"cols":1})"},
        {R"({"name":"QuantileTransformer","n_quantiles":3,"data":[[1],[2],[3],[4]]})",
         R"({"data":[[0.3333333333333333],[0.3333333333333333],[0.6666666666666666],[1.0]],"n":4,"cols":1})"},
        {R"({"name":"PolynomialFeatures","degree":3,"data":[[3]]})",
         R"({"data":[[1.0,3.0,9.0,27.0]],"n":1,"cols":4,"n_features_out":4})"},
        {R"({"name":"PolynomialFeatures","degree":0,"include_bias":false,"data":[[3],[4]]})",
         R"({"data":[[],[]],"n":2,"cols":0,"n_features_out":0})"},
        {R"({"name":"PolynomialFeatures","data":[[2,3]]})",
         R"({"data":[[1.0,2.0,3.0,4.0,6.0,9.0]],"n":1,"cols":6,"n_features_out":6})"},
        {R"({"name":"PolynomialFeatures","interaction_only":true,"data":[[2,3]]})",
         R"({"data":[[1.0,2.0,3.0,6.0]],"n":1,"cols":4,"n_features_out":4})"},
        {R"({"name":"PolynomialFeatures","include_bias":false,"data":[[2,3,5]]})",
         R"({"data":[[2.0,3.0,5.0,4.0,6.0,10.0,9.0,15.0,25.0]],"n":1,"cols":9,"n_features_out":9})"},
        {R"({"name":"PolynomialFeatures","degree":256,"data":[[1]]})", nullptr},
        {R"({"name":"PolynomialFeatures","degree":257,"data":[[1]]})",
         R"({"error":"ml_fit_transform: degree too large"})"},
        {R"({"name":"PolynomialFeatures","degree":18446744073709551615})",
         R"({"error":"ml_fit_transform: degree too large"})"},
        {R"({"name":"PolynomialFeatures","degree":9,"data":[[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20]]})",
         R"({"error":"ml_fit_transform: degree too large"})"},
        {R"({"name":"KBinsDiscretizer","n_bins":18446744073709551615,"data":[[1]]})",
         R"({"error":"ml_fit_transform: n_bins too large"})"},
        {R"({"name":"KBinsDiscretizer","n_bins":18446744073709551615,"data":[[]]})", R"({"data":[[]],"n":1,"cols":0})"},
        {R"({"name":"QuantileTransformer","n_quantiles":16777217,"data":[[1]]})",
         R"({"error":"ml_fit_transform: n_quantiles too large"})"},
    };
    for (const Case& c : cases) {
        const std::string got = entries::ml_fit_transform(c.request);
        // The null answer belongs to degree 256 over one column, whose row is 257 ones, too long
        // to spell out. Searching backwards from position 0 can match at the start only, so a
        // result of 0 means that the answer begins with this text.
        if (c.answer == nullptr) EXPECT_EQ(got.rfind("{\"data\":[[1.0,1.0,", 0), 0u) << c.request;
        else EXPECT_EQ(got, c.answer) << c.request;
    }
}

// The entry's scores are compared exactly with the function's own result, so the written number
// has to read back as the same double. The function itself is then held to known quantiles with a
// tolerance that grows with the score: about 6.2e-9 at 5.199, but a flat 1.2e-9 for scores below
// 1, since a purely relative bound would shrink to zero at p = 0.5.
TEST(FitTransform, NormalScores) {
    // One row: p = 1, clipped to 0.9999999; no stored quantile: p = 0, clipped to 1e-7.
    auto score_of = [](const std::string& request) {
        // Skips the opening of the data key and lets stod stop at the first character after the
        // number, which gives the first cell. An error answer has its message at that place, so
        // stod throws and the test fails instead of comparing some value.
        const std::string answer = entries::ml_fit_transform(request);
        return std::stod(answer.substr(std::string(R"({"data":[[)").size()));
    };
    EXPECT_EQ(score_of(R"({"name":"QuantileTransformer","output_distribution":"normal","data":[[3]]})"),
              pre::normal_quantile(0.9999999));
    // With no quantile stored the share is 0, whose normal score would be minus infinity; the clip
    // keeps the answer a finite number.
    EXPECT_EQ(score_of(R"({"name":"QuantileTransformer","output_distribution":"normal","n_quantiles":0,"data":[[3]]})"),
              pre::normal_quantile(1e-7));
    // Acklam's approximation, within its relative error of 1.15e-9.
    for (const auto& [p, z] :
         {std::pair{1e-7, -5.199337582192817}, std::pair{0.01, -2.3263478740408408}, std::pair{0.5, 0.0},
          std::pair{0.975, 1.959963984540054}, std::pair{0.9999999, 5.199337582290661}})
        EXPECT_NEAR(pre::normal_quantile(p), z, 1.2e-9 * std::max(1.0, std::fabs(z))) << p;
}

// Unlike ml_fit_transform, these entries refuse rows of unequal length instead of padding or
// cutting them. Statistics come from the training rows; the data answered are the test rows when
// x_test is given, else the training rows.
TEST(Scalers, EntryExamples) {
    // The scale divides by the row count: 1, 3, 5 has squared deviations 4, 0, 4, so it is sqrt(8
    // / 3) = 1.633. A scale never falls below 1e-15, which keeps a constant column from dividing
    // by zero. The 0.7 and 0.1 columns hold the last digits of the sums: their mean misses the
    // value by one rounding step, and dividing by a tiny scale makes that visible. Adding in
    // another order may change these answers. Switches that are not booleans, such as "false" or
    // 0, leave the default in force.
    const Case cases[] = {
        {R"({"x":[[1,2],[3,4],[5,6]]})",
         R"({"data":[[-1.2247448713915892,-1.2247448713915896],[0.0,0.0],[1.2247448713915892,1.2247448713915896]],"mean":[3.0,4.0],"scale":[1.6329931618554518,1.6329931618554514]})"},
        {R"({"x":[[1,2],[3,4],[5,6]],"with_std":false})",
         R"({"data":[[-2.0,-2.0],[0.0,0.0],[2.0,2.0]],"mean":[3.0,4.0],"scale":[1.0,1.0]})"},
        {R"({"x":[[1,2],[3,4],[5,6]],"with_mean":false})",
         R"({"data":[[0.6123724356957946,1.2247448713915896],[1.8371173070873836,2.449489742783179],[3.061862178478973,3.674234614174769]],"mean":[3.0,4.0],"scale":[1.6329931618554518,1.6329931618554514]})"},
        {R"({"x":[[1],[3]],"with_mean":"false","with_std":0})",
         R"({"data":[[-1.0],[1.0]],"mean":[2.0],"scale":[1.0]})"},
        {R"({"x":[[5],[5],[5]]})", R"({"data":[[0.0],[0.0],[0.0]],"mean":[5.0],"scale":[1e-15]})"},
        {R"({"x":[[0.7],[0.7],[0.7],[0.7],[0.7]]})",
         R"({"data":[[-0.11102230246251564],[-0.11102230246251564],[-0.11102230246251564],[-0.11102230246251564],[-0.11102230246251564]],"mean":[0.7000000000000001],"scale":[1e-15]})"},
        {R"({"x":[[0.1],[0.1],[0.1],[0.1],[0.1],[0.1]]})",
         R"({"data":[[7.450580596923828e-9],[7.450580596923828e-9],[7.450580596923828e-9],[7.450580596923828e-9],[7.450580596923828e-9],[7.450580596923828e-9]],"mean":[0.09999999999999999],"scale":[1.862645149230957e-9]})"},
        // Test rows take the training statistics; 1 / 1e-15 is 999999999999999.9.
        {R"({"x":[[2]],"x_test":[[4],[0]]})",
         R"({"data":[[1999999999999999.8],[-1999999999999999.8]],"mean":[2.0],"scale":[1e-15]})"},
        {"{}", R"({"data":[],"mean":[],"scale":[]})"},
        {R"({"x_test":[[1,2],[3]]})", R"({"data":[[],[]],"mean":[],"scale":[]})"},
        {R"({"x":[[1,2],[3]]})", R"({"error":"ml_standard_scaler: training rows of unequal length"})"},
        {R"({"x":[[1,2]],"x_test":[[1]]})", R"({"error":"ml_standard_scaler: test rows not of the training width"})"},
        {R"({"x":[[1,2]],"x_test":[[1,2],[3]]})",
         R"({"error":"ml_standard_scaler: test rows not of the training width"})"},
    };
    for (const Case& c : cases) EXPECT_EQ(entries::ml_standard_scaler(c.request), c.answer) << c.request;

    // Test values are not clipped to the range. Training on 1 and 3 puts 4 at (4 - 1) / 2 = 1.5,
    // which in a range from 5 to -5 gives 5 + 1.5 * -10 = -10. A range given backwards is taken as
    // it stands, and a minimum given as the text "5" is passed over, leaving 0 to 1.
    const Case minmax[] = {
        {R"({"x_train":[[1],[3]],"feature_range_min":5,"feature_range_max":-5})", R"({"data":[[5.0],[-5.0]]})"},
        {R"({"x_train":[[1],[3]],"feature_range_min":5,"feature_range_max":-5,"x_test":[[4]]})",
         R"({"data":[[-10.0]]})"},
        {R"({"x":[[1],[3]],"feature_range_min":"5","x_test":[[4]]})", R"({"data":[[1.5]]})"},
        {R"({"x":[[4]]})", R"({"data":[[0.0]]})"},
        {R"({"x":[[1],[2,3]]})", R"({"error":"ml_minmax_scaler: training rows of unequal length"})"},
    };
    for (const Case& c : minmax) EXPECT_EQ(entries::ml_minmax_scaler(c.request), c.answer) << c.request;

    // The column 1, 2, 3, 4, 100 has median 3 and quartiles 2 and 4, so 100 becomes 97 / 2 = 48.5
    // without stretching the others. Quartiles are interpolated between neighbours: for 1 and 2
    // they are 1.25 and 1.75, so both values lie 0.5 from the median, over a spread of 0.5.
    const Case robust[] = {
        {R"({"x":[[1],[2],[3],[4],[100]]})", R"({"data":[[-1.0],[-0.5],[0.0],[0.5],[48.5]]})"},
        {R"({"x":[[1],[2],[3],[4],[100]],"with_scaling":false})", R"({"data":[[-2.0],[-1.0],[0.0],[1.0],[97.0]]})"},
        {R"({"x":[[1],[2],[3],[4],[100]],"with_centering":false})", R"({"data":[[0.5],[1.0],[1.5],[2.0],[50.0]]})"},
        {R"({"x":[[1],[2]]})", R"({"data":[[-1.0],[1.0]]})"},
        {R"({"x":[[1]],"x_test":[[2,2]]})", R"({"error":"ml_robust_scaler: test rows not of the training width"})"},
    };
    for (const Case& c : robust) EXPECT_EQ(entries::ml_robust_scaler(c.request), c.answer) << c.request;
}

// Rows without columns hold no values, so their number cannot be worked out from the size of the
// data: it has to be carried separately through reading, fitting and writing, or the 60,000 rows
// are lost.
TEST(Scalers, ManyEmptyRowsOnThePooledPath) {
    std::string request = R"({"x":[)";
    for (int i = 0; i < 60'000; ++i) request += i == 0 ? "[]" : ",[]";
    request += "]}";
    std::string rows = "[";
    for (int i = 0; i < 60'000; ++i) rows += i == 0 ? "[]" : ",[]";
    rows += "]";
    EXPECT_EQ(entries::ml_robust_scaler(request), R"({"data":)" + rows + "}");
    EXPECT_EQ(entries::ml_minmax_scaler(request), R"({"data":)" + rows + "}");
    // The mean and the scale have one number per column, hence none here, however many rows there
    // are.
    EXPECT_EQ(entries::ml_standard_scaler(request), R"({"data":)" + rows + R"(,"mean":[],"scale":[]})");
}

TEST(Scalers, PooledFitsFindTheExtremes) {
    // Extremes and magnitudes do not depend on how the rows are cut.
    const std::size_t rows = 60'000, cols = 3;
    // Values lie row by row: column j of row i is at i * cols + j.
    std::vector<double> x(rows * cols);
    // The sine gives both signs. The factor runs from 0 to 100, and as 101 and 3 share no divisor,
    // each column meets every factor, so the extremes are not tied to one column or one stretch of
    // rows.
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin(static_cast<double>(i) * 0.37) * static_cast<double>(i % 101);
    pre::MinMaxScaler pooled;
    pooled.fit(x, rows, cols);
    for (std::size_t j = 0; j < cols; ++j) {
        // A plain scan in row order is the reference. It starts from the column's own first value,
        // not from 0, which would be wrong for a column all above or all below zero. The
        // comparison can be exact because an extreme is one of the values, not a rounded sum.
        double lo = x[j], hi = x[j];
        for (std::size_t i = 0; i < rows; ++i) lo = std::min(lo, x[i * cols + j]), hi = std::max(hi, x[i * cols + j]);
        EXPECT_EQ(pooled.min[j], lo);
        EXPECT_EQ(pooled.max[j], hi);
    }
    pre::MaxAbsScaler abs;
    abs.fit(x, rows, cols);
    // The largest magnitude sits at one of the two ends: a column from -99 to 98 gives max(99, 98)
    // = 99. The ends used here were checked in the loop above.
    EXPECT_EQ(abs.max_abs[0], std::max(-pooled.min[0], pooled.max[0]));
}

// Infinities count as missing just as NaN does, both when fitting and when filling.
TEST(Transformers, MissingValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Column 0 has no value at all; column 1 has 1, 2, 6 around the missing ones.
    const std::vector<double> x = {nan, 1.0, inf, nan, -inf, 2.0, nan, 6.0};
    for (const char* strategy : {"mean", "median", "most_frequent"}) {
        pre::SimpleImputer imputer;
        imputer.strategy = strategy;
        imputer.fit(x, 4, 2);
        // Of 1, 2 and 6 the mean is 9 / 3 = 3 and the median 2; each occurs once, so most_frequent
        // takes the smallest, 1.
        const double fill = std::string(strategy) == "mean" ? 3.0 : std::string(strategy) == "median" ? 2.0 : 1.0;
        // A column without any value still needs a number to fill with, and gets 0.
        EXPECT_EQ(imputer.statistics, (std::vector<double>{0.0, fill})) << strategy;
        EXPECT_EQ(as_vector(imputer.transform(x, 4, 2)),
                  (std::vector<double>{0.0, 1.0, 0.0, fill, 0.0, 2.0, 0.0, 6.0}));
    }
    pre::KBinsDiscretizer bins;
    bins.fit({nan, 1.0, 2.0, 3.0, 4.0, 5.0}, 6, 1);
    // Positions round(0, 0.8, 1.6, 2.4, 3.2, 4) of the five present values.
    EXPECT_EQ(bins.bin_edges[0], (std::vector<double>{1.0, 2.0, 3.0, 3.0, 4.0, 5.0}));
    // A missing value goes to bin 0, as does one below the first edge, and 9 above the last edge
    // stays in the last bin. The doubled edge at 3 leaves bin 2 empty: 3 has reached both edges
    // and lands in bin 3.
    EXPECT_EQ(as_vector(bins.transform({nan, 0.0, 2.0, 3.0, 9.0}, 5, 1)),
              (std::vector<double>{0.0, 0.0, 1.0, 3.0, 4.0}));
    // With nothing to take edges from, the column still gets its n_bins + 1 edges, all zero.
    pre::KBinsDiscretizer empty;
    empty.n_bins = 2;
    empty.fit({nan, nan}, 2, 1);
    EXPECT_EQ(empty.bin_edges[0], (std::vector<double>{0.0, 0.0, 0.0}));
}

TEST(Transformers, PowerKeepsOneWhenNoVarianceIsFinite) {
    pre::PowerTransformer power;
    // The squares of such values pass the largest double, about 1.8e308, so no candidate gives a
    // variance to compare and the starting lambda of 1 stays.
    power.fit({1e308, -1e308}, 2, 1);
    EXPECT_EQ(power.lambdas, (std::vector<double>{1.0}));
    // Fitting the same object again replaces the earlier result: one lambda for each of three
    // columns, although there are no rows.
    power.fit({}, 0, 3);
    EXPECT_EQ(power.lambdas, (std::vector<double>{1.0, 1.0, 1.0}));
}

TEST(Transformers, PolynomialTermCounts) {
    // The terms field is the true count where it is small; for the two cases far above the cap it
    // is just 1001, a number past the cap.
    struct Count {
        std::uint64_t cols, degree;
        bool interaction, bias;
        std::uint64_t terms;
    };
    // Two columns a and b at degree 2 give 1, a, b, aa, ab, bb, six terms; interaction_only drops
    // the squares and leaves four. Three columns with interactions only have 2 * 2 * 2 = 8
    // subsets, and 7 without the bias, so a degree of 9 adds nothing beyond 3.
    for (const Count& c : {Count{2, 2, false, true, 6}, Count{2, 2, true, true, 4}, Count{3, 2, false, true, 10},
                           Count{0, 200, false, true, 1}, Count{0, 5, false, false, 0}, Count{1, 256, false, true, 257},
                           Count{20, 2, false, true, 231}, Count{3, 9, true, false, 7}, Count{20, 9, false, true, 1001},
                           Count{20, 256, true, true, 1001}}) {
        const std::uint64_t cap = 1000;
        // Counting stops at one past the cap, so a caller can tell a count equal to the cap from
        // one above it, and huge counts need not be worked out.
        const std::uint64_t want = std::min(c.terms, cap + 1);
        EXPECT_EQ(pre::polynomial_terms(c.cols, c.degree, c.interaction, c.bias, cap), want)
            << c.cols << " " << c.degree;
        // Only counts within the cap are built: 20 columns at degree 9 would make over ten million
        // terms.
        if (c.terms <= cap) {
            pre::PolynomialFeatures p;
            p.degree = c.degree;
            p.interaction_only = c.interaction;
            p.include_bias = c.bias;
            // The terms depend on the number of columns and the options alone, so no rows are
            // needed. The list built must have exactly the length that was counted.
            p.fit({}, 0, c.cols);
            EXPECT_EQ(p.powers.size(), c.terms);
        }
    }
}

}  // namespace
