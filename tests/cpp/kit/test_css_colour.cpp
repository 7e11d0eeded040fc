// CSS colour texts read far enough to tell a dark page background from a light
// one: worked colours in every written form, and texts that are no colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "kit/css_colour.h"
#include "support/table_file.h"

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
    for (const auto& [text, answer] : tarn::test::table_rows(TARN_DARK_BACKGROUNDS)) cases.push_back({text, answer == "dark"});
    return cases;
}

class CssColourDark : public ::testing::TestWithParam<DarkCase> {};

TEST_P(CssColourDark, LightTextReadsBetter) {
    EXPECT_EQ(kit::is_dark_colour(GetParam().text), GetParam().dark) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, CssColourDark, ::testing::ValuesIn(dark_cases()));

// The ink for text on a background: the colour asked for on its side when it
// reads 4.5 : 1 there, else moved toward white (on a dark background) or black
// (on a light one) just far enough.
struct InkCase {
    const char* background;
    std::uint32_t light;
    std::uint32_t dark;
    std::uint32_t ink;
};

class CssColourInk : public ::testing::TestWithParam<InkCase> {};

TEST_P(CssColourInk, ReadsOnItsBackground) {
    const InkCase& c = GetParam();
    const std::uint32_t got = kit::text_ink(c.background, c.light, c.dark);
    EXPECT_EQ(got, c.ink) << c.background << std::hex << " got " << got;
    const std::optional<kit::CssColour> bg = kit::read_css_colour(c.background);
    if (bg && bg->alpha == 1) {
        const auto rgb = static_cast<std::uint32_t>(bg->r) << 16 | static_cast<std::uint32_t>(bg->g) << 8 |
                         static_cast<std::uint32_t>(bg->b);
        EXPECT_GE(kit::contrast_ratio(got, rgb), kit::LEAST_TEXT_CONTRAST) << c.background;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Backgrounds, CssColourInk,
    ::testing::Values(
        // Both inks read as asked: white takes the dark one, navy the light one.
        InkCase{"#ffffff", 0xe2e8f0, 0x1a202c, 0x1a202c}, InkCase{"#0f172a", 0xcbd5e1, 0x6b7280, 0xcbd5e1},
        // A mid grey on the dark side: #cbd5e1 reads 4.0 : 1 and moves toward
        // white, #e2e8f0 reads 4.8 : 1 and stays.
        InkCase{"#646464", 0xcbd5e1, 0x6b7280, 0xdae2ea}, InkCase{"#646464", 0xe2e8f0, 0x6b7280, 0xe2e8f0},
        // Just on the light side, only near-black reads.
        InkCase{"#777777", 0xe2e8f0, 0x6b7280, 0x060708}, InkCase{"#808080", 0xe2e8f0, 0x6b7280, 0x16181b},
        InkCase{"#8c8c8c", 0xf8fafc, 0x1a202c, 0x1a202c},
        // A light grey darkens the grey of tick labels a little, as does a
        // clear black over the white page.
        InkCase{"#e6e6e6", 0xe2e8f0, 0x6b7280, 0x616774}, InkCase{"rgba(0, 0, 0, 0.1)", 0xe2e8f0, 0x6b7280, 0x616774},
        // No colour, or a clear one: the white page.
        InkCase{"var(--bg)", 0xe2e8f0, 0x6b7280, 0x6b7280}, InkCase{"transparent", 0xe2e8f0, 0x6b7280, 0x6b7280},
        // A "light" ink far too dark for black moves most of the way to white.
        InkCase{"#000000", 0x111111, 0x6b7280, 0x757575}));

// A colour on a text keeps itself where it reads and otherwise its hue: each
// channel moved the same share of the way to black (on a light ground) or
// to white (on a dark one), the least share that reads a little past the
// least (4.6 : 1).
struct HueCase {
    const char* what;
    std::uint32_t background;
    std::uint32_t colour;
    bool kept;
};

class CssColourHue : public ::testing::TestWithParam<HueCase> {};

std::uint32_t moved(std::uint32_t c, std::uint32_t to, double t) {
    std::uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double a = (c >> shift) & 0xff, b = (to >> shift) & 0xff;
        out |= static_cast<std::uint32_t>(a + (b - a) * t + 0.5) << shift;
    }
    return out;
}

