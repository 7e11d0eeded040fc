// The page end of a frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/statistical/common/finalize.h"
#include "support/hover_slots.h"

namespace common = tarn::common;

namespace {

TEST(PageEnd, ClosesThePictureWithTheHoverData) {
    for (const bool with_slots : {false, true}) {
        common::Frame frame = common::Frame::open("T", 100, 80, 10, 10, 80, 60, "plot");
        // The id is copied out first because the frame is moved into finalize below, and the page
        // is then searched for the element name built from it.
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

}  // namespace
