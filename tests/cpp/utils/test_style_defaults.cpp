// Per-thread style defaults: each thread starts from the initial values and
// never sees another thread's settings.

#include <gtest/gtest.h>

#include <thread>

#include "services/plot/chart_input/types.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::utils {
namespace {

// Puts only the calling thread back to the initial values, which are the same ones the new-thread
// test expects to find. The two flags are assigned directly, while the other four go through their
// setters.
void reset_all() {
    set_global_pal({});
    set_global_bg(std::nullopt);
    GLOBAL_GRID = false;
    GLOBAL_DESPINE = false;
    set_global_watermark(std::nullopt);
    set_global_shadow(std::nullopt);
}

class StyleDefaults : public ::testing::Test {
protected:
    // Resetting before as well as after keeps a test independent of settings left on this thread
    // by tests outside the fixture.
    void SetUp() override { reset_all(); }
    void TearDown() override { reset_all(); }
};

TEST_F(StyleDefaults, SettersReplaceAndReset) {
    set_global_pal({0x010203, 0x040506});
    set_global_bg("#000");
    GLOBAL_GRID = true;
    GLOBAL_DESPINE = true;
    set_global_watermark(Watermark{"draft", 0.25});
    set_global_shadow(Shadow{4, std::nullopt});

    EXPECT_EQ(global_pal(), (std::vector<std::uint32_t>{0x010203, 0x040506}));
    EXPECT_EQ(global_bg(), "#000");
    EXPECT_TRUE(global_grid());
    EXPECT_TRUE(global_despine());
    // ASSERT ends the test here if the optional is empty, so the dereferences below never touch a
    // missing value.
    ASSERT_TRUE(global_watermark());
    EXPECT_EQ(global_watermark()->text, "draft");
    EXPECT_EQ(global_watermark()->opacity, 0.25);
    ASSERT_TRUE(global_shadow());
    EXPECT_EQ(global_shadow()->blur, 4);
    EXPECT_FALSE(global_shadow()->color);

    set_global_pal({});
    set_global_bg(std::nullopt);
    set_global_watermark(std::nullopt);
    set_global_shadow(Shadow{2, "#333"});
    EXPECT_TRUE(global_pal().empty());
    EXPECT_FALSE(global_bg());
    EXPECT_FALSE(global_watermark());
    EXPECT_EQ(global_shadow()->color, "#333");
}

TEST_F(StyleDefaults, ANewThreadStartsFromTheInitialValues) {
    set_global_pal({0xff0000});
    set_global_bg("black");
    GLOBAL_GRID = true;
    GLOBAL_DESPINE = true;
    set_global_watermark(Watermark{"w", 0.1});
    set_global_shadow(Shadow{3, "red"});

    bool initial = false;
    // Starts non-empty, so the later emptiness check passes only if the thread really replaced it.
    std::vector<std::uint32_t> palette_seen{1};
    std::thread other([&] {
        initial =
            GLOBAL_PAL.empty() && !GLOBAL_BG && !GLOBAL_GRID && !GLOBAL_DESPINE && !GLOBAL_WATERMARK && !GLOBAL_SHADOW;
        // Options with no palette of their own fall back to the default of the thread calling
        // pal(): empty here, 0xff0000 on the main thread.
        palette_seen = chart_input::ChartOpts{}.pal();
        // A setting made here stays here.
        set_global_pal({0x00ff00});
        set_global_bg("white");
        GLOBAL_GRID = false;
    });
    // The lambda writes to locals captured by reference, so they may be read only after the join.
    other.join();

    EXPECT_TRUE(initial);
    EXPECT_TRUE(palette_seen.empty());
    EXPECT_EQ(global_pal(), (std::vector<std::uint32_t>{0xff0000}));
    EXPECT_EQ(global_bg(), "black");
    EXPECT_TRUE(global_grid());
    EXPECT_EQ(chart_input::ChartOpts{}.pal(), (std::vector<std::uint32_t>{0xff0000}));
}

}  // namespace
}  // namespace tarn::utils
