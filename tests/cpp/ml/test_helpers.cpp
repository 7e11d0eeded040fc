/*
 * Checks how request text becomes matrices, labels and options, and how results become answer
 * text. ml_parse or json::parse reads the text first, and the label and option readers then work
 * on the parsed value. An option of the wrong kind falls back quietly, while bad matrix or label
 * data throws helpers::Refused, which refusal_of turns into plain text so that one table can hold
 * accepted and refused cases. The closing tests build one answer in two ways and require the same
 * bytes whether it is returned or written into a room of the caller's.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "services/ml/bindings/helpers.h"

namespace helpers = tarn::ml::helpers;
namespace json = tarn::kit::json;

namespace {

// What `read` refuses, or "" when it reads.
template <class Read>
std::string refusal_of(Read read) {
    // Only Refused is caught; any other exception passes through and fails the test, so "" can't
    // hide one.
    try {
        read();
    } catch (const helpers::Refused& r) {
        return r.what;
    }
    return "";
}

// A request and what it reads as. The matrices are flat, so the row counts and the width have to
// be checked beside them: the numbers alone don't show where a row ends.
struct ParseCase {
    const char* text;
    std::vector<double> x_train;
    std::size_t n_train;
    std::size_t n_features;
    std::vector<double> x_test;
    std::size_t n_test;
};

class MlParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(MlParse, ReadsMatricesFlat) {
    const ParseCase& c = GetParam();
    const helpers::MlInput in = helpers::ml_parse(c.text);
    EXPECT_EQ(in.x_train, c.x_train);
    EXPECT_EQ(in.n_train, c.n_train);
    EXPECT_EQ(in.n_features, c.n_features);
    EXPECT_EQ(in.x_test, c.x_test);
    EXPECT_EQ(in.n_test, c.n_test);
}

// A plain list reads as one column: [1,2,3] is three rows of width 1. The width is that of the
// first row, so [[1,2],[3]] gives width 2 with only three numbers, and rows times width may exceed
// what is stored. Two empty rows still count as two rows. A repeated key takes its last value, and
// "NaN" inside a string is left alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, MlParse,
    ::testing::Values(ParseCase{"{}", {}, 0, 0, {}, 0}, ParseCase{"not json", {}, 0, 0, {}, 0},
                      ParseCase{R"({"x":[[1,2],[3,4]],"x_test":[[5,6]]})", {1, 2, 3, 4}, 2, 2, {5, 6}, 1},
                      ParseCase{R"({"x_train":[1,2,3]})", {1, 2, 3}, 3, 1, {}, 0},
                      ParseCase{R"({"x_train":[[1,2],[3]]})", {1, 2, 3}, 2, 2, {}, 0},
                      ParseCase{R"({"test_x":[[1]]})", {}, 0, 0, {1}, 1},
                      ParseCase{R"({"x":[[1]],"x":[[7,8]]})", {7, 8}, 1, 2, {}, 0},
                      ParseCase{R"({"x":null,"note":"NaN"})", {}, 0, 0, {}, 0},
                      ParseCase{R"({"x":[[],[]]})", {}, 2, 0, {}, 0}));

TEST(MlParse, RefusesWhatIsNoFiniteNumberByItsPlace) {
    // The message names the key that was actually used, so x_train is reported even with a sound x
    // beside it. A plain list has no columns, and its refusal gives the row only.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"x":[[1,NaN]],"y":[1]})", "x row 0, column 1 is NaN, an infinity or missing"},
        {R"({"x":[[1,2],[-Infinity,2]]})", "x row 1, column 0 is NaN, an infinity or missing"},
        {R"({"x_train":[[1,null]],"x":[[1,2]]})", "x_train row 0, column 1 is NaN, an infinity or missing"},
        {R"({"x":[[1,2]],"test_x":[[1,"a"]]})", "test_x row 0, column 1 is string \"a\", not a number"},
        {R"({"x":[1,Infinity]})", "x row 1 is NaN, an infinity or missing"},
        {R"({"x":[[1],"a"]})", "x row 1 is string \"a\", not a list of numbers"},
        {R"({"x":{"a":1}})", "x is map, not a list of rows"},
    };
    for (const auto& [text, why] : cases) EXPECT_EQ(refusal_of([&] { helpers::ml_parse(text); }), why) << text;
}

TEST(MlParse, KeepsTheRequestAndRowShapes) {
    // Both matrices hold three numbers in two rows. Flat storage loses where the short row was, so
    // the two flags have to carry it.
    const helpers::MlInput in = helpers::ml_parse(R"({"x":[[1,2],[3]],"x_test":[[1],[2,3]],"alpha":2})");
    EXPECT_FALSE(in.train_even);
    EXPECT_FALSE(in.test_even);
    EXPECT_EQ(helpers::number_option(in.request, "alpha", 1.0), 2.0);
    // Unreadable text doesn't throw: the request becomes null, and options read from it fall back.
    EXPECT_TRUE(helpers::ml_parse("[1").request.is_null());
}

TEST(ParseX2d, KeepsEachRowsLength) {
    const json::Value v = *json::parse(R"({"x":[[1,2],[],[3]]})");
    // Takes two names for the same matrix; here only the second, x, is present.
    const std::vector<std::vector<double>> rows = helpers::parse_x2d(v, "x_train", "x");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<double>{1, 2}));
    EXPECT_TRUE(rows[1].empty());
    EXPECT_EQ(rows[2], (std::vector<double>{3}));
}

// One label list read twice, as doubles and as 32-bit integers, each time with its own refusal.
// Where a refusal is expected, the matching list is empty.
struct LabelCase {
    const char* text;
    std::vector<double> floats;
    std::string float_refusal;
    std::vector<std::int32_t> ints;
    std::string int_refusal;
};

class MlLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(MlLabels, ReadOrRefuse) {
    const LabelCase& c = GetParam();
    const json::Value v = *json::parse(c.text);
    std::vector<double> floats;
    std::vector<std::int32_t> ints;
    // A throw comes before the assignment, so a refused reading leaves the vector empty and the
    // next check confirms it.
    EXPECT_EQ(refusal_of([&] { floats = helpers::yf(v); }), c.float_refusal);
    EXPECT_EQ(floats, c.floats);
    EXPECT_EQ(refusal_of([&] { ints = helpers::yi(v); }), c.int_refusal);
    EXPECT_EQ(ints, c.ints);
}

// A std::string and not a plain literal, because the cases join it to literals with +, which two
// char pointers can't do.
const std::string CAST = ", not an integer label: labels must be integers (cast integral floats such as 1.0 to int)";

// Doubles accept any finite number, integers only whole-number tokens within -2147483648 to
// 2147483647; both ends and the values just past them are covered. 1.0 is refused as an integer
// although its value is whole, and -0 counts as floating point. A y_train of null still hides y
// and reads as no labels. The lower limit is written -2147483647 - 1 because 2147483648 does not
// fit an int before the minus applies.
INSTANTIATE_TEST_SUITE_P(
    Cases, MlLabels,
    ::testing::Values(
        LabelCase{"{}", {}, "", {}, ""},
        LabelCase{R"({"y":[0,1,1]})", {0, 1, 1}, "", {0, 1, 1}, ""},
        LabelCase{R"({"y":[1,2.5,-3]})", {1, 2.5, -3}, "", {}, "y row 1 is floating point `2.5`" + CAST},
        LabelCase{R"({"y":[0,1.0]})", {0, 1}, "", {}, "y row 1 is floating point `1.0`" + CAST},
        LabelCase{R"({"y":[3000000000]})", {3e9}, "", {}, "y row 0 is integer `3000000000`, beyond the 32-bit integer labels"},
        LabelCase{R"({"y":[-2147483648,2147483647]})", {-2147483648.0, 2147483647.0}, "", {-2147483647 - 1, 2147483647}, ""},
        LabelCase{R"({"y":[-2147483649]})", {-2147483649.0}, "", {}, "y row 0 is integer `-2147483649`, beyond the 32-bit integer labels"},
        LabelCase{R"({"y_train":null,"y":[1]})", {}, "", {}, ""},
        LabelCase{R"({"y_train":[1,null]})", {}, "y_train row 1 is NaN, an infinity or missing", {},
                  "y_train row 1 is NaN, an infinity or missing"},
        LabelCase{R"({"y":[1,"a"]})", {}, "y row 1 is string \"a\", not a number", {}, "y row 1 is string \"a\", not an integer label"},
        LabelCase{R"({"y":[true]})", {}, "y row 0 is boolean `true`, not a number", {}, "y row 0 is boolean `true`, not an integer label"},
        LabelCase{R"({"y":[[1]]})", {}, "y row 0 is sequence, not a number", {}, "y row 0 is sequence, not an integer label"},
        LabelCase{R"({"y":"ab"})", {}, "y is string \"ab\", not a list of labels", {}, "y is string \"ab\", not a list of labels"},
        LabelCase{R"({"y":[-0]})", {-0.0}, "", {}, "y row 0 is floating point `-0.0`" + CAST}));

TEST(MlMaxFeatures, Table) {
    using K = helpers::MaxFeaturesKind;
    // Names match by exact case, so "ALL" is unknown and gives the default, Sqrt. A number that is
    // no count, such as 7.0 or -2, does not fall back: it becomes N with 0. Other kinds, and a
    // request that is no object, give Sqrt.
    const std::pair<const char*, helpers::MaxFeatures> cases[] = {
        {"{}", {K::Sqrt, 0}},          {R"({"max_features":"log2"})", {K::Log2, 0}},
        {R"({"max_features":"none"})", {K::All, 0}}, {R"({"max_features":"all"})", {K::All, 0}},
        {R"({"max_features":"ALL"})", {K::Sqrt, 0}}, {R"({"max_features":7})", {K::N, 7}},
        {R"({"max_features":7.0})", {K::N, 0}},      {R"({"max_features":-2})", {K::N, 0}},
        {R"({"max_features":true})", {K::Sqrt, 0}},  {"[1]", {K::Sqrt, 0}},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(helpers::parse_max_features(*json::parse(text)), want) << text;
}

TEST(MlOptions, FallBackWhenTheKindDiffers) {
    // Each key holds another kind of value, so a single object serves all readers; s appears twice
    // on purpose.
    const json::Value v = *json::parse(R"({"a":"2","n":5,"f":5.0,"neg":-1,"e":1e3,"b":0,"t":true,"s":"x","s":"y"})");
    EXPECT_EQ(helpers::number_option(v, "a", 1.0), 1.0);
    EXPECT_EQ(helpers::number_option(v, "n", 1.0), 5.0);
    EXPECT_EQ(helpers::count_option(v, "n", 9), 5u);
    // Counts go by how the number is written: 5.0 and 1e3 are whole in value but fall back just as
    // -1 does.
    EXPECT_EQ(helpers::count_option(v, "f", 9), 9u);
    EXPECT_EQ(helpers::count_option(v, "neg", 9), 9u);
    EXPECT_EQ(helpers::count_option(v, "e", 9), 9u);
    // The number 0 does not mean false: the fallback true comes back.
    EXPECT_TRUE(helpers::flag_option(v, "b", true));
    EXPECT_TRUE(helpers::flag_option(v, "t", false));
    // text_option answers with a null pointer for another kind, so this must stop the test before
    // the pointer is followed.
    ASSERT_NE(helpers::text_option(v, "s"), nullptr);
    EXPECT_EQ(*helpers::text_option(v, "s"), "y");  // a later duplicate wins
    EXPECT_EQ(helpers::text_option(v, "n"), nullptr);
}

TEST(MlNumberForms, JsonAndPlain) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The JSON form always shows a fraction or an exponent, so 2.0 stays "2.0"; it turns to
    // exponents from 1e16 upwards and from 1e-6 downwards, and writes null for NaN and infinities.
    // The plain form has no exponents, drops ".0" and spells out NaN and inf. A nullptr marks
    // values whose plain form would run to hundreds of digits.
    const std::tuple<double, const char*, const char*> cases[] = {
        {1e16, "1e+16", "10000000000000000"}, {1e15, "1000000000000000.0", "1000000000000000"},
        {1e-5, "0.00001", "0.00001"},         {1e-6, "1e-6", "0.000001"},
        {2.5e-10, "2.5e-10", "0.00000000025"}, {1.5e300, "1.5e+300", nullptr},
        {5e-324, "5e-324", nullptr},          {0.5, "0.5", "0.5"},
        {2.0, "2.0", "2"},                    {-0.0, "-0.0", "-0"},
        {0.0, "0.0", "0"},                    {12.34, "12.34", "12.34"},
        {1e21, "1e+21", "1000000000000000000000"}, {nan, "null", "NaN"},
        {inf, "null", "inf"},                 {-inf, "null", "-inf"},
    };
    for (const auto& [v, json_form, plain] : cases) {
        std::string a, b;
        helpers::put_json_number(a, v);
        EXPECT_EQ(a, json_form) << v;
        if (plain == nullptr) continue;
        helpers::put_plain(b, v);
        EXPECT_EQ(b, plain) << v;
    }
}

TEST(FlatToJson, Matrices) {
    EXPECT_EQ(helpers::flat_to_json_str({1, 2.5, 3, 4}, 2, 2), "[[1.0,2.5],[3.0,4.0]]");
    EXPECT_EQ(helpers::flat_to_json_str({std::nan("")}, 1, 1), "[[null]]");
    EXPECT_EQ(helpers::flat_to_json_str({}, 0, 3), "[]");
    // Without columns each row is still written, so the row count survives.
    EXPECT_EQ(helpers::flat_to_json_str({}, 2, 0), "[[],[]]");
    // The given sizes decide what is written; the third number is left out.
    EXPECT_EQ(helpers::flat_to_json_str({1, 2, 3}, 1, 2), "[[1.0,2.0]]");
    std::string ints;
    helpers::put_int_list(ints, {-1, 0, 17});
    EXPECT_EQ(ints, "[-1,0,17]");
}

TEST(HoldToLimits, RefusesTheBrokenSide) {
    // The number is the label count. More labels than rows pass (3 for 2 rows), fewer are refused.
    // Test rows are measured against the training width only when there are training rows: the
    // last case has none, and its width of 3 stands.
    const std::tuple<const char*, std::size_t, const char*> cases[] = {
        {R"({"x":[[1,2],[3,4]],"x_test":[[1,2]]})", 2, ""},
        {R"({"x":[[1,2],[3,4]]})", 3, ""},
        {R"({"x":[[1,2],[3]],"x_test":[[1,2]]})", 2, "training rows of unequal length"},
        {R"({"x":[[1,2],[3,4]]})", 1, "fewer labels than training rows (1 labels, 2 rows)"},
        {R"({"x":[[1,2]],"x_test":[[1]]})", 1, "test rows not of the training width (1 numbers, 2 in a training row)"},
        {R"({"x":[[1,2]],"x_test":[[1,2],[1]]})", 1, "test rows of unequal length"},
        {R"({"x_test":[[1,2,3]]})", 0, ""},
    };
    for (const auto& [text, labels, why] : cases) {
        helpers::MlInput in = helpers::ml_parse(text);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(refusal_of([&] { helpers::hold_to_limits(in, labels); }), why) << text;
        // Nothing may be printed, whether the request is accepted or refused. Reading the text
        // also ends the capture, which must happen before the next round starts another.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << text;
    }
}

TEST(MlAnswer, RefusalsBecomeTheEntrysErrorAnswer) {
    // The return type is spelled out because a body that only throws would be deduced as void.
    const auto refusing = [](const helpers::Call&) -> std::string { throw helpers::Refused{"what \"it\" was"}; };
    const auto answering = [](const helpers::Call& c) { return std::string(c.text()); };
    // The entry's name is put in front, and the quotes in the reason are escaped so the answer
    // stays valid JSON.
    EXPECT_EQ(helpers::answer("ml_e", refusing, "{}"), R"({"error":"ml_e: what \"it\" was"})");
    EXPECT_EQ(helpers::answer("ml_e", answering, "{\"a\":1}"), "{\"a\":1}");
}


// A room of the caller's that keeps what was written into it, or makes none.
class KeptRoom final : public helpers::AnswerRoom {
public:
    explicit KeptRoom(bool makes) : makes_(makes) {}
    // The pointer leads into kept, so it holds only until the next take or the end of the room. A
    // call is counted even when the room makes nothing.
    char* take(std::size_t bytes) override {
        ++takes;
        if (!makes_) return nullptr;
        kept.assign(bytes, '\x7f');  // a byte no answer holds, so a gap shows
        return kept.data();
    }
    int takes = 0;
    std::string kept;

private:
    bool makes_;
};

// An answer with a matrix of rows x cols between a head and a tail, the
// element (r, c) being r - c / 3 (digits of many lengths, both signs).
std::string parts_answer(const helpers::Call& call, std::size_t rows, std::size_t cols, const std::string& head) {
    // Head and tail go in as text around the matrix, so the parts must be added in the order in
    // which they appear.
    helpers::AnswerParts out;
    out.text() = head;
    // The callback fills rows begin to end, row after row, from where into points. It computes
    // each value from r and c alone, so the result doesn't depend on how the rows are divided
    // among calls.
    out.put_matrix_of(rows, cols, [&](std::size_t begin, std::size_t end, double* into) {
        for (std::size_t r = begin; r < end; ++r)
            for (std::size_t c = 0; c < cols; ++c) *into++ = static_cast<double>(r) - static_cast<double>(c) / 3.0;
    });
    out.text() += ",\"tail\":[1.5]}";
    // Finishing uses up the parts. The result is the whole text, or "" once the answer has gone
    // into the call's room.
    return std::move(out).finish(call);
}

// Builds the expected text the simple way, from a complete matrix in memory. Its formula must stay
// the same expression as in parts_answer: another order of rounding could change the last digits.
std::string plain_answer(std::size_t rows, std::size_t cols, const std::string& head) {
    std::vector<double> flat;
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < cols; ++c) flat.push_back(static_cast<double>(r) - static_cast<double>(c) / 3.0);
    std::string out = head;
    helpers::put_matrix(out, flat, rows, cols);
    return out + ",\"tail\":[1.5]}";
}

TEST(AnswerParts, TheSameAnswerWhereverItIsWritten) {
    struct Case {
        std::size_t rows, cols;
        const char* head;
        bool room_makes;
        bool written_in_room;  // else returned as the text
    };
    const Case cases[] = {
        {3, 2, "{\"m\":", true, false},            // short: never in the room
        {0, 4, "{\"m\":", true, false},            // no rows
        {200'001, 2, "{\"m\":", true, true},       // long, pieces of rows that are no whole rows
        {70'000, 1, "{\"m\":", true, true},        // one column
        {40'000, 5, "{\"m\":", false, false},      // the room makes none: the text
        {70'000, 1, "{\"caf\xc3\xa9\":", true, false},  // a head beyond ASCII: the text
    };
    for (const Case& c : cases) {
        const std::string want = plain_answer(c.rows, c.cols, c.head);
        // Declared before the call that keeps a pointer to it, so it is destroyed after that call.
        KeptRoom room(c.room_makes);
        helpers::Call call("{}");
        call.set_answer_room(&room);
        const std::string got = parts_answer(call, c.rows, c.cols, c.head);
        if (c.written_in_room) {
            EXPECT_EQ(got, "") << c.rows << "x" << c.cols;
            // One request for the room has to be enough; with the comparison below, it shows that
            // the size asked for was exact, with no gap and no spare bytes.
            EXPECT_EQ(room.takes, 1);
            // EXPECT_TRUE on the comparison, because EXPECT_EQ would print both texts on a
            // failure, each with tens of thousands of numbers.
            EXPECT_TRUE(room.kept == want) << c.rows << "x" << c.cols;
        } else {
            EXPECT_TRUE(got == want) << c.rows << "x" << c.cols;
        }
        // Without a room: the text.
        EXPECT_TRUE(parts_answer(helpers::Call("{}"), c.rows, c.cols, c.head) == want) << c.rows << "x" << c.cols;
    }
}

}  // namespace
