#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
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

namespace {

// Whether the mapping holding `at` says no to huge pages (its `nh` flag in
// /proc/self/smaps); nullopt where the system does not tell.
std::optional<bool> refuses_huge_pages(const void* at) {
    std::FILE* maps = std::fopen("/proc/self/smaps", "r");
    if (maps == nullptr) return std::nullopt;
    const auto where = reinterpret_cast<std::uintptr_t>(at);
    char line[512];
    bool inside = false;
    std::optional<bool> answer;
    while (std::fgets(line, sizeof line, maps) != nullptr) {
        unsigned long from = 0, to = 0;
        if (std::sscanf(line, "%lx-%lx ", &from, &to) == 2 && std::strchr(line, '-') < std::strchr(line, ' ')) {
            inside = where >= from && where < to;
            continue;
        }
        if (inside && std::strncmp(line, "VmFlags:", 8) == 0) {
            answer = std::strstr(line, " nh") != nullptr;
            break;
        }
    }
    std::fclose(maps);
    return answer;
}

}  // namespace

// Near its end a large text's room takes small pages from the huge page
// before the one its end is expected in; what was written, and the room up to
// there, keep their huge pages; a small text's room is left alone.
TEST(LargeBuffer, SmallPagesNearTheEndOnly) {
    constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20;
    std::string text;
    kit::reserve_large(text, kit::LARGE_BUFFER_BYTES + 8 * HUGE_PAGE);
    text.assign(kit::LARGE_BUFFER_BYTES / 2, 'x');
    if (!refuses_huge_pages(text.data()).has_value()) GTEST_SKIP() << "no smaps on this system";
    const char* base = text.data();
    const std::size_t left = 6 * HUGE_PAGE + HUGE_PAGE / 2;
    kit::small_pages_near_end(text, left);
    const std::size_t expected_end = text.size() + left;
    const auto huge_start = [&](std::size_t offset) {
        return (reinterpret_cast<std::uintptr_t>(base) + offset) & ~(std::uintptr_t{HUGE_PAGE} - 1);
    };
    const char* small_from = reinterpret_cast<const char*>(huge_start(expected_end) - HUGE_PAGE);
    EXPECT_EQ(refuses_huge_pages(base), false);
    EXPECT_EQ(refuses_huge_pages(base + text.size() - 1), false);
    EXPECT_EQ(refuses_huge_pages(small_from - 1), false);
    EXPECT_EQ(refuses_huge_pages(small_from), true);
    EXPECT_EQ(refuses_huge_pages(base + expected_end), true);
    EXPECT_EQ(refuses_huge_pages(base + text.capacity() - 1), true);

    // An end expected inside what is written already changes nothing behind it.
    std::string second;
    kit::reserve_large(second, kit::LARGE_BUFFER_BYTES + 8 * HUGE_PAGE);
    second.assign(kit::LARGE_BUFFER_BYTES, 'y');
    kit::small_pages_near_end(second, 0);
    EXPECT_EQ(refuses_huge_pages(second.data() + second.size() - 1), false);

    std::string small;
    small.reserve(4 * HUGE_PAGE);
    small.assign(HUGE_PAGE, 'z');
    kit::small_pages_near_end(small, HUGE_PAGE);
    EXPECT_EQ(refuses_huge_pages(small.data() + small.capacity() - 1), false);
}
