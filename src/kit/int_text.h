// Plain decimal integers written in place, for writers that gather many
// numbers before one append (`put_int` in numfmt.h appends each one).
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>

namespace tarn::kit {

// Room for any 64-bit integer, sign included.
inline constexpr std::size_t INT_BYTES = 20;

// `v` written at `at`; the position after it.
inline char* write_int(char* at, std::int64_t v) { return std::to_chars(at, at + INT_BYTES, v).ptr; }

}  // namespace tarn::kit
