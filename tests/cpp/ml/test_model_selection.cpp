// Splits, cross-validation, grid search and permutation importance through
// their entries.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "services/ml/bindings/helpers.h"
#include "services/ml/bindings/importance.h"
#include "services/ml/bindings/model_selection.h"
#include "services/ml/generators.h"
#include "services/ml/linear/ridge.h"
#include "services/ml/model_selection/split.h"

namespace entries = tarn::ml::model_selection_entries;
namespace helpers = tarn::ml::helpers;
namespace split = tarn::ml::model_selection::split;
using tarn::ml::importance_entries::ml_permutation_importance;

namespace {

// The unnamed namespace keeps this type local to its source file, so another test source can have
// a Case of its own. It only points at its text; the tables here fill it with string literals,
// which live as long as the program.
struct Case {
    const char* request;
    const char* answer;
};

// The state after a draw is the output itself, not a counter that moves on by a fixed step. A
// generator seeded with the last output therefore continues the same sequence, and the second
// check relies on that.
TEST(MixGenerator, KeepsItsOutputAsState) {
    tarn::ml::MixGenerator g(0);
    const std::uint64_t first = g.next();
    EXPECT_EQ(first, 0xE220A8397B1DCDAFULL);  // the mix of the first increment
    EXPECT_EQ(g.state, first);
    // The next draw mixes first + increment, not 2 × increment.
    tarn::ml::MixGenerator again(first);
    EXPECT_EQ(g.next(), again.next());
}

// The indices are shuffled once and cut into test slices of n / k, rounded down, with the
// remainder in the last: n 10 and k 3 give 3, 3 and 4, and n 3 with k 5 gives four empty slices
// and then all three rows. Train is the rest in shuffled order. Stratified splits cut each class
// by itself and count the labels, so the n of 50 beside eight labels is ignored.
TEST(KFoldSplit, WorkedExamples) {
    // Values of the wrong type fall back to the defaults, n 0 and k 5, as does text that is not
    // JSON. Counts of 2^64 - 1 are refused with an error. The label error needs the R"x( form
    // because its text contains a bracket followed by a quote, which would end a plain raw string
    // early.
    const Case cases[] = {
        {R"({"n":5,"k":2})", R"([{"test":[4,1],"train":[2,0,3]},{"test":[2,0,3],"train":[4,1]}])"},
        {R"({"n":10,"k":3})",
         R"([{"test":[8,4,1],"train":[9,0,7,2,6,5,3]},{"test":[9,0,7],"train":[8,4,1,2,6,5,3]},{"test":[2,6,5,3],"train":[8,4,1,9,0,7]}])"},
        {R"({"n":6,"k":3,"seed":7})",
         R"([{"test":[4,5],"train":[2,0,1,3]},{"test":[2,0],"train":[4,5,1,3]},{"test":[1,3],"train":[4,5,2,0]}])"},
        {R"({"k":3,"stratified":true,"y":[0,0,0,1,1,1]})",
         R"([{"test":[2,3],"train":[0,4,1,5]},{"test":[0,4],"train":[2,3,1,5]},{"test":[1,5],"train":[2,3,0,4]}])"},
        {R"({"k":2,"stratified":true,"y":[0,1,0,1,0,1,0,1],"n":50})",
         R"([{"test":[6,4,3,5],"train":[0,2,1,7]},{"test":[0,2,1,7],"train":[6,4,3,5]}])"},
        {"{}",
         R"([{"test":[],"train":[]},{"test":[],"train":[]},{"test":[],"train":[]},{"test":[],"train":[]},{"test":[],"train":[]}])"},
        {"{",
         R"([{"test":[],"train":[]},{"test":[],"train":[]},{"test":[],"train":[]},{"test":[],"train":[]},{"test":[],"train":[]}])"},
        {R"({"n":3,"k":5})",
         R"([{"test":[],"train":[2,0,1]},{"test":[],"train":[2,0,1]},{"test":[],"train":[2,0,1]},{"test":[],"train":[2,0,1]},{"test":[2,0,1],"train":[]}])"},
        {R"({"n":4,"k":0})", "[]"},
        {R"({"k":0,"stratified":true,"y":[0,1]})", "[]"},
        {R"({"n":4.0,"k":1})", R"([{"test":[],"train":[]}])"},
        {R"({"n":-1,"k":"2","stratified":"true"})",
         R"([{"test":[],"train":[]},{"test":[],"train":[]},{"test":[],"train":[]},{"test":[],"train":[]},{"test":[],"train":[]}])"},
        {R"({"k":2,"stratified":true,"y":[0.5,1]})",
         R"x({"error":"ml_kfold_split: y row 0 is floating point `0.5`, not an integer label: labels must be )x"
         R"x(integers (cast integral floats such as 1.0 to int)"})x"},
        {R"({"n":18446744073709551615})", R"({"error":"ml_kfold_split: n too large"})"},
        {R"({"n":1000,"k":18446744073709551615})", R"({"error":"ml_kfold_split: k too large"})"},
        {R"({"k":18446744073709551615,"stratified":true})", R"({"error":"ml_kfold_split: k too large"})"},
    };
    // The first argument is the entry's name, as it stands at the head of the expected errors.
    for (const Case& c : cases)
        EXPECT_EQ(helpers::answer("ml_kfold_split", &entries::ml_kfold_split, c.request), c.answer) << c.request;
}

