/*
 * Checks the note overlays by the settings text they write. Extremes, callouts and gaps put their
 * settings in a global, which the helper cuts out for comparison. Event markers go another way and
 * pass their values as arguments at the end of the script, so their test compares the tail of the
 * page.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/apply/overlay_notes.h"

namespace {

using namespace tarn::apply;

constexpr std::string_view PAGE = "<html><body><svg></svg></body></html>";

std::string config(const std::string& page, std::string_view feature) {
    const std::string global = "window.__tw_" + std::string(feature) + "__=";
    const std::size_t a = page.find(global);
    if (a == std::string::npos) return {};
    // Takes the text from after the equals sign through the first closing brace that a semicolon
    // follows, without the semicolon.
    return page.substr(a + global.size(), page.find("};", a) + 1 - a - global.size());
}

TEST(OverlayNotes, Configurations) {
    const std::string P(PAGE);
    // A missing label is written as null and an empty one as "", so the two stay distinct. The
    // largest 64-bit index is written in full, not rounded as a double would be.
    const std::pair<std::string, std::string> cases[] = {
        {config(apply_annotate_extreme(P, Extreme::Max, "#22c55e", std::nullopt), "annotate_extreme"),
         R"({"mode":"max","c":"#22c55e","lbl":null})"},
        {config(apply_annotate_extreme(P, Extreme::Min, "#ef4444", ""), "annotate_extreme"),
         R"({"mode":"min","c":"#ef4444","lbl":""})"},
        {config(apply_annotate_extreme(P, Extreme::Max, "x", "Peak </script>"), "annotate_extreme"),
         R"({"mode":"max","c":"x","lbl":"Peak \u003c/script>"})"},
        {config(apply_callout(P, 18446744073709551615u, "note\\", ""), "callout"),
         R"({"i":18446744073709551615,"t":"note\\","c":""})"},
        {config(apply_annotate_gap(P, 0, 3, "#6366f1"), "annotate_gap"), R"({"i1":0,"i2":3,"c":"#6366f1"})"},
    };
    for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

TEST(OverlayNotes, EventMarkerValuesAreWrittenIntoTheScript) {
    const std::vector<std::uint64_t> indices = {2, 5};
    const std::vector<std::string> labels = {"Launch", "a\"</script>\n"};
    const std::string out = apply_event_markers(std::string(PAGE), indices, labels, "#f59e0b");
    // The underscore after "tw" matters: a name such as window.__twKit__ does not match, only a
    // feature's settings would.
    EXPECT_EQ(out.find("window.__tw_"), std::string::npos);
    const std::string call = "([2,5],[\"Launch\",\"a\\\"\\u003c/script>\\n\"],\"#f59e0b\");</script></body></html>";
    EXPECT_EQ(out.substr(out.size() - call.size()), call);
    // Empty lists still produce a complete call with [] for both arguments.
    const std::string empty = apply_event_markers(std::string(PAGE), {}, {}, "");
    EXPECT_NE(empty.find("([],[],\"\");</script></body>"), std::string::npos);
    EXPECT_EQ(apply_event_markers("<svg></svg>", indices, labels, "x"), "<svg></svg>");
}

}  // namespace
