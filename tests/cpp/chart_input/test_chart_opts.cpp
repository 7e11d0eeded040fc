// Request options: conversion of each value type, annotations, the two lenient
// readers and the accessors `hj`, `pal` and `is_horiz`.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "chart_input/parse_support.h"
#include "kit/json.h"
#include "services/plot/chart_input/lenient.h"
#include "services/plot/chart_input/parse.h"
#include "services/plot/chart_input/request_fields.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::chart_input {
namespace {

using test::fault_of;
using test::parse_capturing;

// EXPECT is used because gtest's ASSERT macros need a function returning void. After a fault the
// calling test therefore goes on, with the options of a discarded request.
ChartOpts opts_of(const std::string& text) {
    auto p = parse_capturing(text);
    EXPECT_EQ(p.diagnostic, "") << text;
    return p.req.opts;
}

// A text that does not parse is reported and then replaced by a default value, so the optional is
// never dereferenced while empty.
json::Value json_of(const std::string& text) {
    auto v = json::parse(text);
    EXPECT_TRUE(v.has_value()) << text;
    return v ? *v : json::Value();
}

// ---- the key list -------------------------------------------------------------

TEST(ChartOptsKeys, TwoHundredTwentySixInDeclaredOrder) {
    auto keys = option_keys();
    // This must be an ASSERT: the lines below index up to 225 and would read past the end of a
    // shorter list.
    ASSERT_EQ(keys.size(), 226u);
    EXPECT_EQ(keys[0], "width");
    EXPECT_EQ(keys[11], "palette");
    EXPECT_EQ(keys[54], "fill_opacity");
    EXPECT_EQ(keys[136], "annotations");
    EXPECT_EQ(keys[166], "priority");
    EXPECT_EQ(keys[225], "capacity");
    // The set drops repeats, so an equal size proves that no key is listed twice. It also serves
    // the checks below that data keys and the title stay out of the option list.
    std::set<std::string_view> unique(keys.begin(), keys.end());
    EXPECT_EQ(unique.size(), 226u);
    for (std::string_view k : data_keys()) EXPECT_FALSE(unique.count(k)) << k;
    EXPECT_FALSE(unique.count("title"));
}

TEST(ChartOptsKeys, EveryKeyIsRecognisedAndRefusesASecondValue) {
    // A repeated key is a fault only for recognised keys; lenient ones included.
    for (std::string_view key : option_keys()) {
        const std::string k(key);
        // Null is used because it is accepted whatever type the key holds, which leaves the
        // repetition as the only possible fault. It also shows that a null counts as a first
        // value.
        auto p = parse_capturing("{\"" + k + "\":null,\"" + k + "\":null}");
        EXPECT_EQ(fault_of(p.diagnostic), "duplicate field `" + k + "`");
    }
}

// ---- value types --------------------------------------------------------------

TEST(ChartOpts, ReadsEachValueType) {
    // The raw strings join into one object. It includes the largest values of the 64-bit and 8-bit
    // fields, and a "Width" that differs from the key only in case: it neither replaces the 900
    // nor counts as a duplicate.
    auto o = opts_of(
        R"({"width":900,"x_label":"X","gridlines":true,"palette":[3049182,1482885],"max_points":18446744073709551615,)"
        R"("orientation_option":255,"min_val":0,"inner_radius_ratio":0.5,"targets":[1,2.5],"category_indices":[-1,2],)"
        R"("pulse_index":[0,7],"images":["a.png",null],"descriptions":[[["a","b"],[]],[]],"color_groups":["g"],)"
        R"("Width":1,"scene":"tower","color_hex":16777215,"capacity":0})");
    EXPECT_EQ(o.width, 900);
    EXPECT_EQ(o.x_label, "X");
    EXPECT_EQ(o.gridlines, true);
    // JSON has no hexadecimal, so colours arrive in decimal: 3049182 is 0x2E86DE.
    EXPECT_EQ(o.palette, (std::vector<std::uint32_t>{0x2E86DE, 0x16A085}));
    EXPECT_EQ(o.max_points, 18446744073709551615ull);
    EXPECT_EQ(o.orientation_option, 255);
    EXPECT_EQ(o.min_val, 0.0);
    EXPECT_EQ(o.inner_radius_ratio, 0.5);
    EXPECT_EQ(o.targets, (std::vector<double>{1, 2.5}));
    EXPECT_EQ(o.category_indices, (std::vector<std::int32_t>{-1, 2}));
    EXPECT_EQ(o.pulse_index, (std::vector<std::uint64_t>{0, 7}));
    // A null inside the list stays as an empty element, so the images after it keep their
    // positions.
    EXPECT_EQ(o.images, (std::vector<std::optional<std::string>>{"a.png", std::nullopt}));
    EXPECT_EQ(o.descriptions, (std::vector<std::vector<std::vector<std::string>>>{{{"a", "b"}, {}}, {}}));
    EXPECT_EQ(o.color_groups, (std::vector<std::string>{"g"}));
    EXPECT_EQ(o.scene, "tower");
    EXPECT_EQ(o.color_hex, 0xFFFFFFu);
    EXPECT_EQ(o.capacity, 0u);
    EXPECT_FALSE(o.height);
}

TEST(ChartOpts, SizesReadAsWholePixels) {
    // A size given as any number is drawn at the nearest whole pixel: a
    // fraction must not make the whole request unreadable.
    struct Case {
        const char* text;
        std::int32_t width;
    };
    // Halves round away from zero: 800.5 gives 801 and -0.5 gives -1. The range is judged after
    // rounding, so 2147483647.4 still fits as 2147483647.
    const Case cases[] = {
        {R"({"width":800})", 800},          {R"({"width":800.0})", 800},
        {R"({"width":8e2})", 800},          {R"({"width":800.4999})", 800},
        {R"({"width":800.5})", 801},        {R"({"width":-0.5})", -1},
        {R"({"width":0.49})", 0},           {R"({"width":2147483647.4})", 2147483647},
        {R"({"width":-2147483648})", -2147483648},
    };
    for (const Case& c : cases) {
        auto p = parse_capturing(c.text);
        EXPECT_EQ(fault_of(p.diagnostic), "") << c.text;
        EXPECT_EQ(p.req.opts.width, c.width) << c.text;
    }
    EXPECT_EQ(opts_of(R"({"height":480.5})").height, 481);
}

TEST(ChartOpts, NullLeavesAnOptionAbsent) {
    // The four keys cover a plain number, a list of structs and the two lenient readers.
    auto o = opts_of(R"({"width":null,"annotations":null,"fill_opacity":null,"priority":null})");
    EXPECT_TRUE(o == ChartOpts{});
}

// The width comes last on purpose: it is read only if the reader steps over each object before it
// and carries on.
TEST(ChartOpts, MethodArgumentObjectUnderAFieldKeyLeavesTheFieldAbsent) {
    // These keys are also chart methods: their object form is the method's,
    // run after the builder, while the rest of the request is read as usual.
    auto p = parse_capturing(R"({"gap":{"ratio":0.5},"size":{"width":500},"bar_gap":{"ratio":0.2},)"
                             R"("gridlines":{"on":true},"palette":{"colors":[1]},"x_label":{"a":1},"width":640})");
    EXPECT_EQ(fault_of(p.diagnostic), "");
    ChartOpts expected;
    expected.width = 640;
    EXPECT_TRUE(p.req.opts == expected);
    EXPECT_TRUE(p.req.args == ChartArgs{});
}

struct OptFault {
    std::string text;
    std::string fault;
};

class ChartOptsFault : public ::testing::TestWithParam<OptFault> {};

// A fault leaves nothing behind, not even members read before it. The last case of the Options
// list shows this: its values are well formed and come first, yet args must equal a default
// ChartArgs.
TEST_P(ChartOptsFault, DiscardsTheRequest) {
    auto p = parse_capturing(GetParam().text);
    EXPECT_EQ(fault_of(p.diagnostic), GetParam().fault) << GetParam().text;
    EXPECT_TRUE(p.req.opts == ChartOpts{});
    EXPECT_TRUE(p.req.args == ChartArgs{});
}

// The fault names the number as it was written: 3e9 is a floating point, 3000000000 an integer.
// -2147483648.6 fails because it rounds to -2147483649, one below the range. Rounding is for sizes
// only, so max_points refuses even 2.0. An object under scene is a fault, unlike the method keys
// tested above.
INSTANTIATE_TEST_SUITE_P(
    Options, ChartOptsFault,
    ::testing::Values(OptFault{R"({"width":3e9})", "invalid value: floating point `3000000000.0`, expected i32"},
                      OptFault{R"({"height":-2147483648.6})", "invalid value: floating point `-2147483648.6`, expected i32"},
                      OptFault{R"({"width":3000000000})", "invalid value: integer `3000000000`, expected i32"},
                      OptFault{R"({"width":-2147483649})", "invalid value: integer `-2147483649`, expected i32"},
                      OptFault{R"({"width":null,"width":800})", "duplicate field `width`"},
                      OptFault{R"({"gridlines":1})", "invalid type: integer `1`, expected a boolean"},
                      OptFault{R"({"gridlines":"true"})", "invalid type: string \"true\", expected a boolean"},
                      OptFault{R"({"scene":5})", "invalid type: integer `5`, expected a string"},
                      OptFault{R"({"palette":["#2E86DE"]})", "invalid type: string \"#2E86DE\", expected u32"},
                      OptFault{R"({"palette":3049182})", "invalid type: integer `3049182`, expected a sequence"},
                      OptFault{R"({"color_hex":-1})", "invalid value: integer `-1`, expected u32"},
                      OptFault{R"({"color_hex":4294967296})", "invalid value: integer `4294967296`, expected u32"},
                      OptFault{R"({"orientation_option":256})", "invalid value: integer `256`, expected u8"},
                      OptFault{R"({"max_points":-1})", "invalid value: integer `-1`, expected usize"},
                      OptFault{R"({"max_points":2.0})", "invalid type: floating point `2.0`, expected usize"},
                      OptFault{R"({"pulse_index":[1,-2]})", "invalid value: integer `-2`, expected usize"},
                      OptFault{R"({"min_val":"0"})", "invalid type: string \"0\", expected f64"},
                      OptFault{R"({"targets":[1,"2"]})", "invalid type: string \"2\", expected f64"},
                      OptFault{R"({"images":[1]})", "invalid type: integer `1`, expected a string"},
                      OptFault{R"({"descriptions":[["a"]]})", "invalid type: string \"a\", expected a sequence"},
                      OptFault{R"({"scene":{"a":1}})", "invalid type: map, expected a string"},
                      OptFault{R"({"title":"ok","values":[1],"width":"w"})",
                               "invalid type: string \"w\", expected i32"}));

// ---- annotations ----------------------------------------------------------------

TEST(Annotations, ObjectAndArrayForms) {
    // The first annotation is an object, where unknown members such as extra are skipped. The
    // second is an array read purely by position, so changing the field order would silently
    // change its meaning; null fills a place that has no value.
    auto o = opts_of(R"({"annotations":[{"kind":"line","x":1,"y":2.5,"x2":null,"frac":true,"color":"red","extra":[1]},)"
                     R"(["text",1,2,null,null,"hi",null,1.5,"4 2",false,12,"blue",0.5]]})");
    ASSERT_TRUE(o.annotations);
    // Both ASSERTs guard the lines below, which dereference the optional and index two elements.
    ASSERT_EQ(o.annotations->size(), 2u);
    const Annotation& a = (*o.annotations)[0];
    EXPECT_EQ(a.kind, "line");
    EXPECT_EQ(a.x, 1.0);
    EXPECT_EQ(a.y, 2.5);
    EXPECT_FALSE(a.x2);
    EXPECT_EQ(a.frac, true);
    EXPECT_EQ(a.color, "red");
    EXPECT_FALSE(a.text);
    const Annotation& b = (*o.annotations)[1];
    EXPECT_EQ(b.kind, "text");
    EXPECT_EQ(b.text, "hi");
    EXPECT_EQ(b.stroke_width, 1.5);
    EXPECT_EQ(b.dash, "4 2");
    EXPECT_EQ(b.frac, false);
    EXPECT_EQ(b.font_size, 12.0);
    EXPECT_EQ(b.fill, "blue");
    EXPECT_EQ(b.opacity, 0.5);
    EXPECT_TRUE(opts_of(R"({"annotations":[]})").annotations->empty());
}

// These cases run through the same test body, so an annotation fault must also discard the whole
// request. The array form needs exactly 13 elements, hence the lengths 1 and 14. A null kind is
// refused, while a null x2 above merely leaves that field absent.
INSTANTIATE_TEST_SUITE_P(
    Annotations, ChartOptsFault,
    ::testing::Values(
        OptFault{R"({"annotations":[{"x":1}]})", "missing field `kind`"},
        OptFault{R"({"annotations":[{"kind":"line","x":1,"x":2}]})", "duplicate field `x`"},
        OptFault{R"({"annotations":[null]})", "invalid type: null, expected struct Annotation"},
        OptFault{R"({"annotations":["line"]})", "invalid type: string \"line\", expected struct Annotation"},
        OptFault{R"({"annotations":{"kind":"line"}})", "invalid type: map, expected a sequence"},
        OptFault{R"({"annotations":[["line"]]})", "invalid length 1, expected struct Annotation with 13 elements"},
        OptFault{R"({"annotations":[["line",1,2,3,4,"t","c",1,"d",true,1,"f",1,"extra"]]})",
                 "invalid length 14, expected 13 elements in sequence"},
        OptFault{R"({"annotations":[{"kind":"line","frac":1}]})", "invalid type: integer `1`, expected a boolean"},
        OptFault{R"({"annotations":[{"kind":null}]})", "invalid type: null, expected a string"},
        OptFault{R"({"annotations":[{"kind":"text","text":5}]})", "invalid type: integer `5`, expected a string"},
        OptFault{R"({"annotations":[{"kind":"line","x":"1"}]})", "invalid type: string \"1\", expected f64"}));

// ---- lenient readers ----------------------------------------------------------------

struct PercentCase {
    // Raw JSON text, pasted behind the key as it stands; a string case must therefore carry its
    // own quotes.
    std::string json;
    std::optional<std::int32_t> want;
};

class FillOpacity : public ::testing::TestWithParam<PercentCase> {};

// Each case goes through the reader called directly and through a whole request. Both must agree,
// and opts_of adds that nothing is written to standard error.
TEST_P(FillOpacity, NeverFails) {
    const auto& c = GetParam();
    EXPECT_EQ(read_fill_opacity(json_of(c.json)), c.want) << c.json;
    auto o = opts_of("{\"fill_opacity\":" + c.json + "}");
    EXPECT_EQ(o.fill_opacity, c.want) << c.json;
}

// How the number is written matters: 1.0 is a share and gives 100, while the integer 1 stays 1.
// Other fractions lose their decimals, so 120.7 gives 120 and -0.5 gives 0, and beyond the range
// they stop at its ends. Integers within signed 64 bits keep their low 32 bits instead: 4294967346
// is 2^32 + 50 and gives 50. The largest unsigned value stops at 2147483647. Anything that is no
// number leaves the option absent.
INSTANTIATE_TEST_SUITE_P(Cases, FillOpacity,
                         ::testing::Values(PercentCase{"0.35", 35}, PercentCase{"1.0", 100}, PercentCase{"1", 1},
                                           PercentCase{"50", 50}, PercentCase{"\"50\"", std::nullopt},
                                           PercentCase{"120.7", 120}, PercentCase{"2147483648", -2147483648},
                                           PercentCase{"4294967346", 50}, PercentCase{"-5", -5}, PercentCase{"-0.5", 0},
                                           PercentCase{"1e10", 2147483647}, PercentCase{"-1e10", -2147483648},
                                           PercentCase{"18446744073709551615", 2147483647}, PercentCase{"0.0", 0},
                                           PercentCase{"null", std::nullopt}, PercentCase{"true", std::nullopt},
                                           PercentCase{"[50]", std::nullopt}, PercentCase{"{}", std::nullopt}));

struct IndicesCase {
    std::string json;
    // No value means the option is absent; an empty list means it was given but held no usable
    // index.
    std::optional<std::vector<std::uint64_t>> want;
};

class Priority : public ::testing::TestWithParam<IndicesCase> {};

TEST_P(Priority, NeverFails) {
    const auto& c = GetParam();
    EXPECT_EQ(deser_opt_usize_vec(json_of(c.json)), c.want) << c.json;
    auto o = opts_of("{\"priority\":" + c.json + "}");
    EXPECT_EQ(o.priority, c.want) << c.json;
}

using U = std::vector<std::uint64_t>;

// A text is split at commas and white space, including the Unicode spaces U+00A0 and U+3000, and
// pieces that are no unsigned integer are dropped: "3, 1 2,,x" gives 3, 1, 2. An array likewise
// keeps only its non-negative integers, so ["1",2,3.5,4] gives 2 and 4. A lone number has nothing
// to fall back on: -1, 7.0 or 2^64 leaves the option absent.
INSTANTIATE_TEST_SUITE_P(
    Cases, Priority,
    ::testing::Values(IndicesCase{R"("3, 1 2,,x")", U{3, 1, 2}}, IndicesCase{R"("+4")", U{4}},
                      IndicesCase{R"("-4")", U{}}, IndicesCase{R"("")", U{}}, IndicesCase{"7", U{7}},
                      IndicesCase{"7.0", std::nullopt}, IndicesCase{"-1", std::nullopt},
                      IndicesCase{R"(["1",2,3.5,4])", U{2, 4}}, IndicesCase{"[1,-2]", U{1}}, IndicesCase{"[]", U{}},
                      IndicesCase{"true", std::nullopt}, IndicesCase{"null", std::nullopt},
                      IndicesCase{R"({"a":1})", std::nullopt},
                      IndicesCase{"18446744073709551615", U{18446744073709551615ull}},
                      IndicesCase{"18446744073709551616", std::nullopt},
                      IndicesCase{R"("18446744073709551615,18446744073709551616")", U{18446744073709551615ull}},
                      IndicesCase{R"("5\u00a06\u30007\t8\n9")", U{5, 6, 7, 8, 9}}, IndicesCase{R"("1.5 +")", U{}},
                      IndicesCase{R"(" 2 ")", U{2}}));

// ---- accessors ----------------------------------------------------------------------

TEST(Hj, ReadsSlotsFromHoverJson) {
    ChartOpts o;
    o.hover_json = R"([{"title":"A","kv":[["x","1"],["y"]]},7,{"html":"<b>h</b>","avatar":"a.png","subtitle":"s"}])";
    auto slots = o.hj();
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0].title, "A");
    // A row with one cell is kept, with an empty value.
    EXPECT_EQ(slots[0].kv, (std::vector<hover::KvRow>{{"x", "1"}, {"y", ""}}));
    // An element that is no object still takes a slot, so the slots after it keep their index.
    EXPECT_TRUE(slots[1] == hover::HoverSlot{});
    EXPECT_EQ(slots[2].title, "");
    EXPECT_EQ(slots[2].html, "<b>h</b>");
    // The avatar and subtitle are given as strings in the text, yet hj leaves both unset.
    EXPECT_FALSE(slots[2].avatar);
    EXPECT_FALSE(slots[2].subtitle);
}

