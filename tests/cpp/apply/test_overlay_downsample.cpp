#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/apply/overlay_downsample.h"

namespace {

using namespace tarn::apply;

std::string points_page(std::size_t n) {
    std::string page = "<html><body><svg data-tw=\"50,36,700,360\">";
    for (std::size_t i = 0; i < n; ++i)
        page += "<circle cx=\"1\" cy=\"2\" r=\"3\" data-idx=\"" + std::to_string(i) + "\" data-x=\"" +
                std::to_string(i) + "\" data-y=\"" + std::to_string(std::sin(i * 0.37) * 100 + (i % 7)) + "\"/>";
    return page + "</svg></body></html>";
}

// The keep set written into the script.
std::string keep_of(const std::string& page) {
    const std::size_t at = page.find("var keep=new Set([");
    if (at == std::string::npos) return "none";
    return page.substr(at + 18, page.find("])", at) - at - 18);
}

TEST(OverlayDownsample, WhichTagsAreCollected) {
    struct Case {
        std::string_view tag;
        bool collected;
        std::int64_t idx;
        double y;
    };
    const Case cases[] = {
        {R"(<circle data-idx="4" data-x="a" data-y="2.5"/>)", true, 4, 2.5},
        {R"(<g data-y="-1e3" data-x="" data-idx="+7">)", true, 7, -1000},
        {R"(<path data-idx="-9223372036854775808" data-x="0" data-y="INF">)", true, INT64_MIN, INFINITY},
        {R"(<circle data-idx="3.0" data-x="0" data-y="1"/>)", false, 0, 0},
        {R"(<circle data-idx="9223372036854775808" data-x="0" data-y="1"/>)", false, 0, 0},
        {R"(<circle data-idx="+-5" data-x="0" data-y="1"/>)", false, 0, 0},
        {R"(<circle data-idx=" 5" data-x="0" data-y="1"/>)", false, 0, 0},
        {R"(<circle data-idx="5" data-x="0" data-y="1 "/>)", false, 0, 0},
        {R"(<circle data-idx='5' data-x="0" data-y="1"/>)", false, 0, 0},
        {R"(<circle data-idx="5" data-y="1"/>)", false, 0, 0},
        {R"(<rect data-idx="5" data-v="1"/>)", false, 0, 0},
        {R"(<circle data-idx="5" data-x="0" data-y="1)", false, 0, 0},
    };
    for (const Case& c : cases) {
        const std::vector<PointMark> got = collect_point_marks(c.tag);
        ASSERT_EQ(got.size(), c.collected ? 1u : 0u) << c.tag;
        if (!c.collected) continue;
        EXPECT_EQ(got[0].idx, c.idx);
        EXPECT_EQ(got[0].y, c.y);
    }
    const std::vector<PointMark> nan = collect_point_marks(R"(<c data-idx="1" data-x="0" data-y="nan">)");
    ASSERT_EQ(nan.size(), 1u);
    EXPECT_TRUE(std::isnan(nan[0].y));
}

TEST(OverlayDownsample, KeepsTheTargetCountWithBothEnds) {
    const std::string out = apply_downsample(points_page(10000), 2000);
    const std::string keep = keep_of(out);
    std::size_t count = 1;
    for (char c : keep) count += c == ',';
    EXPECT_EQ(count, 2000u);
    EXPECT_EQ(keep.substr(0, 2), "0,");
    EXPECT_EQ(keep.substr(keep.size() - 5), ",9999");
    EXPECT_EQ(out.substr(out.size() - 29), "\n})();</script></body></html>");
}

TEST(OverlayDownsample, SmallTargetsKeepEveryCollectedMark) {
    const std::string page = points_page(5);
    for (std::uint64_t n : {0u, 1u, 2u, 5u, 6u}) EXPECT_EQ(keep_of(apply_downsample(page, n)), "0,1,2,3,4") << n;
    const std::string bars = "<body><svg><rect data-idx=\"0\" data-v=\"1\"/></svg></body>";
    EXPECT_EQ(apply_downsample(bars, 2), bars);
}

TEST(OverlayDownsample, NonFiniteValuesCountAsZero) {
    std::string odd = "<body><svg>", zero = "<body><svg>";
    const char* ys[] = {"1", "nan", "5", "inf", "2", "-infinity", "7", "0", "3"};
    for (int i = 0; i < 9; ++i) {
        const std::string head = "<circle data-idx=\"" + std::to_string(i * 10) + "\" data-x=\"0\" data-y=\"";
        odd += head + ys[i] + "\"/>";
        const bool finite = std::isfinite(std::stod(ys[i]));
        zero += head + (finite ? ys[i] : "0") + "\"/>";
    }
    EXPECT_EQ(keep_of(apply_downsample(odd + "</svg></body>", 5)),
              keep_of(apply_downsample(zero + "</svg></body>", 5)));
    EXPECT_EQ(keep_of(apply_downsample(odd + "</svg></body>", 5)).substr(0, 2), "0,");
}

}  // namespace
