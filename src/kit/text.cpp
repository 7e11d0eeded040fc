// Escapers and UTF-8 helpers.
#include "kit/text.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tarn::kit {

namespace {

using ByteSet = std::array<bool, 256>;

// The bytes an escaper replaces: as a table for the bytes one at a time, and
// as a list for the blocks compared sixteen bytes at once.
template <std::size_t N>
struct Specials {
    std::array<char, N> chars{};
    ByteSet set{};
};

template <std::size_t N>
constexpr Specials<N - 1> specials(const char (&chars)[N]) {
    Specials<N - 1> out;
    for (std::size_t i = 0; i + 1 < N; ++i) {
        out.chars[i] = chars[i];
        out.set[static_cast<unsigned char>(chars[i])] = true;
    }
    return out;
}

constexpr auto XML_SPECIAL = specials("&<>\"'");
constexpr auto HTML_SPECIAL = specials("&<>\"");
constexpr auto TEXT_SPECIAL = specials("&<>");

// The first byte of `sp` in `s` from `from` on, or `s.size()`. A page's
// escaped documents (an embedded picture's markup) run for kilobytes between
// two specials: they are read a block at a time.
template <std::size_t N>
std::size_t find_special(std::string_view s, std::size_t from, const Specials<N>& sp) {
    std::size_t i = from;
#if defined(__SSE2__)
    if (s.size() - i >= 16) {
        std::array<__m128i, N> want;
        for (std::size_t k = 0; k < N; ++k) want[k] = _mm_set1_epi8(sp.chars[k]);
        for (; s.size() - i >= 16; i += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i));
            __m128i hit = _mm_cmpeq_epi8(block, want[0]);
            for (std::size_t k = 1; k < N; ++k) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(block, want[k]));
            if (const int mask = _mm_movemask_epi8(hit); mask != 0)
                return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
        }
    }
#endif
    for (; i < s.size(); ++i)
        if (sp.set[static_cast<unsigned char>(s[i])]) return i;
    return s.size();
}

std::string_view entity_of(char c) {
    for (const XmlEntity& e : XML_ENTITIES)
        if (e.c == c) return e.text;
    return {};
}

// Appends `s` with every byte of `set` replaced by its entity; the common case
// (nothing to replace) is one scan and one append.
template <std::size_t N>
void put_entities(std::string& out, std::string_view s, const Specials<N>& set) {
    std::size_t i = find_special(s, 0, set);
    if (i == s.size()) {
        out.append(s);
        return;
    }
    out.reserve(out.size() + s.size() + 16);
    std::size_t start = 0;
    while (i < s.size()) {
        out.append(s.data() + start, i - start);
        out += entity_of(s[i]);
        start = i + 1;
        i = find_special(s, start, set);
    }
    out.append(s.data() + start, s.size() - start);
}

}  // namespace

void escape_xml(std::string& out, std::string_view s) { put_entities(out, s, XML_SPECIAL); }

std::string escape_xml(std::string_view s) {
    std::string out;
    put_entities(out, s, XML_SPECIAL);
    return out;
}

std::string unescape_xml(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    for (std::size_t amp = s.find('&'); amp != std::string_view::npos; amp = s.find('&', i)) {
        out += s.substr(i, amp - i);
        std::size_t length = 1;
        char c = '&';
        for (const XmlEntity& e : XML_ENTITIES) {
            if (s.substr(amp).starts_with(e.text)) {
                c = e.c;
                length = e.text.size();
                break;
            }
        }
        out += c;
        i = amp + length;
    }
    out += s.substr(i);
    return out;
}

std::string html_attr_esc(std::string_view s) {
    std::string out;
    put_entities(out, s, HTML_SPECIAL);
    return out;
}

void html_attr_esc(std::string& out, std::string_view s) { put_entities(out, s, HTML_SPECIAL); }

std::string ann_escape(std::string_view s) {
    std::string out;
    put_entities(out, s, HTML_SPECIAL);
    return out;
}

std::string html_text_esc(std::string_view s) {
    std::string out;
    put_entities(out, s, TEXT_SPECIAL);
    return out;
}

