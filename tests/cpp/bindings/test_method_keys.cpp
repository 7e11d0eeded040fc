#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bindings/fn_registry.h"
#include "bindings/method_keys.h"
#include "bindings/name_index.h"

namespace {

using tarn::records::FnDoc;
using tarn::records::MethodEntry;
using tarn::records::ParamDoc;
namespace method_keys = tarn::method_keys;

// Each test method appends "[name args]" to the page, so the page records
// which methods ran, in which order, with which argument text.
template <const char* Name>
void record(tarn::html::Page& page, const tarn::records::MethodArgument& argument) {
    page.edit([&](std::string out) {
        out += '[';
        out += Name;
        out += ' ';
        out += method_keys::argument_text(argument);
        out += ']';
        return out;
    });
}

constexpr char HLINE[] = "hline";
constexpr char TITLE[] = "title";
constexpr char LABELS[] = "labels";
constexpr char ZOOM[] = "zoom";
constexpr char CAPTION[] = "caption";

// The request fields that are also chart-method names, but for title and labels.
constexpr std::string_view BUILDER_FIELDS[] = {
    "width",         "height",     "size",         "x_label",         "y_label",
    "gridlines",     "sort_order", "hover_json",   "legend_position", "orientation3d",
    "palette",       "background", "no_x_axis",    "no_y_axis",       "color_hex",
    "gap",           "bar_gap",    "despine",      "no_value",        "watermark_text",
    "caption",       "subtitle",   "value_labels", "delta_labels",    "title_color",
    "export_button", "log_scale",  "pct_of_total", "zscore_heat",     "diff_from_mean",
};

std::vector<MethodEntry> make_methods() {
    std::vector<MethodEntry> m = {
        {"hline", &record<HLINE>}, {"title", &record<TITLE>}, {"labels", &record<LABELS>},
        {"zoom", &record<ZOOM>},   {"no_body", nullptr},
    };
    // The builder's own fields, all recording under one name.
    for (std::string_view name : BUILDER_FIELDS) m.push_back({name, &record<CAPTION>});
    return m;
}

const std::vector<MethodEntry>& test_methods() {
    static const std::vector<MethodEntry> methods = make_methods();
    return methods;
}

constexpr ParamDoc HLINE_PARAMS[] = {{"value", "float", "", ""}, {"color", "str", "", ""}};
constexpr ParamDoc TITLE_PARAMS[] = {{"text", "str", "", ""}};
constexpr std::string_view HLINE_ALIASES[] = {"hrule"};
constexpr FnDoc TEST_DOCS[] = {
    {"hline", "", "", "", "", "", HLINE_PARAMS, HLINE_ALIASES},
    {"title", "", "", "", "", "", TITLE_PARAMS, {}},
    {"zoom", "", "", "", "", "", {}, {}},  // documented without parameters
};

const tarn::name_index::Index<MethodEntry>& test_index() {
    static const auto index = [] {
        const std::span<const MethodEntry> blocks[] = {test_methods()};
        std::vector<const FnDoc*> docs;
        for (const FnDoc& d : TEST_DOCS) docs.push_back(&d);
        return tarn::name_index::build<MethodEntry>(blocks, docs, [](const MethodEntry& e) { return e.fn != nullptr; });
    }();
    return index;
}

const MethodEntry* find_test_method(std::string_view key) { return tarn::name_index::lookup(test_index(), key); }

const FnDoc* find_test_doc(std::string_view key) {
    for (const FnDoc& d : TEST_DOCS)
        if (d.name == key) return &d;
    return nullptr;
}

constexpr method_keys::MethodLookup LOOKUP{&find_test_method, &find_test_doc};

// The page after the method keys of `request`, starting from `page`.
std::string run_on(std::string page, std::string_view request) {
    tarn::html::Page edited(std::move(page));
    const tarn::chart_input::Request read = tarn::chart_input::Request::read(request);
    method_keys::apply(edited, read, LOOKUP);
    return std::move(edited).finish();
}

std::string run(std::string_view request) { return run_on("P", request); }

// ---- argument texts ---------------------------------------------------------

struct ArgCase {
    const char* request;
    const char* page;
};

class ArgumentText : public ::testing::TestWithParam<ArgCase> {};

TEST_P(ArgumentText, FollowsTheValueTable) { EXPECT_EQ(run(GetParam().request), GetParam().page); }

INSTANTIATE_TEST_SUITE_P(MethodKeys, ArgumentText,
                         ::testing::Values(
                             // Scalars, null and arrays are keyed by the first documented parameter.
                             ArgCase{R"({"hline":5})", R"(P[hline {"value":5}])"},
                             ArgCase{R"({"hline":-2.5})", R"(P[hline {"value":-2.5}])"},
                             ArgCase{R"({"hline":null})", R"(P[hline {"value":null}])"},
                             ArgCase{R"({"hline":"a\"b"})", R"(P[hline {"value":"a\"b"}])"},
                             ArgCase{R"({"hline":[3,{"b":1,"a":2}]})", R"(P[hline {"value":[3,{"a":2,"b":1}]}])"},
                             // The documentation is looked up with the key as written: an alias
                             // keys its value by itself.
                             ArgCase{R"({"hrule":5})", R"(P[hline {"hrule":5}])"},
                             // A record without parameters, or no record: the key itself.
                             ArgCase{R"({"zoom":2})", R"(P[zoom {"zoom":2}])"},
                             ArgCase{R"({"labels":["a","b"]})", R"(P[labels {"labels":["a","b"]}])"},
                             // Objects pass as they are, keys sorted at every level, a repeated
                             // key keeping its last value.
                             ArgCase{R"({"hline":{"y":1,"x":{"d":1,"c":2},"y":3}})",
                                     R"(P[hline {"x":{"c":2,"d":1},"y":3}])"},
                             ArgCase{R"({"hline":{}})", R"(P[hline {}])"},
                             // true: an empty object; false: the method does not run.
                             ArgCase{R"({"hline":true})", R"(P[hline {}])"}, ArgCase{R"({"hline":false})", "P"},
                             // Keys that name no method, or a method without a body, do nothing.
                             ArgCase{R"({"values":[1,2],"unknown":true,"no_body":true})", "P"}));

