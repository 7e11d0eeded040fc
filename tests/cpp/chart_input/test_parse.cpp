// Reading chart requests: faults and their texts, positions, duplicate and null
// handling of the data fields, and the clean-up of non-finite tokens.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "chart_input/parse_support.h"
#include "services/plot/chart_input/parse.h"
#include "services/plot/chart_input/request_fields.h"

namespace tarn::chart_input {
namespace {

using test::fault_of;
using test::parse_capturing;

// True when nothing from the text was kept. ParseFault uses it to show that a refused text leaves
// no partly filled request behind.
bool is_default(const ChartRequest& r) { return r.title.empty() && r.args == ChartArgs{} && r.opts == ChartOpts{}; }

std::string nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// ---- faults -----------------------------------------------------------------

struct FaultCase {
    std::string text;
    // The message alone, without the leading program text and without the line and column, which
    // the ParseAll tests check.
    std::string fault;
};

class ParseFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ParseFault, ReportsOneLineAndReturnsDefaults) {
    const auto& c = GetParam();
    auto p = parse_capturing(c.text);
    EXPECT_EQ(fault_of(p.diagnostic), c.fault) << c.text;
    EXPECT_TRUE(p.diagnostic.starts_with("tarnwick: failed to parse chart input JSON ("));
    EXPECT_TRUE(p.diagnostic.ends_with("), using defaults\n"));
    // Together with the ends_with check this proves that the sole newline is the last byte, even
    // when the text itself holds newlines.
    EXPECT_EQ(std::count(p.diagnostic.begin(), p.diagnostic.end(), '\n'), 1);
    EXPECT_TRUE(is_default(p.req));
}

// The key `a` is no field of the request and `values` is, yet syntax rules hold for both: 1e400 is
// out of range even under `a`. nested(127) inside the object makes 128 levels, one past the limit.
// +Infinity fails because the clean-up turns it into +0, and a JSON number cannot start with a
// plus.
INSTANTIATE_TEST_SUITE_P(
    Syntax, ParseFault,
    ::testing::Values(
        FaultCase{"", "EOF while parsing a value"}, FaultCase{" \n\t ", "EOF while parsing a value"},
        FaultCase{"@", "expected value"}, FaultCase{R"({"a":1)", "EOF while parsing an object"},
        FaultCase{R"({"a" 1})", "expected `:`"}, FaultCase{R"({"a":1 "b":2})", "expected `,` or `}`"},
        FaultCase{R"({"a":[1 2]})", "expected `,` or `]`"}, FaultCase{R"({"values":[1 2]})", "expected `,` or `]`"},
        FaultCase{R"({1:2})", "key must be a string"}, FaultCase{R"({"a":1,})", "trailing comma"},
        FaultCase{R"({"values":[1,]})", "trailing comma"}, FaultCase{R"({"values":[1,2)", "EOF while parsing a list"},
        FaultCase{R"({"a":"abc)", "EOF while parsing a string"}, FaultCase{R"({} x)", "trailing characters"},
        FaultCase{R"({"a":tru})", "expected ident"}, FaultCase{R"({"a":01})", "invalid number"},
        FaultCase{R"({"a":1e400})", "number out of range"},
        FaultCase{R"({"values":[1,-1e400]})", "number out of range"},
        FaultCase{"{\"a\":\"x\x01\"}", "control character (\\u0000-\\u001F) found while parsing a string"},
        FaultCase{R"({"a":"\q"})", "invalid escape"},
        FaultCase{R"({"a":"\ud800x"})", "lone leading surrogate in hex escape"},
        FaultCase{R"({"values":[+Infinity]})", "expected value"},
        FaultCase{"{\"a\":" + nested(127) + "}", "recursion limit exceeded"},
        FaultCase{"{\"values\":" + nested(127) + "}", "recursion limit exceeded"},
        // A syntax fault is found while reading, before any conversion fault.
        FaultCase{R"({"values":"abc","x":[1,2)", "EOF while parsing a list"},
        FaultCase{R"({"values":["a",1,}]})", "expected value"}));

INSTANTIATE_TEST_SUITE_P(TopLevelAndTitle, ParseFault,
                         ::testing::Values(FaultCase{"NaN", "invalid type: integer `0`, expected struct All"},
                                           FaultCase{"[1,2]", "invalid type: sequence, expected struct All"},
                                           FaultCase{R"("x")", "invalid type: string \"x\", expected struct All"},
                                           FaultCase{"3.5", "invalid type: floating point `3.5`, expected struct All"},
                                           FaultCase{"null", "invalid type: null, expected struct All"},
                                           FaultCase{R"({"title":null})", "invalid type: null, expected a string"},
                                           FaultCase{R"({"title":5})", "invalid type: integer `5`, expected a string"},
                                           FaultCase{R"({"title":["a"]})", "invalid type: sequence, expected a string"},
                                           FaultCase{R"({"title":"a","title":"b"})", "duplicate field `title`"},
                                           FaultCase{R"({"title":"a","\u0074itle":"b"})", "duplicate field `title`"},
                                           // The title is checked in text order, ahead of data conversions.
                                           FaultCase{R"({"values":"abc","title":1})",
                                                     "invalid type: integer `1`, expected a string"}));

// -NaN becomes -0, which reads as the floating point -0.0 and is refused in an integer list.
// 18446744073709551615 is 2^64 - 1, an integer that does not fit i64, hence `invalid value` and
// not `invalid type`. A null still marks its field as seen, so a later `x` is a duplicate, and the
// two names of a field count as one.
INSTANTIATE_TEST_SUITE_P(
    DataConversion, ParseFault,
    ::testing::Values(
        FaultCase{R"({"values":["2"]})", "invalid type: string \"2\", expected f64"},
        FaultCase{R"({"labels":[1]})", "invalid type: integer `1`, expected a string"},
        FaultCase{R"({"values":5})", "invalid type: integer `5`, expected a sequence"},
        FaultCase{R"({"value":[1]})", "invalid type: sequence, expected f64"},
        FaultCase{R"({"mesh_i":[0,1.0]})", "invalid type: floating point `1.0`, expected i64"},
        FaultCase{R"({"mesh_i":[18446744073709551615]})",
                  "invalid value: integer `18446744073709551615`, expected i64"},
        FaultCase{R"({"mesh_i":[-NaN]})", "invalid type: floating point `-0.0`, expected i64"},
        FaultCase{R"({"categories":["a",null]})", "invalid type: null, expected a string"},
        FaultCase{R"({"series":[[1],2]})", "invalid type: integer `2`, expected a sequence"},
        FaultCase{R"({"category_series":[["a",3]]})", "invalid type: integer `3`, expected a string"},
        FaultCase{R"({"data":[["x"]]})", "invalid type: string \"x\", expected f64"},
        FaultCase{R"({"x":[1],"x_values":[2]})", "duplicate field `x`"},
        FaultCase{R"({"y_values":[1],"y":[2]})", "duplicate field `y`"},
        FaultCase{R"({"z":[1],"z_values":null})", "duplicate field `z`"},
        FaultCase{R"({"x":null,"x":[1]})", "duplicate field `x`"},
        // Data faults come before option faults, each group in text order.
        FaultCase{R"({"width":"a","values":"b","labels":"c"})", "invalid type: string \"b\", expected a sequence"},
        FaultCase{R"({"width":"a","height":true})", "invalid type: string \"a\", expected i32"},
        // A conversion fault is reported before text after the object.
        FaultCase{R"({"values":"b"} x)", "invalid type: string \"b\", expected a sequence"},
        // A good title does not survive a bad value.
        FaultCase{R"({"title":"Sales","values":"oops"})", "invalid type: string \"oops\", expected a sequence"}));

TEST(ParseAll, EmptyTextWritesTheExactLine) {
    auto p = parse_capturing("");
    // Compares the whole line, so a change of wording or punctuation shows up here. With nothing
    // read the column is 0, while lines count from 1.
    EXPECT_EQ(
        p.diagnostic,
        "tarnwick: failed to parse chart input JSON (EOF while parsing a value at line 1 column 0), using defaults\n");
}

TEST(ParseAll, ConversionFaultsAreReportedAtTheClosingBrace) {
    auto p = parse_capturing("{\n  \"values\": 5,\n  \"x\": [1]\n}");
    EXPECT_EQ(p.diagnostic,
              "tarnwick: failed to parse chart input JSON (invalid type: integer `5`, expected a sequence at line 4 "
              "column 1), using defaults\n");
    auto q = parse_capturing(R"({"values":5})");
    EXPECT_NE(q.diagnostic.find(" at line 1 column 12)"), std::string::npos) << q.diagnostic;
}

TEST(ParseAll, SyntaxFaultPositionCountsLinesAndBytes) {
    auto p = parse_capturing("{\"a\":1,\n\"b\" 2}");
    EXPECT_NE(p.diagnostic.find("expected `:` at line 2 column 5"), std::string::npos) << p.diagnostic;
}

TEST(ParseAll, NestingUpToTheLimitIsAccepted) {
    // The request object plus 126 arrays: 127 levels.
    for (const char* key : {"a", "values"}) {
        std::string text = "{\"" + std::string(key) + "\":" + nested(126) + "}";
        auto p = parse_capturing(text);
        // `a` is not a field, so its value is read and dropped. `values` goes on to conversion,
        // where the first element is itself a list; that fault proves the text got past the depth
        // check.
        if (std::string(key) == "a") {
            EXPECT_EQ(p.diagnostic, "");
        } else {  // well-formed, but a list is no number
            EXPECT_EQ(fault_of(p.diagnostic), "invalid type: sequence, expected f64");
        }
    }
}

// ---- accepted requests --------------------------------------------------------

TEST(ParseAll, EmptyObjectGivesDefaultsWithoutALine) {
    for (const char* text : {"{}", "  {  }  \n", "\r\n{}\n\n"}) {
        auto p = parse_capturing(text);
        EXPECT_EQ(p.diagnostic, "") << text;
        EXPECT_TRUE(is_default(p.req));
    }
}

TEST(ParseAll, ReadsTitleAndData) {
    auto p =
        parse_capturing(R"({"title":"Q\u00e9 \"NaN\" Infinity","labels":["a","b"],"values":[1,2.5,-3],"value":7})");
    EXPECT_EQ(p.diagnostic, "");
    // The names bind by position, so this line relies on ChartRequest declaring its arguments,
    // title and options in that order.
    auto& [args, title, opts] = p.req;
    EXPECT_EQ(title, "Q\xC3\xA9 \"NaN\" Infinity");
    // An absent field compares unequal to any vector, even an empty one, so these comparisons also
    // prove that the field is present.
    EXPECT_EQ(args.labels, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(args.values, (std::vector<double>{1.0, 2.5, -3.0}));
    EXPECT_EQ(args.value, 7.0);
    EXPECT_FALSE(args.x);
    EXPECT_TRUE(opts == ChartOpts{});
}

TEST(ParseAll, NonFiniteTokensReadAsZero) {
    auto p = parse_capturing(R"({"values":[1,NaN,Infinity,-Infinity,2]})");
    EXPECT_EQ(p.diagnostic, "");
    EXPECT_EQ(p.req.args.values, (std::vector<double>{1, 0, 0, 0, 2}));

    auto q = parse_capturing(R"({"values":[-NaN]})");
    ASSERT_TRUE(q.req.args.values && q.req.args.values->size() == 1);
    EXPECT_EQ((*q.req.args.values)[0], 0.0);
    // Negative zero equals 0.0, so the sign left over from -NaN is invisible to the check above
    // and needs signbit.
    EXPECT_TRUE(std::signbit((*q.req.args.values)[0]));
}

TEST(ParseAll, TinyNumbersReadAsZero) {
    // Underflow is accepted and gives 0, in contrast to 1e400, which is refused as out of range.
    auto p = parse_capturing(R"({"values":[1e-400]})");
    EXPECT_EQ(p.diagnostic, "");
    EXPECT_EQ(p.req.args.values, (std::vector<double>{0.0}));
}

TEST(ParseAll, SecondNamesFillTheirFields) {
    auto p = parse_capturing(R"({"x_values":[1],"y_values":[2],"z_values":[3]})");
    EXPECT_EQ(p.diagnostic, "");
    EXPECT_EQ(p.req.args.x, (std::vector<double>{1}));
    EXPECT_EQ(p.req.args.y, (std::vector<double>{2}));
    EXPECT_EQ(p.req.args.z, (std::vector<double>{3}));
}

TEST(ParseAll, NullIsAbsentAndEmptyListIsPresent) {
    auto p = parse_capturing(R"({"labels":null,"values":[],"series":[]})");
    EXPECT_EQ(p.diagnostic, "");
    EXPECT_FALSE(p.req.args.labels);
    ASSERT_TRUE(p.req.args.values);
    EXPECT_TRUE(p.req.args.values->empty());
    ASSERT_TRUE(p.req.args.series);
    EXPECT_TRUE(p.req.args.series->empty());
}

// A null inside a list of numbers is a missing value, read as the 0 that a
// bare NaN becomes; a null field stays absent, and lists of other kinds (and
// a null where a whole row of numbers is due) still refuse it.
TEST(ParseAll, MissingNumbersInListsReadAsZero) {
    auto p = parse_capturing(R"({"values":[1,null,3],"matrix":[[null],[2,null]],"mesh_i":[null,4],)"
                             R"("edges_w":[null],"palette":[null,255],"x":null})");
    EXPECT_EQ(p.diagnostic, "");
    EXPECT_EQ(p.req.args.values, (std::vector<double>{1, 0, 3}));
    EXPECT_EQ(p.req.args.matrix, (std::vector<std::vector<double>>{{0}, {2, 0}}));
    EXPECT_EQ(p.req.args.mesh_i, (std::vector<std::int64_t>{0, 4}));
    EXPECT_EQ(p.req.opts.edges_w, (std::vector<double>{0}));
    EXPECT_EQ(p.req.opts.palette, (std::vector<std::uint32_t>{0, 255}));
    EXPECT_FALSE(p.req.args.x);
    EXPECT_EQ(p.req.args.values, parse_capturing(R"({"values":[1,NaN,3]})").req.args.values);

    // Three places where null does not pass: an element of a text list, a whole row of a matrix,
    // and inside a list given to the scalar `value`, which takes no list at all.
    for (const char* refused : {R"({"labels":["a",null]})", R"({"matrix":[[1],null]})", R"({"value":[null]})"})
        EXPECT_NE(parse_capturing(refused).diagnostic, "") << refused;
}

TEST(ParseAll, ListsAreTakenAsGiven) {
    // Rows of unequal length, empty rows and three labels against five values all pass, because
    // reading does not match lengths.
    auto p = parse_capturing(R"({"series":[[1,2,3],[],[4]],"labels":["a","b","c"],"values":[1,2,3,4,5],)"
                             R"("category_series":[["a"],[]],"mesh_i":[0,-1,9007199254740993],"data":[[1.5]]})");
    EXPECT_EQ(p.diagnostic, "");
    const auto& a = p.req.args;
    EXPECT_EQ(a.series, (std::vector<std::vector<double>>{{1, 2, 3}, {}, {4}}));
    EXPECT_EQ(a.labels->size(), 3u);
    EXPECT_EQ(a.values->size(), 5u);
    EXPECT_EQ(a.category_series, (std::vector<std::vector<std::string>>{{"a"}, {}}));
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; a detour through double would give
    // 9007199254740992, so this shows that integers stay exact.
    EXPECT_EQ(a.mesh_i, (std::vector<std::int64_t>{0, -1, 9007199254740993}));
    EXPECT_EQ(a.data, (std::vector<std::vector<double>>{{1.5}}));
}

TEST(ParseAll, KeysAreComparedAfterUnescaping) {
    auto p = parse_capturing(R"({"\u0074itle":"T","\u0076alues":[1],"w\u0069dth":5})");
    EXPECT_EQ(p.diagnostic, "");
    EXPECT_EQ(p.req.title, "T");
    EXPECT_EQ(p.req.args.values, (std::vector<double>{1}));
    EXPECT_EQ(p.req.opts.width, 5);
}

TEST(ParseAll, OtherKeysAreReadAndDropped) {
    // An unknown key may repeat. Matching is case-sensitive: if `Labels` were taken for `labels`,
    // its 5 would be refused as no sequence.
    auto p = parse_capturing(R"({"foo":1,"foo":[2,{"x":null}],"Labels":5,"X":"y","values":[1]})");
    EXPECT_EQ(p.diagnostic, "");
    EXPECT_FALSE(p.req.args.labels);
    EXPECT_FALSE(p.req.args.x);
    EXPECT_EQ(p.req.args.values, (std::vector<double>{1}));
}

TEST(ParseAll, EveryDataKeyIsRecognised) {
    ASSERT_EQ(data_keys().size(), 44u);
    for (std::string_view key : data_keys()) {
        std::string field(key);
        // Duplicates are reported under the short name, so x_values becomes x, while `values` has
        // no underscore and stays whole. Cutting to one character suits names with a single letter
        // before `_values`; a longer one would need another rule here.
        if (field.ends_with("_values")) field = field.substr(0, 1);
        // null is accepted for a field of any kind, so the repeated key is the one fault left. A
        // key that was not recognised would be dropped twice without a fault, and the test would
        // fail.
        auto p = parse_capturing("{\"" + std::string(key) + "\":null,\"" + std::string(key) + "\":null}");
        EXPECT_EQ(fault_of(p.diagnostic), "duplicate field `" + field + "`") << key;
    }
}

// ---- clean-up of non-finite tokens ------------------------------------------------

struct SanitizeCase {
    std::string in;
    std::string out;
};

class Sanitize : public ::testing::TestWithParam<SanitizeCase> {};

TEST_P(Sanitize, ReplacesOnlyFreeStandingTokens) {
    EXPECT_EQ(sanitize_non_finite_json(GetParam().in), GetParam().out) << GetParam().in;
}

// -Infinity is one token and becomes 0, while -NaN keeps its minus. A token glued to a letter,
// digit or underscore is left alone, and case counts. In --Infinity the first minus is copied and
// the rest replaced, giving -0. A string left open at the end keeps its NaN. The last case passes
// its lengths, 7 and 3, because a zero byte would otherwise end the text, and the split literals
// keep the digit 0 out of the escape before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Sanitize,
    ::testing::Values(SanitizeCase{"", ""}, SanitizeCase{"[1,2]", "[1,2]"}, SanitizeCase{"NaN", "0"},
                      SanitizeCase{"-Infinity", "0"}, SanitizeCase{"[1,NaN,Infinity,-Infinity]", "[1,0,0,0]"},
                      SanitizeCase{"[-NaN]", "[-0]"}, SanitizeCase{"[+Infinity,+NaN]", "[+0,+0]"},
                      SanitizeCase{"[nan,NAN,inf,infinity,Inf]", "[nan,NAN,inf,infinity,Inf]"},
                      SanitizeCase{R"({"NaN":"Infinity"})", R"({"NaN":"Infinity"})"},
                      SanitizeCase{R"({"t":"a\"NaN"})", R"({"t":"a\"NaN"})"},
                      SanitizeCase{R"(["\\",NaN])", R"(["\\",0])"},
                      SanitizeCase{"NaN1 xNaN Infinity_ _NaN", "NaN1 xNaN Infinity_ _NaN"},
                      SanitizeCase{"e-Infinity", "e-0"}, SanitizeCase{"1-Infinity", "1-0"},
                      SanitizeCase{"NaN-Infinity", "0-0"},
                      SanitizeCase{"[-Infinity,-Infinityx,x-Infinity,--Infinity]", "[0,-Infinityx,x-0,-0]"},
                      SanitizeCase{"[12345678,\"abcdefgh\\\"NaN\",-Infinity]", "[12345678,\"abcdefgh\\\"NaN\",0]"},
                      SanitizeCase{"NaN,NaN", "0,0"}, SanitizeCase{"-Infinit", "-Infinit"}, SanitizeCase{"Na", "Na"},
                      SanitizeCase{"\"NaN", "\"NaN"}, SanitizeCase{"\"\\", "\"\\"},
                      SanitizeCase{"\xC3\xA9NaN\xC3\xA9",
                                   "\xC3\xA9"
                                   "0\xC3\xA9"},
                      SanitizeCase{std::string("NaN\0NaN", 7), std::string("0\0"
                                                                           "0",
                                                                           3)}));

