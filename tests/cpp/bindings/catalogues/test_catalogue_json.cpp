// The JSON catalogues: variants, chart themes, scenes, documentation records,
// and the chart summary.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "bindings/catalogues/chart_info.h"
#include "bindings/catalogues/chart_themes.h"
#include "bindings/catalogues/chart_variants.h"
#include "bindings/catalogues/doc_catalogue.h"
#include "bindings/catalogues/scenes.h"
#include "bindings/doc_registry.h"
#include "kit/json.h"

namespace {

using tarn::records::ChartFamilyEntry;
using tarn::records::FnDoc;
using tarn::records::ParamDoc;
using tarn::records::Scene3DEntry;
using tarn::records::VariantRow;
namespace json = tarn::json;

// Member names of a JSON object text, in text order.
std::vector<std::string> member_names(const std::string& text) {
    // Text that fails to parse and text whose top value is not an object both give an empty list.
    // A caller that needs to tell these apart from an empty object has to check the size or parse
    // the text itself.
    std::vector<std::string> out;
    const auto v = json::parse(text);
    if (!v || !v->is_object()) return out;
    // The sortedness checks below mean something only because members come out in text order here.
    // Collecting them into a sorted container would make those checks hold for every input.
    for (const auto& [k, _] : v->as_object()) out.push_back(k);
    return out;
}

// ---- variants -----------------------------------------------------------------

constexpr std::string_view NONE[] = {""};
// A hex escape swallows every hex digit after it. The letter t is not one, so the bytes C3 A9, t,
// C3 A9 fit in one literal without a split.
constexpr std::string_view TWO[] = {"x", "\xC3\xA9t\xC3\xA9"};
// One row without aliases and one with two, so that both the empty and the filled alias array are
// written. The arrays live at namespace scope because the spans handed out below point into them.
constexpr VariantRow ROWS_A[] = {{"basic", {}}, {"two", TWO}};
constexpr VariantRow ROWS_B[] = {{"only", NONE}};
// A ChartFamilyEntry is filled with the addresses of functions, not with the rows themselves, so
// each fixture table and each default name needs a small function to return it.
std::span<const VariantRow> rows_a() { return ROWS_A; }
std::span<const VariantRow> rows_b() { return ROWS_B; }
std::string_view basic() { return "basic"; }
std::string_view only() { return "only"; }

// Rows keep their table order while the members inside an object are alphabetical, which is why
// aliases precede key and default precedes variants. The default is whatever the caller passes in,
// and the accented alias comes out as raw UTF-8 bytes.
TEST(ChartVariants, BuildWritesAliasesBeforeKey) {
    EXPECT_EQ(json::to_string(tarn::chart_variants::build(ROWS_A, "basic")),
              "{\"default\":\"basic\",\"variants\":[{\"aliases\":[],\"key\":\"basic\"},"
              "{\"aliases\":[\"x\",\"\xC3\xA9t\xC3\xA9\"],\"key\":\"two\"}]}");
}

// Two records named zulu compete here. The visit goes zulu with rows_b, then alpha, then zulu with
// rows_a, and each visit overwrites the member of that name, so the result carries the default
// "basic" and not "only".
TEST(ChartVariants, CatalogueSortsMembersAndKeepsTheLastValue) {
    // Iteration runs from the last registered record: "zulu" of the first block
    // is visited last and wins.
    constexpr ChartFamilyEntry first[] = {{"zulu", &rows_a, &basic}, {"alpha", &rows_a, &basic}};
    constexpr ChartFamilyEntry second[] = {{"zulu", &rows_b, &only}};
    const std::span<const ChartFamilyEntry> blocks[] = {first, second};
    const std::string text = tarn::chart_variants::catalogue_json(blocks);
    const auto names = member_names(text);
    // The blocks give two distinct names, since zulu counts once although it is registered twice.
    // The other 17 members come from the catalogue itself, so this total of 19 has to be changed
    // along with that fixed set.
    EXPECT_EQ(names.size(), 2u + 12u + 5u);
    // std::is_sorted accepts equal neighbours, so it is the size check above that would notice a
    // name written twice.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_NE(text.find("\"zulu\":{\"default\":\"basic\""), std::string::npos);
    // A search for a blank proves compact output only as long as no chart name, key or alias
    // contains one. A fixture with a space in a name would break this line.
    EXPECT_EQ(text.find(' '), std::string::npos);
}

// Without an argument the catalogue is built from the records linked into the test program, so the
// expectations below follow the real tables and must be updated with them.
TEST(ChartVariants, InstalledCatalogue) {
    const std::string text = tarn::chart_variants::catalogue_json();
    const auto v = json::parse(text);
    ASSERT_TRUE(v);
    // The parsed member is serialised again before the comparison, which makes the check
    // independent of where radar3d stands in the whole text. Its word "default" is both the key
    // and one of the aliases.
    EXPECT_EQ(json::to_string(*v->find("radar3d")),
              R"({"default":"default","variants":[{"aliases":["default","classic","categorical"],"key":"default"}]})");
    const json::Value* bar3d = v->find("bar_3d");
    // A fatal check is needed because the loop below dereferences the pointer; a non-fatal one
    // would report the failure and then crash the whole program.
    ASSERT_NE(bar3d, nullptr);
    std::vector<std::string> keys;
    for (const json::Value& e : bar3d->find("variants")->as_array()) keys.push_back(e.find("key")->as_string());
    // Vectors compare element by element, so the order of the variants is fixed here as well as
    // their names: "terrain" before "default" would fail.
    EXPECT_EQ(keys, (std::vector<std::string>{"default", "terrain", "tower", "radial", "podium"}));
    const json::Value* bar = v->find("bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->find("default")->as_string(), "basic");
    // Adding or removing a variant of the bar family means changing this number.
    EXPECT_EQ(bar->find("variants")->as_array().size(), 17u);
    EXPECT_NE(text.find(R"({"aliases":[],"key":"basic"})"), std::string::npos);
    const auto names = member_names(text);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

// ---- chart themes -------------------------------------------------------------

TEST(ChartThemes, CatalogueText) {
    const std::string text = tarn::chart_themes::catalogue_json();
    // The first two themes are checked by their full text, the last one by the check below, and
    // the count is ten. The seven in between are checked by number only.
    EXPECT_TRUE(
        text.starts_with(R"({"default":"none","themes":[{"aliases":["default","standard","light"],"key":"none"},)"
                         R"({"aliases":["retro","dark","premium"],"key":"deluxe"},)"))
        << text;
    // The closing brackets belong to the expected tail, so cosmic is the last theme and no member
    // follows "themes".
    EXPECT_TRUE(text.ends_with(R"({"aliases":["universe","nebula","galaxy","space"],"key":"cosmic"}]})")) << text;
    const auto v = json::parse(text);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->find("themes")->as_array().size(), 10u);
}

// ---- scenes -------------------------------------------------------------------

TEST(Scenes, CatalogueTakesTheFirstRecordInIterationOrder) {
    // The walk again starts at the last record, but here the first one met is kept: podium, then
    // tower with "new", and tower with "old" is passed over. For a repeated name the later block
    // therefore wins, the opposite of the chart variants above.
    constexpr Scene3DEntry first[] = {{"tower", "old", "vieux"}};
    constexpr Scene3DEntry second[] = {{"tower", "new", "neuf"}, {"podium", "P", "p\xC3\xA9"}};
    const std::span<const Scene3DEntry> blocks[] = {first, second};
    const std::string text = tarn::scenes::catalogue_json(blocks);
    // Scenes come in their own fixed order and not in record order: podium is met before tower but
    // is written last. A scene without a record, such as terrain here, has no "en" and "fr"
    // members at all, instead of empty or null ones.
    EXPECT_EQ(text,
              "{\"default\":\"default\",\"scenes\":["
              "{\"aliases\":[\"classic\",\"categorical\"],\"key\":\"default\"},"
              "{\"aliases\":[\"mountain\",\"dense\"],\"key\":\"terrain\"},"
              "{\"aliases\":[\"cylinder\",\"skyline\"],\"en\":\"new\",\"fr\":\"neuf\",\"key\":\"tower\"},"
              "{\"aliases\":[\"circular\",\"polar\"],\"key\":\"radial\"},"
              "{\"aliases\":[\"stepped\",\"amphitheater\"],\"en\":\"P\",\"fr\":\"p\xC3\xA9\",\"key\":\"podium\"}]}");
}

TEST(Scenes, InstalledRecordsGiveEveryScenesTexts) {
    const std::string text = tarn::scenes::catalogue_json();
    const auto v = json::parse(text);
    ASSERT_TRUE(v);
    // As the fixture test above shows, a scene that has no record lacks both members. Finding them
    // on every scene therefore means that each one has an installed record.
    for (const json::Value& scene : v->find("scenes")->as_array()) {
        EXPECT_NE(scene.find("en"), nullptr);
        EXPECT_NE(scene.find("fr"), nullptr);
    }
    // Accented letters are written as they are, not as escapes.
    EXPECT_NE(text.find("r\xC3\xA9interpol\xC3\xA9"
                        "es"),
              std::string::npos);
    // The literal is a backslash followed by u, the start of a JSON unicode escape, so one such
    // escape anywhere in the text fails the test.
    EXPECT_EQ(text.find("\\u"), std::string::npos);
}

TEST(Scenes, SceneNames) {
    std::vector<std::string_view> words;
    // The collected views are read after this loop has ended, so the texts behind scene_names()
    // have to outlive the call.
    for (const VariantRow& row : tarn::scenes::scene_names()) {
        words.push_back(row.key);
        for (std::string_view a : row.aliases) words.push_back(a);
    }
    // Each scene gives its key first and then its aliases, five groups of three words. A moved
    // alias fails here even if the set of words is the same.
    EXPECT_EQ(words, (std::vector<std::string_view>{"default", "classic", "categorical", "terrain", "mountain", "dense",
                                                    "tower", "cylinder", "skyline", "radial", "circular", "polar",
                                                    "podium", "stepped", "amphitheater"}));
    // Feeding the collected words back ties the two functions together: a word added to
    // scene_names() must also be accepted by is_scene_name(), whether it is a key or an alias.
    for (std::string_view w : words) EXPECT_TRUE(tarn::scenes::is_scene_name(w));
    EXPECT_FALSE(tarn::scenes::is_scene_name("studio"));
    // Names are matched with their case, so "Default" is no scene although "default" is.
    EXPECT_FALSE(tarn::scenes::is_scene_name("Default"));
}

// ---- documentation records ----------------------------------------------------

TEST(DocCatalogue, KeepsDeclarationOrderAndEscapes) {
    // These arrays are static because docs is constexpr and refers to them. The address of a local
    // object is a constant expression only when the object has static storage. The texts hold a
    // line feed, double quotes and a backslash, which JSON has to escape.
    static constexpr ParamDoc params[] = {{"p", "str | None", "line\nfeed", "\"q\""}};
    static constexpr std::string_view aliases[] = {"a\\b"};
    static constexpr FnDoc docs[] = {
        {"zed", "cat", "", "f.md", "E", "F", params, aliases},
        {"themes",
         "theme",
         "",
         "theme/theme.md",
         "Returns a list of all available theme names.",
         "Retourne la liste de tous les noms de th\xC3\xA8mes disponibles.",
         {},
         {}},
    };
    const std::span<const FnDoc> blocks[] = {docs};
    // Members follow the record fields (name, category, module, file, en, fr, params, aliases) and
    // are not sorted as in the other catalogues. The records themselves do not keep the order of
    // the array: themes comes out before zed although docs lists zed first.
    EXPECT_EQ(tarn::doc_catalogue::docs_json(tarn::doc_registry::all_docs(blocks)),
              "[{\"name\":\"themes\",\"category\":\"theme\",\"module\":\"\",\"file\":\"theme/theme.md\","
              "\"en\":\"Returns a list of all available theme names.\","
              "\"fr\":\"Retourne la liste de tous les noms de th\xC3\xA8mes disponibles.\",\"params\":[],"
              "\"aliases\":[]},"
              "{\"name\":\"zed\",\"category\":\"cat\",\"module\":\"\",\"file\":\"f.md\",\"en\":\"E\",\"fr\":\"F\","
              "\"params\":[{\"name\":\"p\",\"ty\":\"str | None\",\"en\":\"line\\nfeed\",\"fr\":\"\\\"q\\\"\"}],"
              "\"aliases\":[\"a\\\\b\"]}]");
    // No records at all still give a valid, empty JSON array.
    EXPECT_EQ(tarn::doc_catalogue::docs_json({}), "[]");
}

TEST(DocCatalogue, ModuleFunctionRecords) {
    const auto docs = tarn::doc_registry::all_docs();
    // A multiset keeps repeats, so a function documented twice counts as 2 and fails the check for
    // exactly one. A plain set would hide it.
    std::multiset<std::string_view> names;
    for (const FnDoc* d : docs) names.insert(d->name);
    const std::vector<std::string_view> expected = {"bind_colors",
                                                    "clear_color_bindings",
                                                    "set_global_background",
                                                    "reset_global_background",
                                                    "set_auto_display",
                                                    "reset_theme",
                                                    "themes",
                                                    "demos",
                                                    "demo",
                                                    "params",
                                                    "required_params",
                                                    "true_required_params",
                                                    "chart_variants",
                                                    "reset_config",
                                                    "hw",
                                                    "set_adaptive_retry",
                                                    "reset_perf_state",
                                                    "adaptive_degrade_level",
                                                    "telemetry_consent",
                                                    "telemetry_path",
                                                    "get_metrics",
                                                    "docs",
                                                    "doc",
                                                    "models",
                                                    "models_for_category",
                                                    "models_for_domain",
                                                    "theme",
                                                    "config"};
    for (std::string_view n : expected) EXPECT_EQ(names.count(n), 1u) << n;
    for (const FnDoc* d : docs) {
        // Records outside the list are skipped, because only the functions named above are
        // required to have an empty module and no aliases. Further records may be installed
        // without touching this test.
        if (std::find(expected.begin(), expected.end(), d->name) == expected.end()) continue;
        EXPECT_TRUE(d->module.empty()) << d->name;
        EXPECT_TRUE(d->aliases.empty()) << d->name;
    }
    const FnDoc* config = tarn::doc_registry::find("config");
    ASSERT_NE(config, nullptr);
    // Collecting the names into a vector makes the comparison sensitive to order, so a parameter
    // that is added, dropped or moved in the record fails here.
    std::vector<std::string_view> params;
    for (const ParamDoc& p : config->params) params.push_back(p.name);
    // The keyword parameters of `config`, in signature order.
    EXPECT_EQ(params, (std::vector<std::string_view>{"font",
                                                     "font_size",
                                                     "title_size",
                                                     "border_radius",
                                                     "opacity",
                                                     "responsive",
                                                     "animation",
                                                     "animation_duration",
                                                     "crosshair",
                                                     "zoom",
                                                     "tooltip",
                                                     "locale",
                                                     "thousands_sep",
                                                     "margin",
                                                     "export_button",
                                                     "palette",
                                                     "background",
                                                     "gridlines",
                                                     "text_auto",
                                                     "text_position",
                                                     "text_angle",
                                                     "text_font_size",
                                                     "text_font_color",
                                                     "uniform_text_min_size",
                                                     "uniform_text_mode",
                                                     "bar_corner_radius",
                                                     "despine",
                                                     "watermark_text",
                                                     "watermark_opacity",
                                                     "shadow_blur",
                                                     "shadow_color"}));
    const FnDoc* clear = tarn::doc_registry::find("clear_color_bindings");
    ASSERT_NE(clear, nullptr);
    // The literal is split after the arrow because c is a hex digit. Unsplit, the escape would
    // read on as \x92c, which does not fit into a char.
    EXPECT_EQ(clear->en,
              "Removes all label\xE2\x86\x92"
              "color bindings registered via bind_colors().");
    const std::string text = tarn::doc_catalogue::docs_json();
    // One record is matched as a single unbroken run, so its members must be adjacent and in this
    // order. The French text sits in an ordinary literal because hex escapes are not interpreted
    // inside raw strings.
    EXPECT_NE(text.find(R"({"name":"themes","category":"theme","module":"","file":"theme/theme.md",)"
                        R"("en":"Returns a list of all available theme names.",)"
                        "\"fr\":\"Retourne la liste de tous les noms de th\xC3\xA8mes disponibles.\","
                        R"("params":[],"aliases":[]})"),
              std::string::npos);
    EXPECT_NE(text.find("label\xE2\x86\x92"
                        "color"),
              std::string::npos);
}

// ---- chart summary --------------------------------------------------------------

struct SummaryCase {
    // Both views point at string literals, which last for the whole program, so the cases are
    // still valid when the tests run, long after they were registered.
    std::string_view page;
    std::string_view json;
};

// The fixture adds nothing of its own; it exists because TEST_P needs a class that carries the
// parameter type.
class ChartSummary : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(ChartSummary, CountsPlainOccurrences) {
    // The whole text is compared, so the order and spelling of the members count as much as the
    // numbers.
    EXPECT_EQ(tarn::chart_info::summary_json(GetParam().page), GetParam().json);
}

// Counting is a plain, case-sensitive text search that knows no HTML. "<path<path" gives 2 without
// a closed tag, a "<circle" inside a script counts, "<rectangle>" counts as a rect, and "<RECT>"
// does not. Escaped markup in srcdoc is not seen, so only the real "<svg>" after the iframe sets
// has_svg. The size is in bytes: the accented letter takes two, and with "<svg" that makes 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartSummary,
    ::testing::Values(SummaryCase{"", R"({"circles":0,"has_svg":false,"paths":0,"rects":0,"size":0})"},
                      SummaryCase{"<svg><path/><path/></svg>",
                                  R"({"circles":0,"has_svg":true,"paths":2,"rects":0,"size":25})"},
                      SummaryCase{"<path<path", R"({"circles":0,"has_svg":false,"paths":2,"rects":0,"size":10})"},
                      SummaryCase{"<script>'<circle'</script><rectangle><RECT>",
                                  R"({"circles":1,"has_svg":false,"paths":0,"rects":1,"size":43})"},
                      SummaryCase{"<iframe srcdoc=\"&lt;svg&gt;&lt;path/&gt;\"></iframe><svg>",
                                  R"({"circles":0,"has_svg":true,"paths":0,"rects":0,"size":56})"},
                      SummaryCase{"\xC3\xA9<svg", R"({"circles":0,"has_svg":true,"paths":0,"rects":0,"size":6})"}));

}  // namespace
