// Upper-casing a whole text with the full Unicode mappings. Every code point
// is compared with Python's str.upper() in tests/python/test_circle_diagrams.py.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kit/unicode_upper.h"

TEST(UnicodeUpper, UpperFull) {
    for (const auto& [text, upper] : std::vector<std::pair<std::string, std::string>>{
             {"final", "FINAL"},
             {"Net income 5%", "NET INCOME 5%"},
             {"", ""},
             {"stra\xC3\x9F" "e", "STRASSE"},                          // ß: two characters
             {"\xEF\xAC\x81sh", "FISH"},                                // the ligature ﬁ
             {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"},                // été
             {"\xCF\x83\xCF\x82", "\xCE\xA3\xCE\xA3"},                  // σς
             {"\xC5\x89", "\xCA\xBCN"},                                 // ŉ
             {"\xCE\x90", "\xCE\x99\xCC\x88\xCC\x81"},                  // ΐ: three characters
             {"\xF0\x90\x90\xA8", "\xF0\x90\x90\x80"},                  // Deseret, four bytes
             {"a\xFF" "b\xE2\x82", "A\xFF" "B\xE2\x82"},                // broken bytes kept
             {"\xE2\x82\xAC 5", "\xE2\x82\xAC 5"}}) {                   // € unchanged
        EXPECT_EQ(tarn::unicode_case::upper_full(text), upper) << text;
    }
}
