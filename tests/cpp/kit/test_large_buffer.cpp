#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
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

// Whatever the piece's length and wherever the text's end lies against it
// (every place in a 64-byte line, with and without room left), the text
// ends up as `+=` leaves it.
TEST(LargeBuffer, AppendTextWritesWhatAppendWrites) {
    std::string source(600'000, '\0');
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<char>('!' + (i * 7919) % 90);
    for (const std::size_t length : {std::size_t{0}, std::size_t{2048}, std::size_t{2049}, std::size_t{20'000},
                                     std::size_t{600'000}}) {
        for (std::size_t lead = 0; lead < 64; lead += 5) {
            for (const bool roomy : {false, true}) {
                std::string text(lead, 'x');
                if (roomy) text.reserve(lead + length + 100);
                std::string expected = text;
                expected += std::string_view(source).substr(3, length - std::min<std::size_t>(length, 3));
                kit::append_text(text, std::string_view(source).substr(3, length - std::min<std::size_t>(length, 3)));
                ASSERT_EQ(text, expected) << "length " << length << " lead " << lead << " roomy " << roomy;
            }
        }
    }
}

// A piece of the text itself, which a larger buffer would move away from
// under the copy.
TEST(LargeBuffer, AppendTextOfItsOwnBytes) {
    std::string text(10'000, 'a');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
    text.shrink_to_fit();
    const std::string expected = text + text.substr(17, 9'000);
    kit::append_text(text, std::string_view(text).substr(17, 9'000));
    EXPECT_EQ(text, expected);
}
