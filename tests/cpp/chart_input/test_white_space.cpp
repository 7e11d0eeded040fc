// The request reader's table of white space, as other readers of request
// texts use it: the length of a white-space character and trailing trims.
#include <gtest/gtest.h>

#include <string>

#include "services/plot/chart_input/lenient.h"

using tarn::chart_input::trim_trailing_white_space;
using tarn::chart_input::white_space_at;

namespace {

TEST(WhiteSpace, LengthOfEachCharacter) {
    struct Case {
        std::string text;
        std::size_t length;
    };
    for (const Case& c : {Case{" ", 1}, Case{"\t", 1}, Case{"\r", 1}, Case{"\x0b", 1}, Case{"\u0085", 2},
                          Case{"\u00a0", 2}, Case{"\u1680", 3}, Case{"\u2000", 3}, Case{"\u200a", 3}, Case{"\u2028", 3},
                          Case{"\u202f", 3}, Case{"\u205f", 3}, Case{"\u3000", 3}, Case{"\u200b", 0}, Case{",", 0},
                          Case{"a", 0}, Case{"\xc2", 0}, Case{"", 0}}) {
        EXPECT_EQ(white_space_at(c.text, 0), c.length) << c.text;
    }
}

TEST(WhiteSpace, TrimTrailing) {
    struct Case {
        std::string text;
        std::string trimmed;
    };
    for (const Case& c : {Case{"a \t\u3000\u00a0", "a"}, Case{" a b ", " a b"}, Case{"\u2028", ""}, Case{"é", "é"},
                          Case{"a\u200b", "a\u200b"}, Case{"", ""}}) {
        EXPECT_EQ(trim_trailing_white_space(c.text), c.trimmed) << c.text;
    }
}

}  // namespace
