// The force-directed layout of the context cloud: start, fit, the per-word
// force sums against the pair loop, and the simulation's word limit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/statistical/wordcloud/context_layout.h"

namespace context = tarn::wordcloud::context;
using tarn::kit::fmt_f2;

namespace {

std::string at(const context::Positions& p, std::size_t j) { return fmt_f2(p.x[j]) + "," + fmt_f2(p.y[j]); }

struct FitCase {
    const char* name;
    std::vector<double> values;
    context::Frame frame;
    const char* positions;
};

class ContextFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ContextFit, StartAndFitWithoutLinks) {
    const FitCase& c = GetParam();
    const context::Positions p = context::layout(c.values, c.frame, {}, {}, {});
    std::string got;
    for (std::size_t j = 0; j < c.values.size(); ++j) got += (j ? " " : "") + at(p, j);
    EXPECT_EQ(got, c.positions) << c.name;
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Worked, ContextFit,
    ::testing::Values(FitCase{"one word at the centre", {7}, {}, "450.00,269.00"},
                      FitCase{"one word of frequency 0", {0}, {}, "450.00,269.00"},
                      FitCase{"two words fill the height", {10, 5}, {}, "657.95,78.50 242.05,459.50"},
                      FitCase{"no title moves the centre up", {10, 5}, {.top = 8}, "674.32,48.50 225.68,459.50"},
                      // Below 108 by 81 the scale turns negative and mirrors the layout.
                      FitCase{"small picture mirrors", {10, 5}, {.width = 100, .height = 100}, "39.63,78.50 60.37,59.50"},
                      FitCase{"three words", {10, 0, 0}, {}, "524.07,305.54 356.01,459.50 543.99,78.50"},
                      // A negative frequency, or one that is not a number, starts at the rim
                      // like a frequency of 0.
                      FitCase{"negative starts as zero", {10, -4, 0}, {}, "524.07,305.54 356.01,459.50 543.99,78.50"},
                      FitCase{"NaN starts as zero", {10, NaN, 0}, {}, "524.07,305.54 356.01,459.50 543.99,78.50"}));

// Random positions: one step with per-word sums equals the pair loop bit for bit.
TEST(ContextStep, PerWordSumsMatchThePairLoop) {
    std::mt19937_64 rng(51);
    std::uniform_real_distribution<double> unit(-300.0, 300.0);
    for (std::size_t n : {2u, 3u, 17u, 301u, 700u}) {
        context::Positions a, va;
        for (std::size_t j = 0; j < n; ++j) {
            a.x.push_back(unit(rng));
            a.y.push_back(j % 5 == 0 ? 0.0 : unit(rng));  // some exact ties in y
            va.x.push_back(unit(rng) * 1e-3);
            va.y.push_back(0.0);
        }
        context::Positions b = a, vb = va;
        const std::vector<context::Spring> springs = {{0, 1, 0.07}, {1, 0, 0.21}, {static_cast<std::uint32_t>(n - 1), 0, 0.007}};
        for (int s = 0; s < 5; ++s) {
            context::step(a, va, springs, 450, 269);
            context::step_pairwise(b, vb, springs, 450, 269);
        }
        ASSERT_EQ(std::memcmp(a.x.data(), b.x.data(), n * sizeof(double)), 0) << n;
        ASSERT_EQ(std::memcmp(a.y.data(), b.y.data(), n * sizeof(double)), 0) << n;
    }
}

struct LinkCase {
    const char* name;
    std::vector<std::int32_t> edges_i, edges_j;
    std::vector<double> edges_w;
    bool moves;  // whether the layout differs from the one without links
};

class ContextLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(ContextLinks, SimulationRunsWhenLinksAreGiven) {
    const LinkCase& c = GetParam();
    const std::vector<double> values = {10, 8, 6, 4, 2};
    const context::Positions still = context::layout(values, {}, {}, {}, {});
    const context::Positions moved = context::layout(values, {}, c.edges_i, c.edges_j, c.edges_w);
    EXPECT_EQ(still.x != moved.x || still.y != moved.y, c.moves) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Worked, ContextLinks,
                         ::testing::Values(LinkCase{"a link", {0}, {4}, {}, true},
                                           LinkCase{"links all out of range still simulate", {9, -1}, {0, 2}, {}, true},
                                           LinkCase{"an unpaired end is no link", {0}, {}, {}, false}));

TEST(ContextLinks, StiffnessFromWeights) {
    // A weight of 0 counts as 0.1 (stiffness 0.007), -3 as 3 (0.21), no weight 0.07:
    // the same links with those stiffnesses move the words alike.
    const std::vector<double> values = {10, 8, 6};
    const context::Positions weighted = context::layout(values, {}, std::vector<std::int32_t>{0, 1, 2},
                                                        std::vector<std::int32_t>{1, 2, 0},
                                                        std::vector<double>{0, -3});
    const context::Positions light = context::layout(values, {}, std::vector<std::int32_t>{0, 1, 2},
                                                     std::vector<std::int32_t>{1, 2, 0},
                                                     std::vector<double>{0.1, 3, 1});
    EXPECT_EQ(weighted.x, light.x);
    EXPECT_EQ(weighted.y, light.y);
    // A link of a word to itself adds nothing.
    const context::Positions self = context::layout(values, {}, std::vector<std::int32_t>{1},
                                                    std::vector<std::int32_t>{1}, {});
    const context::Positions none = context::layout(values, {}, std::vector<std::int32_t>{7},
                                                    std::vector<std::int32_t>{1}, {});
    EXPECT_EQ(self.x, none.x);
}

