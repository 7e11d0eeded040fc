// The page end of a frame and the page reserve of charts that grow with their
// data.
#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "services/plot/statistical/common/finalize.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "support/hover_slots.h"

namespace common = tarn::common;

namespace {

TEST(PageEnd, ClosesThePictureWithTheHoverData) {
    for (const bool with_slots : {false, true}) {
        common::Frame frame = common::Frame::open("T", 100, 80, 10, 10, 80, 60);
        const std::uint64_t id = frame.id;
        std::vector<tarn::hover::HoverSlot> slots;
        if (with_slots) slots.push_back(tarn_test::titled_slot("A <b>"));
        const std::string page = common::finalize(std::move(frame), slots);
        const std::size_t close = page.find("</svg>");
        ASSERT_NE(close, std::string::npos);
        EXPECT_EQ(page.find("</svg>", close + 1), std::string::npos);
        EXPECT_NE(page.find("getElementById('twp" + std::to_string(id) + "')"), std::string::npos);
        EXPECT_NE(page.find(with_slots ? R"(var data=[{"title":"A \u003cb>","kv":[]}];)" : "var data=[];"), std::string::npos)
            << page.substr(close, 2000);
        EXPECT_EQ(page.substr(page.size() - 7), "</html>");
    }
}

TEST(PageReserve, SaturatesCapsAndRefusesWhatMemoryCannotHold) {
    struct Case {
        std::uint64_t points;
        std::uint64_t each;
        std::uint64_t fixed;
        std::size_t reserve;
    };
    for (const Case& c : {Case{0, 60, 16048, 16048}, Case{10, 60, 16048, 16648}, Case{1000, 40, 18096, 58096},
                          Case{std::uint64_t{1} << 21, 40, 18096, common::PAGE_RESERVE_CAP}}) {
        EXPECT_EQ(common::page_reserve(c.points, c.each, c.fixed), c.reserve) << c.points;
    }
    EXPECT_THROW(common::page_reserve(std::uint64_t{1} << 40, 60, 16048), std::bad_alloc);
    EXPECT_THROW(common::page_reserve(~std::uint64_t{0}, 60, 16048), std::bad_alloc);
}

}  // namespace
