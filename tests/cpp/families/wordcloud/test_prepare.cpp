// Word sizing, text box widths and the shape tests of the packed variants.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "services/plot/statistical/wordcloud/common.h"

namespace wc = tarn::wordcloud;
namespace common = tarn::wordcloud::common;

namespace {

wc::WordCloudSpec words_spec(std::vector<std::string> words, std::vector<double> freqs) {
    wc::WordCloudSpec s;
    s.words = std::move(words);
    s.frequencies = std::move(freqs);
    return s;
}

TEST(WordCloudPrepare, Sizes) {
    struct Case {
        std::vector<double> freqs;
        double min_font, max_font;
        std::vector<double> sizes;       // in rank order
        std::vector<std::size_t> order;  // source index by rank
    };
    const std::vector<Case> cases = {
        {{1, 1, 1}, 12, 72, {12, 12, 12}, {0, 1, 2}},               // range 1, input order kept
        {{0.2, 0.6}, 12, 72, {36, 12}, {1, 0}},                     // span below 1: never reaches 72
        {{-5, -3}, 12, 72, {36, 12}, {1, 0}},                       // vmax 0, vmin -5, range 5
        {{10, 20}, 40, 10, {40, 10}, {0, 1}},                       // crossed fonts: the frequent word last
        {{5}, 12, 72, {12}, {0}},                                   // one word gets min_font
        {{3, std::nan(""), 9}, 12, 72, {72, 12, std::nan("")}, {2, 0, 1}},  // NaN sizes go last
    };
    for (const Case& c : cases) {
        wc::WordCloudSpec s = words_spec(std::vector<std::string>(c.freqs.size(), "w"), c.freqs);
        s.min_font = c.min_font;
        s.max_font = c.max_font;
        const auto p = common::prepare(s);
        ASSERT_TRUE(p.has_value());
        ASSERT_EQ(p->sizes.size(), c.sizes.size());
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            if (std::isnan(c.sizes[i])) EXPECT_TRUE(std::isnan(p->sizes[i]));
            else EXPECT_DOUBLE_EQ(p->sizes[i], c.sizes[i]) << i;
        }
        EXPECT_EQ(p->source_index, c.order);
    }
}

TEST(WordCloudPrepare, ExtraFrequenciesAndSorting) {
    // With "none" the two extra frequencies count in the scale and the total.
    wc::WordCloudSpec s = words_spec({"a", "b", "c"}, {1, 2, 3, 100, -50});
    auto p = common::prepare(s);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->words.size(), 3u);
    EXPECT_DOUBLE_EQ(p->total, 56);
    EXPECT_DOUBLE_EQ(p->sizes[0], 12 + 53.0 / 150 * 60);  // vmin -50, range 150
    EXPECT_DOUBLE_EQ(p->top, 8);

    // With a sorting keyword they are dropped first, and source positions
    // count in the sorted list.
    s.sort_order = "asc";
    s.title = "T";
    p = common::prepare(s);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->total, 6);
    EXPECT_EQ(p->words, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(p->source_index, (std::vector<std::size_t>{2, 1, 0}));
    EXPECT_DOUBLE_EQ(p->top, 38);

    EXPECT_FALSE(common::prepare(words_spec({}, {1})));
    EXPECT_FALSE(common::prepare(words_spec({"a"}, {})));
}

TEST(WordCloudTextBox, Widths) {
    struct Case {
        std::string text;
        double size, pad, width;
    };
    for (const Case& c : {Case{"ABC", 10, 8, 29.6}, Case{"ab ", 10, 8, 22}, Case{"", 10, 8, 8},
                          Case{"ÉÀ", 10, 8, 22.4},            // two-byte capitals count once each
                          Case{"\xF0\x9F\x98\x80", 10, 8, 18},    // an emoji is one wide character
                          Case{"\xF0\x90\x90\x80", 10, 8, 15.2},  // a four-byte capital (Deseret) is one
                          Case{"\xE6\x9D\xB1\xE4\xBA\xAC", 10, 8, 28},  // ideographs: an em each
                          Case{"\xEC\x84\x9C", 10, 0, 10},          // a Hangul syllable
                          Case{"\xE1\xBB\x91", 10, 0, 5.5},         // a Vietnamese letter is no wide one
                          Case{"e\xCC\x81", 10, 8, 19},          // a combining mark is a character
                          Case{"\xFF", 10, 14, 19.5},            // a stray byte counts as one character
                          Case{"Sports", 11, 14, 14 + 11 * (0.72 + 5 * 0.55)}}) {
        EXPECT_NEAR(common::text_box_width(c.text, c.size, c.pad), c.width, 1e-9) << c.text;
    }
}