TEST_P(CssColourHue, KeptOrShadedInItsHue) {
    const HueCase& c = GetParam();
    const std::uint32_t got = kit::ink_in_hue(c.background, c.colour);
    EXPECT_GE(kit::contrast_ratio(got, c.background), kit::LEAST_TEXT_CONTRAST) << c.what;
    if (c.kept) {
        EXPECT_EQ(got, c.colour) << c.what;
        return;
    }
    EXPECT_NE(got, c.colour) << c.what;
    // Some share of the way to one end gives it, and a share a little
    // smaller does not read.
    const std::uint32_t end = kit::contrast_ratio(0xffffff, c.background) > kit::contrast_ratio(0, c.background)
                                  ? 0xffffff
                                  : 0x000000;
    double share = -1;
    for (int k = 0; k <= 1000 && share < 0; ++k) {
        const std::uint32_t m = moved(c.colour, end, k / 1000.0);
        const auto near = [](std::uint32_t a, std::uint32_t b) {
            for (int shift = 16; shift >= 0; shift -= 8)
                if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > 1)
                    return false;
            return true;
        };
        if (near(m, got)) share = k / 1000.0;
    }
    ASSERT_GE(share, 0) << c.what << " is no shade of its colour";
    EXPECT_LT(kit::contrast_ratio(moved(c.colour, end, std::max(0.0, share - 0.02)), c.background),
              kit::LEAST_TEXT_CONTRAST + 0.1)
        << c.what << " went further than it must";
}

INSTANTIATE_TEST_SUITE_P(
    Colours, CssColourHue,
    ::testing::Values(
        HueCase{"a caller's navy on white", 0xffffff, 0x123456, true},
        HueCase{"the fall's red on white (4.8 : 1)", 0xffffff, 0xdc2626, true},
        HueCase{"the rise's green on white (2.5 : 1)", 0xffffff, 0x10b981, false},
        HueCase{"black on white", 0xffffff, 0x000000, true},
        HueCase{"white on white", 0xffffff, 0xffffff, false},
        HueCase{"black on a dark page", 0x07090f, 0x000000, false},
        HueCase{"white on a dark page", 0x07090f, 0xffffff, true},
        HueCase{"a series' indigo on a dark card", 0x080d1a, 0x4f46e5, false},
        HueCase{"a light grey on a tinted frame", 0xf4f5fe, 0x94a3b8, false}));

TEST(CssColour, BlendLaysAColourOverAnotherByItsOpacity) {
    EXPECT_EQ(kit::blend_colour(0x000000, 0.5, 0xffffff), 0x808080u);
    EXPECT_EQ(kit::blend_colour(0x6366f1, 0.10, 0xffffff), 0xeff0feu);
    EXPECT_EQ(kit::blend_colour(0x123456, 1.0, 0xffffff), 0x123456u);
    EXPECT_EQ(kit::blend_colour(0x123456, 0.0, 0xabcdef), 0xabcdefu);
    EXPECT_EQ(kit::blend_colour(0x123456, 2.0, 0xabcdef), 0x123456u);
}

TEST(CssColour, ContrastRatioEnds) {
    EXPECT_NEAR(kit::contrast_ratio(0xffffff, 0x000000), 21.0, 1e-12);
    EXPECT_NEAR(kit::contrast_ratio(0x000000, 0xffffff), 21.0, 1e-12);
    EXPECT_DOUBLE_EQ(kit::contrast_ratio(0x646464, 0x646464), 1.0);
}

TEST(CssColour, RelativeLuminanceEnds) {
    EXPECT_DOUBLE_EQ(kit::relative_luminance(0, 0, 0), 0.0);
    EXPECT_NEAR(kit::relative_luminance(255, 255, 255), 1.0, 1e-12);
    EXPECT_NEAR(kit::relative_luminance(255, 0, 0), 0.2126, 1e-12);
}

}  // namespace

// A text on a mark's fill: kept where it reads; a grey one turned to the
// fill inks' side that reads, a hued one shaded in its hue; a see-through
// one read as the browser blends it on the fill.
struct FillCase {
    const char* what;
    std::uint32_t fill;
    std::uint32_t colour;
    double opacity;
    std::uint32_t expect;  // ANY: a shade that reads, in the hue when `hued`
    bool hued;
};
constexpr std::uint32_t ANY = 0x1000000;

class CssColourFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(CssColourFill, KeptOrInkedToRead) {
    const FillCase& c = GetParam();
    const std::uint32_t got = kit::ink_on_fill(c.fill, c.colour, c.opacity);
    EXPECT_GE(kit::contrast_ratio(kit::blend_colour(got, c.opacity, c.fill), c.fill), kit::LEAST_TEXT_CONTRAST)
        << c.what;
    if (c.expect != ANY) {
        EXPECT_EQ(got, c.expect) << c.what;
    } else if (c.hued && c.opacity == 1.0) {
        EXPECT_EQ(got, kit::ink_in_hue(c.fill, c.colour)) << c.what;
    } else {
        EXPECT_NE(got, c.colour) << c.what;
        // Never further than it must go: a text no darker or lighter than
        // white or black, and not all the way there unless it must.
        EXPECT_NE(got, 0x000000u) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fills, CssColourFill,
    ::testing::Values(
        FillCase{"white on the palette's indigo (4.08 : 1)", 0x636efa, 0xffffff, 1.0, ANY, false},
        FillCase{"white on the palette's yellow", 0xfecb52, 0xffffff, 1.0, kit::FILL_DARK_INK, false},
        FillCase{"white on a dark navy reads", 0x1e293b, 0xffffff, 1.0, 0xffffff, false},
        FillCase{"a dark grey on a dark cell", 0x333a4b, 0x1e293b, 1.0, kit::FILL_LIGHT_INK, false},
        FillCase{"a near-white on a mid blue", 0x757ffa, 0xf9fafb, 1.0, ANY, false},
        FillCase{"a two-tone pick's dark text on a dark cell", 0x1e3a8a, 0x1f2937, 1.0, kit::FILL_LIGHT_INK, false},
        FillCase{"a series' red on a light tile keeps its hue", 0xfde68a, 0xef553b, 1.0, ANY, true},
        FillCase{"a series' navy on a light tile reads", 0xfde68a, 0x123456, 1.0, 0x123456, true},
        FillCase{"a pale green on a dark band", 0x02201a, 0x10b981, 1.0, 0x10b981, true},
        FillCase{"white at 0.78 on a mid green", 0x00cc96, 0xffffff, 0.78, ANY, false},
        FillCase{"white at 0.78 on a deep blue reads", 0x1e3a8a, 0xffffff, 0.78, 0xffffff, false}));

// A text on a chip (a badge) laid on a mark: the chip's own ink where that
// reads along the chip's edge too; else darker or lighter only as far as
// the blends of chip and mark there ask; the chip's ink where no ink of its
// side reads on the mark.
struct ChipCase {
    const char* what;
    std::uint32_t chip;
    std::uint32_t fill;
    std::uint32_t edge;  // a colour the browser painted at the chip's edge, behind the text
    bool same_as_chip;   // the chip's own ink stands
};

class CssColourChip : public ::testing::TestWithParam<ChipCase> {};

TEST_P(CssColourChip, ReadsOnTheChipAndItsEdge) {
    const ChipCase& c = GetParam();
    const std::uint32_t on_chip = kit::ink_on_fill(c.chip, 0xffffff);
    const std::uint32_t got = kit::ink_on_chip(c.chip, c.fill, 0xffffff);
    EXPECT_GE(kit::contrast_ratio(got, c.chip), kit::LEAST_TEXT_CONTRAST) << c.what;
    if (c.same_as_chip) {
        EXPECT_EQ(got, on_chip) << c.what;
    } else {
        EXPECT_NE(got, on_chip) << c.what;
        EXPECT_GE(kit::contrast_ratio(got, c.edge), kit::LEAST_TEXT_CONTRAST) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chips, CssColourChip,
    ::testing::Values(
        // The fall's red pill at 0.92 on the palette's indigo: the ink chosen
        // on the pill read 4.43 : 1 on the colour painted behind its ends.
        ChipCase{"a red pill on an indigo tile", 0xe44753, 0x636efa, 0xd94b61, false},
        // The same pill on the palette's cyan: 4.48 : 1 on the colour painted
        // behind its ends, on a phone, after a legend at the right.
        ChipCase{"a red pill on a cyan tile", 0xde4f52, 0x19d3f3, 0xcd595e, false},
        ChipCase{"a green pill on an indigo tile, read where it shows three tenths of the tile", 0x17b38b,
                 0x636efa, 0x2e9eac, false},
        ChipCase{"a green pill on a yellow tile reads as it is", 0x23ba7d, 0xfecb52, 0, true},
        ChipCase{"a red pill on an orange tile reads as it is", 0xf04b46, 0xffa15a, 0, true},
        ChipCase{"a red pill on a black tile: no dark ink reads at its edge", 0xdc3f3f, 0x000000, 0, true}));
