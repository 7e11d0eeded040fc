/*
 * Pins down how hover slots become JSON and how they are read back. The write tests compare whole
 * strings, so key order, escapes and the handling of unset fields are fixed byte for byte. The
 * compact form leaves unset fields out, while the stored form writes them as null and goes back
 * through the strict reader. That reader takes or refuses a list as a whole, and on refusal the
 * tests look for a fragment of its fault text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/html/hover_json.h"

namespace {

using namespace tarn;
using hover::HoverSlot;

HoverSlot titled(std::string title) {
    HoverSlot s;
    s.title = std::move(title);
    return s;
}

std::string lit(std::string_view text) {
    std::string out;
    hover::json_str(out, text);
    return out;
}

// Both sides are std::string, not C strings, because one case carries a NUL byte in its input.
struct StrCase {
    std::string in;
    std::string out;
};

class HoverJsonStr : public ::testing::TestWithParam<StrCase> {};

TEST_P(HoverJsonStr, WritesOneLiteral) { EXPECT_EQ(lit(GetParam().in), GetParam().out); }

// Tab, newline and carriage return take short escapes, while backspace and form feed come out in
// the four-digit form. The opening angle bracket is escaped too, so a closing script tag inside a
// title cannot end a script element holding the JSON. The explicit length 3 keeps the bytes after
// the NUL.
INSTANTIATE_TEST_SUITE_P(Bytes, HoverJsonStr,
                         ::testing::Values(StrCase{"plain", "\"plain\""}, StrCase{"a\tb\x01", "\"a\\tb\\u0001\""},
                                           StrCase{"</script>", "\"\\u003c/script>\""}, StrCase{"é", "\"é\""},
                                           StrCase{"q\"b\\", "\"q\\\"b\\\\\""}, StrCase{"l\nr\r", "\"l\\nr\\r\""},
                                           StrCase{"\b\f", "\"\\u0008\\u000c\""}, StrCase{"/>&\x7f", "\"/>&\x7f\""},
                                           StrCase{std::string("n\0l", 3), "\"n\\u0000l\""}));

TEST(HoverSlots, EmptyListIsEmptyArray) { EXPECT_EQ(hover::slots_to_json({}), "[]"); }

TEST(HoverSlots, TitleOnlySlot) {
    HoverSlot s;
    s.title = "A";
    EXPECT_EQ(hover::slots_to_json({s}), R"([{"title":"A","kv":[]}])");
}

TEST(HoverSlots, AllFieldsInDeclaredOrder) {
    // The same key is added twice on purpose: rows are a list, so both survive in the order added.
    HoverSlot s = hover::kv(hover::kv(titled("T"), "k1", "v1"), "k1", std::string("v<2"));
    // Set but empty differs from unset: this one is written as an empty string, whereas the second
    // slot's avatar disappears.
    s.avatar = "";
    s.subtitle = "sub";
    s.image = "i.png";
    s.video = "v.mp4";
    s.html = "<b>x</b>";
    HoverSlot plain = titled("B");
    plain.html = "h";
    EXPECT_EQ(hover::slots_to_json({s, plain}),
              R"([{"title":"T","avatar":"","subtitle":"sub","kv":[["k1","v1"],["k1","v\u003c2"]],)"
              R"("image":"i.png","video":"v.mp4","html":"\u003cb>x\u003c/b>"},{"title":"B","kv":[],"html":"h"}])");
}

TEST(HoverSlots, StoredFormWritesEveryKeyAndReadsBack) {
    HoverSlot s = hover::kv(titled("T"), "k", "v");
    s.subtitle = "sub";
    std::string stored = hover::slots_to_stored_json({s});
    EXPECT_EQ(
        stored,
        R"([{"title":"T","avatar":null,"subtitle":"sub","kv":[["k","v"]],"image":null,"video":null,"html":null}])");
    auto back = hover::read_hover_slots_text(stored);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 1u);
    EXPECT_EQ((*back)[0].title, "T");
    EXPECT_FALSE((*back)[0].avatar.has_value());
    EXPECT_EQ((*back)[0].subtitle, "sub");
    EXPECT_EQ((*back)[0].kv, (std::vector<hover::KvRow>{{"k", "v"}}));
}

struct ReadCase {
    const char* json;
    bool accepted;
    const char* error_part;  // a fragment of the fault text when refused
};

class StrictSlotReader : public ::testing::TestWithParam<ReadCase> {};

TEST_P(StrictSlotReader, AcceptsOrRefusesWholeList) {
    const auto& c = GetParam();
    std::string error;
    auto slots = hover::read_hover_slots_text(c.json, &error);
    EXPECT_EQ(slots.has_value(), c.accepted) << c.json << " -> " << error;
    if (!c.accepted) {
        EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
    }
}

// Title and kv are required, the other fields may be null or absent, and an unknown key such as
// color is ignored. The array form needs all seven elements, so the six-element row is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrictSlotReader,
    ::testing::Values(ReadCase{R"([{"title":"A"}])", false, "missing field `kv`"},
                      ReadCase{R"([{"kv":[]}])", false, "missing field `title`"},
                      ReadCase{R"([["A",null,null,[],null,null]])", false, "struct HoverSlot with 7 elements"},
                      ReadCase{R"([{"title":"A","kv":[["a","b","c"]]}])", false, "invalid length 3"},
                      ReadCase{R"([{"title":"A","title":"B","kv":[]}])", false, "duplicate field `title`"},
                      ReadCase{R"([{"title":1,"kv":[]}])", false, "invalid type"},
                      ReadCase{R"([5])", false, "struct HoverSlot"},
                      ReadCase{R"({"title":"A"})", false, "invalid type"},
                      ReadCase{R"([{"title":"A","avatar":null,"kv":[]}])", true, ""},
                      ReadCase{R"([{"title":"A","kv":[["k","v"]],"color":"#fff"}])", true, ""},
                      ReadCase{R"([["A",null,"s",[["k","v"]],"i",null,"h"]])", true, ""}, ReadCase{"[]", true, ""}));

// Nulls sit between filled positions, so a reader that shifted by one element would put a value in
// the wrong field.
TEST(StrictSlotReader, ArrayFormFillsFieldsInOrder) {
    auto slots = hover::read_hover_slots_text(R"([["A","av",null,[["k","v"]],"i",null,"h"]])");
    ASSERT_TRUE(slots.has_value());
    const HoverSlot& s = (*slots)[0];
    EXPECT_EQ(s.title, "A");
    EXPECT_EQ(s.avatar, "av");
    EXPECT_FALSE(s.subtitle.has_value());
    EXPECT_EQ(s.image, "i");
    EXPECT_FALSE(s.video.has_value());
    EXPECT_EQ(s.html, "h");
}

}  // namespace
