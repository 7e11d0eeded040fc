// A machine-learning call given as a record: arrays taken in place by the
// readers that read their shape, everything else read from its text, with
// the answers and standard-error lines of the same request as a text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/ml/bindings/call.h"
#include "services/ml/bindings/clustering.h"
#include "services/ml/bindings/helpers.h"
#include "services/ml/bindings/linear.h"
#include "services/ml/bindings/metrics.h"
#include "services/ml/bindings/model_selection.h"
#include "services/ml/bindings/preprocessing.h"
#include "services/ml/bindings/strict_record.h"

namespace helpers = tarn::ml::helpers;
using helpers::NumberArray;
using Elements = NumberArray::Elements;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// An array member: its elements row-major, and its text as the request text
// writes it.
struct Array {
    // Selects the buffer that build points at: Integers takes integers, while Floats and Mixed
    // both take floats.
    Elements elements = Elements::Floats;
    // Tells a matrix from a flat list; a list has cols 1, so without this flag it would look like
    // a matrix of one column.
    bool nested = true;
    std::size_t rows = 0, cols = 1;
    std::vector<double> floats;
    std::vector<std::int64_t> integers;
    // Read every `step`-th element of a longer buffer (a strided view).
    std::size_t step = 1;
};

// json and array must describe the same values, since the two calls under comparison are built
// from them. A member without an array reaches the record as text too.
struct Member {
    std::string key;
    std::string json;
    std::optional<Array> array;
};

// v holds r * c numbers, row after row. Elements::Integers does not belong here, as build would
// then take the empty integers vector as the data.
Array rows(std::size_t r, std::size_t c, std::vector<double> v, Elements e = Elements::Floats) {
    return {e, true, r, c, std::move(v), {}};
}
Array list(std::vector<double> v, Elements e = Elements::Floats) {
    // Read before the move, which leaves v empty.
    const std::size_t n = v.size();
    return {e, false, n, 1, std::move(v), {}};
}
Array ints(std::vector<std::int64_t> v) {
    const std::size_t n = v.size();
    return {Elements::Integers, false, n, 1, {}, std::move(v)};
}

// Two forms of one call: record takes the members one by one, text is the whole request as JSON.
// The counter is shared because the writer functions inside the record keep a copy of the pointer,
// so they and the test still count on the same int after build has returned.
struct Built {
    helpers::Call record = helpers::Call::of_members();
    std::string text = "{";
    std::shared_ptr<int> writes = std::make_shared<int>(0);  // array texts asked for
};

// The record and the text of the same members. The arrays stay in `members`.
Built build(std::vector<Member>& members) {
    // The views point straight into each member's vectors, so members must outlive the record, and
    // the vectors must not be resized meanwhile.
    Built b;
    for (Member& m : members) {
        // The text starts as a lone brace, so a size above 1 means that a member already stands
        // there and needs a comma after it.
        if (b.text.size() > 1) b.text += ',';
        b.text += "\"" + m.key + "\":" + m.json;
        if (!m.array) {
            b.record.add_text(m.key, m.json);
            continue;
        }
        Array& a = *m.array;
        const std::size_t size = a.elements == Elements::Integers ? sizeof(std::int64_t) : sizeof(double);
        NumberArray view;
        view.elements = a.elements;
        view.data = a.elements == Elements::Integers ? static_cast<const void*>(a.integers.data())
                                                     : static_cast<const void*>(a.floats.data());
        view.nested = a.nested;
        view.rows = a.rows;
        view.cols = a.cols;
        // Strides are in bytes. Two columns of doubles at step 2 give a column stride of 2 * 8 =
        // 16 and a row stride of 2 * 2 * 8 = 32, so the buffer 1, 2, 3, 5, 4, 4.5, 7, 1 reads as
        // [[1,3],[4,7]].
        view.col_stride = static_cast<std::ptrdiff_t>(a.step * size);
        view.row_stride = static_cast<std::ptrdiff_t>((a.nested ? a.cols : 1) * a.step * size);
        // The writer hands out the array's text on demand and counts each request, which is how
        // the test tells an array read in place from one read as text.
        b.record.add_array(m.key, view, nullptr, [json = m.json, writes = b.writes](std::string& out) {
            out = json;
            ++*writes;
        });
    }
    b.text += '}';
    return b;
}