TEST(KFoldSplit, EveryIndexIsTestedOnce) {
    // The sizes cover a remainder (97 into four slices of 19 and one of 21), one row per fold, and
    // 7 into 2, 2 and 3. Only the first element spells out the pair type; the braces after it take
    // that type.
    for (const auto& [n, k] : {std::pair<std::uint64_t, std::uint64_t>{97, 5}, {10, 10}, {7, 3}}) {
        const std::vector<split::Fold> folds = split::kfold_indices(n, k, 3);
        // A wrong number of folds ends the test here.
        ASSERT_EQ(folds.size(), k);
        // A multiset keeps duplicates, so an index tested in two folds shows up below; a set would
        // hide it.
        std::multiset<std::uint64_t> tested;
        for (const split::Fold& f : folds) {
            tested.insert(f.test.begin(), f.test.end());
            std::set<std::uint64_t> all(f.train.begin(), f.train.end());
            all.insert(f.test.begin(), f.test.end());
            // Together with the size check on the next line this proves a clean split: n distinct
            // indices among n entries leave no room for a gap or for an overlap of train and test.
            EXPECT_EQ(all.size(), n);
            EXPECT_EQ(f.train.size() + f.test.size(), n);
        }
        std::vector<std::uint64_t> every(n);
        std::iota(every.begin(), every.end(), 0);
        // The multiset is walked in ascending order, so it can be compared directly with 0 to n -
        // 1.
        EXPECT_EQ(std::vector<std::uint64_t>(tested.begin(), tested.end()), every);
    }
}

// Four rows on a line with noise-free targets y = 2x + 1, and a classification
// set the ridge classifier separates.
const char* LINE = R"("x":[[0],[1],[2],[3],[4],[5]],"y":[1,3,5,7,9,11])";

// Without data each fold scores 0.0, and without folds the score list is empty and the mean is
// written -0. Surplus targets are accepted but missing ones are refused.
TEST(CrossValScore, AnswersAndRefusals) {
    // Two fold counts leave no training rows: k 1 tests all the rows at once, and k 4 on three
    // rows gives slices of 3 / 4 = 0, so the last fold takes all three. Classification without
    // rows is refused by default but passes with k 0, where no fold has to be trained.
    const Case cases[] = {
        {"{}", R"({"scores":[0.0,0.0,0.0,0.0,0.0],"mean":0})"},
        {R"({"k":0})", R"({"scores":[],"mean":-0})"},
        {R"({"k":0,"classification":true})", R"({"scores":[],"mean":-0})"},
        {R"({"k":3.0,"seed":-1})", R"({"scores":[0.0,0.0,0.0,0.0,0.0],"mean":0})"},
        {R"({"x":[[1],[2],[3],[4]],"y":[5,5,5,5],"k":2})", R"({"scores":[0.0,0.0],"mean":0})"},
        {R"({"x":[[1],[2]],"y":[1,2,3],"x_test":[[1,2,3]],"k":2})", R"({"scores":[0.0,0.0],"mean":0})"},
        {R"({"classification":true})", R"({"error":"ml_cross_val_score: classification without training rows"})"},
        {R"({"x":[[1],[2]],"y":[1.5,2],"classification":true,"k":2})",
         R"x({"error":"ml_cross_val_score: y row 0 is floating point `1.5`, not an integer label: labels must be )x"
         R"x(integers (cast integral floats such as 1.0 to int)"})x"},
        {R"({"x":[[1],[2]],"y":[1],"classification":true,"k":2})",
         R"({"error":"ml_cross_val_score: fewer labels than training rows"})"},
        {R"({"x":[[1],[2]],"y":[1],"k":2})", R"({"error":"ml_cross_val_score: fewer targets than training rows"})"},
        {R"({"x":[[1],[2],[3]],"y":[1,2,3],"k":1})", R"({"error":"ml_cross_val_score: a fold without training rows"})"},
        {R"({"x":[[1],[2],[3]],"y":[1,2,3],"k":4})", R"({"error":"ml_cross_val_score: a fold without training rows"})"},
        {R"({"x":[[1],[2,3]],"y":[1,2]})", R"({"error":"ml_cross_val_score: training rows of unequal length"})"},
        {R"({"k":18446744073709551615})", R"({"error":"ml_cross_val_score: k too large"})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(helpers::answer("ml_cross_val_score", &entries::ml_cross_val_score, c.request), c.answer)
            << c.request;

    // A nearly unpenalised ridge recovers the line on every fold.
    const std::string exact = entries::ml_cross_val_score(std::string("{") + LINE + R"(,"k":3,"alpha":1e-12})");
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(exact.rfind(R"({"scores":[)", 0), 0u);
    // The closing brace belongs to the search text: it makes sure that the mean is exactly 1 and
    // not merely a number that begins with 1.
    EXPECT_NE(exact.find(R"("mean":1})"), std::string::npos) << exact;
    // Classification scores the share of matching labels; the same call text
    // always gives the same answer, another seed another shuffle.
    const std::string cls = R"("x":[[0],[1],[2],[3],[10],[11],[12],[13]],"y":[0,0,0,0,1,1,1,1],"classification":true)";
    // Eight rows and k 4 test two rows per fold, and the gap between 3 and 10 lets each fold label
    // both correctly.
    EXPECT_EQ(entries::ml_cross_val_score("{" + cls + R"(,"k":4})"), R"({"scores":[1.0,1.0,1.0,1.0],"mean":1})");
    // The key appears twice here, first as true and then as text. Only the lack of an error is
    // checked, not the scores.
    EXPECT_EQ(entries::ml_cross_val_score("{" + cls + R"(,"classification":"true","k":4})").find("error"),
              std::string::npos);
    const std::string a = entries::ml_cross_val_score(std::string("{") + LINE + R"(,"k":3})");
    // Naming seed 42 gives the same text as naming none, which pins it as the default.
    EXPECT_EQ(a, entries::ml_cross_val_score(std::string("{") + LINE + R"(,"k":3,"seed":42})"));
    // (Seed 7 happens to cut these six rows into the same three pairs.)
    EXPECT_NE(a, entries::ml_cross_val_score(std::string("{") + LINE + R"(,"k":3,"seed":1})"));
}

