/*
 * Checks the JSON reader and writer, mostly through tables: a text goes in, and the value, the
 * kind of number or the exact fault with its line and column is compared. `fault_of` turns a parse
 * into one string and is the reference for the helpers that take the same text through the
 * stepping, skipping and number-run calls of `Reader`. Those calls share one read position, so
 * their order matters: open, read the item, then ask for the next. The later tests cover lookups,
 * descriptions and the compact text written from parsed and hand-built values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "kit/json.h"

namespace json = tarn::json;
using json::Kind;
using namespace std::string_literals;

namespace {

// Success and failure both come back as a string, so one equality check covers either outcome and
// a mismatch prints the actual fault.
std::string fault_of(std::string_view text) {
    json::Error err;
    auto v = json::parse(text, &err);
    return v ? "accepted" : err.text();
}

struct FaultCase {
    // A std::string and not a char pointer, because some rows hold a zero byte, which would end a
    // C string early. Such rows need the `s` suffix on the literal.
    std::string text;
    const char* fault;
};

class JsonFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(JsonFault, TextAndPosition) { EXPECT_EQ(fault_of(GetParam().text), GetParam().fault) << GetParam().text; }

INSTANTIATE_TEST_SUITE_P(
    Table, JsonFault,
    ::testing::Values(
        FaultCase{"", "EOF while parsing a value at line 1 column 0"},
        FaultCase{" \n\t", "EOF while parsing a value at line 2 column 1"},
        FaultCase{"[", "EOF while parsing a list at line 1 column 1"},
        FaultCase{"[1", "EOF while parsing a list at line 1 column 2"},
        FaultCase{"[1,", "EOF while parsing a value at line 1 column 3"},
        FaultCase{"{", "EOF while parsing an object at line 1 column 1"},
        FaultCase{"{\"a\"", "EOF while parsing an object at line 1 column 4"},
        FaultCase{"{\"a\":", "EOF while parsing a value at line 1 column 5"},
        FaultCase{"{\"a\":1,", "EOF while parsing an object at line 1 column 7"},
        FaultCase{"\"abc", "EOF while parsing a string at line 1 column 4"},
        FaultCase{"{\"a\" 1}", "expected `:` at line 1 column 6"},
        FaultCase{"[1 2]", "expected `,` or `]` at line 1 column 4"},
        FaultCase{"{\"a\":1 \"b\":2}", "expected `,` or `}` at line 1 column 8"},
        FaultCase{"{1:2}", "key must be a string at line 1 column 2"},
        FaultCase{"{\"a\":1,2:3}", "key must be a string at line 1 column 8"},
        FaultCase{"[1,]", "trailing comma at line 1 column 4"},
        FaultCase{"{\"a\":1 , }", "trailing comma at line 1 column 10"},
        FaultCase{"{} x", "trailing characters at line 1 column 4"},
        FaultCase{"[1]\0"s, "trailing characters at line 1 column 4"},
        FaultCase{"+1", "expected value at line 1 column 1"}, FaultCase{"[,1]", "expected value at line 1 column 2"},
        FaultCase{"'a'", "expected value at line 1 column 1"}, FaultCase{"\0"s, "expected value at line 1 column 1"},
        FaultCase{"tru", "EOF while parsing a value at line 1 column 3"},
        FaultCase{"trUe", "expected ident at line 1 column 3"},
        FaultCase{"[nul1]", "expected ident at line 1 column 5"}, FaultCase{"01", "invalid number at line 1 column 2"},
        FaultCase{"-", "invalid number at line 1 column 1"}, FaultCase{"-x", "invalid number at line 1 column 2"},
        FaultCase{"1.", "invalid number at line 1 column 2"}, FaultCase{"1.e5", "invalid number at line 1 column 3"},
        FaultCase{"[1e+]", "invalid number at line 1 column 5"}, FaultCase{".5", "expected value at line 1 column 1"},
        FaultCase{"1e400", "number out of range at line 1 column 5"},
        FaultCase{"[-1.5e308, -2e308]", "number out of range at line 1 column 17"},
        FaultCase{"\"a\tb\"", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
        FaultCase{"\"a\0\""s, "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
        FaultCase{"\"\\x\"", "invalid escape at line 1 column 3"},
        FaultCase{"\"\\u12G4\"", "invalid escape at line 1 column 6"},
        FaultCase{"\"\\u12", "EOF while parsing a string at line 1 column 5"},
        FaultCase{"\"\\", "EOF while parsing a string at line 1 column 2"},
        FaultCase{"\"\\uD800\"", "lone leading surrogate in hex escape at line 1 column 8"},
        FaultCase{"\"\\uD800\\n\"", "unexpected end of hex escape at line 1 column 9"},
        FaultCase{"\"\\uD800\\u0041\"", "lone leading surrogate in hex escape at line 1 column 13"},
        FaultCase{"\"\\uDC00\"", "invalid unicode code point at line 1 column 7"},
        FaultCase{"\"\xff\"", "invalid unicode code point at line 1 column 2"},
        FaultCase{"\"ab\xc3\"", "invalid unicode code point at line 1 column 4"},
        FaultCase{"\"\xc0\xaf\"", "invalid unicode code point at line 1 column 2"},
        FaultCase{"\"\xed\xa0\x80\"", "invalid unicode code point at line 1 column 2"},
        FaultCase{"\"\xf4\x90\x80\x80\"", "invalid unicode code point at line 1 column 2"},
        FaultCase{"{\"a\":\n  [1,\n  2 3]}", "expected `,` or `]` at line 3 column 5"},
        FaultCase{"[1,\r\n\"x\n\"]",
                  "control character (\\u0000-\\u001F) found while parsing a string at line 3 column 0"},
        FaultCase{"/* */ 1", "expected value at line 1 column 1"}));

