#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit/large_buffer.h"
#include "kit/page_room.h"
#include "kit/read_once.h"

namespace kit = tarn::kit;

namespace {

// Texts of every length a label takes: empty, held in place, on the heap.
std::vector<std::string> sample_texts(std::size_t count) {
    std::vector<std::string> texts(count);
    for (std::size_t i = 0; i < count; ++i) texts[i] = std::string(i % 41, static_cast<char>('a' + i % 26)) + std::to_string(i);
    return texts;
}

// Read in order with the memory given back behind the reader, at the step a
// writer takes and at every text, each text reads as it was.
TEST(TextsReadOnce, EveryTextReadsAsItWasWhileTheStartIsGivenBack) {
    const std::vector<std::string> texts = sample_texts(200'000);  // some 5 MB of texts, 1.6 MB of ends
    for (std::size_t step : {std::size_t{1}, std::size_t{1024}, std::size_t{70'000}}) {
        kit::TextsReadOnce names(texts);
        ASSERT_EQ(names.size(), texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (i % step == 0) names.passed(i);
            ASSERT_EQ(names[i], texts[i]) << "text " << i << ", step " << step;
        }
        names.passed(texts.size());
    }
}

TEST(TextsReadOnce, EmptyListsAndEmptyTexts) {
    kit::TextsReadOnce none(std::vector<std::string>{});
    EXPECT_EQ(none.size(), 0u);
    none.passed(0);
    none.passed(5);
    kit::TextsReadOnce blanks(std::vector<std::string>(3));
    blanks.passed(2);
    EXPECT_EQ(blanks[2], "");
}

// What was passed goes back in steps (whole pages only); what was not passed
// is never touched, whatever the steps.
TEST(ReadOnceBuffer, GivesBackOnlyWhatWasPassed) {
    struct Case {
        std::vector<std::size_t> passes;
        std::size_t zero_before;  // bytes from the start that read as zero at the end (at least)
    };
    constexpr std::size_t MB = std::size_t{1} << 20;
    const Case cases[] = {
        {{100}, 0},                               // less than a step: nothing goes
        {{MB / 2}, MB / 2 - 4096},                // one step
        {{MB / 8, MB / 4, 3 * MB / 8}, MB / 4 - 4096},  // steps that add up
        {{3 * MB + 17}, 3 * MB - 4096},
        {{5 * MB}, 5 * MB - 4096},                // the whole buffer
        // Within the last quarter megabyte a page at a time.
        {{5 * MB - MB / 8, 5 * MB - MB / 8 + 5000}, 5 * MB - MB / 8 + 4096},
    };
    for (const Case& c : cases) {
        kit::UnwrittenBytes bytes(5 * MB);
        std::fill(bytes.begin(), bytes.end(), std::uint8_t{'x'});
        kit::ReadOnceBuffer reader(bytes.data(), bytes.size());
        for (std::size_t p : c.passes) reader.passed(p);
        const std::size_t last = c.passes.back();
        for (std::size_t i = 4096; i < c.zero_before; i += 4096) ASSERT_EQ(bytes[i], 0) << "byte " << i;
        for (std::size_t i = last; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 'x') << "byte " << i << " not passed";
    }
}

// Without the library's allocator (as here) or without a room, a page takes
// a buffer of its own, and the room's memory is never held.
TEST(PageRoom, PageTakesItsOwnBufferWhereNoAllocatorLends) {
    struct Room : kit::PageRoom {
        std::vector<char> memory;
        void* provide(std::size_t bytes) noexcept override {
            memory.resize(bytes);
            return memory.data();
        }
    } room;
    std::string page = "<!DOCTYPE html>";
    {
        kit::PageRoomScope scope(&room);
        kit::reserve_page(page, kit::LARGE_BUFFER_BYTES + 1);
    }
    EXPECT_GE(page.capacity(), kit::LARGE_BUFFER_BYTES + 1);
    EXPECT_EQ(page, "<!DOCTYPE html>");
    EXPECT_FALSE(room.holds(page.data()));
    EXPECT_TRUE(room.free());
    EXPECT_FALSE(kit::give_back_lent(page.data()));
}

}  // namespace
