// The colour shown under a text among see-through discs: each disc that holds
// the point blends over what lies below it, in the order the discs are drawn,
// and a disc that does not hold it leaves it be.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "kit/css_colour.h"
#include "services/plot/statistical/common/card_ink.h"

namespace common = tarn::common;
namespace kit = tarn::kit;

TEST(ShownAt, BlendsTheDiscsThatHoldThePointInTheirOrder) {
    const std::array<common::SeeThroughDisc, 3> discs{{
        {0, 0, 10, 0xff0000, 0.5},
        {8, 0, 10, 0x0000ff, 0.75},
        {100, 100, 5, 0x00ff00, 1.0},  // far away: holds none of the points below
    }};
    const std::uint32_t red_over_white = kit::blend_colour(0xff0000, 0.5, 0xffffff);
    struct Case {
        double x, y;
        std::uint32_t shown;
    } cases[] = {
        {-5, 0, red_over_white},                                      // the first disc alone
        {4, 0, kit::blend_colour(0x0000ff, 0.75, red_over_white)},   // both: blue laid last
        {15, 0, kit::blend_colour(0x0000ff, 0.75, 0xffffff)},        // the second alone
        {50, 50, 0xffffff},                                          // none: the ground
        {10, 0, kit::blend_colour(0x0000ff, 0.75, red_over_white)},  // on the first's rim: held
    };
    for (const Case& c : cases) {
        EXPECT_EQ(common::shown_at(0xffffff, discs, c.x, c.y), c.shown) << c.x << "," << c.y;
    }
    // The order counts: the same two discs laid the other way show another colour.
    const std::array<common::SeeThroughDisc, 2> reversed{{discs[1], discs[0]}};
    EXPECT_NE(common::shown_at(0xffffff, reversed, 4, 0), common::shown_at(0xffffff, discs, 4, 0));
}

// A dark ink that reads on each disc alone may not read on where two meet:
// the ink rule, given the colour shown there, finds one that does.
TEST(ShownAt, TheInkOfTheBlendReadsWhereTheDiscsMeet) {
    const std::array<common::SeeThroughDisc, 2> discs{{
        {0, 0, 10, 0x636efa, 0.75},
        {8, 0, 10, 0xef553b, 0.75},
    }};
    const std::uint32_t under = common::shown_at(0xffffff, discs, 4, 0);
    EXPECT_LT(kit::contrast_ratio(kit::FILL_DARK_INK, under), kit::LEAST_TEXT_CONTRAST);
    EXPECT_GE(kit::contrast_ratio(kit::ink_on_fill(under, 0xffffff), under), kit::LEAST_TEXT_CONTRAST);
}

// The grid finds the discs that hold a point as a reading of every disc
// does, in their order, over a page of many discs of every size (and some
// that hold nothing: no radius, no place).
TEST(DiscGrid, ShowsWhatEveryDiscReadInTurnShows) {
    std::vector<common::SeeThroughDisc> discs;
    std::uint32_t seed = 7;
    const auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (int i = 0; i < 400; ++i)
        discs.push_back({static_cast<double>(next() % 700), static_cast<double>(next() % 500),
                         static_cast<double>(next() % (i < 5 ? 300 : 30)), next() & 0xffffffu, 0.75});
    discs.push_back({NAN, 10, 5, 0xff0000, 1.0});
    discs.push_back({10, 10, -1, 0xff0000, 1.0});
    const common::DiscGrid grid(discs);
    for (int k = 0; k < 2000; ++k) {
        const double x = static_cast<double>(next() % 900) - 100, y = static_cast<double>(next() % 700) - 100;
        ASSERT_EQ(grid.shown_at(0xffffff, x, y), common::shown_at(0xffffff, discs, x, y)) << x << "," << y;
    }
    EXPECT_EQ(common::DiscGrid(std::span<const common::SeeThroughDisc>{}).shown_at(0x123456, 1, 1), 0x123456u);
}