using Entry = std::string (*)(const helpers::Call&);

// Equality covers the standard-error text as well, so a refusal must match in its answer and in
// the lines it prints.
struct Answer {
    std::string answer;
    std::string err;
    bool operator==(const Answer&) const = default;
};

// The answer as the function table gives it: a refusal included.
Answer run(Entry entry, const helpers::Call& call) {
    ::testing::internal::CaptureStderr();
    // The answer is stored first, so that the entry has finished writing before the capture is
    // closed below.
    std::string answer = helpers::answer("entry", entry, call);
    return {std::move(answer), ::testing::internal::GetCapturedStderr()};
}

struct Case {
    const char* what;
    Entry entry;
    std::vector<Member> members;
    int writes;  // array texts the record's readers ask for
};

// X and XV are the same four rows of two numbers, as text and as elements; a change to one needs
// the same change in the other.
const std::string X = "[[1.0,2.0],[3.0,5.0],[4.0,4.5],[7.0,1.0]]";
const std::vector<double> XV = {1, 2, 3, 5, 4, 4.5, 7, 1};

TEST(MlCallRecord, AnswersAsTheRequestText) {
    using namespace tarn::ml;
    // A count of 0 means that the arrays were read in place or not at all. It is 1 where one array
    // has the wrong shape or element kind for its reader, or where the entry reads that member
    // from text, as with alphas. The label 3000000000 exceeds the 32-bit limit of 2147483647, so y
    // is asked for as text. A null stands in the text where the array holds a NaN or an infinity,
    // which JSON cannot write.
    std::vector<Case> cases = {
        {"matrix and targets in place", linear_entries::ml_ridge,
         {{"title", "\"\"", {}}, {"x", X, rows(4, 2, XV)}, {"y", "[1.0,2.0,3.0,4.5]", list({1, 2, 3, 4.5})},
          {"x_test", "[[1.0,1.0]]", rows(1, 2, {1, 1})}, {"alpha", "0.5", {}}},
         0},
        {"integers, read as numbers", linear_entries::ml_ridge,
         {{"x", "[[1,2],[3,5],[4,4],[7,1]]", Array{Elements::Integers, true, 4, 2, {}, {1, 2, 3, 5, 4, 4, 7, 1}}},
          {"y", "[1,2.5,3,4]", list({1, 2.5, 3, 4}, Elements::Mixed)}},
         0},
        {"a NaN: refused alike, found without the matrix's text", linear_entries::ml_ridge,
         {{"x", "[[1.0,null],[3.0,5.0]]", rows(2, 2, {1, NaN, 3, 5})}, {"y", "[1.0,2.0]", list({1, 2})}},
         0},
        {"an infinity among the labels: refused without their text", linear_entries::ml_ridge,
         {{"x", X, rows(4, 2, XV)}, {"y", "[1.0,2.0,null,4.0]", list({1, 2, -INFINITY, 4})}},
         0},
        {"a NaN in the last row of the test rows", linear_entries::ml_ridge,
         {{"x", X, rows(4, 2, XV)}, {"y", "[1.0,2.0,3.0,4.0]", list({1, 2, 3, 4})},
          {"x_test", "[[1.0,1.0],[2.0,null]]", rows(2, 2, {1, 1, 2, NaN})}},
         0},
        {"a flat list where rows are read", linear_entries::ml_ridge,
         {{"x", "[1.0,2.0,3.0]", list({1, 2, 3})}, {"y", "[1.0,2.0,3.0]", list({1, 2, 3})}},
         1},
        {"rows where a list is read", linear_entries::ml_ridge,
         {{"x", X, rows(4, 2, XV)}, {"y", "[[1.0],[2.0]]", rows(2, 1, {1, 2})}},
         1},
        {"x_train first, x left aside", linear_entries::ml_ridge,
         {{"x_train", "[[1.0,2.0],[3.0,5.0]]", rows(2, 2, {1, 2, 3, 5})}, {"x", X, rows(4, 2, XV)},
          {"y_train", "[1.0,2.0]", list({1, 2})}},
         0},
        {"a strided view", linear_entries::ml_ridge,
         {{"x", "[[1.0,3.0],[4.0,7.0]]", Array{Elements::Floats, true, 2, 2, {1, 2, 3, 5, 4, 4.5, 7, 1}, {}, 2}},
          {"y", "[1.0,3.0]", Array{Elements::Floats, false, 2, 1, {1, 2, 3}, {}, 2}}},
         0},
        {"class labels in place", linear_entries::ml_logistic_regression,
         {{"x", X, rows(4, 2, XV)}, {"y", "[0,0,1,1]", ints({0, 0, 1, 1})}, {"x_test", X, rows(4, 2, XV)}},
         0},
        {"float labels: refused with the message", linear_entries::ml_logistic_regression,
         {{"x", X, rows(4, 2, XV)}, {"y", "[0.0,0.0,1.0,1.0]", list({0, 0, 1, 1})}, {"x_test", X, rows(4, 2, XV)}},
         1},
        {"labels beyond 32 bits", linear_entries::ml_logistic_regression,
         {{"x", X, rows(4, 2, XV)}, {"y", "[0,3000000000,0,1]", ints({0, 3000000000, 0, 1})}},
         1},
        {"a named transformer on rows", preprocessing_entries::ml_fit_transform,
         {{"name", "\"MinMaxScaler\"", {}}, {"data", X, rows(4, 2, XV)}},
         0},
        {"a transformer's rows with zero columns", preprocessing_entries::ml_fit_transform,
         {{"name", "\"StandardScaler\"", {}}, {"data", "[[],[]]", rows(2, 0, {})}},
         0},
        {"a transformer's rows with a NaN: refused by its place", preprocessing_entries::ml_fit_transform,
         {{"name", "\"StandardScaler\"", {}}, {"data", "[[1.0,null]]", rows(1, 2, {1, NaN})}},
         0},
        {"a metric's values with a NaN: refused by its place", metric_entries::ml_metric_score,
         {{"name", "\"mean_squared_error\"", {}}, {"y_true", "[1.0,null]", list({1, NaN})},
          {"y_pred", "[1.0,2.0]", list({1, 2})}},
         0},
        {"k-means rows with a NaN: refused by its place", clustering::ml_kmeans_fit_predict,
         {{"data", "[[1.0,2.0],[null,1.0]]", rows(2, 2, {1, 2, NaN, 1})}, {"k", "1", {}}},
         0},
        {"a metric on numbers and labels", metric_entries::ml_metric_score,
         {{"name", "\"f1_score\"", {}}, {"y_true", "[0,1,1,0]", ints({0, 1, 1, 0})},
          {"y_pred", "[0.0,1.0,0.0,0.0]", list({0, 1, 0, 0})}, {"labels", "[0,1]", ints({0, 1})}},
         0},
        {"a metric on rows", metric_entries::ml_metric_score,
         {{"name", "\"silhouette_score\"", {}}, {"x", X, rows(4, 2, XV)}, {"labels", "[0,0,1,1]", ints({0, 0, 1, 1})}},
         0},
        {"float labels in a strict record: void", metric_entries::ml_metric_score,
         {{"name", "\"adjusted_rand_score\"", {}}, {"labels_true", "[0.0,1.0]", list({0, 1})},
          {"labels_pred", "[0,1]", ints({0, 1})}},
         1},
        {"k-means on rows in place", clustering::ml_kmeans_fit_predict,
         {{"data", X, rows(4, 2, XV)}, {"k", "2", {}}},
         0},
        {"k-means on a flat list: unreadable", clustering::ml_kmeans_fit_predict,
         {{"data", "[1.0,2.0]", list({1, 2})}, {"k", "1", {}}},
         1},
        {"DBSCAN on rows with zero columns", clustering::ml_dbscan_fit_predict,
         {{"data", "[[],[],[]]", rows(3, 0, {})}, {"eps", "1.5", {}}},
         0},
        {"DBSCAN with a count that is no count", clustering::ml_dbscan_fit_predict,
         {{"data", X, rows(4, 2, XV)}, {"min_samples", "2.0", {}}},
         0},
        {"stratified folds of labels in place", model_selection_entries::ml_kfold_split,
         {{"y", "[0,1,0,1,0,1]", ints({0, 1, 0, 1, 0, 1})}, {"k", "2", {}}, {"stratified", "true", {}}},
         0},
        {"alphas of a grid from their text", model_selection_entries::ml_grid_search_cv,
         {{"x", X, rows(4, 2, XV)}, {"y", "[1.0,2.0,3.0,4.0]", list({1, 2, 3, 4})},
          {"alphas", "[0.5,2.0]", list({0.5, 2})}, {"k", "2", {}}},
         1},
    };
    for (Case& c : cases) {
        Built b = build(c.members);
        // This run makes its own Call from the plain text and has no array writers, so only the
        // record run below can raise the counter, which is checked after it.
        const Answer from_text = run(c.entry, b.text);
        EXPECT_EQ(run(c.entry, b.record), from_text) << c.what << ": " << b.text;
        EXPECT_EQ(*b.writes, c.writes) << c.what;
    }
}

