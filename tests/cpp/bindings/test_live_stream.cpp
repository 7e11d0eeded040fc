/*
 * Drives live streams from creation through pushed samples to the request JSON, the rendered page
 * and the iframe around it. Samples collect in two parallel vectors that are trimmed to a maximum
 * length, and the request is built from whatever they hold at that moment. The expected strings
 * are exact, so key order and number formatting count as behaviour.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "bindings/live_stream/live_stream.h"

namespace ls = tarn::live_stream;

namespace {

// A NaN y drops the whole sample, its label included, so the two lists stay paired. An infinite x
// is kept, since a line stream writes x as label text. The colour 0x112233 comes out as decimal
// 1122867.
TEST(LiveStream, RequestOfALineStream) {
    ls::LiveStream s = ls::make("line", "T \"q\"", 500, 0x112233, 640, -5);
    ls::push(s, 1.0, 10.0);
    ls::push(s, 2.5, std::nan(""));
    ls::push(s, -std::numeric_limits<double>::infinity(), 1e21);
    EXPECT_EQ(ls::request_json(s), R"({"color_hex":1122867,"height":-5,"labels":["1","-inf"],"show_points":true,)"
                                   R"("title":"T \"q\"","values":[10.0,1e21],"width":640})");
}

// Here x is a number on an axis, so a NaN x drops the point as well.
TEST(LiveStream, RequestOfAScatterStream) {
    ls::LiveStream s = ls::make("scatter", "", 500, 1, 900, 420);
    ls::push(s, 0.5, 2.0);
    ls::push(s, std::nan(""), 2.0);
    EXPECT_EQ(ls::request_json(s),
              R"({"color_hex":1,"height":420,"show_points":true,"title":"","width":900,"x":[0.5],"y":[2.0]})");
}

TEST(LiveStream, PagesComeFromTheBuilders) {
    ls::LiveStream line = ls::make("line", "", 500, 0x636EFA, 900, 420);
    ls::LiveStream scatter = ls::make("scatter", "", 500, 0x636EFA, 900, 420);
    for (ls::LiveStream* s : {&line, &scatter}) {
        ls::push(*s, 1, 2);
        ls::push(*s, 2, 3);  // the line builder draws from two values on
    }
    EXPECT_TRUE(ls::render_html(line).starts_with("<!"));
    EXPECT_TRUE(ls::render_html(scatter).starts_with("<!"));
    EXPECT_NE(ls::render_html(line), ls::render_html(scatter));
}

TEST(LiveStream, TrimKeepsTheNewestAndNeverCutsPastAnEnd) {
    ls::LiveStream s = ls::make("line", "", 3, 0, 1, 1);
    for (double v : {1.0, 2.0, 3.0, 4.0}) ls::push(s, v, v * 10);
    EXPECT_EQ(s.xs, (std::vector<double>{2, 3, 4}));
    EXPECT_EQ(s.ys, (std::vector<double>{20, 30, 40}));
    const std::vector<double> five = {5, 6, 7, 8, 9};
    // Unequal lengths: xs grows to 8 and must lose 5 to fit the limit of 3. The same 5 are dropped
    // from ys, which has only 3 + 1 = 4, so the cut has to stop at its end.
    ls::extend(s, five, std::vector<double>{1});
    EXPECT_EQ(s.xs, (std::vector<double>{7, 8, 9}));
    EXPECT_TRUE(s.ys.empty());  // 4 samples in ys, 5 to drop
    // A requested limit of 0 is raised to 2.
    EXPECT_EQ(ls::make("line", "", 0, 0, 1, 1).max_points, 2u);
}

// The ampersand of an existing entity is escaped again, so "&lt;" becomes "&amp;lt;" and the
// browser's attribute decoding restores the original text.
TEST(LiveStream, FrameEscapesOnlyAmpersandAndQuote) {
    ls::LiveStream s = ls::make("line", "", 500, 0, 300, 200);
    EXPECT_EQ(ls::iframe_html(s, "<a href=\"x\">&lt;</a>"),
              "<iframe id=\"" + s.stream_id +
                  "\" srcdoc=\"<a href=&quot;x&quot;>&amp;lt;</a>\" "
                  "style=\"width:100%;max-width:300px;aspect-ratio:300/200;border:none;display:block;border-radius:8px;"
                  "overflow:hidden\" frameborder=\"0\"></iframe>");
    const ls::LiveStream next = ls::make("line", "", 500, 0, 1, 1);
    // Ids end in a number after an 8-character prefix, and it grows by one per stream. The
    // difference is compared because the starting value depends on the streams made earlier in the
    // process.
    EXPECT_EQ(std::stoull(next.stream_id.substr(8)), std::stoull(s.stream_id.substr(8)) + 1);
}

}  // namespace
