// The bold picture title and the two-decimal point of the drawing kit.
#include <gtest/gtest.h>

#include <string>

#include "services/plot/statistical/common/bold_title.h"
#include "services/plot/statistical/common/svg_point.h"

namespace {

// An empty title adds nothing, not even an empty element. The x keeps its sign when it rounds to
// zero, so -0.004 is written as -0.00.
TEST(BoldTitle, Forms) {
    struct Case {
        std::string title;
        double x;
        std::string want;
    };
    const std::string head = "<text x=\"";
    const std::string tail = "\" y=\"18\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"13\" "
                             "font-weight=\"700\" fill=\"#1a202c\" class=\"tw-ttl\">";
    for (const Case& c : {Case{"", 410, ""}, Case{"Sales", 410, head + "410.00" + tail + "Sales</text>"},
                          Case{"a<b>&'\"", -0.004, head + "-0.00" + tail + "a&lt;b&gt;&amp;&#39;&quot;</text>"}}) {
        std::string out;
        tarn::common::put_bold_title(out, c.title, c.x);
        EXPECT_EQ(out, c.want) << c.title;
    }
}

TEST(SvgPoint, TwoDecimals) {
    std::string out;
    // The double nearest 1.005 lies just below it, so it rounds down to 1.00.
    tarn::common::put_point(out, 1.005, -2.5);
    // This point is appended with no separator. NaN becomes 0.00, and 1e300 stops at
    // 18446744073709551615 hundredths, the largest unsigned 64-bit number.
    tarn::common::put_point(out, 0.0 / 0.0, 1e300);
    EXPECT_EQ(out, "1.00,-2.500.00,184467440737095516.15");
}

}  // namespace
