// CSS colour texts read far enough to tell a dark page background from a light
// one: worked colours in every written form, and texts that are no colour.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "kit/css_colour.h"

namespace kit = tarn::kit;

namespace {

struct ReadCase {
    const char* text;
    std::optional<kit::CssColour> colour;
};

class CssColourRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CssColourRead, Channels) {
    const ReadCase& c = GetParam();
    const std::optional<kit::CssColour> got = kit::read_css_colour(c.text);
    ASSERT_EQ(got.has_value(), c.colour.has_value()) << c.text;
    if (!got) return;
    EXPECT_NEAR(got->r, c.colour->r, 1e-9) << c.text;
    EXPECT_NEAR(got->g, c.colour->g, 1e-9) << c.text;
    EXPECT_NEAR(got->b, c.colour->b, 1e-9) << c.text;
    EXPECT_NEAR(got->alpha, c.colour->alpha, 1e-9) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CssColourRead,
    ::testing::Values(ReadCase{"#0f172a", kit::CssColour{15, 23, 42, 1}},
                      ReadCase{" #0F172A\n", kit::CssColour{15, 23, 42, 1}},
                      ReadCase{"#abc", kit::CssColour{170, 187, 204, 1}},
                      ReadCase{"#abc8", kit::CssColour{170, 187, 204, 136.0 / 255}},
                      ReadCase{"#11223380", kit::CssColour{17, 34, 51, 128.0 / 255}},
                      ReadCase{"rgb(15, 23, 42)", kit::CssColour{15, 23, 42, 1}},
                      ReadCase{"RGBA(15,23,42,.5)", kit::CssColour{15, 23, 42, 0.5}},
                      ReadCase{"rgb(15 23 42 / 25%)", kit::CssColour{15, 23, 42, 0.25}},
                      ReadCase{"rgb(50%, 0%, 300)", kit::CssColour{127.5, 0, 255, 1}},
                      ReadCase{"hsl(120, 100%, 25%)", kit::CssColour{0, 127.5, 0, 1}},
                      ReadCase{"hsl(-120deg 100% 50% / 0.5)", kit::CssColour{0, 0, 255, 0.5}},
                      ReadCase{"rebeccapurple", kit::CssColour{0x66, 0x33, 0x99, 1}},
                      ReadCase{"NavY", kit::CssColour{0, 0, 0x80, 1}},
                      ReadCase{"transparent", kit::CssColour{0, 0, 0, 0}},
                      // No colour: wrong digit counts, missing or extra arguments,
                      // unknown words and functions, non-finite numbers.
                      ReadCase{"", std::nullopt}, ReadCase{"#", std::nullopt}, ReadCase{"#12345", std::nullopt},
                      ReadCase{"#1234567890", std::nullopt}, ReadCase{"#ggg", std::nullopt},
                      ReadCase{"rgb(1, 2)", std::nullopt}, ReadCase{"rgb(1, 2, 3, 4, 5)", std::nullopt},
                      ReadCase{"rgb(1, 2, 3", std::nullopt}, ReadCase{"rgb(a, b, c)", std::nullopt},
                      ReadCase{"rgb(nan, 0, 0)", std::nullopt}, ReadCase{"hsl(10%, 50%, 50%)", std::nullopt},
                      ReadCase{"var(--page)", std::nullopt}, ReadCase{"linear-gradient(#000, #000)", std::nullopt},
                      ReadCase{"blackish", std::nullopt}, ReadCase{"#0f172a!important", std::nullopt}));

struct DarkCase {
    std::string text;
    bool dark;
};

// The cases live in one table that the page kit's test in the browser reads
// too, so that the page scripts and the colour kit decide darkness alike.
std::vector<DarkCase> dark_cases() {
    std::vector<DarkCase> cases;
    std::ifstream in(TARN_DARK_BACKGROUNDS);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;  // a comment
        cases.push_back({line.substr(0, tab), line.substr(tab + 1) == "dark"});
    }
    return cases;
}

class CssColourDark : public ::testing::TestWithParam<DarkCase> {};

TEST_P(CssColourDark, LightTextReadsBetter) {
    EXPECT_EQ(kit::is_dark_colour(GetParam().text), GetParam().dark) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, CssColourDark, ::testing::ValuesIn(dark_cases()));

TEST(CssColour, RelativeLuminanceEnds) {
    EXPECT_DOUBLE_EQ(kit::relative_luminance(0, 0, 0), 0.0);
    EXPECT_NEAR(kit::relative_luminance(255, 255, 255), 1.0, 1e-12);
    EXPECT_NEAR(kit::relative_luminance(255, 0, 0), 0.2126, 1e-12);
}

}  // namespace