struct KindCase {
    const char* text;
    Kind kind;
    double value;  // compared through as_double (sign of zero included)
};

class JsonNumberKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(JsonNumberKind, KeepsKind) {
    const KindCase& c = GetParam();
    auto v = json::parse(c.text);
    // Must stop the test here, since the lines below dereference the result.
    ASSERT_TRUE(v) << c.text;
    EXPECT_EQ(v->kind(), c.kind) << c.text;
    EXPECT_EQ(v->as_double(), c.value) << c.text;
    // The equality above holds for 0.0 against -0.0, so the sign needs its own check; "-0" and
    // "-1e-400" depend on it.
    EXPECT_EQ(std::signbit(v->as_double()), std::signbit(c.value)) << c.text;
}

// Plain digits give UInt while they fit 64 bits, and a minus sign gives Int down to
// -9223372036854775808; one step past either limit falls back to Double. A fraction or exponent
// always means Double, even for the whole number 1e3. "-0" is a Double because an integer cannot
// hold the sign. Too small a number becomes a zero with its sign kept, whereas too large a one is
// a fault.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonNumberKind,
    ::testing::Values(KindCase{"0", Kind::UInt, 0}, KindCase{"42", Kind::UInt, 42},
                      KindCase{"18446744073709551615", Kind::UInt, 18446744073709551615.0},
                      KindCase{"18446744073709551616", Kind::Double, 18446744073709551616.0},
                      KindCase{"123456789012345678901234567890", Kind::Double, 1.2345678901234568e29},
                      KindCase{"-1", Kind::Int, -1},
                      KindCase{"-9223372036854775808", Kind::Int, -9223372036854775808.0},
                      KindCase{"-9223372036854775809", Kind::Double, -9223372036854775808.0},
                      KindCase{"-0", Kind::Double, -0.0}, KindCase{"1.0", Kind::Double, 1.0},
                      KindCase{"1e3", Kind::Double, 1000}, KindCase{"2E+2", Kind::Double, 200},
                      KindCase{"-0.5e-1", Kind::Double, -0.05}, KindCase{"0.1", Kind::Double, 0.1},
                      KindCase{"1.7976931348623157e308", Kind::Double, 1.7976931348623157e308},
                      KindCase{"5e-324", Kind::Double, 5e-324}, KindCase{"1e-400", Kind::Double, 0.0},
                      KindCase{"-1e-400", Kind::Double, -0.0}, KindCase{"0e99999", Kind::Double, 0.0},
                      KindCase{"1e-99999999999999999999", Kind::Double, 0.0}));