void push_js_str(std::string& out, std::string_view s) {
    std::size_t plain = 0;  // start of the run not yet copied
    for (std::size_t i = 0; i < s.size(); ++i) {
        std::string_view escaped;
        std::size_t width = 1;
        switch (s[i]) {
        case '\n': escaped = "\\n"; break;
        case '\r': escaped = "\\r"; break;
        case '\'': escaped = "\\'"; break;
        case '\\': escaped = "\\\\"; break;
        case '<': escaped = "\\u003c"; break;
        case '\xE2':
            // U+2028 and U+2029 are E2 80 A8 and E2 80 A9.
            if (i + 2 < s.size() && s[i + 1] == '\x80' && (s[i + 2] == '\xA8' || s[i + 2] == '\xA9')) {
                escaped = s[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
                width = 3;
            }
            break;
        default: break;
        }
        if (escaped.empty()) continue;
        out.append(s, plain, i - plain);
        out += escaped;
        i += width - 1;
        plain = i + 1;
    }
    out.append(s, plain, s.size() - plain);
}

void push_js_quoted(std::string& out, std::string_view s) {
    out += '\'';
    push_js_str(out, s);
    out += '\'';
}

std::string css_safe(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '"': out += "\\22 "; break;
        case '\'': out += "\\27 "; break;
        case '<': out += "\\3c "; break;
        case '\\': out += "\\5c "; break;
        case '\n': out += "\\a "; break;
        case '\r': out += "\\d "; break;
        case ';': out += "\\3b "; break;
        case '{': out += "\\7b "; break;
        case '}': out += "\\7d "; break;
        default: out += c; break;
        }
    }
    return out;
}

std::size_t utf8_char_len(std::string_view s, std::size_t i) {
    if (i >= s.size()) return 0;
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = at(i);
    if (c < 0x80) return 1;
    std::size_t len;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c < 0xC2) return 0;
    if (c < 0xE0) {
        len = 2;
    } else if (c < 0xF0) {
        len = 3;
        if (c == 0xE0) lo = 0xA0;       // no overlong forms
        else if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c < 0xF5) {
        len = 4;
        if (c == 0xF0) lo = 0x90;       // no overlong forms
        else if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (s.size() - i < len) return 0;
    unsigned char second = at(i + 1);
    if (second < lo || second > hi) return 0;
    for (std::size_t k = 2; k < len; ++k)
        if ((at(i + k) & 0xC0) != 0x80) return 0;
    return len;
}

std::string_view utf8_cut(std::string_view s, std::size_t max_bytes) {
    if (s.size() <= max_bytes) return s;
    // A character starts at most three bytes before the cut; only a well-formed
    // character that runs past the cut is dropped whole.
    std::size_t cut = max_bytes;
    for (std::size_t back = 1; back <= 3 && back <= cut; ++back) {
        std::size_t lead = cut - back;
        unsigned char c = static_cast<unsigned char>(s[lead]);
        if ((c & 0xC0) == 0x80) continue;
        std::size_t len = utf8_char_len(s, lead);
        if (len > back) cut = lead;
        break;
    }
    return s.substr(0, cut);
}

std::string_view utf8_cut_chars(std::string_view s, std::size_t max_chars) {
    std::size_t end = 0;
    for (std::size_t n = 0; n < max_chars && end < s.size(); ++n) {
        const std::size_t len = utf8_char_len(s, end);
        end += len == 0 ? 1 : len;
    }
    return s.substr(0, end);
}

std::size_t utf8_count(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) {
        const std::size_t len = utf8_char_len(s, i);
        i += len ? len : 1;
    }
    return n;
}