TEST(GridSearch, AnswersAndRefusals) {
    // A tie goes to the alpha listed first, so [5,3] without data gives 5. One element of the
    // wrong type drops the whole list: [1,"2"] answers 0.01, the default, and not 1. An empty list
    // is refused rather than replaced. With k 0 no score is ever compared, and the best stays at
    // -inf.
    const Case cases[] = {
        {"{}", R"({"best_alpha":0.01,"best_score":0})"},
        {R"({"k":0})", R"({"best_alpha":0.01,"best_score":-inf})"},
        {R"({"alphas":[5,3]})", R"({"best_alpha":5,"best_score":0})"},
        {R"({"alphas":"x"})", R"({"best_alpha":0.01,"best_score":0})"},
        {R"({"alphas":[1,"2"]})", R"({"best_alpha":0.01,"best_score":0})"},
        {R"({"alphas":[]})", R"({"error":"ml_grid_search_cv: empty alphas"})"},
        {R"({"x":[[1],[2],[3]],"y":[1,2,3],"k":9})", R"({"error":"ml_grid_search_cv: a fold without training rows"})"},
        {R"({"x":[[1],[2],[3]],"y":[1,2]})", R"({"error":"ml_grid_search_cv: fewer targets than training rows"})"},
    };
    // The entry is called directly, so its refusals arrive as ordinary returned text.
    for (const Case& c : cases) EXPECT_EQ(entries::ml_grid_search_cv(c.request), c.answer) << c.request;
    // On a clean line the weakest penalty wins; constant targets score 0.0 on
    // every fold, so the first alpha listed wins.
    EXPECT_EQ(entries::ml_grid_search_cv(std::string("{") + LINE + R"(,"k":3})").rfind(R"({"best_alpha":0.01,)", 0),
              0u);
    // The alphas are listed from strong to weak, so 10 can win only by its score and not by its
    // place.
    EXPECT_EQ(entries::ml_grid_search_cv(std::string("{") + LINE + R"(,"k":3,"alphas":[1000,100,10]})")
                  .rfind(R"({"best_alpha":10,)", 0),
              0u);
    EXPECT_EQ(entries::ml_grid_search_cv(R"({"x":[[1],[2],[3],[4]],"y":[2,2,2,2],"k":2,"alphas":[3,1]})"),
              R"({"best_alpha":3,"best_score":0})");
}

