// The kit forms the C interface writes its texts in.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "kit/json_string.h"
#include "kit/numfmt.h"
#include "kit/text.h"

namespace kit = tarn::kit;

namespace {

struct TextCase {
    std::string in;
    std::string out;
};

class Utf8Lossy : public ::testing::TestWithParam<TextCase> {};

TEST_P(Utf8Lossy, OneReplacementPerBadRun) { EXPECT_EQ(kit::utf8_lossy(GetParam().in), GetParam().out); }

// EF BF BD is U+FFFD, the replacement character. Bad bytes in a row share one: FF FE 80 gives one,
// while in C0 AF C3 A9 FF the valid C3 A9 parts two runs and gives two. A sequence cut short (E2
// 82), an encoded surrogate (ED A0 80) and an overlong form (C0 AF) count as bad. Some literals
// are split before b because a hex escape would take it as one more digit.
INSTANTIATE_TEST_SUITE_P(Table, Utf8Lossy,
                         ::testing::Values(TextCase{"plain", "plain"},
                                           TextCase{"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
                                           TextCase{"a\xFF"
                                                    "b",
                                                    "a\xEF\xBF\xBD"
                                                    "b"},
                                           TextCase{"a\xFF\xFE\x80"
                                                    "b",
                                                    "a\xEF\xBF\xBD"
                                                    "b"},
                                           TextCase{"\xE2\x82", "\xEF\xBF\xBD"},
                                           TextCase{"\xED\xA0\x80x", "\xEF\xBF\xBDx"},
                                           TextCase{"\xC0\xAF\xC3\xA9\xFF", "\xEF\xBF\xBD\xC3\xA9\xEF\xBF\xBD"}));

class JsonC1 : public ::testing::TestWithParam<TextCase> {};

TEST_P(JsonC1, Escapes) {
    std::string out;
    // The text starts empty, so the quotes around each expected result come from this call.
    kit::put_json_str_c1(out, GetParam().in);
    EXPECT_EQ(out, GetParam().out);
}

// DEL and the C1 controls are escaped like the ASCII ones: C2 80 is U+0080 and becomes a
// six-character escape, while C2 A0, U+00A0, lies just past the range and stays as bytes. The
// slash and the euro sign stay too.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonC1,
    ::testing::Values(TextCase{"a\"b\\c", R"("a\"b\\c")"}, TextCase{"\t\n\r\x01\x07", R"("\t\n\r\u0001\u0007")"},
                      TextCase{"\x7F\xC2\x80\xC2\x9F\xC2\xA0", "\"\\u007f\\u0080\\u009f\xC2\xA0\""},
                      TextCase{"</script>\xE2\x82\xAC", "\"</script>\xE2\x82\xAC\""}));

struct F1Case {
    double v;
    std::string text;
};

class OneDecimal : public ::testing::TestWithParam<F1Case> {};

TEST_P(OneDecimal, Form) {
    std::string out;
    kit::put_f1(out, GetParam().v);
    EXPECT_EQ(out, GetParam().text);
}

// -0.25 is exact in binary and so a true tie; the even digit wins and gives -0.2. Whole numbers
// keep their .0.
INSTANTIATE_TEST_SUITE_P(Table, OneDecimal,
                         ::testing::Values(F1Case{0, "0.0"}, F1Case{1.4, "1.4"}, F1Case{7.0 / 5 * 4, "5.6"},
                                           F1Case{12, "12.0"}, F1Case{-0.25, "-0.2"},
                                           F1Case{std::numeric_limits<double>::quiet_NaN(), "NaN"},
                                           F1Case{std::numeric_limits<double>::infinity(), "inf"},
                                           F1Case{-std::numeric_limits<double>::infinity(), "-inf"}));

}  // namespace
