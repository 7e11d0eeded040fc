/*
 * Checks the text helpers, which escape, unescape, cut, validate, decode and search strings,
 * against literal inputs and answers. For most of them a struct holds one row, a parameterized
 * test states what must hold for it, and a table supplies the rows; the single tests cover
 * appending, block offsets and empty text. Where two functions undo each other, the result is also
 * read back. The inputs crowd around the edges where such code breaks: the ends of blocks scanned
 * at once, the limits of UTF-8 and texts that stop short. The tests share no state and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "kit/json_string.h"
#include "kit/text.h"

namespace kit = tarn::kit;
using namespace std::string_literals;

namespace {

using Escaper = std::string (*)(std::string_view);

// The function is part of the row, so one test body serves every escaper. The name only labels a
// failure.
struct EscapeCase {
    const char* name;
    Escaper escape;
    std::string in;
    std::string out;
};

class Escape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(Escape, Writes) { EXPECT_EQ(GetParam().escape(GetParam().in), GetParam().out) << GetParam().name; }

// escape_xml also has a form that appends to a string; this picks the one that returns its result
// and gives it the signature the table needs.
std::string xml(std::string_view s) { return kit::escape_xml(s); }
// push_js_str appends and adds no quotes of its own, so an empty text gives an empty result.
std::string js(std::string_view s) {
    std::string out;
    kit::push_js_str(out, s);
    return out;
}
// Unlike push_js_str, this one writes the surrounding quotes itself.
std::string plain_json(std::string_view s) {
    std::string out;
    kit::put_json_str_plain(out, s);
    return out;
}

// The escapers differ mainly in quotes: xml escapes both kinds, html_attr_esc and ann_escape the
// double one alone, html_text_esc neither. Escaping is not idempotent, so "&amp;" becomes
// "&amp;amp;". In CSS the space after each code ends it: in "\3c c" the letter c would otherwise
// be read as one more hex digit. The js row that ends in \xE2\x80 holds the first two bytes of a
// line break and nothing more, so the match must not look past the end.
INSTANTIATE_TEST_SUITE_P(
    Table, Escape,
    ::testing::Values(
        EscapeCase{"xml", xml, "a<b>&\"c\"'d'", "a&lt;b&gt;&amp;&quot;c&quot;&#39;d&#39;"},
        EscapeCase{"xml", xml, "&amp;", "&amp;amp;"},
        EscapeCase{"xml", xml, "caf\xC3\xA9 \xF0\x9F\x98\x80 \x01\n", "caf\xC3\xA9 \xF0\x9F\x98\x80 \x01\n"},
        EscapeCase{"xml", xml, "", ""},
        // Texts longer than a block of sixteen bytes: specials first and last
        // in a block, straddling two, and after the last whole block.
        EscapeCase{"xml", xml, std::string(15, 'a') + "<" + std::string(16, 'b') + "'" + std::string(20, 'c') + "&",
                   std::string(15, 'a') + "&lt;" + std::string(16, 'b') + "&#39;" + std::string(20, 'c') + "&amp;"},
        EscapeCase{"xml", xml, std::string(40, 'p'), std::string(40, 'p')},
        EscapeCase{"html", kit::html_attr_esc, std::string(16, 'x') + "\"'>" + std::string(17, '\xC3') + "&",
                   std::string(16, 'x') + "&quot;'&gt;" + std::string(17, '\xC3') + "&amp;"},
        EscapeCase{"text", kit::html_text_esc, "\"'" + std::string(30, 'y') + "<\"",
                   "\"'" + std::string(30, 'y') + "&lt;\""},
        EscapeCase{"html", kit::html_attr_esc, "Tom's <b> & \"x\"", "Tom's &lt;b&gt; &amp; &quot;x&quot;"},
        EscapeCase{"html", kit::html_attr_esc, "plain title", "plain title"},
        EscapeCase{"ann", kit::ann_escape, "a&b<c>d\"e'f", "a&amp;b&lt;c&gt;d&quot;e'f"},
        EscapeCase{"text", kit::html_text_esc, "a&b<c>d\"e'f", "a&amp;b&lt;c&gt;d\"e'f"},
        EscapeCase{"text", kit::html_text_esc, "", ""}, EscapeCase{"json_str", kit::json_str, "", "\"\""},
        EscapeCase{"json_str", kit::json_str, "a\"b\\c\nd", "\"a\\\"b\\\\c\\nd\""},
        EscapeCase{"json_str", kit::json_str, "</script>", "\"\\u003c/script>\""},
        EscapeCase{"json_str", kit::json_str, "\t\r\b\f\x1b\0"s, "\"\\t\\r\\u0008\\u000c\\u001b\\u0000\""},
        EscapeCase{"json_str", kit::json_str, "/\x7F\xC3\xA9>&", "\"/\x7F\xC3\xA9>&\""},
        EscapeCase{"json_str_plain", plain_json, "<a>\"\n\b", "\"<a>\\\"\\n\\u0008\""},
        // Newline, apostrophe, backslash and "</b>": 15 characters.
        EscapeCase{"js", js, "\n'\\</b>", "\\n\\'\\\\\\u003c/b>"}, EscapeCase{"js", js, "", ""},
        // Carriage return and the two Unicode line breaks end a line in older
        // script engines; other bytes (quotes, tabs, UTF-8) stay as they are.
        EscapeCase{"js", js,
                   "a\rb\xE2\x80\xA8"
                   "c\xE2\x80\xA9",
                   "a\\rb\\u2028c\\u2029"},
        EscapeCase{"js", js, "\"\t\xC3\xA9\xE2\x80\xA7\xE2\x80", "\"\t\xC3\xA9\xE2\x80\xA7\xE2\x80"},
        EscapeCase{"css", kit::css_safe, "#ff0000", "#ff0000"},
        EscapeCase{"css", kit::css_safe, "rgba(0, 0, 0, 0.5)", "rgba(0, 0, 0, 0.5)"},
        EscapeCase{"css", kit::css_safe, "'Segoe UI', Arial", "\\27 Segoe UI\\27 , Arial"},
        EscapeCase{"css", kit::css_safe, "a\"b<c\\d\ne\rf", "a\\22 b\\3c c\\5c d\\a e\\d f"},
        EscapeCase{"lower", kit::ascii_lower, "ViRiDiS \xC3\x89-Z@[", "viridis \xC3\x89-z@["}));

TEST(Escape, JsQuoted) {
    std::string out = "f(";
    kit::push_js_quoted(out, "it's");
    // The second call adds an empty pair of quotes right behind the first text, with no separator:
    // commas are the caller's business.
    kit::push_js_quoted(out, "");
    EXPECT_EQ(out, "f('it\\'s'''");
}

TEST(Escape, XmlAppends) {
    // The text already in the string has to stay, and what is added must be escaped without
    // touching it: the "<t>" in front is not escaped.
    std::string out = "<t>";
    kit::escape_xml(out, "a&b");
    kit::escape_xml(out, "plain");
    EXPECT_EQ(out, "<t>a&amp;bplain");
    std::string js = "x=";
    kit::put_json_str(js, "<");
    EXPECT_EQ(js, "x=\"\\u003c\"");
}

TEST(Escape, ScriptFormFindsEveryLessThanSign) {
    // The scan looks at eight bytes at a time: a `<` at any offset of a block
    // and in the bytes after the last block is escaped, and only in scripts.
    for (std::size_t at = 0; at < 19; ++at) {
        // Nineteen bytes make two blocks of eight and a rest of three: offsets 0 to 7 and 8 to 15
        // fall in the blocks, 16 to 18 in the rest.
        std::string text(19, 'a');
        text[at] = '<';
        std::string script, request;
        kit::put_json_str(script, text);
        kit::put_json_str_plain(request, text);
        // The sign turns into six characters and the bytes on both sides stay as they were. The
        // plain form, given the same text, adds just the quotes.
        EXPECT_EQ(script, "\"" + text.substr(0, at) + "\\u003c" + text.substr(at + 1) + "\"") << at;
        EXPECT_EQ(request, "\"" + text + "\"") << at;
    }
}

struct UnescapeCase {
    const char* in;
    const char* out;
};

class Unescape : public ::testing::TestWithParam<UnescapeCase> {};

TEST_P(Unescape, ReadsTheFiveEntitiesOnly) {
    EXPECT_EQ(kit::unescape_xml(GetParam().in), GetParam().out) << GetParam().in;
    // The round trip starts from the plain text because only that direction holds for every input.
    // The other way, "&nbsp;" is read as it stands but would be written as "&amp;nbsp;".
    const std::string back = kit::escape_xml(GetParam().out);
    EXPECT_EQ(kit::unescape_xml(back), GetParam().out);  // reading undoes writing
}

// The text is read once, not until nothing changes: "&amp;amp;" gives "&amp;", where a second pass
// would give "&". Other entities, a lone "&" and "&lt" without its semicolon are left as they are.
INSTANTIATE_TEST_SUITE_P(Table, Unescape,
                         ::testing::Values(UnescapeCase{"a&lt;b&gt;&amp;&quot;c&quot;&#39;", "a<b>&\"c\"'"},
                                           UnescapeCase{"&amp;amp;", "&amp;"},
                                           UnescapeCase{"&nbsp;&#40;&", "&nbsp;&#40;&"}, UnescapeCase{"&lt", "&lt"},
                                           UnescapeCase{"", ""}));

// The limit counts bytes, not characters, and the result may be shorter than it.
struct CutCase {
    std::string in;
    std::size_t max;
    std::string out;
};

class Utf8Cut : public ::testing::TestWithParam<CutCase> {};

TEST_P(Utf8Cut, EndsOnBoundary) {
    EXPECT_EQ(kit::utf8_cut(GetParam().in, GetParam().max), GetParam().out) << GetParam().max;
}

// In "h\xC3\xA9llo" the accented letter takes bytes 1 and 2, so a limit of 2 would split it and
// gives "h", while 3 takes it whole. Two euro signs of three bytes each under a limit of 5 leave
// one. A four-byte character under a limit of 3 leaves nothing.
INSTANTIATE_TEST_SUITE_P(Table, Utf8Cut,
                         ::testing::Values(CutCase{"abc", 10, "abc"}, CutCase{"abc", 3, "abc"}, CutCase{"abc", 0, ""},
                                           CutCase{"h\xC3\xA9llo", 1, "h"}, CutCase{"h\xC3\xA9llo", 2, "h"},
                                           CutCase{"h\xC3\xA9llo", 3, "h\xC3\xA9"}, CutCase{"\xF0\x9F\x98\x80x", 3, ""},
                                           CutCase{"\xF0\x9F\x98\x80x", 4, "\xF0\x9F\x98\x80"},
                                           CutCase{"\xE2\x82\xAC\xE2\x82\xAC", 5, "\xE2\x82\xAC"},
                                           // Bytes that form no character are cut like single bytes.
                                           CutCase{"\xFF\xFF\xFF", 2, "\xFF\xFF"},
                                           CutCase{"a\x80\x80\x80\x80", 3, "a\x80\x80"},
                                           CutCase{"a\xC3(", 2, "a\xC3"}));

struct ValidCase {
    std::string in;
    bool valid;
};

class Utf8Valid : public ::testing::TestWithParam<ValidCase> {};

TEST_P(Utf8Valid, Checks) { EXPECT_EQ(kit::utf8_valid(GetParam().in), GetParam().valid); }

// The rows stand on both sides of each limit. \xED\x9F\xBF is U+D7FF and \xEE\x80\x80 is U+E000,
// the neighbours of the surrogates, of which \xED\xA0\x80 is the first. \xF4\x8F\xBF\xBF is
// U+10FFFF, the last code point, and \xF4\x90\x80\x80 would be the next. \xC0\xAF, \xE0\x9F\x80
// and \xF0\x8F\xBF\xBF spell their values with more bytes than needed, which UTF-8 forbids.
INSTANTIATE_TEST_SUITE_P(Table, Utf8Valid,
                         ::testing::Values(ValidCase{"", true}, ValidCase{"abc\0"s, true}, ValidCase{"\xC3\xA9", true},
                                           ValidCase{"\xED\x9F\xBF", true}, ValidCase{"\xEE\x80\x80", true},
                                           ValidCase{"\xF0\x9F\x98\x80", true}, ValidCase{"\xF4\x8F\xBF\xBF", true},
                                           ValidCase{"\x80", false}, ValidCase{"\xC3", false},
                                           ValidCase{"\xC0\xAF", false}, ValidCase{"\xE0\x9F\x80", false},
                                           ValidCase{"\xED\xA0\x80", false}, ValidCase{"\xF0\x8F\xBF\xBF", false},
                                           ValidCase{"\xF4\x90\x80\x80", false}, ValidCase{"\xF5\x80\x80\x80", false},
                                           ValidCase{"\xE2\x82", false}, ValidCase{"ok\xFF", false}));

// A 70-byte text (two 32-byte steps and a tail of 6) of 'a' with one byte
// set at `at`.
struct AsciiCase {
    std::size_t at;
    char byte;
    bool ascii;
};

class IsAscii : public ::testing::TestWithParam<AsciiCase> {};

TEST_P(IsAscii, ChecksEveryByte) {
    std::string text(70, 'a');
    text[GetParam().at] = GetParam().byte;
    EXPECT_EQ(kit::is_ascii(text), GetParam().ascii) << "byte at " << GetParam().at;
    // The part before the set byte is all 'a', so it is ASCII in every row, and a byte just behind
    // the end of the view must not count. This also tries lengths around a step, such as 31, 32
    // and 33.
    EXPECT_EQ(kit::is_ascii(std::string_view(text).substr(0, GetParam().at)), true);
    // The run is the length of the ASCII start: the whole 70 bytes, or the position of the first
    // byte that is not ASCII.
    EXPECT_EQ(kit::ascii_run(text), GetParam().ascii ? text.size() : GetParam().at);
}

// The bytes stand at both ends of each step, 0 and 31, 32 and 63, and of the tail, 64 and 69. 0x7F
// is the highest ASCII value and 0x80 the lowest beyond it.
INSTANTIATE_TEST_SUITE_P(Table, IsAscii,
                         ::testing::Values(AsciiCase{0, '\0', true}, AsciiCase{33, '\x7F', true},
                                           AsciiCase{0, '\x80', false}, AsciiCase{31, '\x80', false},
                                           AsciiCase{32, '\xC3', false}, AsciiCase{63, '\xFF', false},
                                           AsciiCase{64, '\x80', false}, AsciiCase{69, '\xE2', false}));

TEST(IsAscii, EmptyTextIsAscii) {
    EXPECT_TRUE(kit::is_ascii(""));
    EXPECT_EQ(kit::ascii_run(""), 0u);
}

// A row gives the position to start from and the one expected afterwards.
struct DecodeCase {
    std::string in;
    std::size_t pos;
    char32_t cp;
    std::size_t next;
};

class Utf8Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, ReadsOneCharacter) {
    std::size_t pos = GetParam().pos;
    EXPECT_EQ(kit::utf8_decode_next(GetParam().in, pos), GetParam().cp);
    EXPECT_EQ(pos, GetParam().next);
}

// \xE2\x82\xAC decodes as 0x2000 + 0x80 + 0x2C = 0x20AC. A bad sequence moves on by one byte, so a
// loop gets past it and can pick up the next good character. At the end of the text the answer is
// NOT_UTF8 too, but the position stays, as in the last row, so a loop has to test for the end
// itself.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Decode,
    ::testing::Values(DecodeCase{"A", 0, U'A', 1}, DecodeCase{"\0"s, 0, 0, 1}, DecodeCase{"x\xC3\xA9", 1, 0xE9, 3},
                      DecodeCase{"\xE2\x82\xAC", 0, 0x20AC, 3}, DecodeCase{"\xF0\x9F\x98\x80", 0, 0x1F600, 4},
                      DecodeCase{"\xF4\x8F\xBF\xBF", 0, 0x10FFFF, 4},
                      // A byte that starts no character is answered alone.
                      DecodeCase{"\x80", 0, kit::NOT_UTF8, 1}, DecodeCase{"\xC0\xAF", 0, kit::NOT_UTF8, 1},
                      DecodeCase{"\xED\xA0\x80", 0, kit::NOT_UTF8, 1}, DecodeCase{"\xE2\x82", 0, kit::NOT_UTF8, 1},
                      DecodeCase{"\xF4\x90\x80\x80", 0, kit::NOT_UTF8, 1}, DecodeCase{"\xFF", 0, kit::NOT_UTF8, 1},
                      DecodeCase{"ab", 2, kit::NOT_UTF8, 2}));

struct EncodeCase {
    char32_t cp;
    std::string out;
};

class Utf8Append : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(Utf8Append, WritesAndReadsBack) {
    // The text in front shows that the character is appended, and gives the reading back a start
    // other than 0.
    std::string out = "<";
    kit::utf8_append(out, GetParam().cp);
    EXPECT_EQ(out, "<" + GetParam().out);
    std::size_t pos = 1;
    EXPECT_EQ(kit::utf8_decode_next(out, pos), GetParam().cp);
    EXPECT_EQ(pos, out.size());
}

// Most rows are the first or last code point of a length: one byte up to 0x7F, two up to 0x7FF,
// three from 0x800, four from 0x10000 to 0x10FFFF. For 0x80 the bytes are 0xC0 + 2 and 0x80 + 0,
// because 0x80 is 2 times 64.
INSTANTIATE_TEST_SUITE_P(Table, Utf8Append,
                         ::testing::Values(EncodeCase{0, "\0"s}, EncodeCase{0x7F, "\x7F"}, EncodeCase{0x80, "\xC2\x80"},
                                           EncodeCase{0x7FF, "\xDF\xBF"}, EncodeCase{0x800, "\xE0\xA0\x80"},
                                           EncodeCase{0xFFFD, "\xEF\xBF\xBD"}, EncodeCase{0x10000, "\xF0\x90\x80\x80"},
                                           EncodeCase{0x10FFFF, "\xF4\x8F\xBF\xBF"}));

// The rare-pair search answers as the plain one wherever the needle stands:
// around the block edges, after near misses that hold the pair (and the
// needle's last byte in its place), and not at all.
TEST(FindRare, AnswersAsThePlainSearch) {
    // The needle is ten bytes long, and the 4 handed to find_rare below is the offset of its
    // hyphen. The near miss dxta-idx=" agrees with it in every byte but the second, so a match of
    // the pair and the last byte alone is not enough.
    constexpr std::string_view NEEDLE = "data-idx=\"";
    std::string miss;
    while (miss.size() < 5000) miss += "<rect data-id=\"1\" x-idx=\"2\" data-v=\"3\" dxta-idx=\"4\"/>";
    for (std::size_t at : {0, 1, 1013, 1014, 1023, 1024, 1025, 2047, 2048, 3000, 4990}) {
        // The needle starts exactly at the chosen offset: at 1014 it ends right before byte 1024,
        // at 1023 it lies across that edge. The near misses behind it go on for 2500 bytes, so
        // every start tried below is inside the text.
        std::string text = miss.substr(0, at) + std::string(NEEDLE) + miss.substr(0, 2500);
        for (std::size_t from : {0, 1, 1000, 1024, 2100}) {
            // The plain search sets the answer, also where the start lies past the needle: with
            // the needle at 1 and a start of 1000 both have to find nothing.
            const std::size_t expected = std::string_view(text).find(NEEDLE, from);
            EXPECT_EQ(kit::find_rare(text, NEEDLE, from, 4), expected) << at << " from " << from;
        }
        // This text stops one byte before the needle would be complete, so all but the closing
        // quote is there. It must not match, nor may the missing byte be looked for past the end.
        EXPECT_EQ(kit::find_rare(text.substr(0, at + NEEDLE.size() - 1), NEEDLE, 0, 4), std::string_view::npos);
    }
    EXPECT_EQ(kit::find_rare(miss, NEEDLE, 0, 4), std::string_view::npos);
    EXPECT_EQ(kit::find_rare("", NEEDLE, 0, 4), std::string_view::npos);
    // A start beyond the end is allowed and finds nothing, as with string_view::find.
    EXPECT_EQ(kit::find_rare(miss, NEEDLE, miss.size() + 5, 4), std::string_view::npos);
}

}  // namespace
