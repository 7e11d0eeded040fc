#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "kit/large_buffer.h"

namespace kit = tarn::kit;

namespace {

struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};

// Only whole pages inside the range are given back (they read as zero); the
// partial pages at both ends still hold text that is in use.
TEST(LargeBuffer, ReleaseGivesBackOnlyWholePagesInside) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t size = 5 * page;
    std::unique_ptr<char, FreeDeleter> memory(static_cast<char*>(std::aligned_alloc(page, size)));
    ASSERT_NE(memory, nullptr);
    char* base = memory.get();
    std::fill(base, base + size, 'x');

    kit::release_pages(base + 100, 3 * page + 50);  // whole pages inside: 1 and 2

    for (std::size_t i = 0; i < size; ++i) {
        const bool given_back = i >= page && i < 3 * page;
        ASSERT_EQ(base[i], given_back ? '\0' : 'x') << "byte " << i;
    }
}

TEST(LargeBuffer, ReleaseOfLessThanAPageKeepsEverything) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::unique_ptr<char, FreeDeleter> memory(static_cast<char*>(std::aligned_alloc(page, 2 * page)));
    ASSERT_NE(memory, nullptr);
    char* base = memory.get();
    std::fill(base, base + 2 * page, 'x');
    kit::release_pages(base + 1, page);  // crosses a page boundary, holds no whole page
    EXPECT_EQ(std::string(base, 2 * page), std::string(2 * page, 'x'));
}

TEST(LargeBuffer, LargeReservationKeepsTheText) {
    std::string text = "<!DOCTYPE html>";
    kit::reserve_large(text, kit::LARGE_BUFFER_BYTES + 12345);
    EXPECT_GE(text.capacity(), kit::LARGE_BUFFER_BYTES + 12345);
    EXPECT_EQ(text, "<!DOCTYPE html>");
    text.append(kit::LARGE_BUFFER_BYTES, 'a');
    EXPECT_EQ(text.size(), 15 + kit::LARGE_BUFFER_BYTES);
    EXPECT_EQ(text.back(), 'a');
}

}  // namespace
