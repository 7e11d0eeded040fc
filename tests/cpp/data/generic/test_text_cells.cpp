#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/int_text.h"
#include "kit/numfmt.h"
#include "services/data/generic/text_cells.h"

namespace tarn::generic {
namespace {

// Views handed out at once stay valid and hold their texts while the arena
// opens block after block: texts copied in and written in place, short ones,
// one longer than any block, and empty ones.
TEST(TextArena, ViewsHoldTheirTextsAsBlocksFill) {
    TextArena arena;
    std::vector<std::string> want;
    std::vector<std::string_view> got;
    const std::string wide(40'000, 'w');
    for (int i = 0; i < 20'000; ++i) {
        const std::int64_t v = static_cast<std::int64_t>(i) * 7919 - 50'000'000;
        if (i % 3 == 0) {
            want.push_back(std::to_string(v));
            got.push_back(arena.add_written(kit::INT_BYTES, [v](char* at) { return kit::write_int(at, v); }));
        } else {
            want.push_back(i == 5000 ? wide : i % 7 == 0 ? std::string() : "é" + std::to_string(i));
            got.push_back(arena.add(want.back()));
        }
    }
    for (std::size_t i = 0; i < want.size(); ++i) ASSERT_EQ(got[i], want[i]) << i;
    EXPECT_GT(arena.blocks().size(), 4u);
}

// The integer a number cell is written as: its text is that integer; near
// whole numbers count, halves and numbers beyond the 64-bit range do not.
TEST(TextArena, WholeCellsAreThoseWrittenAsIntegers) {
    const double cells[] = {0.0, -0.0, 3.0, 3.0000000004, 2.9999999996, 3.5, -7.0, 1e18, 9.3e18, -9.3e18,
                            1e-12, -0.9999999999, 4503599627370495.5, 9007199254740992.0, -9007199254740994.0,
                            -9223372036854775808.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    for (const double v : cells) {
        std::int64_t whole = 0;
        const std::string text = kit::fmt_cell_num(v);
        if (kit::cell_whole(v, whole)) EXPECT_EQ(text, std::to_string(whole)) << v;
    }
    const auto whole_of = [](double v) -> std::optional<std::int64_t> {
        std::int64_t whole = 0;
        if (kit::cell_whole(v, whole)) return whole;
        return std::nullopt;
    };
    EXPECT_EQ(whole_of(3.0000000004), 3);
    EXPECT_EQ(whole_of(-0.0), 0);
    EXPECT_EQ(whole_of(-9223372036854775808.0), INT64_MIN);
    EXPECT_FALSE(whole_of(3.5));
    EXPECT_FALSE(whole_of(9.3e18));
    EXPECT_FALSE(whole_of(std::numeric_limits<double>::quiet_NaN()));
}

}  // namespace
}  // namespace tarn::generic