TEST(MlCallRecord, ArrayReadersTakeOnlyTheirShape) {
    // The flags are the expected results of read_rows, read_numbers and read_int32s, in that
    // order.
    struct ReaderCase {
        const char* what;
        Array array;
        bool rows, numbers, int32s;
    };
    // The integers stand at the ends of the 32-bit range: -2147483648 and 2147483647 fit, while
    // 2147483648 is one too many for read_int32s yet still reads as a number. One NaN or infinity
    // makes all three readers refuse. An empty list of floats passes as numbers but not as 32-bit
    // integers.
    const ReaderCase cases[] = {
        {"rows of floats", rows(2, 2, {1, 2, 3, 4}), true, false, false},
        {"rows holding an infinity", rows(1, 2, {1, -INFINITY}), false, false, false},
        {"a list of floats", list({1, 2}), false, true, false},
        {"a list holding NaN", list({1, NaN}), false, false, false},
        {"a list of integers", ints({-2147483648LL, 2147483647}), false, true, true},
        {"integers beyond 32 bits", ints({2147483648LL}), false, true, false},
        {"a mixed list", list({1, 2.5}, Elements::Mixed), false, true, false},
        {"an empty list", list({}), false, true, false},
    };
    for (const ReaderCase& c : cases) {
        // The text need not match the array here, since the readers below get the NumberArray
        // itself. members is declared before b so that the elements outlive the view on them.
        std::vector<Member> members = {{"v", "[]", c.array}};
        Built b = build(members);
        const NumberArray& a = *b.record.find("v")->array();
        std::vector<double> out;
        std::vector<std::int32_t> labels;
        // Both double readers reuse out, and only the return values are compared, not what is left
        // in the vectors.
        EXPECT_EQ(helpers::read_rows(a, out), c.rows) << c.what;
        EXPECT_EQ(helpers::read_numbers(a, out), c.numbers) << c.what;
        EXPECT_EQ(helpers::read_int32s(a, labels), c.int32s) << c.what;
    }
}

}  // namespace