// Building the equations once must be a pure saving: for a given penalty, the prepared route has
// to end in the same numbers as a fit that starts from the rows.
TEST(GridSearch, PreparedEquationsGiveTheBitsOfAFitFromScratch) {
    // Column 2 repeats column 0: without a penalty the equations are singular
    // and both fits take the least-squares fallback.
    std::vector<double> x, y;
    // Sines and cosines give uneven but repeatable data without a random generator. The last term
    // keeps the targets off an exact plane, so the fit has a real residual.
    for (int i = 0; i < 40; ++i) {
        const double a = std::sin(i * 0.7), b = std::cos(i * 1.3);
        // Appending row by row gives the flat layout of 40 rows and 3 columns that the calls below
        // are told to expect.
        x.insert(x.end(), {a, b, a});
        y.push_back(2 * a - b + 0.1 * std::sin(i * 3.1));
    }
    // One set of equations, held const, serves all four penalties.
    const tarn::ml::linear::NormalEquations e = tarn::ml::linear::normal_equations(x, 40, 3, y, true);
    ::testing::internal::CaptureStderr();
    // Alpha 0.0 leaves the equations singular, 1e-9 barely lifts them, and the other two are
    // ordinary penalties. What the fits print to stderr is captured around the loop and dropped.
    // The checks inside must stay EXPECT: an ASSERT would return early and leave the capture open.
    for (double alpha : {0.0, 1e-9, 0.3, 10.0}) {
        // A fresh pair for each alpha, so no result can carry over from the pass before.
        tarn::ml::linear::Ridge scratch, prepared;
        scratch.alpha = prepared.alpha = alpha;
        scratch.fit(x, 40, 3, y);
        prepared.fit_prepared(e, x, y);
        // Compared with plain equality and no tolerance; even a different order of summation could
        // fail this.
        EXPECT_EQ(scratch.coef, prepared.coef) << alpha;
        EXPECT_EQ(scratch.intercept, prepared.intercept) << alpha;
    }
    ::testing::internal::GetCapturedStderr();
}

// An importance is a mean over shuffles, so n_repeats 0 has nothing to average and gives null per
// column. Constant targets or a single row give 0.0, since no shuffle can change the score.
// Leaving y out is accepted, but a y shorter than x is refused.
TEST(PermutationImportance, AnswersAndRefusals) {
    const Case cases[] = {
        {"{}", R"({"importances_mean":[],"importances_std":[]})"},
        {R"({"x":[[1,2],[3,5]],"y":[1,2],"n_repeats":0})",
         R"({"importances_mean":[null,null],"importances_std":[null,null]})"},
        {R"({"x":[[1,2],[3,5],[4,1]]})", R"({"importances_mean":[0.0,0.0],"importances_std":[0.0,0.0]})"},
        {R"({"x":[[1,2],[3,5],[4,1]],"classification":true})",
         R"({"importances_mean":[0.0,0.0],"importances_std":[0.0,0.0]})"},
        {R"({"x":[[1,2],[3,5],[4,1]],"y":[7,7,7]})", R"({"importances_mean":[0.0,0.0],"importances_std":[0.0,0.0]})"},
        {R"({"x":[[1,2]],"y":[3]})", R"({"importances_mean":[0.0,0.0],"importances_std":[0.0,0.0]})"},
        {R"({"x":[[1,2],[3,5],[4,1]],"y":[1,2]})",
         R"({"error":"ml_permutation_importance: fewer targets than training rows"})"},
        {R"({"x":[[1,2],[3]],"y":[1,2]})", R"({"error":"ml_permutation_importance: training rows of unequal length"})"},
    };
    for (const Case& c : cases) EXPECT_EQ(ml_permutation_importance(c.request), c.answer) << c.request;

    // Column 0 drives the targets, column 1 is constant: its shuffles change nothing.
    const std::string data = R"("x":[[0,4],[1,4],[2,4],[3,4],[4,4],[5,4]],"y":[1,3,5,7,9,11.5])";
    const std::string base = ml_permutation_importance("{" + data + "}");
    // The text before the importances_std key is the end of the means, so this reads the mean of
    // column 1 without fixing that of column 0.
    EXPECT_NE(base.find(R"(,0.0],"importances_std":[)"), std::string::npos) << base;
    // The last six characters are the end of the second list, which makes this the spread of
    // column 1.
    EXPECT_EQ(base.substr(base.size() - 6), R"(,0.0]})") << base;
    // A fractional n_repeats and a negative seed count as not given, so the answer must equal the
    // default one.
    EXPECT_EQ(base, ml_permutation_importance("{" + data + R"(,"n_repeats":3.5,"seed":-1})"));
    EXPECT_NE(base, ml_permutation_importance("{" + data + R"(,"seed":1})"));
    const std::string cls =
        ml_permutation_importance(R"({"x":[[0,4],[1,4],[5,4],[6,4]],"y":[0,0,1,1],"classification":true})");
    // For classification only the shape and the constant column are pinned; the importance of
    // column 0 is left open.
    EXPECT_EQ(cls.rfind(R"({"importances_mean":[)", 0), 0u);
    EXPECT_NE(cls.find(R"(,0.0],"importances_std":[)"), std::string::npos) << cls;
}

}  // namespace