TEST(Hj, GivesNoSlotsForAnythingButAnArray) {
    // One bad token or a missing bracket costs the whole list: "[NaN]" gives no slots rather than
    // one empty slot.
    for (const char* text : {"", R"({"title":"A"})", R"([{"title":"A"})", "NaN", "[NaN]", "null"}) {
        ChartOpts o;
        o.hover_json = text;
        EXPECT_TRUE(o.hj().empty()) << text;
    }
    EXPECT_TRUE(ChartOpts{}.hj().empty());
}

TEST(Hj, TakesOnlyStringsAndArraysOfTheirKinds) {
    ChartOpts o;
    o.hover_json =
        R"([{"title":5,"kv":[{"a":"b"},"plain",[1,2],["a",1],[],[true,"v"],["k","v","w"]],"image":"i.png","video":3}])";
    auto slots = o.hj();
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0].title, "");
    // Of seven rows five remain. The object and the plain string are dropped because they are no
    // arrays. In the others a cell that is missing or no string becomes empty, so [true,"v"] gives
    // an empty key with "v", and the third cell of ["k","v","w"] is ignored.
    EXPECT_EQ(slots[0].kv, (std::vector<hover::KvRow>{{"", ""}, {"a", ""}, {"", ""}, {"", "v"}, {"k", "v"}}));
    EXPECT_EQ(slots[0].image, "i.png");
    EXPECT_FALSE(slots[0].video);
}

