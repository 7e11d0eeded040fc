/*
 * Turns camelCase names into snake_case in one pass over the code points, remembering only whether
 * the previous character was a lower-case letter or numeric.
 */
#include "bindings/name_norm.h"

#include "kit/unicode_case_table.h"
#include "kit/text.h"

namespace tarn::name_norm {

std::string to_snake_case(std::string_view text) {
    namespace uc = tarn::unicode_case;
    std::string out;
    out.reserve(text.size() + 4);
    bool after_lower_or_digit = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        const char32_t cp = kit::utf8_decode_next(text, i);
        if (cp == kit::NOT_UTF8) {  // not UTF-8: keep the byte, it is no letter
            out.push_back(text[start]);
            after_lower_or_digit = false;
            continue;
        }
        // "chartXY2Z" gives "chart_xy2_z": X follows t and Z follows 2, but Y follows a capital.
        if (uc::is_uppercase(cp)) {
            if (after_lower_or_digit) out.push_back('_');
            // A full lower-case mapping can be several code points, hence the array.
            char32_t lower[3];
            int n = uc::to_lower_full(cp, lower);
            for (int k = 0; k < n; ++k) kit::utf8_append(out, lower[k]);
            after_lower_or_digit = false;
        } else {
            out.append(text.substr(start, i - start));
            // An underscore clears the flag, so "build_Bar" gives "build_bar" without a doubled
            // one.
            after_lower_or_digit = uc::is_lowercase(cp) || uc::is_numeric(cp);
        }
    }
    return out;
}

}  // namespace tarn::name_norm
