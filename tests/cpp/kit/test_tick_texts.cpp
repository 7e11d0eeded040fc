// The short form of a value axis's ticks, by the table of cases the picture
// kit's copy of the rule answers as well (tests/data/tick_texts.tsv,
// tests/browser/test_browser_page_rules.py).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "kit/numfmt.h"
#include "support/table_file.h"

namespace {

TEST(TickTexts, EveryTickReadsAsTheTableWritesIt) {
    const auto rows = tarn::test::table_rows(TARN_TICK_TEXTS);
    ASSERT_FALSE(rows.empty());
    for (const auto& [given, text] : rows) {
        std::istringstream in(given);
        std::string first, last, step, value;
        in >> first >> last >> step >> value;
        const tarn::kit::TickForm form =
            tarn::kit::tick_form(std::stod(first), std::stod(last), std::stod(step), tarn::kit::TickBase::WholeFrom1000);
        std::string out;
        tarn::kit::put_tick(out, std::stod(value), form);
        EXPECT_EQ(out, text) << given;
    }
}

}  // namespace