// The clean-up rules applied one byte at a time, as the plain reading of them.
std::string sanitize_byte_by_byte(std::string_view in) {
    // isalnum is undefined for negative values, so bytes are passed as unsigned char. In the
    // default C locale bytes above 0x7F are not alphanumeric, so a token next to an é still counts
    // as free-standing.
    auto ident = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
    std::string out;
    bool in_string = false, escaped = false;
    // The header has no step: each branch moves i itself, by one byte or by a whole token, and one
    // that did not would loop forever.
    for (std::size_t i = 0; i < in.size();) {
        const char c = in[i];
        if (in_string) {
            out += c;
            ++i;
            // The escaped flag is tested first, so an escaped byte is never taken for a quote or a
            // new escape. With two backslashes before a quote, the first sets the flag, the second
            // clears it, and the quote closes the string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') in_string = false;
            continue;
        }
        if (c == '"') {
            out += c;
            ++i;
            in_string = true;
            continue;
        }
        // The first byte picks the one candidate. -NaN is not among them, so its minus is copied
        // as an ordinary byte and NaN is replaced after it.
        std::string_view token = c == '-' ? "-Infinity" : c == 'I' ? "Infinity" : c == 'N' ? "NaN" : "";
        // For 1-Infinity the 1 before the minus blocks the long token; the minus is copied, and
        // Infinity, now preceded by a minus, is replaced: 1-0. substr clips at the end of the
        // text, so a cut-off token such as Na simply does not match.
        if (!token.empty() && in.substr(i, token.size()) == token &&
            (i == 0 || !ident(static_cast<unsigned char>(in[i - 1]))) &&
            (i + token.size() == in.size() || !ident(static_cast<unsigned char>(in[i + token.size()])))) {
            out += '0';
            i += token.size();
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

TEST(Sanitize, AgreesWithTheByteByByteRulesOnRandomTexts) {
    // Pieces that make tokens, near-tokens, strings and escapes meet at every
    // offset of the eight-byte scan.
    const std::vector<std::string> pieces = {"NaN", "Infinity", "-Infinity", "-",    "\"", "\\",
                                             "x",   "_",        "1",         ",",    " ",  "[",
                                             "Na",  "Inf",      "\xC3\xA9",  "-NaN", "e",  "0.5"};
    // A fixed seed with plain remainders gives the same texts on every run and standard library,
    // because the engine's output is set by the standard.
    std::mt19937 rng(7);
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        const int count = static_cast<int>(rng() % 24);
        for (int k = 0; k < count; ++k) text += pieces[rng() % pieces.size()];
        ASSERT_EQ(sanitize_non_finite_json(text), sanitize_byte_by_byte(text)) << text;
    }
}

TEST(Sanitize, NeverLongerThanTheInput) {
    // The three bare tokens shrink to one byte each and the quoted one stays, so 33 bytes become
    // 16.
    const std::string in = "[NaN,-Infinity,Infinity,\"NaN\",-5]";
    EXPECT_LE(sanitize_non_finite_json(in).size(), in.size());
}

}  // namespace
}  // namespace tarn::chart_input
