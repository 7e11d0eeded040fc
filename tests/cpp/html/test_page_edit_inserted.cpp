// Frames that a page edit inserts itself: their documents are edited once, and
// an edit whose fragment holds a frame with the same anchor comes to an end.
#include <gtest/gtest.h>

#include <string>

#include "kit/text.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/picture_ink.h"
#include "services/plot/html/plot_box_kit.h"

namespace {

using namespace tarn;

constexpr const char* PAGE = "<html><head></head><body><svg></svg></body></html>";

struct InsertedCase {
    const char* name;
    std::string (*edit)(std::string);
    const char* edited;
};

std::string head_frame(std::string page) {
    return hover::inject_before_head(std::move(page), "<i srcdoc=\"&lt;head&gt;&lt;/head&gt;\"></i></head>");
}

std::string two_body_frames(std::string page) {
    return hover::inject_before_body(
        std::move(page),
        "<i srcdoc=\"&lt;body&gt;&lt;/body&gt;\"></i><i srcdoc=\"&lt;body&gt;&lt;/body&gt;\"></i></body>");
}

std::string svg_frame(std::string page) {
    return hover::insert_after_svg_open(std::move(page), "<i srcdoc=\"&lt;svg&gt;\"></i>");
}

// The same through a caller's own edit, which says nothing of where it writes.
std::string own_edit_frame(std::string page) {
    return hover::apply_deep(std::move(page), [](std::string doc) {
        const std::size_t at = doc.find("</head>");
        if (at != std::string::npos) doc.insert(at, "<i srcdoc=\"&lt;/head&gt;\"></i>");
        return doc;
    });
}

class InsertedFrames : public ::testing::TestWithParam<InsertedCase> {};

TEST_P(InsertedFrames, AreEditedOnceAndTheEditEnds) { EXPECT_EQ(GetParam().edit(PAGE), GetParam().edited); }

INSTANTIATE_TEST_SUITE_P(
    Edits, InsertedFrames,
    ::testing::Values(
        InsertedCase{"head", &head_frame,
                     "<html><head><i srcdoc=\"&lt;head&gt;&lt;i srcdoc=&quot;&amp;lt;head&amp;gt;&amp;lt;/head&amp;gt;"
                     "&quot;&gt;&lt;/i&gt;&lt;/head&gt;\"></i></head><body><svg></svg></body></html>"},
        InsertedCase{"body", &two_body_frames,
                     "<html><head></head><body><svg></svg>"
                     "<i srcdoc=\"&lt;body&gt;&lt;i srcdoc=&quot;&amp;lt;body&amp;gt;&amp;lt;/body&amp;gt;&quot;&gt;"
                     "&lt;/i&gt;&lt;i srcdoc=&quot;&amp;lt;body&amp;gt;&amp;lt;/body&amp;gt;&quot;&gt;&lt;/i&gt;"
                     "&lt;/body&gt;\"></i>"
                     "<i srcdoc=\"&lt;body&gt;&lt;i srcdoc=&quot;&amp;lt;body&amp;gt;&amp;lt;/body&amp;gt;&quot;&gt;"
                     "&lt;/i&gt;&lt;i srcdoc=&quot;&amp;lt;body&amp;gt;&amp;lt;/body&amp;gt;&quot;&gt;&lt;/i&gt;"
                     "&lt;/body&gt;\"></i></body></html>"},
        InsertedCase{"svg", &svg_frame,
                     "<html><head></head><body><svg><i srcdoc=\"&lt;svg&gt;&lt;i srcdoc=&quot;&amp;lt;svg&amp;gt;"
                     "&quot;&gt;&lt;/i&gt;\"></i></svg></body></html>"},
        InsertedCase{"own edit", &own_edit_frame,
                     "<html><head><i srcdoc=\"&lt;i srcdoc=&quot;&amp;lt;/head&amp;gt;&quot;&gt;&lt;/i&gt;"
                     "&lt;/head&gt;\"></i></head><body><svg></svg></body></html>"}),
    [](const ::testing::TestParamInfo<InsertedCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

// Frames that stood in the page before keep being edited at every depth, also
// when the edit inserts a frame of its own next to them.
TEST(InsertedFrames, FramesOfThePageAreStillEditedAtEveryDepth) {
    const std::string page =
        "<head></head><iframe srcdoc=\"&lt;head&gt;&lt;/head&gt;&lt;iframe srcdoc=&quot;&amp;lt;head&amp;gt;"
        "&amp;lt;/head&amp;gt;&quot;&gt;&lt;/iframe&gt;\"></iframe>";
    const std::string out = hover::inject_before_head(page, "<b></b></head>");
    EXPECT_EQ(out,
              "<head><b></b></head><iframe srcdoc=\"&lt;head&gt;&lt;b&gt;&lt;/b&gt;&lt;/head&gt;&lt;iframe "
              "srcdoc=&quot;&amp;lt;head&amp;gt;&amp;lt;b&amp;gt;&amp;lt;/b&amp;gt;&amp;lt;/head&amp;gt;&quot;&gt;"
              "&lt;/iframe&gt;\"></iframe>");
}

// An edit may rewrite text inside a frame it did not insert (here the page has
// no background rule of its own, so the first one is the frame's): that frame
// is still edited.
TEST(InsertedFrames, AFrameTheEditAlteredIsEditedToo) {
    const std::string page =
        "<html><head></head><body><iframe srcdoc=\"&lt;style&gt;.tw-bg{fill:#fff}&lt;/style&gt;&lt;/head&gt;\">"
        "</iframe></body></html>";
    const std::string out = hover::apply_bg(page, std::string_view("#123456"));
    // A dark colour: its light text comes first in both documents, led by
    // the picture kit's plot box section and ink, which neither holds.
    const std::string light = std::string(hover::plot_box_kit().text) + std::string(hover::picture_ink().text) +
                              std::string(hover::LIGHT_TEXT_STYLE);
    EXPECT_EQ(out, "<html><head>" + light +
                       "<style>html,body{background:#123456!important}</style></head><body><iframe srcdoc=\""
                       "&lt;style&gt;.tw-bg{fill:#123456}&lt;/style&gt;" +
                       kit::escape_xml(light) +
                       "&lt;style&gt;html,body{background:#123456!important}"
                       "&lt;/style&gt;&lt;/head&gt;\"></iframe></body></html>");
}

// Inserting near the top of a large page moves the rest of it in pieces, which
// are searched for frames as they move: a frame is found wherever the piece
// edges fall.
TEST(InsertedFrames, LargePagesAreSearchedAcrossEveryPieceEdge) {
    const std::string frame = "<i srcdoc=\"&lt;head&gt;&lt;/head&gt;\"></i>";
    const std::string edited = "<i srcdoc=\"&lt;head&gt;&lt;b&gt;&lt;/b&gt;&lt;/head&gt;\"></i>";
    const std::string unit = "<rect class=\"c\" data-series=\"1\"/>";
    for (std::size_t after = 65536 - 64; after <= 65536 + 8; ++after) {
        std::string filler;
        while (filler.size() < after) filler += unit;
        filler.resize(after);
        const std::string page = "<head></head>" + std::string(70000, 'x') + frame + filler;
        const std::string expected = "<head><b></b></head>" + std::string(70000, 'x') + edited + filler;
        ASSERT_EQ(hover::inject_before_head(page, "<b></b></head>"), expected) << after;
    }
}

// A page that holds no frame, whose text before the anchor ends with the
// start of `srcdoc="` that the fragment completes: the frame the two make is
// found where they meet (however `srcdoc="` is split between them) and its
// document edited once.
TEST(InsertedFrames, AFrameBegunBeforeTheAnchorIsFoundWhereTheFragmentCompletesIt) {
    const std::string attr = "srcdoc=\"";
    for (std::size_t k = 1; k < attr.size(); ++k) {
        const std::string fragment = attr.substr(k) + "&lt;body&gt;&lt;/body&gt;\"></i></body>";
        const std::string page = std::string(3000, 'x') + "<body><i " + attr.substr(0, k) + "</body>";
        const std::string inner = "<body>" + fragment.substr(0, fragment.size() - 7) + "</body>";
        EXPECT_EQ(hover::inject_before_body(page, fragment),
                  std::string(3000, 'x') + "<body><i srcdoc=\"" + kit::escape_xml(inner) + "\"></i></body>")
            << k;
    }
}

}  // namespace