TEST(WordCloudFitWord, SetSmallerThenCut) {
    constexpr std::size_t WHOLE = std::string_view::npos;
    struct Case {
        std::string word;
        double size, room, aim, pad, floor;
        double fitted;
        std::size_t shown;
    };
    // "crates" takes 3.3 of its size; "crates and returns" 9.4; "\xC5\x81\xC3\xB3d\xC5\xBA" (a capital
    // and three letters of one and two bytes) 2.37.
    for (const Case& c : {
             Case{"crates", 20, 200, 200, 8, 12, 20, WHOLE},      // fits as it is
             Case{"crates", 20, 50, 50, 8, 12, 12.72, WHOLE},     // (50 - 8) / 3.3, down to the hundredth
             Case{"crates", 20, 60, 40, 8, 12, 12, WHOLE},        // the aim asks 9.69: whole at the least size
             Case{"crates and returns", 20, 40, 40, 0, 10, 10, 6},    // cut before its first space
             Case{"crates and returns", 20, 42.5, 42.5, 0, 10, 10, 6},  // "crates " fits: the space is dropped
             Case{"crates", 8, 20, 20, 0, 12, 8, 3},              // a size below the least is the least
             Case{"Wide", 20, 5, 5, 0, 12, 12, 1},                // one character at least
             Case{"\xC5\x81\xC3\xB3d\xC5\xBA", 20, 10, 10, 0, 10, 10, 2},  // never inside a character
             Case{"crates", 20, 2, 2, 0, 0, 1, 2},                // no least size: 1 px
             Case{"crates", 0, 2, 2, 0, 12, 0, WHOLE},            // nothing drawn stays so
         }) {
        const common::FittedWord f = common::fit_word(c.word, c.size, c.room, c.aim, c.pad, c.floor);
        EXPECT_DOUBLE_EQ(f.size, c.fitted) << c.word << " in " << c.room;
        EXPECT_EQ(f.shown, c.shown) << c.word << " in " << c.room;
    }
    const common::FittedWord nan = common::fit_word("crates", std::nan(""), 2, 2, 0, 12);
    EXPECT_TRUE(std::isnan(nan.size));
    EXPECT_EQ(nan.shown, WHOLE);
}

TEST(WordCloudShapes, PointsOfTheUnitFrame) {
    using S = wc::MaskShape;
    // A box of zero size at (cx + u rx, cy + v ry) tests the single point (u, v).
    auto passes = [](S shape, double u, double v) {
        return common::mask_shape_test(shape, 100 + u * 50, 100 + v * 50, 0, 0, 100, 100, 50, 50);
    };
    struct Case {
        S shape;
        double u, v;
        bool inside;
    };
    for (const Case& c : {Case{S::Rectangle, 1, -1, true}, Case{S::Rectangle, 1.01, 0, false},
                          Case{S::Circle, 0.6, 0.7, true}, Case{S::Circle, 0.8, 0.8, false},
                          Case{S::Heart, 0, 0, true}, Case{S::Heart, 0, -1.05, false},
                          Case{S::Bird, 0.55, 0.25, true}, Case{S::Bird, -0.9, -0.9, false},
                          Case{S::Glasses, 0, 0.04, true}, Case{S::Glasses, 0, 0.2, false},
                          Case{S::Glasses, 0.5, 0.3, true}, Case{S::Diamond, 0.5, 0.5, true},
                          Case{S::Diamond, 0.6, 0.5, false}, Case{S::Star, 0, 0, true},
                          Case{S::Star, 0, -0.99, true}, Case{S::Star, 0.7, -0.7, false}}) {
        EXPECT_EQ(passes(c.shape, c.u, c.v), c.inside) << static_cast<int>(c.shape) << " " << c.u << "," << c.v;
    }
    // Every one of the five points counts, and NaN rejects.
    EXPECT_FALSE(common::mask_shape_test(S::Rectangle, 100, 100, 60, 0, 100, 100, 50, 50));
    EXPECT_FALSE(common::mask_shape_test(S::Circle, std::nan(""), 100, 0, 0, 100, 100, 50, 50));
    EXPECT_FALSE(common::mask_shape_test(S::Rectangle, 100, 100, 0, 0, 100, 100, 0, 0));  // 0/0
}

TEST(WordCloudShapes, ImageMask) {
    const std::vector<std::int32_t> diagonal = {1, 0, 0, 1};
    const common::ImageMask two{diagonal, 2, 2};
    // Area (6, 6)..(94, 94): centre (50, 50), half-axes 44.
    auto at = [&](const common::ImageMask& m, double x, double y, double w, double h) {
        return common::image_mask_test(m, x, y, w, h, 50, 50, 44, 44);
    };
    EXPECT_TRUE(at(two, 70, 70, 10, 10));    // every point rounds to the bottom-right cell
    EXPECT_TRUE(at(two, 6, 6, 10, 10));      // top-left
    EXPECT_FALSE(at(two, 60, 10, 10, 10));   // top-right cell is 0
    EXPECT_TRUE(at(two, 50, 50, 0, 0));      // the centre rounds to column 1, row 1
    EXPECT_FALSE(at(two, 0, 50, 4, 4));      // outside the mapped rectangle
    // No cells, no width or no height: every box passes.
    EXPECT_TRUE(at({{}, 2, 2}, -100, -100, 1, 1));
    EXPECT_TRUE(at({diagonal, 0, 2}, -100, -100, 1, 1));
    EXPECT_TRUE(at({diagonal, 2, -1}, -100, -100, 1, 1));
    // A mask shorter than its size: indices past the cells reject.
    const std::vector<std::int32_t> shortened = {1, 1, 1};
    EXPECT_FALSE(at({shortened, 2, 2}, 70, 70, 10, 10));
    // Huge sizes: the cell index is taken in 64 bits.
    const std::int32_t huge = std::numeric_limits<std::int32_t>::max();
    EXPECT_FALSE(at({diagonal, huge, huge}, 70, 70, 10, 10));
}

}  // namespace
