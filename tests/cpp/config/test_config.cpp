/*
 * Checks that the global plot settings come out of a baked page as the right style and script
 * text, and that updates, resets and failures leave them in the right state. Tests write settings
 * straight into the global fields or through a `ConfigUpdate` given to `apply`, then read them
 * back or inspect `baked_style`, `baked_script` and `bake_page`. Because the fields outlive a
 * test, the fixture resets them on both sides of each one. The last tests poison a lock to pin
 * down what happens after its holder throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "kit/poison_mutex.h"
#include "services/plot/config/bake.h"
#include "services/plot/config/page_config.h"
#include "services/plot/config/palette_themes.h"
#include "services/plot/html/baked_scripts.h"
#include "services/plot/html/plot_box_kit.h"
#include "services/plot/utils/style_defaults.h"
#include "support/page_probe.h"

namespace {

using namespace tarn;

constexpr std::string_view EMPTY_PAGE = "<html><head></head><body></body></html>";

using tarn_test::count;

// Leaves the lock poisoned by letting an exception escape while it is held. `with_lock` passes the
// exception on, so it must be caught here or it would end the calling test.
void poison(kit::PoisonMutex& m) {
    try {
        kit::with_lock(m, [] { throw std::runtime_error("holder failed"); });
    } catch (const std::runtime_error&) {}
}

// `clean` cannot restore a setting whose lock is poisoned, because `reset` skips it. A test that
// poisons a setting must therefore clear the poison itself before it ends.
class PageConfig : public ::testing::Test {
protected:
    void SetUp() override { clean(); }
    void TearDown() override { clean(); }
    static void clean() {
        config::reset();
        config::reset_theme();
    }
};

// The classifier reads the plot box by the picture kit's section, which goes
// before it on a page that lacks it (a page of the shell holds it already).
TEST_F(PageConfig, DefaultsBakeOnlyTheClassifierBeforeBody) {
    const std::string page = config::bake_page(std::string(EMPTY_PAGE));
    EXPECT_EQ(count(page, "<style>"), 0u);
    const std::string classifier = "<script>" + std::string(html::AXIS_TICK_CLASSIFIER_SCRIPT) + ";</script>";
    const std::string box(hover::plot_box_kit().text);
    EXPECT_EQ(page, "<html><head></head><body>" + box + classifier + "</body></html>");
    // The head already holds the plot box section here, so baking must not add a second copy. Only
    // the classifier goes in.
    EXPECT_EQ(config::bake_page("<html><head>" + box + "</head><body></body></html>"),
              "<html><head>" + box + "</head><body>" + classifier + "</body></html>");
}

// Even the classifier, which is baked under default settings, is not added to empty input.
TEST_F(PageConfig, EmptyPageStaysEmpty) { EXPECT_EQ(config::bake_page(""), ""); }

struct StyleCase {
    const char* what;
    void (*set)();
    const char* rule;  // expected piece of the style text; empty: no style at all
};

// Sizes of zero or below and an opacity of 1 count as nothing to style, so their rows expect no
// text. In the quoted font, `'`, `}` and `<` become the CSS escapes `\27 `, `\7d ` and `\3c `, so
// the name can close neither its string nor the style element. The space after each escape ends
// the hex digits, and `>` passes through as it is.
const StyleCase STYLE_CASES[] = {
    {"font", [] { config::set_string_field(config::GLOBAL_FONT, "Inter"); },
     "svg text,body{font-family:'Inter',system-ui,sans-serif!important}"},
    {"font quoted", [] { config::set_string_field(config::GLOBAL_FONT, "a'}</style><script>x"); },
     "font-family:'a\\27 \\7d \\3c /style>\\3c script>x',system-ui"},
    {"font size", [] { config::GLOBAL_FONT_SIZE = 13; }, "svg text{font-size:13px!important}"},
    {"font size zero", [] { config::GLOBAL_FONT_SIZE = 0; }, ""},
    {"negative font size", [] { config::GLOBAL_FONT_SIZE = -3; }, ""},
    {"title size", [] { config::GLOBAL_TITLE_SIZE = 20; }, ".tw-ttl{font-size:20px!important}"},
    {"border radius", [] { config::GLOBAL_BORDER_RADIUS = 6; },
     ".chart-container,.c3w{border-radius:6px!important;overflow:hidden}"},
    {"opacity", [] { config::store_field(config::GLOBAL_OPACITY, 0.5); },
     "svg rect[data-idx],svg circle[data-idx],svg path.tw-area{opacity:0.5!important}"},
    {"opacity one", [] { config::store_field(config::GLOBAL_OPACITY, 1.0); }, ""},
    {"responsive", [] { config::GLOBAL_RESPONSIVE = true; }, "svg{width:100%!important;height:auto!important}"},
    {"margin", [] { config::GLOBAL_MARGIN = 10; }, ".chart-container,.c3w{padding:10px}"},
    {"animation",
     [] {
         config::GLOBAL_ANIMATION = true;
         config::GLOBAL_ANIMATION_DURATION = 450;
     },
     "svg rect[data-idx],svg circle[data-idx],svg path.tw-area{animation:tw-in 450ms ease-out both}"},
};

TEST_F(PageConfig, StyleRules) {
    for (const StyleCase& c : STYLE_CASES) {
        SCOPED_TRACE(c.what);
        // All rows share one test, so without this a setting from an earlier row would still be
        // there and the rows that expect no style would fail.
        clean();
        c.set();
        const std::string style = config::baked_style();
        // An empty rule needs its own branch: searching for an empty string succeeds in any text,
        // so `find` would prove nothing.
        if (std::string_view(c.rule).empty()) EXPECT_EQ(style, "");
        else EXPECT_NE(style.find(c.rule), std::string::npos) << style;
    }
}

TEST_F(PageConfig, StyleRulesKeepTheirOrder) {
    config::set_string_field(config::GLOBAL_FONT, "Inter");
    config::GLOBAL_FONT_SIZE = 12;
    config::GLOBAL_ANIMATION = true;
    config::GLOBAL_MARGIN = 4;
    const std::string style = config::baked_style();
    const auto font = style.find("font-family");
    const auto size = style.find("svg text{font-size");
    const auto margin = style.find("padding:4px");
    const auto anim = style.find("@keyframes tw-in");
    EXPECT_LT(font, size);
    EXPECT_LT(size, margin);
    EXPECT_LT(margin, anim);

    // The whole style text goes into a single style element right before `</head>`.
    const std::string page = config::bake_page(std::string(EMPTY_PAGE));
    EXPECT_NE(page.find("<head><style>" + style + "</style></head>"), std::string::npos);
}

TEST_F(PageConfig, ScriptsFollowTheFixedOrder) {
    config::GLOBAL_ANIMATION = true;
    config::GLOBAL_CROSSHAIR = true;
    config::GLOBAL_ZOOM = true;
    config::GLOBAL_EXPORT_BTN = true;
    config::store_field(config::GLOBAL_TEXT_AUTO, std::string(".1f"));
    config::set_string_field(config::GLOBAL_BAR_CORNER_RADIUS, "4");
    // The separators are part of the contract: nothing is added after the stagger script, the
    // value label script is called with `();`, and the others end in `;`. Each `window` assignment
    // comes before the script it is paired with. The corner radius is stored as the text "4" but
    // written as a bare number.
    const std::string expected = std::string(html::STAGGER_SCRIPT) + std::string(html::CROSSHAIR_SCRIPT) + ";" +
                                 std::string(html::ZOOM_SCRIPT) + ";" + std::string(html::EXPORT_BUTTON_SCRIPT) + ";" +
                                 "window.__tw_text__={format:\".1f\",};" + std::string(html::VALUE_LABEL_SCRIPT) + "();" +
                                 "window.__tw_bar_r__=4;" + std::string(html::BAR_ROUNDING_SCRIPT) + ";" +
                                 std::string(html::AXIS_TICK_CLASSIFIER_SCRIPT) + ";";
    EXPECT_EQ(config::baked_script(), expected);
}

TEST_F(PageConfig, UniformTextAloneAsksForNoValueLabels) {
    config::GLOBAL_UNIFORM_TEXT_MIN = 8;
    config::set_string_field(config::GLOBAL_UNIFORM_TEXT_MODE, "hide");
    EXPECT_EQ(config::baked_script().find("__tw_text__"), std::string::npos);

    // An empty format is still a set format. It turns the labels on, and the uniform settings,
    // silent until now, are written into the same object.
    config::store_field(config::GLOBAL_TEXT_AUTO, std::string());
    EXPECT_NE(config::baked_script().find("window.__tw_text__={format:\"\",uniform_min:8,uniform_mode:\"hide\",};"),
              std::string::npos);
}

// Zero is a real angle and is enough on its own to bring out the label settings. Only the
// `ANGLE_UNSET` marker means that no angle was given.
TEST_F(PageConfig, AngleZeroIsSetTheSmallestValueIsNot) {
    config::GLOBAL_TEXT_ANGLE = 0;
    EXPECT_NE(config::baked_script().find("window.__tw_text__={angle:0,};"), std::string::npos);
    config::GLOBAL_TEXT_ANGLE = config::ANGLE_UNSET;
    EXPECT_EQ(config::baked_script().find("__tw_text__"), std::string::npos);
}

// The embedded page sits in a `srcdoc` attribute and has its own head and body. Each block is
// expected twice, once for the outer page and once for the inner one.
TEST_F(PageConfig, BlocksReachEmbeddedPagesAndOnlyTheFirstBody) {
    config::GLOBAL_FONT_SIZE = 12;
    const std::string inner = "<html><head></head><body>x</body></html>";
    std::string page = "<html><head></head><body><iframe srcdoc=\"" + inner + "\"></iframe></body><body></body></html>";
    page = config::bake_page(page);
    EXPECT_EQ(count(page, "svg text{font-size:12px!important}"), 2u);
    EXPECT_EQ(count(page, "__twac__)return"), 2u);
    // The second `</body>` of the outer page is left alone.
    EXPECT_NE(page.find("</script></body><body></body></html>"), std::string::npos);
}

TEST_F(PageConfig, ApplyStoresEveryGivenOption) {
    config::ConfigUpdate u;
    u.font = "Inter";
    u.font_size = 11;
    u.opacity = 0.25;
    u.background = "#101010";
    u.palette = std::vector<std::uint32_t>{0x112233};
    u.gridlines = true;
    u.despine = true;
    // The value is wrapped in an optional of its own because this option can also be given as
    // empty, which clears the setting.
    u.text_auto = std::optional<std::string>(".2s");
    u.bar_corner_radius = "20%";
    config::apply(u);
    EXPECT_EQ(config::read_field(config::GLOBAL_FONT), "Inter");
    EXPECT_EQ(config::load(config::GLOBAL_FONT_SIZE), 11);
    EXPECT_EQ(config::read_field(config::GLOBAL_OPACITY), 0.25);
    EXPECT_EQ(config::read_field(config::GLOBAL_BACKGROUND), "#101010");
    // Background goes to two places, the global field and the default in `utils`, so both are
    // checked. Palette, gridlines and despine are read back from `utils`.
    EXPECT_EQ(utils::global_bg(), "#101010");
    EXPECT_EQ(utils::global_pal(), std::vector<std::uint32_t>{0x112233});
    EXPECT_TRUE(utils::global_grid());
    EXPECT_TRUE(utils::global_despine());
    EXPECT_EQ(config::read_field(config::GLOBAL_TEXT_AUTO), ".2s");
    EXPECT_EQ(config::read_field(config::GLOBAL_BAR_CORNER_RADIUS), "20%");
}

// The first update stores 0.5, so the second has something to remove. The 1.5 is neither stored
// nor clamped: the field goes back to unset.
TEST_F(PageConfig, OpacityOfOneOrMoreClears) {
    config::ConfigUpdate u;
    u.opacity = 0.5;
    config::apply(u);
    u.opacity = 1.5;
    config::apply(u);
    EXPECT_EQ(config::read_field(config::GLOBAL_OPACITY), std::nullopt);
}

TEST_F(PageConfig, TextAutoFalseClears) {
    config::store_field(config::GLOBAL_TEXT_AUTO, std::string(".1f"));
    config::ConfigUpdate u;
    u.text_auto = std::optional<std::string>();
    // After clearing, the field reads as unset rather than as an empty format, which would still
    // ask for labels.
    config::apply(u);
    EXPECT_EQ(config::read_field(config::GLOBAL_TEXT_AUTO), std::nullopt);
}

TEST_F(PageConfig, WatermarkAndShadowDefaults) {
    // An opacity without a text makes no watermark. It is not remembered either: the text applied
    // next gets the default 0.08, not 0.3.
    config::ConfigUpdate only_opacity;
    only_opacity.watermark_opacity = 0.3;
    config::apply(only_opacity);
    EXPECT_FALSE(utils::global_watermark().has_value());

    config::ConfigUpdate wm;
    wm.watermark_text = "DRAFT";
    config::apply(wm);
    ASSERT_TRUE(utils::global_watermark().has_value());
    EXPECT_EQ(utils::global_watermark()->text, "DRAFT");
    EXPECT_DOUBLE_EQ(utils::global_watermark()->opacity, 0.08);

    config::ConfigUpdate sh;
    sh.shadow_color = "#000000";
    config::apply(sh);
    ASSERT_TRUE(utils::global_shadow().has_value());
    EXPECT_EQ(utils::global_shadow()->blur, 24);
    EXPECT_EQ(utils::global_shadow()->color, "#000000");
}

// The theme writes the background both globally and as a default of this thread. `reset` clears
// the global one, along with despine and the watermark, but the theme's background, ten-colour
// palette and grid stay until `reset_theme`.
TEST_F(PageConfig, ResetKeepsTheThreadThemeDefaults) {
    config::apply_theme("dark");
    config::ConfigUpdate u;
    u.font = "Inter";
    u.despine = true;
    u.watermark_text = "x";
    u.crosshair = true;
    config::apply(u);
    config::reset();
    EXPECT_EQ(config::read_field(config::GLOBAL_FONT), std::nullopt);
    EXPECT_EQ(config::read_field(config::GLOBAL_BACKGROUND), std::nullopt);
    EXPECT_FALSE(config::load(config::GLOBAL_CROSSHAIR));
    EXPECT_EQ(config::load(config::GLOBAL_ANIMATION_DURATION), 300);
    EXPECT_FALSE(utils::global_despine());
    EXPECT_FALSE(utils::global_watermark().has_value());
    EXPECT_EQ(utils::global_bg(), "#0f172a");
    EXPECT_EQ(utils::global_pal().size(), 10u);
    EXPECT_TRUE(utils::global_grid());
}

// A poisoned lock makes `apply` and `reset` pass over that one field without throwing, while reads
// and baking treat it as unset.
TEST_F(PageConfig, PoisonedSettingIsSkippedAndReadsAsUnset) {
    config::set_string_field(config::GLOBAL_FONT, "Inter");
    poison(config::GLOBAL_FONT.lock);
    EXPECT_TRUE(config::GLOBAL_FONT.lock.is_poisoned());

    config::ConfigUpdate u;
    u.font = "Other";
    u.font_size = 14;  // the other options still apply
    EXPECT_NO_THROW(config::apply(u));
    EXPECT_EQ(config::read_field(config::GLOBAL_FONT), std::nullopt);
    EXPECT_EQ(config::load(config::GLOBAL_FONT_SIZE), 14);
    EXPECT_NO_THROW(config::reset());

    // The reset above put the size back, so it is set again to show that baking drops the font and
    // keeps the other rules.
    config::GLOBAL_FONT_SIZE = 14;
    const std::string style = config::baked_style();
    EXPECT_EQ(style.find("font-family"), std::string::npos);
    EXPECT_NE(style.find("font-size:14px"), std::string::npos);

    // Without this the fixture's reset would skip the font, and its lock would stay poisoned for
    // later tests.
    config::GLOBAL_FONT.lock.clear_poison();
    // The value written before the failure is still there, untouched.
    EXPECT_EQ(config::read_field(config::GLOBAL_FONT), "Inter");
}

// `with_lock` returns true when it ran the callable and false when the lock was already poisoned.
// `runs` shows that a refused call never enters the body: it stays at 1 until the poison is
// cleared.
TEST(PoisonMutex, GuardPoisonsOnlyWhenAnExceptionEscapes) {
    kit::PoisonMutex m;
    int runs = 0;
    EXPECT_TRUE(kit::with_lock(m, [&] { ++runs; }));
    EXPECT_FALSE(m.is_poisoned());
    {
        // The guard is created outside the `try`, so the exception is handled before the guard is
        // destroyed and the lock stays usable.
        kit::PoisonLock lock(m);
        try {
            throw std::runtime_error("caught inside");
        } catch (const std::runtime_error&) {}
    }
    EXPECT_FALSE(m.is_poisoned());
    EXPECT_THROW(kit::with_lock(m, [] { throw std::runtime_error("escapes"); }), std::runtime_error);
    EXPECT_TRUE(m.is_poisoned());
    EXPECT_FALSE(kit::with_lock(m, [&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    m.clear_poison();
    EXPECT_TRUE(kit::with_lock(m, [&] { ++runs; }));
    EXPECT_EQ(runs, 2);
}

}  // namespace
