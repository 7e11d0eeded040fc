// Look-ups over the generated upper-case tables: binary searches over sorted runs.
#include "kit/unicode_upper.h"

#include <algorithm>

#include "kit/text.h"

namespace tarn::unicode_case {

// Both searches need tables sorted by code point without overlaps, as each looks at one candidate
// only. The stride test drops code points between the mapped ones: in a run from 0x101 to 0x12F
// with stride 2 and delta -1, 0x103 becomes 0x102, while 0x102 falls through to the second table
// and then to itself.
int to_upper_full(char32_t c, char32_t out[3]) {
    if (c < 0x80) {
        out[0] = (c >= 'a' && c <= 'z') ? c - 32 : c;
        return 1;
    }
    const UpperRun* runs_end = UPPER_RUNS + UPPER_RUNS_COUNT;
    const UpperRun* run =
        std::lower_bound(UPPER_RUNS, runs_end, c, [](const UpperRun& r, char32_t v) { return r.last < v; });
    if (run != runs_end && run->first <= c && (c - run->first) % static_cast<char32_t>(run->stride) == 0) {
        // Widened to a signed type first, because delta may be negative.
        out[0] = static_cast<char32_t>(static_cast<std::int64_t>(c) + run->delta);
        return 1;
    }
    const MultiUpper* multi_end = MULTI_UPPER + MULTI_UPPER_COUNT;
    const MultiUpper* multi =
        std::lower_bound(MULTI_UPPER, multi_end, c, [](const MultiUpper& m, char32_t v) { return m.cp < v; });
    if (multi != multi_end && multi->cp == c) {
        for (int i = 0; i < multi->count; ++i) out[i] = multi->seq[i];
        return multi->count;
    }
    out[0] = c;
    return 1;
}

std::string upper_full(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            const char c = text[pos++];
            out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
            continue;
        }
        const std::size_t at = pos;
        const char32_t cp = kit::utf8_decode_next(text, pos);
        // One byte is copied for a failed decode, so the loop counts on utf8_decode_next moving
        // pos past exactly that byte; without any advance it would not end.
        if (cp == kit::NOT_UTF8) {
            out.push_back(text[at]);
            continue;
        }
        char32_t upper[3];
        const int count = to_upper_full(cp, upper);
        for (int k = 0; k < count; ++k) kit::utf8_append(out, upper[k]);
    }
    return out;
}

}  // namespace tarn::unicode_case
