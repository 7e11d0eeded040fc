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

// Digits with at most one point and no more than 15 digits in all: the value
// is the integer of the digits, exact in a double, divided by an exact power
// of ten, so the one rounding of that division is the correctly rounded
// value, the one std::from_chars gives. Anything else answers false.
bool read_short_decimal(std::string_view text, double& out) {
    static constexpr double POWERS[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (text.empty() || text.size() > 16) return false;
    std::uint64_t digits = 0;
    std::size_t count = 0;
    std::size_t point = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (is_digit(c)) {
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            ++count;
        } else if (c == '.' && point == text.size()) {
            point = i;
        } else {
            return false;
        }
    }
    if (count == 0 || count > 15) return false;
    const std::size_t decimals = point == text.size() ? 0 : text.size() - point - 1;
    out = static_cast<double>(digits) / POWERS[decimals];
    return true;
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
    if (read_short_decimal(text, value)) return negative ? -value : value;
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
