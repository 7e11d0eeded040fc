/*
 * Checks the functions that append a request's JSON to a string, one slot after another.
 * `begin_request` opens the object with its title, the later slots begin with their own comma, and
 * `end_request` closes it; a keyword takes two calls, first its name, then its value. Table tests
 * pin how a text or a number is spelled in each slot, and the last test holds the list writers
 * against one-at-a-time writers over long random lists.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "bindings/request_json.h"
#include "kit/json.h"
#include "kit/json_string.h"
#include "kit/numfmt.h"

namespace {

namespace rj = tarn::request_json;

constexpr double INFINITE = std::numeric_limits<double>::infinity();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

TEST(RequestJson, TitleOnly) {
    std::string out;
    // The title is written even when empty, so there is something in front of the comma with which
    // the next slot begins.
    rj::begin_request(out, "");
    rj::end_request(out);
    EXPECT_EQ(out, R"({"title":""})");
}

TEST(RequestJson, SlotsComeInTheirOrder) {
    std::string out;
    rj::begin_request(out, "T");
    const double values[] = {1, 2};
    rj::put_values(out, values);
    const std::string_view labels[] = {"a", "b"};
    rj::put_text_labels(out, labels);
    rj::put_theme(out, "dark");
    // Leaves the text open after the colon; a value has to be put next, or the object is not valid
    // JSON.
    rj::begin_keyword(out, "k");
    rj::put_int(out, 5);
    rj::begin_keyword(out, "f");
    rj::put_float(out, 1);
    rj::end_request(out);
    EXPECT_EQ(out, R"({"title":"T","values":[1,2],"labels":["a","b"],"theme":"dark","k":5,"f":1.0})");
    EXPECT_TRUE(tarn::json::parse(out).has_value());
}

// The request's own texts and the texts inside keyword values escape control
// characters differently.
struct TextCase {
    // A std::string rather than a character pointer, since one case is a single zero byte, at
    // which a pointer's text would end.
    std::string text;
    const char* request_form;
    const char* value_form;
};

class Texts : public ::testing::TestWithParam<TextCase> {};

TEST_P(Texts, EscapeForTheirSlot) {
    std::string request;
    rj::put_request_text(request, GetParam().text);
    EXPECT_EQ(request, GetParam().request_form);
    std::string value;
    rj::put_text(value, GetParam().text);
    EXPECT_EQ(value, GetParam().value_form);
    EXPECT_EQ(tarn::json::parse(request)->as_string(), GetParam().text);
    EXPECT_EQ(tarn::json::parse(value)->as_string(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(RequestJson, Texts,
                         ::testing::Values(TextCase{"a\"b\\c\td", R"("a\"b\\c\td")", R"("a\"b\\c\td")"},
                                           TextCase{"\n\r", R"("\n\r")", R"("\n\r")"},
                                           TextCase{"\b", R"("\u0008")", R"("\b")"},
                                           TextCase{"\f", R"("\u000c")", R"("\f")"},
                                           TextCase{"\x1b", R"("\u001b")", R"("\u001b")"},
                                           TextCase{std::string("\0", 1), R"("\u0000")", R"("\u0000")"},
                                           TextCase{"</script>\x7f/é", "\"</script>\x7f/é\"", "\"</script>\x7f/é\""}));

struct NumberCase {
    double v;
    const char* value;  // in "values"
    const char* label;  // in "labels"
    const char* kw;     // inside a keyword value
};

class Numbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(Numbers, TakeTheFormOfTheirSlot) {
    const double v[] = {GetParam().v};
    std::string values;
    rj::put_values(values, v);
    EXPECT_EQ(values, std::string(",\"values\":[") + GetParam().value + "]");
    std::string labels;
    rj::put_number_labels(labels, v);
    // Labels are quoted, so NaN and inf can be spelled out there. JSON has no number for them, so
    // `values` takes 0 and a keyword null.
    EXPECT_EQ(labels, std::string(",\"labels\":[\"") + GetParam().label + "\"]");
    std::string kw;
    rj::put_float(kw, GetParam().v);
    EXPECT_EQ(kw, GetParam().kw);
}

// 2^64 shows how long numbers are written: 18446744073709551616 is cut to the shortest digits that
// read back the same, 18446744073709552, and filled up with zeros. A keyword value changes to an
// exponent somewhere between 1e15 and 1e16; the lists still write 1e21 in full.
INSTANTIATE_TEST_SUITE_P(
    RequestJson, Numbers,
    ::testing::Values(
        NumberCase{3.0, "3", "3", "3.0"}, NumberCase{0.5, "0.5", "0.5", "0.5"}, NumberCase{2.5, "2.5", "2.5", "2.5"},
        NumberCase{-12, "-12", "-12", "-12.0"}, NumberCase{0.0, "0", "0", "0.0"}, NumberCase{-0.0, "-0", "0", "-0.0"},
        NumberCase{1e15, "1000000000000000", "1000000000000000", "1000000000000000.0"},
        NumberCase{1e16, "10000000000000000", "10000000000000000", "1e+16"},
        NumberCase{1e21, "1000000000000000000000", "1000000000000000000000", "1e+21"},
        NumberCase{1.5e-7, "0.00000015", "0.00000015", "1.5e-7"}, NumberCase{1e-5, "0.00001", "0.00001", "0.00001"},
        NumberCase{2.5e20, "250000000000000000000", "250000000000000000000", "2.5e+20"},
        NumberCase{18446744073709551616.0, "18446744073709552000", "18446744073709552000", "1.8446744073709552e+19"},
        NumberCase{NOT_A_NUMBER, "0", "NaN", "null"}, NumberCase{INFINITE, "0", "inf", "null"},
        NumberCase{-INFINITE, "0", "-inf", "null"}));

TEST(RequestJson, KeywordScalars) {
    std::string out;
    // The smallest 64-bit value has no positive counterpart, so a writer that negated it first
    // would overflow.
    rj::put_int(out, std::numeric_limits<std::int64_t>::min());
    out += ',';
    rj::put_bool(out, true);
    out += ',';
    rj::put_bool(out, false);
    out += ',';
    rj::put_null(out);
    EXPECT_EQ(out, "-9223372036854775808,true,false,null");
}

TEST(RequestJson, KeywordNamesUseTheRequestEscaping) {
    std::string out;
    rj::begin_keyword(out, "a\bb");
    EXPECT_EQ(out, R"(,"a\u0008b":)");
}

}  // namespace

// The lists of a large request are written in runs straight into the text;
// every number and label must come out exactly as written one at a time, with
// the number forms of `put_shortest` and the request escaping, whatever mix of
// short, long, tiny, huge, non-finite numbers and of labels that need escapes.
TEST(RequestJson, ListsWrittenInRunsMatchOneByOne) {
    std::mt19937_64 rng(11);
    std::vector<double> values;
    for (int i = 0; i < 20000; ++i) {
        switch (rng() % 6) {
        case 0: values.push_back(std::bit_cast<double>(rng())); break;  // any bits: huge, tiny, NaN
        case 1:
            // Made signed before the subtraction, as an unsigned difference would wrap. Gives
            // thousandths from -1000 to 999.999.
            values.push_back(static_cast<double>(static_cast<std::int64_t>(rng() % 2000000) - 1000000) / 1000);
            break;
        case 2:
            values.push_back(std::ldexp(static_cast<double>(rng() % 1000), static_cast<int>(rng() % 120) - 60));
            break;
        case 3: values.push_back(i % 2 ? -0.0 : 0.0); break;
        case 4: values.push_back(i % 3 ? INFINITE : -INFINITE); break;
        default: values.push_back(std::normal_distribution<double>(0.0, 1e6)(rng)); break;
        }
    }
    std::string expected = ",\"values\":[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) expected += ',';
        tarn::kit::put_shortest(expected, values[i]);
    }
    expected += ']';
    // The brace stands for text already written: the list must be added behind it, not replace it.
    std::string written = "{";
    rj::put_values(written, values);
    EXPECT_EQ(written, "{" + expected);

    static const char* const PIECES[] = {"a", "item ", "\"", "\\", "\t", "\x01", "\x1f", "\x7f", "é", "€", "😀", "/"};
    std::vector<std::string> texts;
    for (int i = 0; i < 5000; ++i) {
        std::string t;
        const std::size_t n = rng() % 40;
        // Three texts in four draw only from "a" and "item ", which need no escape, and so form
        // long unbroken runs; every fourth draws from all twelve pieces. With n = 0 the label is
        // empty.
        for (std::size_t k = 0; k < n; ++k) t += PIECES[rng() % (i % 4 == 0 ? std::size(PIECES) : 2)];
        texts.push_back(t);
    }
    // The views are taken once `texts` is complete; a later push_back could move the strings and
    // leave the views dangling.
    const std::vector<std::string_view> labels(texts.begin(), texts.end());
    expected = ",\"labels\":[";
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (i > 0) expected += ',';
        tarn::kit::put_json_str_plain(expected, labels[i]);
    }
    expected += ']';
    written.clear();
    rj::put_text_labels(written, labels);
    EXPECT_EQ(written, expected);
    for (const std::string_view label : labels) {
        std::string one;
        rj::put_request_text(one, label);
        std::string slow;
        tarn::kit::put_json_str_plain(slow, label);
        ASSERT_EQ(one, slow);
    }
}