bool utf8_valid(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        std::size_t len = utf8_char_len(s, i);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

bool is_ascii(std::string_view s) {
    // Eight bytes at a time, four words per step: a page of hundreds of
    // megabytes is checked at the speed memory is read.
    constexpr std::uint64_t HIGH_BITS = 0x8080808080808080u;
    const char* at = s.data();
    std::size_t left = s.size();
    while (left >= 32) {
        std::uint64_t w[4];
        std::memcpy(w, at, sizeof w);
        if (((w[0] | w[1] | w[2] | w[3]) & HIGH_BITS) != 0) return false;
        at += 32;
        left -= 32;
    }
    for (; left != 0; ++at, --left)
        if (static_cast<unsigned char>(*at) >= 0x80) return false;
    return true;
}

std::size_t ascii_run(std::string_view s) {
    constexpr std::uint64_t HIGH_BITS = 0x8080808080808080u;
    std::size_t at = 0;
    while (s.size() - at >= 32) {
        std::uint64_t w[4];
        std::memcpy(w, s.data() + at, sizeof w);
        if (((w[0] | w[1] | w[2] | w[3]) & HIGH_BITS) != 0) break;
        at += 32;
    }
    while (std::endian::native == std::endian::little && s.size() - at >= 8) {
        std::uint64_t w;
        std::memcpy(&w, s.data() + at, sizeof w);
        // Little-endian: the lowest set high bit is the first byte above 0x7F.
        if (const std::uint64_t high = w & HIGH_BITS; high != 0)
            return at + static_cast<std::size_t>(std::countr_zero(high) / 8);
        at += 8;
    }
    while (at < s.size() && static_cast<unsigned char>(s[at]) < 0x80) ++at;
    return at;
}

char32_t utf8_decode_next(std::string_view s, std::size_t& pos) {
    if (pos >= s.size()) return NOT_UTF8;
    unsigned char lead = static_cast<unsigned char>(s[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t len = utf8_char_len(s, pos);
    if (len == 0) {
        ++pos;
        return NOT_UTF8;
    }
    // utf8_char_len has ruled out overlong forms, surrogates and values above
    // U+10FFFF, so the bits can be put together without further checks.
    static constexpr unsigned char LEAD_BITS[] = {0, 0, 0x1F, 0x0F, 0x07};
    char32_t cp = lead & LEAD_BITS[len];
    for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[pos + k]) & 0x3F);
    pos += len;
    return cp;
}

std::string ascii_lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string utf8_lossy(std::string_view s) {
    if (utf8_valid(s)) return std::string(s);
    std::string out;
    out.reserve(s.size() + 8);
    std::size_t i = 0;
    bool in_bad_run = false;
    while (i < s.size()) {
        const std::size_t len = utf8_char_len(s, i);
        if (len == 0) {
            if (!in_bad_run) out += "\xEF\xBF\xBD";
            in_bad_run = true;
            ++i;
            continue;
        }
        out.append(s.substr(i, len));
        in_bad_run = false;
        i += len;
    }
    return out;
}

namespace {

constexpr std::size_t PAIR_BLOCK = 1024;

// False only when no pair `a` .. `b` (b two places after a) starts in
// [p, p + PAIR_BLOCK), which must be readable up to two characters past that
// range. The flags are gathered in LANES separate bytes, one per position
// modulo LANES, which the compiler keeps in one vector register: a byte of all
// ones or all zeros per comparison, so each step is two compares, an AND and
// an OR. Built twice, for AVX2 and for the baseline, and chosen by the
// processor at load time: the search reads whole pages, and the wider
// registers read them at about twice the speed.
constexpr std::size_t LANES = 32;

__attribute__((target_clones("avx2", "default"))) bool block_may_hold(const char* p, char a, char b) {
    unsigned char lanes[LANES] = {};
    for (std::size_t i = 0; i < PAIR_BLOCK; i += LANES) {
        for (std::size_t j = 0; j < LANES; ++j) {
            const unsigned char first = p[i + j] == a ? 0xFF : 0;
            const unsigned char second = p[i + j + 2] == b ? 0xFF : 0;
            lanes[j] |= first & second;
        }
    }
    unsigned char pairs = 0;
    for (unsigned char lane : lanes) pairs |= lane;
    return pairs != 0;
}

// The first start in [at, at + PAIR_BLOCK) of a block that may hold the
// needle (`block_may_hold`), or npos. Every start whose bytes at `pair_at`,
// `pair_at + 2` and the needle's last place all match is compared in full:
// in markup dense in the needle's first letter (a `d` or a `<`) a plain search
// stops at nearly every byte of such a block, where three bytes that must all
// match leave almost no start to compare. The text must be readable up to the
// needle's end from the block's last start.
#if defined(__x86_64__)
__attribute__((target("avx2"))) std::size_t block_find_wide(const char* text, std::size_t at,
                                                            std::string_view needle, std::size_t pair_at) {
    const std::size_t last = needle.size() - 1;
    const __m256i a = _mm256_set1_epi8(needle[pair_at]);
    const __m256i b = _mm256_set1_epi8(needle[pair_at + 2]);
    const __m256i c = _mm256_set1_epi8(needle[last]);
    for (std::size_t k = at; k < at + PAIR_BLOCK; k += 32) {
        const __m256i at_a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + k + pair_at));
        const __m256i at_b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + k + pair_at + 2));
        const __m256i at_c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + k + last));
        const __m256i hits = _mm256_and_si256(_mm256_and_si256(_mm256_cmpeq_epi8(a, at_a), _mm256_cmpeq_epi8(b, at_b)),
                                              _mm256_cmpeq_epi8(c, at_c));
        for (unsigned mask = static_cast<unsigned>(_mm256_movemask_epi8(hits)); mask != 0; mask &= mask - 1) {
            const std::size_t start = k + static_cast<std::size_t>(std::countr_zero(mask));
            if (std::memcmp(text + start, needle.data(), needle.size()) == 0) return start;
        }
    }
    return std::string_view::npos;
}
#endif

std::size_t block_find(std::string_view text, std::size_t at, std::string_view needle, std::size_t pair_at) {
#if defined(__x86_64__)
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide) return block_find_wide(text.data(), at, needle, pair_at);
#endif
    return text.substr(0, at + PAIR_BLOCK + needle.size() - 1).find(needle, at);
}

}  // namespace

std::size_t find_rare(std::string_view text, std::string_view needle, std::size_t from, std::size_t pair_at) {
    const char a = needle[pair_at], b = needle[pair_at + 2];
    std::size_t at = from;
    for (; at + PAIR_BLOCK + needle.size() - 1 <= text.size(); at += PAIR_BLOCK) {
        if (!block_may_hold(text.data() + at + pair_at, a, b)) continue;
        const std::size_t found = block_find(text, at, needle, pair_at);
        if (found != std::string_view::npos) return found;
    }
    return text.find(needle, at);  // the rest, shorter than a block
}

}  // namespace tarn::kit
