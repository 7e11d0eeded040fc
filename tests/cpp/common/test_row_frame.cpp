// The row frame and the interval rows of the drawing kit: plot box, ticks,
// grid, labels and their cuts, sizes at the 32-bit limits, and the
// down-sampling of interval rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "services/plot/statistical/common/finalize.h"
#include "services/plot/statistical/common/interval_rows.h"
#include "services/plot/statistical/common/row_frame.h"
#include "support/page_probe.h"

namespace common = tarn::common;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;
using Texts = std::vector<std::string>;

namespace {

common::RowFrameInput frame_input(std::int32_t width, std::int32_t height, std::int32_t left, double lo, double hi) {
    common::RowFrameInput in;
    in.width = width;
    in.height = height;
    in.left = left;
    in.lo = lo;
    in.hi = hi;
    return in;
}

// Cuts the page at the opening svg tag so that element searches see only what follows it; a page
// without that tag makes substr throw out_of_range, which fails the test.
std::string picture(const common::Frame& f) { return f.page.substr(f.page.find("<svg")); }

}  // namespace

TEST(RowFrame, PlotBoxTicksAndGrid) {
    struct Case {
        std::int32_t width, height, left;
        std::string data_tw;
        Texts tick_x;
    };
    // Width 1000 with left 132 gives a plot 1000 - 132 - 20 = 848 wide, and height 520 gives one
    // 520 - 90 = 430 high, from y 38 down. Seven ticks split the width into six parts, cut to
    // whole pixels: the second is at 132 + 848 / 6 = 273.33, written 273.
    for (const Case& c : std::vector<Case>{
             {1000, 520, 132, "132,38,848,430", {"132", "273", "414", "556", "697", "838", "980"}},
             {900, 500, 100, "100,38,780,410", {"100", "230", "360", "490", "620", "750", "880"}},
         }) {
        common::RowFrameInput in = frame_input(c.width, c.height, c.left, 0, 22);
        in.x_label = "days";
        in.y_label = "tasks";
        const std::string page = picture(common::open_row_frame(in));
        EXPECT_EQ(tarn_test::data_tw(page), c.data_tw);
        const auto ticks = elements(page, "text", "tw-xt");
        EXPECT_EQ(column(ticks, "x"), c.tick_x);
        // The labels stand 14 below the plot's bottom edge: for height 520 that is 430 + 38 + 14 =
        // 482.
        EXPECT_EQ(ticks[0]["y"], std::to_string(c.height - 90 + 38 + 14));
        // Exact values of the range, not rounded to round numbers.
        EXPECT_EQ(texts(ticks), (Texts{"0.00", "3.67", "7.33", "11.00", "14.67", "18.33", "22.00"}));
        const auto grid = elements(page, "line", "tw-gl");
        ASSERT_EQ(grid.size(), 6u);  // none at tick 0
        EXPECT_EQ(grid[0]["x1"], c.tick_x[1]);
        // With gridlines left unset the lines are still in the picture, only hidden; setting the
        // flag, as further down, drops the style attribute.
        for (const auto& g : grid) EXPECT_EQ(g["style"], "display:none");
        EXPECT_EQ(elements(page, "text", "tw-xl")[0]["y"], std::to_string(c.height - 4));
        EXPECT_EQ(elements(page, "text", "tw-yl")[0]["x"], "14");
    }
    common::RowFrameInput shown = frame_input(1000, 520, 132, 0, 1);
    shown.gridlines = true;
    for (const auto& g : elements(picture(common::open_row_frame(shown)), "line", "tw-gl"))
        EXPECT_FALSE(g.has("style"));
}

