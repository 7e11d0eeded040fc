// Text box widths estimated from three character classes, and the band
// their letters fill about the baseline.
#include <algorithm>
#include <array>
#include <cmath>

#include "kit/text.h"
#include "kit/unicode_case_table.h"
#include "services/plot/statistical/wordcloud/common.h"

namespace tarn::wordcloud::common {

namespace {

// Whether a character is drawn a whole em wide: the ideographs, kana and
// Hangul of East Asian scripts, their full-width forms, and emoji.
bool is_wide(char32_t c) {
    struct Range {
        char32_t first, last;
    };
    constexpr Range WIDE[] = {{0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
                              {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
                              {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F},
                              {0x1F900, 0x1F9FF}, {0x20000, 0x3FFFD}};
    for (const Range& r : WIDE)
        if (c >= r.first && c <= r.last) return true;
    return false;
}

// The share of the font size a character takes in `text_box_width`, read at
// `pos` (which moves past it).
// Beyond U+007F: the character decoded at `pos`.
double share_past_ascii(std::string_view text, std::size_t& pos) {
    const char32_t c = kit::utf8_decode_next(text, pos);
    if (c == kit::NOT_UTF8) return 0.55;
    return is_wide(c) ? 1.0 : unicode_case::is_uppercase(c) ? 0.72 : 0.55;
}

// Kept in the loops that call it: a box is measured for every word of a
// cloud of hundreds of thousands.
[[gnu::always_inline]] inline double char_share(std::string_view text, std::size_t& pos) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
        ++pos;
        return byte == ' ' ? 0.3 : byte >= 'A' && byte <= 'Z' ? 0.72 : 0.55;
    }
    return share_past_ascii(text, pos);
}

}  // namespace

double text_box_width(std::string_view text, double size, double pad) {
    double w = pad;
    for (std::size_t pos = 0; pos < text.size();) w += size * char_share(text, pos);
    return w;
}

namespace {

// Of each byte, whether it reaches no higher than the x-height (1) and no
// lower than the baseline (2), in a bold sans-serif face: a space, and
// the Latin letters and digits that do.
constexpr std::array<unsigned char, 256> INK_REACH = [] {
    std::array<unsigned char, 256> t{};
    for (const char c : std::string_view(" acegmnopqrsuvwxyz")) t[static_cast<unsigned char>(c)] |= 1;
    for (const char c : std::string_view(" abcdefhiklmnorstuvwxzABCDEFGHIJKLMNOPRSTUVWXYZ0123456789"))
        t[static_cast<unsigned char>(c)] |= 2;
    return t;
}();

}  // namespace

InkBand ink_band(std::string_view text) {
    // A space draws nothing, so it reaches neither up nor down.
    unsigned char reach = text.empty() ? 0 : 3;
    for (std::size_t i = 0; i < text.size() && reach != 0; ++i) reach &= INK_REACH[static_cast<unsigned char>(text[i])];
    return {reach & 1 ? 0.54 : 0.73, reach & 2 ? 0.0 : 0.21};
}

FittedWord fit_word(std::string_view word, double size, double room, double aim, double pad, double floor) {
    FittedWord fitted{size};
    // No byte takes more than the font size: a short word fits unmeasured.
    if (!(size > 0) || pad + size * static_cast<double>(word.size()) <= room ||
        !(text_box_width(word, size, pad) > room))
        return fitted;
    const double per_px = text_box_width(word, 1, 0);
    aim = std::min(aim, room);
    const double fits = std::floor((aim - pad) / per_px * 100) / 100;
    const double least = std::min(size, floor > 0 ? floor : 1.0);
    if (fits >= least) {
        fitted.size = fits;
        return fitted;
    }
    // Whole at the least size where that fits the room, if not the aim.
    fitted.size = least;
    if (text_box_width(word, least, pad) <= room) return fitted;
    // Else it keeps the characters that fit the aim before the ellipsis
    // (which is as wide as any other character).
    const double budget = (aim - pad) / least - 0.55;
    double used = 0;
    std::size_t kept = 0;
    for (std::size_t pos = 0; pos < word.size();) {
        const std::size_t at = pos;
        used += char_share(word, pos);
        if (used > budget && at > 0) break;
        kept = pos;
    }
    while (kept > 1 && word[kept - 1] == ' ') --kept;
    fitted.shown = kept;
    return fitted;
}

void put_fitted_word(std::string& svg, std::string_view word, std::size_t shown) {
    if (shown >= word.size()) {
        kit::escape_xml(svg, word);
        return;
    }
    kit::escape_xml(svg, word.substr(0, shown));
    svg += "&#8230;";
}

FittedWords fit_words(PreparedWords& p, double room, double pad, double floor) {
    FittedWords out;
    for (std::size_t k = 0; k < p.words.size(); ++k) {
        const FittedWord f = fit_word(p.words[k], p.sizes[k], room, FIT_AIM * room, pad, floor);
        p.sizes[k] = f.size;
        if (f.shown == std::string_view::npos) continue;
        if (out.drawn.empty()) {
            out.drawn.assign(p.words.begin(), p.words.end());
            out.shown.assign(p.words.size(), std::string_view::npos);
        }
        out.drawn[k] = p.words[k].substr(0, f.shown) + "\u2026";
        out.shown[k] = f.shown;
    }
    return out;
}

}  // namespace tarn::wordcloud::common
