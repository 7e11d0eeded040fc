// Escapers and UTF-8 helpers. Each output context has its own escaper; they are
// kept apart on purpose (an attribute, a script string and SVG text differ).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarn::kit {

// The five markup entities: the one table both for writing and reading them.
struct XmlEntity {
    char c;
    std::string_view text;
};
inline constexpr XmlEntity XML_ENTITIES[] = {
    {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&#39;"},
};

// SVG/HTML markup text and attribute values: & < > " ' become
// &amp; &lt; &gt; &quot; &#39;. Appends to `out`.
void escape_xml(std::string& out, std::string_view s);
std::string escape_xml(std::string_view s);

// The reverse of `escape_xml`: each of the five entities becomes its
// character; any other `&` stays as it is.
std::string unescape_xml(std::string_view s);

// HTML element content and attribute values of the page shell (page titles),
// and whole pages held in a double-quoted `srcdoc` attribute: & < > " become
// entities; the apostrophe stays. The appending form adds to `out`.
std::string html_attr_esc(std::string_view s);
void html_attr_esc(std::string& out, std::string_view s);

// Annotation texts: & < > " become entities (apostrophe left alone).
std::string ann_escape(std::string_view s);

// Texts written between tags only (a page title, a label under a frame):
// & < > become &amp; &lt; &gt;; both quotes stay.
std::string html_text_esc(std::string_view s);

// A text as the inside of a single-quoted JavaScript string literal (the
// caller writes the quotes), for canvas page scripts: line feed as \n,
// carriage return as \r, ' as \', \ as \\, < as \u003c (so no text can end
// the script element), U+2028 and U+2029 as \u2028 and \u2029 (line breaks
// to older script engines); every other byte is copied unchanged.
void push_js_str(std::string& out, std::string_view s);
// The same with the surrounding single quotes.
void push_js_quoted(std::string& out, std::string_view s);

// A request text written into CSS, a script string or an attribute where the
// page format leaves it unescaped (a colour, a font): only the characters that
// could leave that context are written as CSS escapes (" \22, ' \27, < \3c,
// \ \5c, line feed \a, carriage return \d, and the declaration and rule
// delimiters ; \3b, { \7b, } \7d, each followed by a space), so no text can
// end its declaration or add rules, while valid colours and ordinary texts
// come out byte-identical.
std::string css_safe(std::string_view s);

// Longest prefix of `s` of at most `max_bytes` bytes that ends on a UTF-8
// character boundary.
std::string_view utf8_cut(std::string_view s, std::size_t max_bytes);

// Longest prefix of `s` holding at most `max_chars` characters: legend texts
// kept to a number of letters, whatever their bytes. A byte that starts no
// well-formed character counts as one character, as utf8_decode_next reads it.
std::string_view utf8_cut_chars(std::string_view s, std::size_t max_chars);

// Length (1 to 4) of the well-formed UTF-8 character starting at byte `i`,
// or 0 when the bytes there are not one (or `i` is past the end).
std::size_t utf8_char_len(std::string_view s, std::size_t i);

// How many characters `s` writes, each byte that starts no well-formed
// character counted as one, as utf8_cut_chars counts them.
std::size_t utf8_count(std::string_view s);

// True when `s` is well-formed UTF-8.
bool utf8_valid(std::string_view s);

// True when every byte of `s` is below 0x80 (ASCII is UTF-8 read one byte per
// character, so such a text needs no decoding).
bool is_ascii(std::string_view s);
// How many bytes at the start of `s` are below 0x80: where the first byte of
// a multi-byte character stands, or the size of an ASCII text.
std::size_t ascii_run(std::string_view s);

// What utf8_decode_next answers for a byte that starts no well-formed
// character; it lies outside the code point range, so it never stands for one.
inline constexpr char32_t NOT_UTF8 = 0xFFFFFFFF;

// The code point of the character starting at `pos`; `pos` moves past it.
// A byte that starts no well-formed character (as utf8_char_len judges it)
// gives NOT_UTF8 and `pos` moves by that one byte, so a caller can keep or
// replace the byte and read on. At or past the end: NOT_UTF8, `pos` unchanged.
char32_t utf8_decode_next(std::string_view s, std::size_t& pos);

// Appends `cp` as 1 to 4 bytes of UTF-8. `cp` must be a code point (at most
// U+10FFFF); surrogates are the caller's to keep out. Defined here so the
// JSON reader's \u escapes cost no call.
inline void utf8_append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A text as well-formed UTF-8: each run of bytes that start no well-formed
// character becomes one U+FFFD; well-formed text comes back unchanged. How
// the C interface reads every text it is given.
std::string utf8_lossy(std::string_view s);

// ASCII-only case folding (A-Z <-> a-z); other bytes unchanged.
std::string ascii_lower(std::string_view s);

// `s` without the bytes of `blanks` at either end (empty when it holds only
// those).
inline std::string_view trim(std::string_view s, std::string_view blanks) {
    const std::size_t a = s.find_first_not_of(blanks);
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(blanks) - a + 1);
}

// `text.find(needle, from)`, at memory speed on long texts where the two
// bytes needle[pair_at] and needle[pair_at + 2] hardly ever stand two places
// apart: the text is tested for that pair a block at a time, without a branch
// (the compiler turns the test into vector compares), and only a block that
// holds the pair is searched properly, by comparing in full the starts where
// the pair and the needle's last byte all stand in place. A plain search
// stops at every byte equal to the needle's first, which in markup is often
// almost every tag.
// Needs pair_at + 3 <= needle.size().
std::size_t find_rare(std::string_view text, std::string_view needle, std::size_t from, std::size_t pair_at);

}  // namespace tarn::kit
