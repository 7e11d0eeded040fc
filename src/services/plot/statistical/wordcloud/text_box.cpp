// Text box widths estimated from three character classes, and the band
// their letters fill about the baseline.
#include <array>

#include "kit/text.h"
#include "kit/unicode_case_table.h"
#include "services/plot/statistical/wordcloud/common.h"

namespace tarn::wordcloud::common {

double text_box_width(std::string_view text, double size, double pad) {
    double w = pad;
    for (std::size_t pos = 0; pos < text.size();) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        double k = 0.55;
        if (byte < 0x80) {
            // A character of one byte: its case without the table (the only
            // upper-case letters below U+0080 are A to Z).
            ++pos;
            if (byte == ' ') k = 0.3;
            else if (byte >= 'A' && byte <= 'Z') k = 0.72;
        } else {
            const char32_t c = kit::utf8_decode_next(text, pos);
            if (c != kit::NOT_UTF8 && unicode_case::is_uppercase(c)) k = 0.72;
        }
        w += size * k;
    }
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

}  // namespace tarn::wordcloud::common
