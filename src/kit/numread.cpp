#include "kit/numread.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "kit/text.h"

namespace tarn::kit {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// For a number text that std::from_chars found out of range: true when its
// magnitude is too large (an overflow), false when it is too small. The
// decimal exponent of the leading non-zero digit decides; the exponent is read
// saturated, so a text with a thousand exponent digits is judged the same way.
bool overflows(std::string_view text) {
    std::size_t i = 0;
    std::int64_t lead = 0;  // decimal exponent of the first non-zero digit
    bool found = false;
    std::int64_t integer_digits = 0;
    while (i < text.size() && is_digit(text[i])) {
        if (found || text[i] != '0') {
            found = true;
            ++integer_digits;
        }
        ++i;
    }
    if (found) {
        lead = integer_digits - 1;
    } else if (i < text.size() && text[i] == '.') {
        ++i;
        std::int64_t zeros = 0;
        while (i < text.size() && text[i] == '0') {
            ++zeros;
            ++i;
        }
        if (i >= text.size() || !is_digit(text[i])) return false;  // all zeros
        lead = -zeros - 1;
    } else {
        return false;  // all zeros
    }
    while (i < text.size() && (is_digit(text[i]) || text[i] == '.')) ++i;
    std::int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        for (; i < text.size() && is_digit(text[i]); ++i) {
            if (exponent < 1000000000) exponent = exponent * 10 + (text[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    return lead + exponent > 0;
}

}  // namespace

std::optional<double> read_decimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // std::from_chars takes a leading "-" itself but no "+"; after the one
    // sign read above, no second sign may follow.
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    double value = 0;
    const char* const end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (ptr != end) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        value = overflows(text) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    // from_chars also takes "nan(chars)"; only the bare word is a number here.
    if (std::isnan(value) && ascii_lower(text) != "nan") return std::nullopt;
    return negative ? -value : value;
}

}  // namespace tarn::kit
