// Cutting a text to a number of characters, not bytes.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "kit/text.h"

namespace {

struct CharCutCase {
    std::string in;
    std::size_t max;
    std::string out;
};

class Utf8CutChars : public ::testing::TestWithParam<CharCutCase> {};

TEST_P(Utf8CutChars, KeepsWholeCharacters) {
    EXPECT_EQ(tarn::kit::utf8_cut_chars(GetParam().in, GetParam().max), GetParam().out) << GetParam().max;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Utf8CutChars,
    ::testing::Values(CharCutCase{"abc", 10, "abc"}, CharCutCase{"abc", 3, "abc"}, CharCutCase{"abc", 0, ""},
                      CharCutCase{"", 5, ""},
                      // Thirteen letters of a longer name, two of them two bytes long.
                      CharCutCase{"\xC3\x89le-de-France Nord", 13, "\xC3\x89le-de-France"},
                      CharCutCase{"\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", 2, "\xE2\x82\xAC\xE2\x82\xAC"},
                      CharCutCase{"\xF0\x9F\x98\x80x", 1, "\xF0\x9F\x98\x80"},
                      // A byte that starts no character counts as one.
                      CharCutCase{"\xFF\xC3\xA9z", 2, "\xFF\xC3\xA9"}, CharCutCase{"a\xC3(", 2, "a\xC3"},
                      CharCutCase{"\x80\x80\x80", 2, "\x80\x80"}));

struct CountCase {
    std::string_view in;
    std::size_t count;
};

class Utf8Count : public ::testing::TestWithParam<CountCase> {};

// A text counts as many characters as utf8_cut_chars keeps of it whole.
TEST_P(Utf8Count, CountsCharactersAsTheCutDoes) {
    EXPECT_EQ(tarn::kit::utf8_count(GetParam().in), GetParam().count) << GetParam().in;
    EXPECT_EQ(tarn::kit::utf8_cut_chars(GetParam().in, GetParam().count), GetParam().in);
}

INSTANTIATE_TEST_SUITE_P(Table, Utf8Count,
                         ::testing::Values(CountCase{"", 0}, CountCase{"Hope", 4},
                                           CountCase{"\xC3\x89le-de-France", 13},
                                           CountCase{"\xF0\x9F\x98\x80x", 2}, CountCase{"\xFF\xC3\xA9z", 3},
                                           CountCase{"a\xC3(", 3}, CountCase{"\x80\x80\x80", 3}));

}  // namespace