TEST(RowFrame, LabelsAreCutAndEscaped) {
    struct Case {
        std::string label;
        std::string shown;
    };
    const std::string e_acute = "\xC3\xA9";
    // The cut counts 18 bytes of the raw label, before escaping: the last label has 10 bytes and
    // is shown whole although its escaped text has 32.
    for (const Case& c : std::vector<Case>{
             {"ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNOPQR"},
             {"ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOPQR"},
             {"ABCDEFGHIJKLMNOPQ" + e_acute, "ABCDEFGHIJKLMNOPQ"},  // bytes 18 and 19 are one character
             {"R&D", "R&amp;D"},
             {"<b>\"x\"</b>", "&lt;b&gt;&quot;x&quot;&lt;/b&gt;"},
         }) {
        common::Frame f = common::open_row_frame(frame_input(1000, 520, 132, 0, 1));
        const std::size_t from = f.page.size();
        common::row_label(f, c.label, std::int32_t{79});
        const std::string label = f.page.substr(from);
        EXPECT_EQ(label,
                  "<text x=\"126\" y=\"82\" text-anchor=\"end\" font-family=\"Arial,sans-serif\" font-size=\"10\" "
                  "fill=\"#374151\" class=\"tw-yt\">" +
                      c.shown + "</text>")
            << c.label;
    }
    common::Frame f = common::open_row_frame(frame_input(900, 500, 100, 0, 1));
    // A centre of 79 given as an integer is written as 82, while a double of 79.5 keeps its
    // fraction and gets two decimals; both land 3 lower.
    common::row_label(f, "A", 79.5);
    EXPECT_EQ(elements(f.page, "text", "tw-yt")[0]["y"], "82.50");
}

TEST(RowFrame, SizesAtTheLimitsAndThePageEnd) {
    constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t MIN = std::numeric_limits<std::int32_t>::min();
    // The plot width is size - 132 - 20, held to 32 bits: MAX gives 2147483495, 0 gives -152, and
    // MIN stays MIN because MIN - 152 would overflow. The value range adds a span of 2e308, which
    // is beyond the largest double.
    for (const std::int32_t size : {0, -1, MIN, MAX}) {
        common::Frame f = common::open_row_frame(frame_input(size, size, 132, -1e308, 1e308));
        EXPECT_EQ(f.plot_width, size == MIN ? MIN : static_cast<std::int32_t>(std::int64_t{size} - 152));
        EXPECT_EQ(f.plot_height, size == MIN ? MIN : static_cast<std::int32_t>(std::int64_t{size} - 90));
        const std::string page = common::finalize(std::move(f), {});
        EXPECT_NE(page.find("</svg>"), std::string::npos);
        EXPECT_NE(page.find("data=[]"), std::string::npos);
    }
}

TEST(IntervalRows, DownSamplingKeepsShortListsWhole) {
    struct Case {
        std::optional<std::uint64_t> max_points;
        std::size_t ends;
        std::size_t kept;
        bool active;
    };
    // No limit, a limit of 0 and a limit of at least the row count leave the plan inactive. A
    // limit of 1 or 2 makes it active yet drops nothing, so active() doesn't mean that rows were
    // removed.
    for (const Case& c : std::vector<Case>{
             {std::nullopt, 5, 5, false},
             {0, 5, 5, false},
             {1, 5, 5, true},  // LTTB keeps everything below a target of 3
             {2, 5, 5, true},
             {3, 5, 3, true},
             {3, 4, 3, true},  // fewer ends than starts: the ends stay as they are
             {5, 5, 5, false},
             {std::numeric_limits<std::uint64_t>::max(), 5, 5, false},
         }) {
        common::IntervalRows rows{{"a", "b", "c", "d", "e"}, {1, 5, 2, 8, 3}, {}};
        for (std::size_t i = 0; i < c.ends; ++i) rows.ends.push_back(10.0 + static_cast<double>(i));
        const auto plan = common::downsample_intervals(c.max_points, rows);
        EXPECT_EQ(plan.active(), c.active);
        EXPECT_EQ(rows.starts.size(), c.kept);
        EXPECT_EQ(rows.labels.size(), c.kept);
        // A list of ends shorter than the starts isn't thinned with them: four ends stay four
        // while the starts shrink to three.
        EXPECT_EQ(rows.ends.size(), c.ends < 5 ? c.ends : c.kept);
        EXPECT_EQ(rows.labels.front(), "a");
        EXPECT_EQ(rows.labels.back(), "e");
        // A side list of two values comes back at its own length, even when the plan picked three
        // of the five rows.
        EXPECT_EQ(common::keep_rows(plan, {1, 2}).size(), 2u);
    }
}
