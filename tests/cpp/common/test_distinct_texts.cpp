/*
 * Checks an index of distinct texts filled in two ways, from a list at construction and by single
 * adds; both number texts from 0 in order of first appearance, and find returns that number or
 * nullopt.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/statistical/common/distinct_texts.h"

namespace {

using tarn::common::DistinctTexts;

TEST(DistinctTexts, FirstAppearanceByteForByte) {
    struct Case {
        std::vector<std::string> texts;
        std::size_t n;
        bool skip_empty;
        std::vector<std::string_view> names;
    };
    for (const Case& c : {
             Case{{"b", "a", "b", "c"}, 4, false, {"b", "a", "c"}},
             Case{{"b", "a", "b", "c"}, 2, false, {"b", "a"}},
             Case{{"b", "a"}, 10, false, {"b", "a"}},
             Case{{"", "x", "", "X"}, 4, false, {"", "x", "X"}},
             Case{{"", "x", "", "X"}, 4, true, {"x", "X"}},
             Case{{"\xc3\xa9", "e\xcc\x81"}, 2, true, {"\xc3\xa9", "e\xcc\x81"}},  // no normalisation
             Case{{}, 3, false, {}},
         }) {
        // At most n texts are read: with n 2, c in b, a, b, c is never reached, and an n of 10
        // stops after the two texts there are.
        const DistinctTexts d(c.texts, c.n, c.skip_empty);
        EXPECT_EQ(d.names(), c.names);
        for (std::size_t k = 0; k < c.names.size(); ++k) EXPECT_EQ(d.find(c.names[k]), k);
    }
    DistinctTexts d;
    EXPECT_EQ(d.add("p"), 0u);
    EXPECT_EQ(d.add("q"), 1u);
    EXPECT_EQ(d.add("p"), 0u);
    EXPECT_EQ(d.find("r"), std::nullopt);
    EXPECT_EQ(d.size(), 2u);
}

}  // namespace
