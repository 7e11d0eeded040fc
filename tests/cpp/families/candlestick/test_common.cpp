// The page-closing step shared by the candlestick and treemap pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/statistical/candlestick/common.h"

namespace {

// Holds the two members the test hands to finalize. The type is local to this file, so finalize
// must be a template that reaches title and hover_slots by name, and renaming either here can
// break the build.
struct Input {
    std::string title;
    std::vector<tarn::hover::HoverSlot> hover_slots;
};

TEST(CandlestickFinalize, ClosesThePictureAndEmbedsTheSlots) {
    std::string out;
    tarn::candlestick::common::finalize(out, "<svg>", Input{"a<b", {}});
    EXPECT_NE(out.find("<svg></svg>"), std::string::npos);
    EXPECT_NE(out.find("<title>a&lt;b</title>"), std::string::npos);
    tarn::hover::HoverSlot slot;
    slot.title = "first";
    tarn::candlestick::common::finalize(out, "<svg>", Input{"", {slot}});
    EXPECT_NE(out.find(R"("title":"first")"), std::string::npos);
}

}  // namespace
