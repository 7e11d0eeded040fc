// Spiral placement: the bounded search gives the boxes of the plain search
// on random requests over every shape, mask and size; the worked edge cases;
// the candidate limit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "services/plot/statistical/wordcloud/common.h"

namespace wc = tarn::wordcloud;
namespace common = tarn::wordcloud::common;

namespace {

void expect_same(const std::vector<common::PlacedWord>& fast, const std::vector<common::PlacedWord>& plain,
                 const std::string& what) {
    ASSERT_EQ(fast.size(), plain.size()) << what;
    for (std::size_t i = 0; i < fast.size(); ++i) {
        // Bit for bit, NaN included.
        EXPECT_EQ(std::memcmp(&fast[i], &plain[i], sizeof(common::PlacedWord)), 0) << what << " word " << i;
    }
}

struct Request {
    std::vector<std::string> words;
    std::vector<double> sizes;
    double width, height, top;
};

Request random_request(std::mt19937& rng, bool odd_sizes) {
    std::uniform_int_distribution<int> count(1, 60);
    std::uniform_int_distribution<int> letters(0, 9);
    std::uniform_real_distribution<double> unit(0, 1);
    Request r;
    const int n = count(rng);
    const double lo = odd_sizes ? -20 : 8;
    const double hi = odd_sizes ? 90 : 20 + 60 * unit(rng);
    for (int i = 0; i < n; ++i) {
        std::string w;
        for (int k = 0, len = 1 + letters(rng); k < len; ++k) w += static_cast<char>((k == 0 ? 'A' : 'a') + letters(rng));
        r.words.push_back(w);
        r.sizes.push_back(hi - (hi - lo) * std::sqrt(static_cast<double>(i) / n));
    }
    if (odd_sizes && n > 3) {
        r.sizes[1] = std::nan("");
        r.sizes[2] = 1e9;
    }
    const double sizes[][2] = {{900, 500}, {300, 200}, {120, 900}, {40, 40}, {901, 333}};
    const auto& s = sizes[std::uniform_int_distribution<int>(0, 4)(rng)];
    r.width = s[0];
    r.height = s[1];
    r.top = unit(rng) < 0.5 ? 8 : 38;
    return r;
}

TEST(WordCloudPlacement, BoundedSearchGivesThePlainSearchBoxes) {
    std::mt19937 rng(51);
    const std::vector<std::int32_t> ring = {0, 1, 1, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 1, 1, 0};
    const std::vector<std::int32_t> empty_cells(16, 0);
    for (int round = 0; round < 16; ++round) {
        const Request r = random_request(rng, round % 4 == 3);
        for (int shape = 0; shape < 7; ++shape) {
            const wc::MaskShape m = static_cast<wc::MaskShape>(shape);
            expect_same(common::place_words(r.words, r.sizes, r.width, r.height, r.top, common::shape_test(m)),
                        common::place_words_plain(r.words, r.sizes, r.width, r.height, r.top, common::shape_test(m)),
                        "round " + std::to_string(round) + " shape " + std::to_string(shape));
        }
        for (const common::ImageMask& mask : {common::ImageMask{ring, 4, 4}, common::ImageMask{empty_cells, 4, 4},
                                              common::ImageMask{ring, 0, 4}, common::ImageMask{ring, 5, 5}}) {
            expect_same(common::place_words(r.words, r.sizes, r.width, r.height, r.top, common::image_test(mask)),
                        common::place_words_plain(r.words, r.sizes, r.width, r.height, r.top, common::image_test(mask)),
                        "round " + std::to_string(round) + " mask");
        }
        expect_same(common::place_words(r.words, r.sizes, r.width, r.height, r.top, common::accept_all()),
                    common::place_words_plain(r.words, r.sizes, r.width, r.height, r.top, common::accept_all()),
                    "round " + std::to_string(round) + " open");
    }
}

TEST(WordCloudPlacement, FlatBoxesNeverMeetEachOther) {
    // Negative sizes give boxes of negative width and height: they all stand
    // at the centre, on top of each other, as the plain search puts them.
    const std::vector<std::string> words(300, "word");
    std::vector<double> sizes;
    for (int i = 0; i < 300; ++i) sizes.push_back(-10 - i);
    const auto fast = common::place_words(words, sizes, 900, 500, 8, common::accept_all());
    expect_same(fast, common::place_words_plain(words, sizes, 900, 500, 8, common::accept_all()), "flat");
    EXPECT_EQ(fast.size(), 300u);
}

TEST(WordCloudPlacement, FirstWordAlwaysPlaced) {
    const std::vector<std::string> words = {"wide", "a"};
    const std::vector<double> sizes = {40, 12};
    // A picture narrower than the first box: it stands centred anyway.
    auto placed = common::place_words(words, sizes, 60, 500, 8, common::accept_all());
    ASSERT_GE(placed.size(), 1u);
    const double w = 8 + 4 * 0.55 * 40;
    EXPECT_DOUBLE_EQ(placed[0].x, 30 - w / 2);
    EXPECT_DOUBLE_EQ(placed[0].w, w);
    EXPECT_DOUBLE_EQ(placed[0].h, 1.3 * 40 + 4);
    // A mask with no inside cell: the first word at the centre, no other.
    const std::vector<std::int32_t> zeros(4, 0);
    const common::ImageMask nothing{zeros, 2, 2};
    placed = common::place_words(words, sizes, 900, 500, 38, common::image_test(nothing));
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_DOUBLE_EQ(placed[0].y, 38 + 462 * 0.5 - (1.3 * 40 + 4) / 2);
    // A NaN size: placed at the centre when first, left out afterwards.
    const std::vector<double> nan_first = {std::nan(""), 12};
    placed = common::place_words(words, nan_first, 900, 500, 8, common::accept_all());
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_TRUE(std::isnan(placed[0].x));
    EXPECT_EQ(placed[1].rank, 1u);
}

TEST(WordCloudPlacement, CandidateLimitEndsTheSearch) {
    // A huge picture whose mask has no inside cell: the first word's spiral
    // would try about 10^10 spots; the limit stops it, the word still takes
    // the centre, and every later word is left out.
    const std::int32_t big = std::numeric_limits<std::int32_t>::max();
    const std::vector<std::int32_t> zeros(4, 0);
    const common::ImageMask nothing{zeros, 2, 2};
    const std::vector<std::string> words = {"alpha", "beta", "gamma"};
    const std::vector<double> sizes = {30, 20, 10};
    const auto placed = common::place_words(words, sizes, big, big, 8, common::image_test(nothing));
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_DOUBLE_EQ(placed[0].x, big * 0.5 - placed[0].w / 2);
    // On the same huge picture with no mask, words fit at once.
    EXPECT_EQ(common::place_words(words, sizes, big, big, 8, common::accept_all()).size(), 3u);
}

}  // namespace
