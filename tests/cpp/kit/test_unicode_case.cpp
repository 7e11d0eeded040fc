// Lower-casing a whole text with the full Unicode mappings.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kit/unicode_case_table.h"

TEST(UnicodeCase, LowerFull) {
    for (const auto& [text, lower] : std::vector<std::pair<std::string, std::string>>{
             {"FINAL", "final"},
             {"Net Income", "net income"},
             {"", ""},
             {"\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9"},                  // ÉTÉ
             {"\xC4\xB0", "i\xCC\x87"},                                    // İ: two characters
             {"\xCE\xA3\xCE\x91", "\xCF\x83\xCE\xB1"},                     // ΣΑ
             {"a\xFF" "B\xE2\x82", "a\xFF" "b\xE2\x82"},                   // broken bytes kept
             {"\xE2\x82\xAC 5", "\xE2\x82\xAC 5"}}) {                      // € unchanged
        EXPECT_EQ(tarn::unicode_case::lower_full(text), lower) << text;
    }
}

TEST(UnicodeCase, UpperFull) {
    for (const auto& [text, upper] : std::vector<std::pair<std::string, std::string>>{
             {"straße", "STRASSE"},                                        // ß: two characters
             {"Art Nouveau", "ART NOUVEAU"},
             {"", ""},
             {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"},                  // été
             {"\xC5\x89", "\xCA\xBCN"},                                    // ŉ: ʼN
             {"\xCE\x90", "\xCE\x99\xCC\x88\xCC\x81"},                     // ΐ: three characters
             {"\xCF\x83\xCF\x82", "\xCE\xA3\xCE\xA3"},                     // σς
             {"\xEF\xAC\x80", "FF"},                                       // ﬀ ligature
             {"\xEF\xAC\x81sh", "FISH"},                                   // ﬁ ligature
             {"\xF0\x90\x90\xA8", "\xF0\x90\x90\x80"},                     // Deseret, four bytes
             {"a\xFF" "b\xE2\x82", "A\xFF" "B\xE2\x82"},                   // broken bytes kept
             {"\xE2\x82\xAC 5", "\xE2\x82\xAC 5"}}) {                      // € unchanged
        EXPECT_EQ(tarn::unicode_case::upper_full(text), upper) << text;
    }
}

TEST(UnicodeCase, UpperFirst) {
    for (const auto& [text, capped] : std::vector<std::pair<std::string, std::string>>{
             {"star", "Star"},
             {"low earth orbit", "Low earth orbit"},
             {"", ""},
             {"\xC3\x9F", "SS"},                                            // ß: two capitals
             {"\xC3\x9Fx", "SSx"},
             {"\xC3\xA9t\xC3\xA9", "\xC3\x89t\xC3\xA9"},                    // été: only the first changes
             {"\xEF\xAC\x80" "a", "FFa"},                                    // the ff ligature
             {"\xCE\x90", "\xCE\x99\xCC\x88\xCC\x81"},                      // ΐ: three characters
             {"9 lives", "9 lives"},
             {"\xE2\x82\xAC", "\xE2\x82\xAC"},                              // € has no upper case
             {"\xFF" "abc", "\xFF" "abc"},                                   // ill-formed first byte kept
             {"\xC3", "\xC3"},                                               // cut character kept
             {"\xE2\x82" "a", "\xE2\x82" "a"}}) {
        EXPECT_EQ(tarn::unicode_case::upper_first(text), capped) << text;
    }
}