class PaletteDefault : public ::testing::Test {
protected:
    // The default outlives a test, so it is cleared here, which gtest does even after a failed
    // check. Otherwise later tests on this thread would see 0x111111.
    void TearDown() override { utils::set_global_pal({}); }
};

TEST_F(PaletteDefault, RequestPaletteWinsOverTheThreadDefault) {
    utils::set_global_pal({0x111111});
    ChartOpts o;
    o.palette = std::vector<std::uint32_t>{0x2E86DE};
    EXPECT_EQ(o.pal(), (std::vector<std::uint32_t>{0x2E86DE}));
    // An empty palette counts as none given and falls back to the thread default, just like an
    // absent one below.
    o.palette = std::vector<std::uint32_t>{};
    EXPECT_EQ(o.pal(), (std::vector<std::uint32_t>{0x111111}));
    o.palette.reset();
    EXPECT_EQ(o.pal(), (std::vector<std::uint32_t>{0x111111}));
    utils::set_global_pal({});
    // With neither palette set, pal returns an empty list; it does not fall back to
    // DEFAULT_PALETTE.
    EXPECT_TRUE(o.pal().empty());
    EXPECT_EQ(DEFAULT_PALETTE[0], 0x636efau);
    EXPECT_EQ(DEFAULT_PALETTE[9], 0xfecb52u);
}