// The exponent itself, twenty nines, does not fit in 64 bits, so it must not wrap round to a small
// one. Column 22 is its last digit.
TEST(JsonNumber, HugeExponentIsOutOfRange) {
    EXPECT_EQ(fault_of("1e99999999999999999999"), "number out of range at line 1 column 22");
}

TEST(JsonNumber, ExactIntegerValues) {
    auto v = json::parse("[18446744073709551615,-9223372036854775808,9007199254740993]");
    ASSERT_TRUE(v);
    const auto& a = v->as_array();
    // Reads the stored alternative directly, as `as_double` would round and hide a lost digit. The
    // third number, 2^53 + 1, has no double of its own: a detour through double would give
    // 9007199254740992.
    EXPECT_EQ(std::get<std::uint64_t>(a[0].v), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(std::get<std::int64_t>(a[1].v), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(std::get<std::uint64_t>(a[2].v), 9007199254740993u);
}

// Two levels of '[' give [[1]], and two of '{' give {"k":{"k":1}}. Any opening character other
// than '{' produces lists.
std::string nested(int levels, char open, char close) {
    std::string s;
    for (int i = 0; i < levels; ++i) s += open == '{' ? "{\"k\":" : "[";
    s += "1";
    for (int i = 0; i < levels; ++i) s += close;
    return s;
}

TEST(JsonDepth, At127AcceptedAt128Refused) {
    EXPECT_TRUE(json::parse(nested(127, '[', ']')));
    EXPECT_TRUE(json::parse(nested(127, '{', '}')));
    EXPECT_EQ(fault_of(nested(128, '[', ']')), "recursion limit exceeded at line 1 column 128");
    // A level of `{"k":` takes 5 bytes, so the 128th brace is byte 127 * 5 + 1 = 636. The fault
    // names the bracket that goes too deep, as in the list case.
    EXPECT_EQ(fault_of(nested(128, '{', '}')), "recursion limit exceeded at line 1 column 636");
}

TEST(JsonDepth, DeepTextEndsWithoutOverflow) {
    // The fault sits at the same column as for 128 brackets: reading stops at the limit, however
    // much text follows, so the stack depth stays bounded.
    EXPECT_EQ(fault_of(std::string(1'000'000, '[')), "recursion limit exceeded at line 1 column 128");
}

// The second argument of `read_value` is the number of levels the caller has already opened. With
// MAX_DEPTH - 1 there is room for one more, so [1] passes and the second bracket of [[1]], at
// column 2, is refused. A caller that steps through a document by hand must pass the true count,
// or the limit shifts.
TEST(JsonDepth, ReaderCountsLevelsAlreadyOpen) {
    json::Value v;
    json::Reader inner("[1]");
    EXPECT_TRUE(inner.read_value(v, json::MAX_DEPTH - 1));
    json::Reader deeper("[[1]]");
    EXPECT_FALSE(deeper.read_value(v, json::MAX_DEPTH - 1));
    EXPECT_EQ(deeper.error().text(), "recursion limit exceeded at line 1 column 2");
}

TEST(JsonReader, MemberByMember) {
    json::Reader r(" {\"\\u0074itle\" : \"T\", \"n\": 2 }  ");
    r.skip_ws();
    ASSERT_EQ(r.peek(), '{');
    r.advance();
    r.skip_ws();
    std::string key;
    ASSERT_TRUE(r.read_string(key));
    EXPECT_EQ(key, "title");
    r.skip_ws();
    ASSERT_EQ(r.peek(), ':');
    r.advance();
    json::Value v;
    // No `skip_ws` is needed before this call although a space follows the colon: `read_value`
    // passes over it. The 1 stands for the object opened by hand above.
    ASSERT_TRUE(r.read_value(v, 1));
    EXPECT_EQ(v.as_string(), "T");
    // The reader stops right after the closing quote of "T", which is byte 20 of the text; the
    // comma is still unread.
    EXPECT_EQ(r.position_of(r.pos()), (std::pair<std::size_t, std::size_t>{1, 20}));
}

// Walks a list of values and objects with the stepping calls alone, reading
// every other value whole: its faults must be those of `parse`.
std::string stepped_fault_of(std::string_view text) {
    using Step = json::Reader::Step;
    json::Reader r(text);
    json::Value v;
    std::string key;
    r.skip_ws();
    Step step = r.open_array(0);
    // Item means an element is waiting, End that the list has closed, Fault that `error` holds the
    // reason. `continue` below also goes through `after_element`, which deals with the comma or
    // the closing bracket.
    for (; step == Step::Item; step = r.after_element()) {
        if (r.peek() != '{') {
            if (!r.read_value(v, 1)) return r.error().text();
            continue;
        }
        Step member = r.open_object(1);
        for (; member == Step::Item; member = r.after_member())
            if (!r.read_key(key) || !r.read_value(v, 2)) return r.error().text();
        // End falls through to the next element of the list. A fault has to leave now, before
        // `after_element` reads on from the broken spot.
        if (member == Step::Fault) return r.error().text();
    }
    // Nothing looks past the closing bracket, while `parse` refuses trailing characters. Texts for
    // this helper must therefore be a single list that ends the text.
    return step == Step::End ? "accepted" : r.error().text();
}

class JsonSteps : public ::testing::TestWithParam<const char*> {};

TEST_P(JsonSteps, SameFaultsAsParse) { EXPECT_EQ(stepped_fault_of(GetParam()), fault_of(GetParam())); }

// Rows cover a cut or a wrong byte at the points between steps: after a bracket, a key, a value
// and a comma, in the list and in the object within it. The last row has newlines there.
INSTANTIATE_TEST_SUITE_P(Table, JsonSteps,
                         ::testing::Values("[]", "[1, {}, {\"a\": [2]}]", "[", "[1", "[1,", "[1 2]", "[1,]", "[ 1 , ]",
                                           "[{", "[{\"a\"", "[{\"a\" 1}]", "[{\"a\":1", "[{\"a\":1 \"b\":2}]",
                                           "[{1:2}]", "[{\"a\":1,}]", "[{\"a\":1,", "[\n{\"a\":\n1\n,\n}]"));

// Lists of numbers passed over whole (`skip_value`) and read as numbers
// (`read_number_elements`) give the faults of `parse`, whatever the
// separators between their numbers.
std::string skipped_fault_of(std::string_view text) {
    json::Reader r(text);
    // The 0 says that no level is open yet. As with the stepping helper, text after the value goes
    // unnoticed.
    return r.skip_value(0) ? "accepted" : r.error().text();
}

std::string read_numbers_fault_of(std::string_view text) {
    using Step = json::Reader::Step;
    json::Reader r(text);
    json::Value v;
    std::vector<double> numbers;
    Step step = r.open_array(0);
    while (step == Step::Item) {
        // Takes a run of numbers together with their separators. Item means that it met an element
        // that is no number, such as the "a" in [1, "a", 2], and left it unread.
        step = r.read_number_elements(numbers);
        if (step != Step::Item) break;
        // Reads the element the run stopped at, be it a string, a null or a nested list;
        // `after_element` then moves on so that a new run can begin.
        if (!r.read_value(v, 1)) return r.error().text();
        step = r.after_element();
    }
    // The loop leaves on End and on Fault alike, so the two are told apart here. The gathered
    // numbers are not compared, only the outcome.
    return step == Step::End ? "accepted" : r.error().text();
}

class JsonNumberRuns : public ::testing::TestWithParam<const char*> {};

TEST_P(JsonNumberRuns, SameFaultsAsParse) {
    EXPECT_EQ(skipped_fault_of(GetParam()), fault_of(GetParam()));
    EXPECT_EQ(read_numbers_fault_of(GetParam()), fault_of(GetParam()));
}

// Rows vary the spacing after commas, since a run may not depend on it, and place bad numbers,
// cuts and other kinds of element after a good start.
INSTANTIATE_TEST_SUITE_P(Table, JsonNumberRuns,
                         ::testing::Values("[1,2,-3.5]", "[1, 2, -3e2]", "[1,  2 ,3]", "[1,\n2]", "[1, ]", "[1,]",
                                           "[1, 2", "[1, -]", "[1, -x]", "[1, 2 3]", "[1, 01]", "[1, 1e999]",
                                           "[1, 2,", "[1, \"a\", 2]", "[1, null, 2]", "[1, [2, 3], 4]", "[1,",
                                           "[1, 2.]", "[0, -0, 1E+2]"));

struct StringCase {
    const char* text;
    std::string value;
};

class JsonString : public ::testing::TestWithParam<StringCase> {};

TEST_P(JsonString, Unescapes) {
    auto v = json::parse(GetParam().text);
    ASSERT_TRUE(v) << GetParam().text;
    EXPECT_EQ(v->as_string(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Table, JsonString,
                         ::testing::Values(StringCase{R"("")", ""}, StringCase{R"("plain")", "plain"},
                                           StringCase{R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
                                           StringCase{R"("\u0041\u00e9\u20AC")", "A\xC3\xA9\xE2\x82\xAC"},
                                           StringCase{R"("\ud83d\ude00!")", "\xF0\x9F\x98\x80!"},
                                           StringCase{R"("\uDBFF\uDFFF")", "\xF4\x8F\xBF\xBF"},
                                           StringCase{R"("a\u0000b")", "a\0b"s},
                                           StringCase{"\"h\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \x7F\"",
                                                      "h\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \x7F"}));

// Plain runs are scanned in blocks; put the special byte at every offset.
TEST(JsonString, SpecialBytesAtEveryOffset) {
    for (int k = 0; k < 20; ++k) {
        std::string pad(k, 'a');
        // The same padding three times moves the escape and the two-byte character to different
        // offsets: the backslash is at k + 1 and \xC3 at 2k + 3, counted from 0.
        auto v = json::parse("\"" + pad + "\\n" + pad + "\xC3\xA9" + pad + "\"");
        ASSERT_TRUE(v) << k;
        EXPECT_EQ(v->as_string(), pad + "\n" + pad + "\xC3\xA9" + pad);
        // The opening quote is column 1 and the padding fills k more, so the control byte is at k
        // + 2.
        EXPECT_EQ(fault_of("\"" + pad + "\x01\""),
                  "control character (\\u0000-\\u001F) found while parsing a string at line 1 column " +
                      std::to_string(k + 2));
    }
}

// Lists are sized ahead of reading; commas, brackets and escaped quotes inside
// strings must not disturb that, nor may a malformed list.
TEST(JsonValue, ListsWithStructuralBytesInStrings) {
    auto v = json::parse(R"(["a,b", "c\"],[", "\\", "{", 1, -2, 3.5, true, null, [], {}])");
    ASSERT_TRUE(v);
    const auto& a = v->as_array();
    ASSERT_EQ(a.size(), 11u);
    EXPECT_EQ(a[0].as_string(), "a,b");
    EXPECT_EQ(a[1].as_string(), "c\"],[");
    EXPECT_EQ(a[2].as_string(), "\\");
    EXPECT_EQ(a[3].as_string(), "{");
    EXPECT_EQ(a[5].kind(), Kind::Int);
    EXPECT_TRUE(a[9].is_array());
    EXPECT_TRUE(a[10].is_object());

    std::string long_list = "[";
    // Every third number, beginning with 0, is followed by the string "s,", which makes 334
    // strings among 1000 numbers; the final -1 adds one more. The list starts 0, "s,", 1.
    for (int i = 0; i < 1000; ++i) long_list += std::to_string(i) + (i % 3 ? ", " : ",\"s,\",");
    long_list += "-1]";
    auto w = json::parse(long_list);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->as_array().size(), 1000u + 334u + 1u);
    EXPECT_EQ(w->as_array()[1].as_string(), "s,");
    EXPECT_EQ(w->as_array().back().as_double(), -1.0);

    // A hundred thousand commas suggest a huge list, yet the first one is already a fault.
    EXPECT_EQ(fault_of("[" + std::string(100000, ',') + "]"), "expected value at line 1 column 2");
    // The escaped quote does not close the string, so the comma, the 2 and the bracket belong to
    // it and the text ends at byte 10.
    EXPECT_EQ(fault_of("[1,\"a\\\",2]"), "EOF while parsing a string at line 1 column 10");
}

// The count a list is reserved with: exact for flat lists whose strings hold
// commas, brackets, escaped quotation marks and backslashes at every offset of
// a block; 0 for nested lists and lists cut short.
TEST(JsonReader, FlatListLengthCountsElementsOutsideStrings) {
    // The number of backslashes before a quote decides whether it closes the string: after two it
    // does, after one or three it does not. The pieces stand right before the closing quote to
    // test exactly this.
    static const char* const INSIDE[] = {",", "]", "[", "{", "\\\"", "\\\\", "\\\\\\\"", "x"};
    for (const char* piece : INSIDE) {
        for (std::size_t pad = 0; pad < 40; ++pad) {
            std::string list = "[";
            std::size_t count = 0;
            for (int k = 0; k < 6; ++k) {
                // Adding k to the padding gives the six strings of a list different lengths, so
                // their special bytes fall at different offsets too.
                list += (k ? "," : "") + std::string("\"") + std::string(pad + k, 'a') + piece + "\"";
                list += std::string(",") + std::to_string(k);
                count += 2;
            }
            list += "]";
            json::Reader r(list);
            // The count is taken from just after the opening bracket, so the reader has to step
            // over it first.
            r.advance();
            EXPECT_EQ(r.flat_list_length(), count) << list;
            const std::string nested_list = list.substr(0, list.size() - 1) + ",[1]]";
            // Removes the closing bracket and up to four bytes more. With pad 3 the bracket, the
            // 5, the comma and a quote go, which leaves the last string open.
            const std::string cut_list = list.substr(0, list.size() - 1 - pad % 5);
            json::Reader nested(nested_list);
            nested.advance();
            EXPECT_EQ(nested.flat_list_length(), 0u) << list;
            json::Reader cut(cut_list);
            cut.advance();
            EXPECT_EQ(cut.flat_list_length(), 0u) << list;
        }
    }
}

TEST(JsonValue, ObjectsKeepOrderAndDuplicates) {
    auto v = json::parse(R"({"b":1,"a":2,"b":3})");
    ASSERT_TRUE(v);
    const auto& o = v->as_object();
    ASSERT_EQ(o.size(), 3u);
    EXPECT_EQ(o[0].first, "b");
    EXPECT_EQ(o[1].first, "a");
    EXPECT_EQ(o[2].first, "b");
    // With a repeated key the first member wins: 1, not 3. An absent key, or a value that is no
    // object, gives a null pointer, so callers have to check before using the result.
    EXPECT_EQ(v->find("b")->as_double(), 1.0);
    EXPECT_EQ(v->find("c"), nullptr);
    EXPECT_EQ(json::Value(1.5).find("b"), nullptr);
    // A value that is not a number reads as NaN and does not throw.
    EXPECT_TRUE(std::isnan(json::Value("x").as_double()));
}

struct DescribeCase {
    json::Value value;
    const char* text;
};

class JsonDescribe : public ::testing::TestWithParam<DescribeCase> {};

TEST_P(JsonDescribe, FoundText) { EXPECT_EQ(json::describe(GetParam().value), GetParam().text); }

// The integer types are spelled out because they select the kind that is described. Whole doubles
// show ".0" to differ from integers. Digits are written out at 1e15 and 0.00001, while 1e16 and
// 1e-7 take the exponent form. Strings are quoted and escaped; lists and objects are named by kind
// alone.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonDescribe,
    ::testing::Values(
        DescribeCase{json::Value(), "null"}, DescribeCase{json::Value(true), "boolean `true`"},
        DescribeCase{json::Value(false), "boolean `false`"}, DescribeCase{json::Value(std::uint64_t{5}), "integer `5`"},
        DescribeCase{json::Value(std::int64_t{-5}), "integer `-5`"},
        DescribeCase{json::Value(1.0), "floating point `1.0`"},
        DescribeCase{json::Value(-0.0), "floating point `-0.0`"},
        DescribeCase{json::Value(0.5), "floating point `0.5`"},
        DescribeCase{json::Value(1e15), "floating point `1000000000000000.0`"},
        DescribeCase{json::Value(1e16), "floating point `1e16`"},
        DescribeCase{json::Value(18446744073709551616.0), "floating point `1.8446744073709552e19`"},
        DescribeCase{json::Value(0.00001), "floating point `0.00001`"},
        DescribeCase{json::Value(1e-7), "floating point `1e-7`"},
        DescribeCase{json::Value(1.5e-7), "floating point `1.5e-7`"}, DescribeCase{json::Value("2"), "string \"2\""},
        DescribeCase{json::Value("a\"b\\c\nd"), "string \"a\\\"b\\\\c\\nd\""},
        DescribeCase{json::Value(json::Array{}), "sequence"}, DescribeCase{json::Value(json::Object{}), "map"}));

TEST(JsonDescribe, ParsedValues) {
    EXPECT_EQ(json::describe(*json::parse("1.0")), "floating point `1.0`");
    // The exponent makes this a Double, so it is described with ".0" although the text has no
    // decimal point.
    EXPECT_EQ(json::describe(*json::parse("2e0")), "floating point `2.0`");
    EXPECT_EQ(json::describe(*json::parse("0")), "integer `0`");
}

struct WriteCase {
    const char* text;
    const char* compact;
};

class JsonWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(JsonWrite, RoundTrip) {
    auto v = json::parse(GetParam().text);
    ASSERT_TRUE(v) << GetParam().text;
    std::string out = json::to_string(*v);
    EXPECT_EQ(out, GetParam().compact);
    auto again = json::parse(out);
    ASSERT_TRUE(again);
    // Writing is stable: the compact text, read and written once more, comes out unchanged, so no
    // digit or escape drifts.
    EXPECT_EQ(json::to_string(*again), out);
}

// Numbers come back in a short form that keeps their kind: 1.50 becomes 1.5, but 2.0 stays 2.0.
// The 30-digit integer was read as a Double and is written as one. Only quotes, backslashes and
// control characters are escaped; a slash, \x7F and UTF-8 text go out as they are.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonWrite,
    ::testing::Values(
        WriteCase{R"( { "b" : [1, -2, 1.50, true, false, null] , "a": {}, "b": [] } )",
                  R"({"b":[1,-2,1.5,true,false,null],"a":{},"b":[]})"},
        WriteCase{R"([0.1, 1e300, 5e-324, -0.0, 2.0, 1e16, 123456789012345678901234567890])",
                  R"([0.1,1e300,5e-324,-0.0,2.0,1e16,1.2345678901234568e29])"},
        WriteCase{R"(["\u00e9\ud83d\ude00", "\/<>&'", "\b\f\n\r\t\"\\", "\u0001\u001F\u007f"])",
                  "[\"\xC3\xA9\xF0\x9F\x98\x80\",\"/<>&'\",\"\\b\\f\\n\\r\\t\\\"\\\\\",\"\\u0001\\u001f\x7F\"]"},
        WriteCase{R"({"k\n":"v"})", R"({"k\n":"v"})"}));

TEST(JsonWrite, BuiltValues) {
    json::Object o;
    // JSON has no form for NaN or the infinities, so both are written as null.
    o.emplace_back("nan", json::Value(std::numeric_limits<double>::quiet_NaN()));
    o.emplace_back("inf", json::Value(-std::numeric_limits<double>::infinity()));
    o.emplace_back("min", json::Value(std::numeric_limits<std::int64_t>::min()));
    // The literal is split because "b" is a hex digit and would otherwise be read as part of \xFF.
    // The stray \xFF and the cut-off \xC3 are each replaced by U+FFFD, the bytes EF BF BD.
    o.emplace_back("bad", json::Value("a\xFF"
                                      "b\xC3"));
    EXPECT_EQ(json::to_string(json::Value(std::move(o))),
              "{\"nan\":null,\"inf\":null,\"min\":-9223372036854775808,\"bad\":\"a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\"}");
    // The explicit length keeps the leading zero byte; built from the pointer alone, the string
    // would be empty.
    EXPECT_EQ(json::quote(std::string("\0x", 2)), "\"\\u0000x\"");
}

}  // namespace