// ---- which keys run, and in which order ---------------------------------------

TEST(MethodKeys, RunInAscendingByteOrderOfTheKeys) {
    // Upper-case keys sort first and are found through the snake_case retry.
    EXPECT_EQ(run(R"({"zoom":1,"hline":2,"Hline":3})"), R"(P[hline {"Hline":3}][hline {"value":2}][zoom {"zoom":1}])");
}

TEST(MethodKeys, RepeatedKeyRunsOnceWithItsLastValue) {
    EXPECT_EQ(run(R"({"hline":1,"hline":2})"), R"(P[hline {"value":2}])");
}

TEST(MethodKeys, EachMethodWorksOnThePageOfThePreviousOne) {
    EXPECT_EQ(run_on("", R"({"hline":1,"title":"T"})"), R"([hline {"value":1}][title {"text":"T"}])");
}

TEST(MethodKeys, TitleAndLabelsRunAgainAfterTheBuilder) {
    EXPECT_EQ(run(R"({"title":"Sales","labels":["a"]})"), R"(P[labels {"labels":["a"]}][title {"text":"Sales"}])");
}

class BuilderField : public ::testing::TestWithParam<std::string_view> {};

TEST_P(BuilderField, ActsThroughTheBuilderUnlessGivenTheMethodsObject) {
    const std::string_view key = GetParam();
    ASSERT_NE(find_test_method(key), nullptr);
    EXPECT_TRUE(method_keys::acts_through_builder(key));
    for (const char* value : {"true", "1", "\"x\"", "[1]", "null"}) {
        std::string request = "{\"" + std::string(key) + "\":" + value + "}";
        EXPECT_EQ(run(request), "P") << request;
    }
    // The method's own argument object runs the method.
    std::string request = "{\"" + std::string(key) + "\": {\"b\":1,\"a\":2}}";
    EXPECT_EQ(run(request), R"(P[caption {"a":2,"b":1}])") << request;
}

INSTANTIATE_TEST_SUITE_P(MethodKeys, BuilderField, ::testing::ValuesIn(BUILDER_FIELDS),
                         [](const auto& info) { return std::string(info.param); });

TEST(MethodKeys, OnlyTheBuilderFieldsAreHeldBack) {
    static_assert(std::size(BUILDER_FIELDS) == 30);
    for (std::string_view key : {"title", "labels", "hline", "Width", "widths", "", "caption "})
        EXPECT_FALSE(method_keys::acts_through_builder(key)) << key;
}

TEST(MethodKeys, ABuilderFieldSpelledDifferentlyIsAMethodKey) {
    // "Width" is no request field, so the builder never saw it: it runs once,
    // as the method its snake_case form names.
    EXPECT_EQ(run(R"({"Width":300})"), R"(P[caption {"Width":300}])");
}

// ---- requests that apply nothing ---------------------------------------------

class NotAnObject : public ::testing::TestWithParam<const char*> {};

TEST_P(NotAnObject, LeavesThePageAsItIs) { EXPECT_EQ(run(GetParam()), "P"); }

INSTANTIATE_TEST_SUITE_P(MethodKeys, NotAnObject,
                         ::testing::Values(R"([{"hline":1}])", R"("hline")", "null", "5", "", R"({"hline":1)",
                                           R"({"hline":1} x)", R"({"hline":1,})", "{\"hline\":\"\xff\"}"));

TEST(MethodKeys, BareNonFiniteTokensReadAsZeroAsInTheRecords) {
    EXPECT_EQ(run(R"({"hline":NaN,"x":[1,Infinity]})"), R"(P[hline {"value":0}])");
    EXPECT_EQ(run(R"({"hline":-Infinity})"), R"(P[hline {"value":0}])");
}

TEST(MethodKeys, DeepRequestIsRefusedWithoutFailing) {
    std::string request = R"({"hline":1,"deep":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_EQ(run(request), "P");
}

// ---- the dispatcher's pass -------------------------------------------------------

TEST(MethodKeys, DispatcherPassKeepsThePageWhenNoKeyNamesARegisteredMethod) {
    const std::string page = "<html><body>x</body></html>";
    for (std::string_view request : {R"({"values":[1],"zz_not_a_method":true})", "not json"}) {
        tarn::html::Page edited(page);
        const tarn::chart_input::Request read = tarn::chart_input::Request::read(request);
        tarn::fn_registry::apply_method_keys(edited, read);
        EXPECT_EQ(std::move(edited).finish(), page) << request;
    }
}

}  // namespace
