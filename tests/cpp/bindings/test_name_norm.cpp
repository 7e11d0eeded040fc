#include <gtest/gtest.h>

#include <string>

#include "bindings/name_norm.h"
#include "kit/unicode_case_table.h"

namespace {

using tarn::name_norm::to_snake_case;

struct SnakeCase {
    const char* input;
    const char* expected;
};

class SnakeCaseTable : public ::testing::TestWithParam<SnakeCase> {};

TEST_P(SnakeCaseTable, Converts) { EXPECT_EQ(to_snake_case(GetParam().input), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Names, SnakeCaseTable,
    ::testing::Values(SnakeCase{"buildBar", "build_bar"}, SnakeCase{"BuildBar", "build_bar"},
                      SnakeCase{"build_Bar", "build_bar"},  // the underscore clears the flag
                      SnakeCase{"mlPCA", "ml_pca"}, SnakeCase{"HTMLPage", "htmlpage"}, SnakeCase{"bar3D", "bar3_d"},
                      SnakeCase{"build_bar3D_chart", "build_bar3_d_chart"},
                      SnakeCase{"\xC3\x89t\xC3\xA9"
                                "Chart",
                                "\xC3\xA9t\xC3\xA9_chart"},  // ÉtéChart -> été_chart
                      SnakeCase{"", ""}, SnakeCase{"already_snake", "already_snake"},
                      SnakeCase{"x\xC2\xB2Y", "x\xC2\xB2_y"},                // superscript two (No) counts as numeric
                      SnakeCase{"a\xE2\x85\xA0", "a_\xE2\x85\xB0"},          // Roman numeral one (Nl, Uppercase) -> ⅰ
                      SnakeCase{"a\xC4\xB0", "a_i\xCC\x87"},                 // İ lower-cases to two characters
                      SnakeCase{"\xCE\xA3\xCE\xA3", "\xCF\x83\xCF\x83"},     // ΣΣ -> σσ, no context rule
                      SnakeCase{"a\xF0\x9D\x90\x80", "a_\xF0\x9D\x90\x80"},  // mathematical bold A: upper, no mapping
                      SnakeCase{"\xFF"
                                "Ab",
                                "\xFF"
                                "ab"},  // a stray byte is copied and is no letter
                      SnakeCase{"a\xC3"
                                "B",
                                "a\xC3"
                                "b"},  // truncated sequence: byte kept, flag cleared
                      SnakeCase{"a\xED\xA0\x80"
                                "B",
                                "a\xED\xA0\x80"
                                "b"}  // encoded surrogate is not UTF-8
                      ));

TEST(SnakeCase, KeepsEmbeddedNul) {
    const std::string in("aB\0Cd", 5);
    EXPECT_EQ(to_snake_case(in), std::string("a_b\0cd", 6));
}

TEST(UnicodeCaseTables, RangesAreSortedAndDisjoint) {
    namespace uc = tarn::unicode_case;
    struct Table {
        const uc::CodeRange* ranges;
        std::size_t count;
    };
    for (Table t : {Table{uc::UPPERCASE, uc::UPPERCASE_COUNT}, Table{uc::LOWERCASE, uc::LOWERCASE_COUNT},
                    Table{uc::NUMERIC, uc::NUMERIC_COUNT}}) {
        ASSERT_GT(t.count, 0u);
        for (std::size_t i = 0; i < t.count; ++i) {
            EXPECT_LE(t.ranges[i].first, t.ranges[i].last);
            if (i > 0) {
                EXPECT_LT(t.ranges[i - 1].last + 1, t.ranges[i].first);  // merged when adjacent
            }
        }
    }
    for (std::size_t i = 1; i < uc::LOWER_RUNS_COUNT; ++i)
        EXPECT_LT(uc::LOWER_RUNS[i - 1].last, uc::LOWER_RUNS[i].first);
}

TEST(UnicodeCaseTables, Properties) {
    namespace uc = tarn::unicode_case;
    EXPECT_TRUE(uc::is_uppercase(U'\u00C9'));
    EXPECT_FALSE(uc::is_uppercase(U'\u00E9'));
    EXPECT_TRUE(uc::is_lowercase(U'\u00DF'));  // ß
    EXPECT_TRUE(uc::is_lowercase(U'\u00AA'));  // ª: Lowercase by Other_Lowercase
    EXPECT_TRUE(uc::is_numeric(U'\u0663'));    // Arabic-Indic three (Nd)
    EXPECT_TRUE(uc::is_numeric(U'\u2167'));    // Roman numeral eight (Nl)
    EXPECT_TRUE(uc::is_numeric(U'\u00BD'));    // one half (No)
    EXPECT_FALSE(uc::is_numeric(U'A'));
    char32_t out[3];
    ASSERT_EQ(uc::to_lower_full(U'\u0100', out), 1);  // alternating upper/lower block
    EXPECT_EQ(out[0], U'\u0101');
    ASSERT_EQ(uc::to_lower_full(U'\u0101', out), 1);
    EXPECT_EQ(out[0], U'\u0101');
    ASSERT_EQ(uc::to_lower_full(U'\U00010400', out), 1);  // Deseret
    EXPECT_EQ(out[0], U'\U00010428');
}

}  // namespace