TEST(ContextLinks, DivergingSpringsKeepTheStart) {
    // Weight 100 (stiffness 7) overshoots further each step until the positions
    // overflow; weight 1 settles.
    const std::vector<double> values = {4, 3, 2, 1};
    const std::vector<std::int32_t> from = {0, 1, 2}, to = {1, 2, 3};
    const context::Positions still = context::layout(values, {}, {}, {}, {});
    const context::Positions stiff = context::layout(values, {}, from, to, std::vector<double>{100, 100, 100});
    EXPECT_EQ(still.x, stiff.x);
    EXPECT_EQ(still.y, stiff.y);
    const context::Positions settled = context::layout(values, {}, from, to, std::vector<double>{1, 1, 1});
    EXPECT_NE(still.x, settled.x);
    for (double x : settled.x) EXPECT_TRUE(std::isfinite(x));
}

// Words moved apart after the layout: no two boxes overlap and every box
// stands inside the frame; a larger word moves less than a smaller one it
// covered; words already apart keep their places.
struct ApartCase {
    const char* name;
    std::vector<double> x, y, w, h;
};

class ContextApart : public ::testing::TestWithParam<ApartCase> {};

TEST_P(ContextApart, NoTwoBoxesOverlapAndEachStaysInTheFrame) {
    const ApartCase& c = GetParam();
    const context::Frame frame{};
    context::Positions p{c.x, c.y};
    context::separate(p, c.w, c.h, frame);
    for (std::size_t i = 0; i < c.x.size(); ++i) {
        EXPECT_GE(p.x[i] - c.w[i] / 2, 6 - 1e-9) << c.name << " " << i;
        EXPECT_LE(p.x[i] + c.w[i] / 2, frame.width - 6 + 1e-9) << c.name << " " << i;
        EXPECT_GE(p.y[i] - c.h[i] / 2, frame.top - 1e-9) << c.name << " " << i;
        EXPECT_LE(p.y[i] + c.h[i] / 2, frame.height - 4 + 1e-9) << c.name << " " << i;
        for (std::size_t j = i + 1; j < c.x.size(); ++j) {
            const bool apart = std::fabs(p.x[i] - p.x[j]) >= (c.w[i] + c.w[j]) / 2 ||
                               std::fabs(p.y[i] - p.y[j]) >= (c.h[i] + c.h[j]) / 2;
            EXPECT_TRUE(apart) << c.name << " " << i << " " << j << " at " << at(p, i) << " and " << at(p, j);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Worked, ContextApart,
    ::testing::Values(ApartCase{"two words on one spot", {450, 450}, {269, 269}, {120, 80}, {40, 30}},
                      ApartCase{"a small word inside a large one", {450, 470}, {269, 272}, {300, 40}, {66, 13}},
                      ApartCase{"a word past the frame's edge", {895, 300}, {60, 300}, {100, 60}, {30, 20}},
                      ApartCase{"twelve words on the centre", std::vector<double>(12, 450),
                                std::vector<double>(12, 269),
                                {200, 180, 160, 140, 120, 100, 90, 80, 70, 60, 50, 40},
                                {60, 54, 48, 42, 36, 30, 27, 24, 21, 18, 15, 12}}));

TEST(ContextApart, TheLargerWordMovesLessAndWordsApartStay) {
    context::Positions p{{450, 470}, {269, 272}};
    context::separate(p, std::vector<double>{300, 40}, std::vector<double>{66, 13}, {});
    EXPECT_LT(std::hypot(p.x[0] - 450, p.y[0] - 269), std::hypot(p.x[1] - 470, p.y[1] - 272));
    const context::Positions apart{{200, 700}, {150, 400}};
    context::Positions kept = apart;
    context::separate(kept, std::vector<double>{100, 100}, std::vector<double>{30, 30}, {});
    EXPECT_EQ(kept.x, apart.x);
    EXPECT_EQ(kept.y, apart.y);
    // A word wider than the frame stands in its middle.
    context::Positions wide{{100, 450}, {100, 400}};
    context::separate(wide, std::vector<double>{2000, 50}, std::vector<double>{40, 20}, {});
    EXPECT_EQ(wide.x[0], 450);
}

// Words the separation left over one another are placed again: every word
// drawn stands inside the frame, clear of every other and of the reserved
// box; a word keeps its size where room is found for it, else is set
// smaller, never below the least size; one that finds no room at all is
// left out, the largest words placed first.
struct ClearCase {
    const char* name;
    std::size_t words;
    double size, least;  // of every word
    context::Frame frame;
    bool reserve;  // the frame's lower left corner, 120 by 20
    bool all_drawn, all_whole;
};

class ContextClear : public ::testing::TestWithParam<ClearCase> {};

TEST_P(ContextClear, WordsDrawnStandClearInsideTheFrame) {
    const ClearCase& c = GetParam();
    // Every word three ems long, all on the frame's centre.
    context::Positions p{std::vector<double>(c.words, c.frame.width / 2),
                         std::vector<double>(c.words, (c.frame.top + c.frame.height) / 2)};
    std::vector<double> sizes(c.words, c.size);
    const std::vector<double> ems(c.words, 3.0);
    const context::Reserved corner{0, c.frame.height - 20, 120, c.frame.height};
    const std::vector<bool> drawn = context::place_clear(p, sizes, ems, c.frame, c.least, c.reserve ? &corner : nullptr);
    ASSERT_EQ(drawn.size(), c.words);
    EXPECT_TRUE(drawn[0]) << c.name;
    EXPECT_EQ(p.x[0], c.frame.width / 2) << c.name;  // the largest keeps its place
    std::size_t shown = 0, whole = 0;
    for (std::size_t i = 0; i < c.words; ++i) {
        if (!drawn[i]) continue;
        ++shown;
        whole += sizes[i] == c.size;
        EXPECT_GE(sizes[i], c.least) << c.name << " " << i;
        const double w = 4 + 3 * sizes[i], h = 1.1 * sizes[i];
        EXPECT_GE(p.x[i] - w / 2, 6 - 1e-9) << c.name << " " << i;
        EXPECT_LE(p.x[i] + w / 2, c.frame.width - 6 + 1e-9) << c.name << " " << i;
        EXPECT_GE(p.y[i] - h / 2, c.frame.top - 1e-9) << c.name << " " << i;
        EXPECT_LE(p.y[i] + h / 2, c.frame.height - 4 + 1e-9) << c.name << " " << i;
        if (c.reserve)
            EXPECT_TRUE(p.x[i] - w / 2 >= corner.x1 || p.y[i] + h / 2 <= corner.y0) << c.name << " " << at(p, i);
        for (std::size_t j = i + 1; j < c.words; ++j) {
            if (!drawn[j]) continue;
            const double wj = 4 + 3 * sizes[j], hj = 1.1 * sizes[j];
            const bool apart = std::fabs(p.x[i] - p.x[j]) >= (w + wj) / 2 || std::fabs(p.y[i] - p.y[j]) >= (h + hj) / 2;
            EXPECT_TRUE(apart) << c.name << " " << i << " " << j << " at " << at(p, i) << " and " << at(p, j);
        }
    }
    EXPECT_EQ(shown == c.words, c.all_drawn) << c.name << ": " << shown;
    EXPECT_EQ(whole == shown, c.all_whole) << c.name << ": " << whole << " of " << shown;
    // A word is left out only where no spot is left: a later one of the
    // same box drawn at the least size would have found it room.
    for (std::size_t i = 1; i < c.words; ++i) EXPECT_FALSE(!drawn[i - 1] && drawn[i] && sizes[i] == c.least) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Worked, ContextClear,
    ::testing::Values(
        ClearCase{"two hundred words on one spot", 200, 12, 12, {}, false, true, true},
        ClearCase{"a corner kept for a note", 200, 12, 12, {}, true, true, true},
        ClearCase{"more than the frame holds whole", 6, 30, 12, {200, 100, 8}, false, true, false},
        ClearCase{"more than the frame holds at the least size", 300, 20, 12, {300, 200, 8}, true, false, false}));

TEST(ContextClear, WordsAlreadyApartAndLargePagesKeepTheirLayout) {
    const context::Positions apart{{200, 700}, {150, 400}};
    context::Positions kept = apart;
    std::vector<double> sizes = {20, 12};
    const std::vector<double> ems = {3, 3};
    EXPECT_EQ(context::place_clear(kept, sizes, ems, {}, 12), (std::vector<bool>{true, true}));
    EXPECT_EQ(kept.x, apart.x);
    EXPECT_EQ(kept.y, apart.y);
    EXPECT_EQ(sizes, (std::vector<double>{20, 12}));
    const std::size_t many = context::MAX_SEPARATED_WORDS + 1;
    context::Positions piled{std::vector<double>(many, 450), std::vector<double>(many, 269)};
    std::vector<double> many_sizes(many, 12);
    const std::vector<bool> drawn = context::place_clear(piled, many_sizes, std::vector<double>(many, 3), {}, 12);
    EXPECT_EQ(drawn, std::vector<bool>(many, true));
    EXPECT_EQ(piled.x, std::vector<double>(many, 450));
}

TEST(ContextLinks, LargeRequestsKeepTheirStartPositions) {
    std::vector<double> values(context::MAX_SIMULATED_WORDS + 1);
    for (std::size_t j = 0; j < values.size(); ++j) values[j] = static_cast<double>(values.size() - j);
    const context::Positions still = context::layout(values, {}, {}, {}, {});
    const context::Positions linked = context::layout(values, {}, std::vector<std::int32_t>{0, 1},
                                                      std::vector<std::int32_t>{1, 2}, {});
    EXPECT_EQ(still.x, linked.x);
    EXPECT_EQ(still.y, linked.y);
}

}  // namespace
