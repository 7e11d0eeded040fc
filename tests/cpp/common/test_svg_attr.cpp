#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "services/plot/statistical/common/svg_attr.h"

namespace {

namespace common = tarn::common;

TEST(SvgAttr, EachFormWritesOneAttribute) {
    std::string out = "<rect";
    common::attr_i(out, "x", -12);
    common::attr_trunc(out, "y", -3.9);
    common::attr_trunc(out, "w", std::numeric_limits<double>::infinity());
    common::attr_index(out, "data-idx", 18446744073709551615u);
    common::attr_f2(out, "data-v", -0.001);
    common::attr_text(out, "data-lbl", "a<b&\"c\"'");
    common::attr_color(out, "fill", 0xff636efa);
    common::attr_shortest(out, "stroke-width", 1.5);
    common::attr_raw(out, "stroke", "#e11d48");
    common::attr_open(out, "d");
    out += "M0,0\"/>";
    EXPECT_EQ(out,
              "<rect x=\"-12\" y=\"-3\" w=\"2147483647\" data-idx=\"18446744073709551615\" data-v=\"-0.00\" "
              "data-lbl=\"a&lt;b&amp;&quot;c&quot;&#39;\" fill=\"#636efa\" stroke-width=\"1.5\" "
              "stroke=\"#e11d48\" d=\"M0,0\"/>");
}

}  // namespace