TEST(IsHoriz, AcceptsTheHorizontalWordsInAnyAsciiCase) {
    for (const char* word : {"h", "H", "hbar", "HBox", "barh", "horiz", "rotated", "horizontal", "Horizontal"}) {
        ChartOpts o;
        o.orientation = word;
        EXPECT_TRUE(o.is_horiz()) << word;
    }
    // The whole word must match: there is no trimming, so " h" and "h " fail, and no prefix match,
    // so "horizontally" fails.
    for (const char* word : {"", " h", "horizontally", "y", "v", "vertical", "h "}) {
        ChartOpts o;
        o.orientation = word;
        EXPECT_FALSE(o.is_horiz()) << word;
    }
    EXPECT_FALSE(ChartOpts{}.is_horiz());
}

TEST(HoverSlotBuilder, ChainsRows) {
    std::string owned = "2";
    hover::HoverSlot head;
    head.title = "T";
    // The inner call runs first, so row "a" comes before row "b". The slot is handed on from call
    // to call, and head and owned are not read again after being moved.
    auto slot = hover::kv(hover::kv(std::move(head), "a", "1"), "b", std::move(owned));
    slot.add_kv("a", std::string("3"));
    EXPECT_EQ(slot.title, "T");
    // Rows form a list, not a map: the second "a" is appended and the first keeps its value.
    EXPECT_EQ(slot.kv, (std::vector<hover::KvRow>{{"a", "1"}, {"b", "2"}, {"a", "3"}}));
}

}  // namespace
}  // namespace tarn::chart_input
