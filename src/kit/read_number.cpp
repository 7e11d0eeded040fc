/*
 * Reads a whole text as a double in two steps: a scan settles sign, words and syntax, then
 * std::from_chars computes the value from the unsigned rest. The scan also tracks the number's
 * decimal position, which picks infinity or zero when from_chars reports it out of range.
 */
#include "kit/read_number.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <system_error>

namespace tarn::kit {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Folds only `text`, and only A to Z, so `lower_word` must already be lower case.
bool equals_folded(std::string_view text, std::string_view lower_word) {
    if (text.size() != lower_word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower_word[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<double> read_decimal(std::string_view text) {
    std::string_view body = text;
    bool negative = false;
    // from_chars takes no leading '+', so the sign comes off here. Only one does: "+-5" leaves
    // "-5", which has no leading digit and is refused below.
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (equals_folded(body, "inf") || equals_folded(body, "infinity")) {
        const double inf = std::numeric_limits<double>::infinity();
        return negative ? -inf : inf;
    }
    if (equals_folded(body, "nan")) return std::numeric_limits<double>::quiet_NaN();

    // Check the whole syntax first: the standard reader accepts more than this.
    std::size_t i = 0;
    std::size_t mantissa_digits = 0;
    std::ptrdiff_t lead_position = 0;  // decimal position of the first non-zero digit, for out-of-range values
    bool seen_nonzero = false;
    std::ptrdiff_t int_digits = 0;
    while (i < body.size() && is_digit(body[i])) {
        if (!seen_nonzero && body[i] != '0') {
            seen_nonzero = true;
            lead_position = -int_digits;
        }
        ++int_digits;
        ++mantissa_digits;
        ++i;
    }
    // The value is now 0.d... times ten to this power: "0012" gives -2 + 4 = 2, and "0.001" gets 1
    // - 3 = -2 below.
    if (seen_nonzero) lead_position += int_digits;
    if (i < body.size() && body[i] == '.') {
        ++i;
        std::ptrdiff_t frac_digits = 0;
        while (i < body.size() && is_digit(body[i])) {
            ++frac_digits;
            if (!seen_nonzero && body[i] != '0') {
                seen_nonzero = true;
                lead_position = 1 - frac_digits;
            }
            ++mantissa_digits;
            ++i;
        }
    }
    // Refuses "", "." and "e5", while "1." and ".5" pass.
    if (mantissa_digits == 0) return std::nullopt;
    std::ptrdiff_t exponent = 0;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        bool exp_negative = false;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
            exp_negative = body[i] == '-';
            ++i;
        }
        std::size_t exp_digits = 0;
        while (i < body.size() && is_digit(body[i])) {
            // Growth stops from 100000 on, so the exponent stays within 999999 and cannot
            // overflow; further digits are still consumed.
            if (exponent < 100000) exponent = exponent * 10 + (body[i] - '0');
            ++exp_digits;
            ++i;
        }
        if (exp_digits == 0) return std::nullopt;
        if (exp_negative) exponent = -exponent;
    }
    if (i != body.size()) return std::nullopt;

    double value = 0.0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    // "1e400" gives 1 + 400, so infinity; "1e-400" gives 1 - 400, so zero.
    if (ec == std::errc::result_out_of_range) {
        // Only a decimal exponent far from zero gets here: its sign decides.
        value = (lead_position + exponent > 0) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc() || end != body.data() + body.size()) {
        return std::nullopt;
    }
    // Negating last keeps the sign of zero too: "-0" reads as -0.0.
    return negative ? -value : value;
}

}  // namespace tarn::kit
