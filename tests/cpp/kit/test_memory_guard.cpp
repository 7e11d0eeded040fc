/*
 * Checks that require_memory throws std::bad_alloc for a count and item size no machine can hold,
 * and lets ordinary or zero counts pass.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <new>

#include "kit/memory_guard.h"

namespace kit = tarn::kit;

namespace {

struct GuardCase {
    const char* what;
    std::size_t count;
    std::size_t each;
    bool refused;
};

// Doubled, this is 2^62 bytes: it fits a 64-bit size type, so that case does not overflow.
constexpr std::size_t HUGE_COUNT = std::size_t{1} << 61;

// A request is refused when its size overflows or exceeds the machine's
// memory, and only then.
TEST(MemoryGuard, RefusesOnlyWhatNoMachineHolds) {
    // The last two products wrap, to 0 and to 2, so a check on the wrapped product would let them
    // pass.
    const GuardCase cases[] = {
        {"nothing", 0, 8, false},
        {"a megabyte of doubles", std::size_t{1} << 17, 8, false},
        {"no items of any size", 0, SIZE_MAX, false},
        {"four exbibytes", HUGE_COUNT, 2, true},
        {"a product past the size type", SIZE_MAX / 2 + 1, 2, true},
        {"a count past the size type's half, times three", SIZE_MAX / 3 + 1, 3, true},
    };
    for (const GuardCase& c : cases) {
        if (c.refused) {
            EXPECT_THROW(kit::require_memory(c.count, c.each), std::bad_alloc) << c.what;
        } else {
            EXPECT_NO_THROW(kit::require_memory(c.count, c.each)) << c.what;
        }
    }
}

}  // namespace
