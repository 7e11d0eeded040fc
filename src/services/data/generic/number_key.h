// The number key: one 64-bit word per number that stands for the number's
// text form, so that numbers can be grouped, matched and counted by their
// text without writing it. `Table` (`put_cell_num`) and `TarnDFrame`
// (`format_num`) write a number within 1e-9 of its truncation as that whole
// number, and any other as the shortest digits that read back as it. So:
//
// - a whole-number text stands for the truncation alone: those numbers take
//   the truncation's bits (-0.0 folded into 0.0);
// - shortest digits name one double, which is no whole number (a text that
//   read back as a whole number would have been written as one): those
//   numbers keep their own bits, which no whole number has;
// - every NaN is one key; the infinities keep their bits.
//
// Equal keys, equal texts, and the reverse (a table test holds both forms
// against it). A text is then written once per distinct key that is shown.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace tarn::generic {

inline constexpr std::uint64_t NAN_NUMBER_KEY = 0x7ff8000000000000ULL;

inline std::uint64_t number_key(double x) {
    // Below 2^53 the conversion to a whole number is the truncation itself,
    // cheaper than asking for it; NaN and the infinities fail the test.
    if (std::fabs(x) < 9007199254740992.0) {
        const double whole = static_cast<double>(static_cast<std::int64_t>(x));
        if (std::fabs(x - whole) < 1e-9) return std::bit_cast<std::uint64_t>(whole + 0.0);
        return std::bit_cast<std::uint64_t>(x);
    }
    if (std::isnan(x)) return NAN_NUMBER_KEY;
    if (std::isinf(x)) return std::bit_cast<std::uint64_t>(x);
    const double whole = std::trunc(x);
    if (std::fabs(x - whole) < 1e-9) return std::bit_cast<std::uint64_t>(whole + 0.0);
    return std::bit_cast<std::uint64_t>(x);
}

}  // namespace tarn::generic
