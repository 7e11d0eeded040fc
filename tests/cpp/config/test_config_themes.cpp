/*
 * Checks the built-in palette themes: their order and contents, what applying one changes, and
 * what each kind of reset undoes. A theme writes its background to a global field and also sets
 * background, palette and grid defaults that belong to the calling thread. The tests compare the
 * two sides, including from a second thread and with the global field's lock poisoned. The fixture
 * resets the theme around each test so that none starts from another's colours.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "kit/poison_mutex.h"
#include "services/plot/config/page_config.h"
#include "services/plot/config/palette_themes.h"
#include "services/plot/utils/style_defaults.h"

namespace {

using namespace tarn;

class PaletteThemes : public ::testing::Test {
protected:
    void SetUp() override { config::reset_theme(); }
    void TearDown() override {
        // The poison has to go first, since a poisoned background would be skipped by
        // `reset_theme` and its value would reach the next test.
        config::GLOBAL_BACKGROUND.lock.clear_poison();
        config::reset_theme();
    }
};

struct ThemeCase {
    const char* name;
    std::uint32_t first;
    // Empty when the theme has no background of its own; applying such a theme clears the one in
    // place.
    std::optional<const char*> background;
    bool grid;
};

const ThemeCase THEMES[] = {
    {"dark", 0x818cf8, "#0f172a", true},       {"light", 0x636efa, std::nullopt, false},
    {"scientific", 0x1f77b4, "#fafafa", true}, {"apple", 0x0a84ff, "#000000", false},
    {"notion", 0x529cca, "#191919", false},    {"minimal", 0x374151, std::nullopt, false},
    {"neon", 0x00ff87, "#0a0a0a", false},
};

TEST_F(PaletteThemes, TableInListingOrder) {
    const auto all = config::palette_themes();
    // The loop indexes `THEMES` by the size of the other table, so a difference in length must
    // stop the test here.
    ASSERT_EQ(all.size(), std::size(THEMES));
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(THEMES[i].name);
        EXPECT_EQ(all[i].name, THEMES[i].name);
        EXPECT_EQ(all[i].palette[0], THEMES[i].first);
    }
    // Repeats are part of the palettes.
    EXPECT_EQ(config::find_theme("neon")->palette[1], config::find_theme("neon")->palette[8]);
    EXPECT_EQ(config::find_theme("minimal")->palette[1], config::find_theme("minimal")->palette[9]);
}

TEST_F(PaletteThemes, ApplyingSetsBackgroundPaletteAndGrid) {
    for (const ThemeCase& c : THEMES) {
        SCOPED_TRACE(c.name);
        // A leftover background is planted before each theme. For "light" and "minimal", which
        // have none, the checks below then prove that applying removes it instead of leaving it
        // alone.
        config::set_global_background("#123456");
        ASSERT_TRUE(config::apply_theme(c.name));
        auto expected_bg = c.background ? std::optional<std::string>(*c.background) : std::nullopt;
        EXPECT_EQ(config::read_field(config::GLOBAL_BACKGROUND), expected_bg);
        EXPECT_EQ(utils::global_bg(), expected_bg);
        ASSERT_EQ(utils::global_pal().size(), 10u);
        EXPECT_EQ(utils::global_pal()[0], c.first);
        EXPECT_EQ(utils::global_grid(), c.grid);
    }
}

// Case, prefixes and spaces all count, and a refused name leaves the current theme in place. The
// message lists the names in table order.
TEST_F(PaletteThemes, NamesMatchExactly) {
    config::apply_theme("dark");
    for (const char* name : {"Dark", "fr_dark", " dark", "", "DARK"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(config::apply_theme(name));
    }
    EXPECT_EQ(utils::global_bg(), "#0f172a");  // nothing changed
    EXPECT_EQ(config::unknown_theme_message("fr_dark"),
              "Unknown theme 'fr_dark'. Available: dark, light, scientific, apple, notion, minimal, neon");
}

TEST_F(PaletteThemes, ResetClearsEverythingTheThemeSet) {
    config::apply_theme("neon");
    config::reset_theme();
    EXPECT_EQ(config::read_field(config::GLOBAL_BACKGROUND), std::nullopt);
    EXPECT_EQ(utils::global_bg(), std::nullopt);
    EXPECT_TRUE(utils::global_pal().empty());
    EXPECT_FALSE(utils::global_grid());
}

TEST_F(PaletteThemes, BackgroundAloneLeavesPaletteAndGrid) {
    config::apply_theme("scientific");
    // An empty string is a stored value, not the same as unset; it takes the separate reset to
    // bring the field back to `nullopt`.
    config::set_global_background("");
    EXPECT_EQ(config::read_field(config::GLOBAL_BACKGROUND), "");
    config::reset_global_background();
    EXPECT_EQ(config::read_field(config::GLOBAL_BACKGROUND), std::nullopt);
    EXPECT_EQ(utils::global_bg(), std::nullopt);
    EXPECT_EQ(utils::global_pal()[0], 0x1f77b4u);
    EXPECT_TRUE(utils::global_grid());
}

TEST_F(PaletteThemes, ThreadDefaultsStayOnTheirThreadTheBackgroundIsShared) {
    config::apply_theme("dark");
    // Starts non-empty so that an empty result proves the thread really wrote to it. The checks
    // wait until after `join`, when the thread's writes are complete and visible.
    std::vector<std::uint32_t> other_pal{1};
    std::optional<std::string> other_global;
    std::thread t([&] {
        other_pal = utils::global_pal();
        other_global = config::read_field(config::GLOBAL_BACKGROUND);
    });
    t.join();
    EXPECT_TRUE(other_pal.empty());
    EXPECT_EQ(other_global, "#0f172a");
}

// Only the write to the global field depends on the poisoned lock. The thread's defaults still
// take the new theme, so for a while the two disagree.
TEST_F(PaletteThemes, PoisonedBackgroundSkipsOnlyTheProcessWideValue) {
    config::set_global_background("#111111");
    try {
        kit::with_lock(config::GLOBAL_BACKGROUND.lock, [] { throw std::runtime_error("x"); });
    } catch (const std::runtime_error&) {}
    EXPECT_NO_THROW(config::apply_theme("scientific"));
    EXPECT_EQ(utils::global_bg(), "#fafafa");
    EXPECT_EQ(utils::global_pal()[0], 0x1f77b4u);
    EXPECT_EQ(config::read_field(config::GLOBAL_BACKGROUND), std::nullopt);  // reads as unset
    config::GLOBAL_BACKGROUND.lock.clear_poison();
    EXPECT_EQ(config::read_field(config::GLOBAL_BACKGROUND), "#111111");  // never overwritten
}

}  // namespace
