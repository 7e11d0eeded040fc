/*
 * Checks the store of label colours shared by the whole process, and the page edit that reads it.
 * Binding fills the store, a snapshot copies it out, and the edit writes its content as a script
 * just before the end of the body, in embedded charts too. Reading colour texts is separate and
 * needs no store. The store's lock can be left poisoned by a holder that threw; the calls then
 * report failure or leave the page alone, and do not throw.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/poison_mutex.h"
#include "services/plot/config/color_bindings.h"

namespace {

namespace cb = tarn::config::color_bindings;
using tarn::apply_global_color_bindings;

// Starts with the brace that closes the map opened in script_for. The script does nothing without
// an svg element, looks inside the first one alone, and sets the fill as important so that it
// beats ordinary styles.
constexpr std::string_view SCRIPT_TAIL =
    "};var svg=document.querySelector('svg');if(!svg)return;"
    "svg.querySelectorAll('[data-lbl]').forEach(function(el){var lbl=el.getAttribute('data-lbl');"
    "if(m[lbl])el.style.setProperty('fill',m[lbl],'important');});})()</script>";

// Takes the text between the braces of the map: entries joined by commas, with none at the end.
std::string script_for(std::string_view map_entries) {
    return "<script>(function(){var m={" + std::string(map_entries) + std::string(SCRIPT_TAIL);
}

// The process-wide store is shared by every test: each starts and ends empty.
class ColorBindings : public ::testing::Test {
protected:
    // Clearing fails on a poisoned lock, so a test that left the lock broken is noticed here,
    // before the next body runs.
    void SetUp() override { ASSERT_TRUE(cb::clear()); }
    void TearDown() override {
        // The poison has to go first: on a poisoned store clear() changes nothing and the bindings
        // would reach the next test.
        cb::store_lock().clear_poison();
        cb::clear();
    }
};

// Gives labels and colours in store order and leaves the alpha out. On a poisoned store there is
// no snapshot, and value() throws.
std::vector<std::pair<std::string, std::uint32_t>> bound() {
    std::vector<std::pair<std::string, std::uint32_t>> out;
    // Kept in a named variable because the loop below refers into it; a temporary could be gone
    // before the first pass.
    const std::optional<std::vector<cb::Binding>> copy = cb::snapshot();
    for (const cb::Binding& b : copy.value()) out.emplace_back(b.label, b.color);
    return out;
}

// ---- colour texts ---------------------------------------------------------------

// What the colour reader reads stands; a text it cannot read gives nothing,
// so that the call that brought it can refuse it.
struct TextCase {
    const char* text;
    // No value means that the text must be refused.
    std::optional<std::uint32_t> color;
    std::uint8_t alpha = 0xFF;
};

class ColorText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ColorText, ReadsAsTheBrowserDoes) {
    const std::optional<cb::TextColour> read = cb::read_color_text(GetParam().text);
    // Has to be fatal: the lines below read both optionals, and doing so is undefined where one is
    // empty.
    ASSERT_EQ(read.has_value(), GetParam().color.has_value()) << GetParam().text;
    if (!read) return;
    EXPECT_EQ(read->color, *GetParam().color) << GetParam().text;
    EXPECT_EQ(read->alpha, GetParam().alpha) << GetParam().text;
}

// Short hex doubles its digits, so #f00 is FF0000, and an eight-digit text carries its alpha last.
// An opacity of 50% is 127.5 of 255 and reads as 0x80. Names ignore case, and spaces around the
// text are allowed.
INSTANTIATE_TEST_SUITE_P(ColorBindings, ColorText,
                         ::testing::Values(TextCase{"#ff0000", 0xFF0000}, TextCase{"#FfA0b1", 0xFFA0B1},
                                           TextCase{"#f00", 0xFF0000}, TextCase{"#ff000080", 0xFF0000, 0x80},
                                           TextCase{"red", 0xFF0000}, TextCase{"Red", 0xFF0000},
                                           TextCase{"rebeccapurple", 0x663399}, TextCase{"rgb(1,2,3)", 0x010203},
                                           TextCase{" rgb(255 0 128 / 50%) ", 0xFF0080, 0x80},
                                           TextCase{"transparent", 0x000000, 0},
                                           TextCase{"", std::nullopt}, TextCase{"#", std::nullopt},
                                           TextCase{"#12345g", std::nullopt}, TextCase{"blurple", std::nullopt},
                                           TextCase{"ff0000", std::nullopt}, TextCase{"##ff0000", std::nullopt},
                                           TextCase{"#+ff", std::nullopt}, TextCase{"-1", std::nullopt},
                                           TextCase{"0x10", std::nullopt}, TextCase{"var(--c)", std::nullopt}));

// ---- the store ----------------------------------------------------------------------

TEST_F(ColorBindings, RebindingKeepsThePlaceOfTheLabel) {
    ASSERT_TRUE(cb::bind(std::vector<cb::Binding>{{"A", 1}, {"B", 2}}));
    ASSERT_TRUE(cb::bind(std::vector<cb::Binding>{{"C", 3}, {"A", 4}}));
    // A takes the new colour but stays first, and C, though given before it in the second call,
    // goes to the end.
    EXPECT_EQ(bound(), (std::vector<std::pair<std::string, std::uint32_t>>{{"A", 4}, {"B", 2}, {"C", 3}}));
}

TEST_F(ColorBindings, LabelsAreComparedByteForByte) {
    // The label "a" comes twice in one call: the later colour wins, in the place of the earlier
    // entry. A trailing space makes a different label.
    ASSERT_TRUE(cb::bind(std::vector<cb::Binding>{{"a", 1}, {"A", 2}, {"a ", 3}, {"a", 5}}));
    EXPECT_EQ(bound(), (std::vector<std::pair<std::string, std::uint32_t>>{{"a", 5}, {"A", 2}, {"a ", 3}}));
}

TEST_F(ColorBindings, ClearEmptiesTheStore) {
    ASSERT_TRUE(cb::bind(std::vector<cb::Binding>{{"A", 1}}));
    ASSERT_TRUE(cb::clear());
    EXPECT_TRUE(bound().empty());
    ASSERT_TRUE(cb::bind(std::vector<cb::Binding>{{"B", 1}}));
    EXPECT_EQ(bound().size(), 1u);
}

// ---- the page edit ------------------------------------------------------------------

TEST_F(ColorBindings, ScriptStandsJustBeforeTheBodyEnd) {
    ASSERT_TRUE(cb::bind(std::vector<cb::Binding>{{"A", 0xFF0000}, {"B", 0x00FF00}}));
    const std::string page = apply_global_color_bindings("<html><body><svg></svg></body></html>");
    EXPECT_EQ(page, "<html><body><svg></svg>" + script_for(R"("A":"#FF0000","B":"#00FF00")") + "</body></html>");
}

TEST_F(ColorBindings, OnlyTheFirstBodyEndIsUsed) {
    ASSERT_TRUE(cb::bind(std::vector<cb::Binding>{{"A", 1}}));
    const std::string page = apply_global_color_bindings("a</body>b</body>");
    // Colours are padded to six digits, so 1 becomes #000001.
    EXPECT_EQ(page, "a" + script_for(R"("A":"#000001")") + "</body>b</body>");
}

// The entry is the expected map text for the one binding, without the braces.
struct MapCase {
    std::string label;
    std::uint32_t color;
    const char* entry;
    std::uint8_t alpha = 0xFF;
};

// Uses WithParamInterface because ColorBindings is already a test; TestWithParam would bring in a
// second Test base.
class MapEntry : public ColorBindings, public ::testing::WithParamInterface<MapCase> {};

TEST_P(MapEntry, IsAJsonLabelAndAnUpperCaseColour) {
    ASSERT_TRUE(cb::bind(std::vector<cb::Binding>{{GetParam().label, GetParam().color, GetParam().alpha}}));
    EXPECT_EQ(apply_global_color_bindings("</body>"), script_for(GetParam().entry) + "</body>");
}

INSTANTIATE_TEST_SUITE_P(ColorBindings, MapEntry,
                         ::testing::Values(MapCase{"A", 0x00FF00, R"("A":"#00FF00")"},
                                           MapCase{"A", 0, R"("A":"#000000")"},
                                           MapCase{"A", 0xFF000080, R"("A":"#FF000080")"},
                                           // A see-through colour text keeps its opacity.
                                           MapCase{"A", 0x00FF00, R"("A":"#00FF0080")", 0x80},
                                           MapCase{"A", 0, R"("A":"#00000000")", 0},
                                           MapCase{"q\"b\\s", 0xABCDEF, R"("q\"b\\s":"#ABCDEF")"},
                                           // A label can never end the script element it stands in.
                                           MapCase{"</script><b>", 1, R"("\u003c/script>\u003cb>":"#000001")"},
                                           MapCase{std::string("t\tn\n\x01", 5), 1, R"("t\tn\n\u0001":"#000001")"},
                                           MapCase{"é", 1, "\"é\":\"#000001\""}));

// The store is empty here, so not even an empty script is added, and the embedded document is left
// alone as well.
TEST_F(ColorBindings, NoBindingsLeaveThePageUnchanged) {
    const std::string page = "<html><body><iframe srcdoc=\"&lt;body&gt;&lt;/body&gt;\"></iframe></body></html>";
    EXPECT_EQ(apply_global_color_bindings(page), page);
}

TEST_F(ColorBindings, PageWithoutBodyEndIsUnchanged) {
    ASSERT_TRUE(cb::bind(std::vector<cb::Binding>{{"A", 1}}));
    EXPECT_EQ(apply_global_color_bindings("<svg></svg>"), "<svg></svg>");
    EXPECT_EQ(apply_global_color_bindings(""), "");
}

TEST_F(ColorBindings, EmbeddedChartsGetTheScriptToo) {
    ASSERT_TRUE(cb::bind(std::vector<cb::Binding>{{"A", 0xFF0000}}));
    const std::string page = apply_global_color_bindings(
        "<html><body><iframe srcdoc=\"&lt;html&gt;&lt;body&gt;x&lt;/body&gt;&lt;/html&gt;\"></iframe></body></html>");
    // Outer document once, and the embedded one (entity-encoded) once.
    EXPECT_EQ(page.find("<script>(function(){var m={\"A\":\"#FF0000\"}"), page.rfind("<script>(function(){var m="));
    // Inside srcdoc the script is encoded like the text around it; a bare quote from the map would
    // end the attribute.
    EXPECT_NE(page.find("&lt;script&gt;(function(){var m={&quot;A&quot;:&quot;#FF0000&quot;}"), std::string::npos);
    // Ties the embedded script to its place, right after the content and before the encoded end of
    // the body.
    EXPECT_NE(page.find("x&lt;script&gt;"), std::string::npos);
}

// ---- a lock left broken by an earlier holder -------------------------------------------

void poison_store() {
    // Throwing inside with_lock leaves the lock poisoned; the exception has then done its work and
    // is swallowed. The assertion below leaves this helper alone, so the calling test would still
    // run on.
    try {
        tarn::kit::with_lock(cb::store_lock(), [] { throw std::runtime_error("holder failed"); });
    } catch (const std::runtime_error&) {}
    ASSERT_TRUE(cb::store_lock().is_poisoned());
}

TEST_F(ColorBindings, PoisonedStoreIsLeftAloneWithoutFailing) {
    ASSERT_TRUE(cb::bind(std::vector<cb::Binding>{{"A", 1}}));
    poison_store();

    // Both writers report the failure by returning false, and the snapshot comes back empty, which
    // tells a broken store from one without bindings.
    EXPECT_FALSE(cb::bind(std::vector<cb::Binding>{{"B", 2}}));
    EXPECT_FALSE(cb::clear());
    EXPECT_FALSE(cb::snapshot().has_value());
    const std::string page = "<html><body></body></html>";
    EXPECT_EQ(apply_global_color_bindings(page), page);

    // Nothing was written meanwhile: the store still holds what it held.
    cb::store_lock().clear_poison();
    // The poison is cleared first, as bound() cannot read the store otherwise. A alone shows that
    // neither the refused bind nor the refused clear had an effect.
    EXPECT_EQ(bound(), (std::vector<std::pair<std::string, std::uint32_t>>{{"A", 1}}));
}

}  // namespace
