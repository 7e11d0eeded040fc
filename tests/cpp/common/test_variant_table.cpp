/*
 * Checks how a variant name is turned into a row number. The table drops one language prefix,
 * looks for the rest among keys and aliases in row order, and falls back to its default row; the
 * free functions below it do the single steps without that fallback.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "services/plot/statistical/common/variant_table.h"

namespace {

namespace common = tarn::common;
namespace records = tarn::records;

constexpr std::string_view NONE[] = {"plain"};
constexpr std::string_view WIDE[] = {"w", "fr_wide2"};
// "plain" is both an alias of the first row and the key of the third, so a lookup shows which of
// them wins.
constexpr records::VariantRow ROWS[] = {{"basic", NONE}, {"wide", WIDE}, {"plain", {}}};
// The second value is the row given for an unknown name. As it is 0 here, an expected 0 can mean
// either a match in the first row or no match.
constexpr common::VariantTable TABLE{ROWS, 0};

struct LookUpCase {
    std::string_view name;
    std::size_t row;
};

class VariantTableLookUp : public ::testing::TestWithParam<LookUpCase> {};

TEST_P(VariantTableLookUp, FindsKeysAndAliasesAfterOneLanguagePrefix) {
    EXPECT_EQ(TABLE.row_of(GetParam().name), GetParam().row) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Table, VariantTableLookUp,
                         ::testing::Values(LookUpCase{"wide", 1}, LookUpCase{"w", 1}, LookUpCase{"fr_wide", 1},
                                           LookUpCase{"en-w", 1}, LookUpCase{"fr-wide", 1},
                                           LookUpCase{"plain", 0},  // an alias of the first row wins over a later key
                                           LookUpCase{"fr_fr_wide", 0},  // one prefix only
                                           LookUpCase{"fr_wide2", 0},    // the prefix goes before matching
                                           LookUpCase{"fr_", 0},         // "fr_" alone is no prefix and no name
                                           LookUpCase{"Wide", 0}, LookUpCase{"de_wide", 0}, LookUpCase{"", 0}));

TEST(VariantTable, DefaultRowAndExactRows) {
    EXPECT_EQ(TABLE.default_key(), "basic");
    // A default of 2 tells a failed lookup apart from a match in the first row.
    EXPECT_EQ((common::VariantTable{ROWS, 2}.row_of("nothing")), 2u);
    EXPECT_EQ(common::find_row(ROWS, "fr_wide"), std::nullopt);  // no prefix dropped here
    // Found here as an exact alias, whereas row_of drops "fr_" first and then finds nothing for
    // "wide2".
    EXPECT_EQ(common::find_row(ROWS, "fr_wide2"), 1u);
    EXPECT_EQ(common::drop_language_prefix("en_"), "");
    EXPECT_EQ(common::drop_language_prefix("fr"), "fr");
}

}  // namespace
