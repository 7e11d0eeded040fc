// How the page edits find embedded documents, how the colour-binding script
// reaches them, and the decimal number texts around the edges of their common
// (positional) case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/config/color_bindings.h"
#include "services/plot/html/page_edit.h"

namespace {

using namespace tarn;

// Marks every document it sees, so the output shows which documents were reached.
std::string mark(std::string doc) { return "!" + doc; }

// The edited text is the whole expected output, so a case fails on a changed byte outside the
// embedded documents as well as on a document that was missed.
struct ScanCase {
    const char* page;
    const char* edited;
};

class SrcdocScan : public ::testing::TestWithParam<ScanCase> {};

// apply_deep hands mark the outer page as well as the documents inside it. That is why each
// expected text begins with '!', and why each further '!' stands right after the opening quote of
// a document that was reached.
TEST_P(SrcdocScan, ReachesExactlyTheDoubleQuotedDocuments) {
    EXPECT_EQ(hover::apply_deep(GetParam().page, mark), GetParam().edited);
}

// A document runs from the opening double quote to the next one. An attribute cut off before its
// closing quote gets no mark, while an empty but closed one does. No word boundary is needed, so
// 'srcsrcdoc="x"' counts. In the last case the value is decoded, marked and encoded again: '&foo;'
// decodes to itself, and its '&' then comes back as '&amp;', which gives '&amp;foo;'.
INSTANTIATE_TEST_SUITE_P(Pages, SrcdocScan,
                         ::testing::Values(ScanCase{"", "!"}, ScanCase{"c", "!c"}, ScanCase{"srcdoc", "!srcdoc"},
                                           // The attribute at the very start and at the very end of the text.
                                           ScanCase{"srcdoc=\"x\"", "!srcdoc=\"!x\""},
                                           ScanCase{"<i srcdoc=\"\"", "!<i srcdoc=\"!\""},
                                           ScanCase{"<i srcdoc=\"", "!<i srcdoc=\""},
                                           // Near misses around the letters the search keys on.
                                           ScanCase{"a srcsrcdoc=\"x\"", "!a srcsrcdoc=\"!x\""},
                                           ScanCase{"srcdoc=x srcdoc=\"y\"", "!srcdoc=x srcdoc=\"!y\""},
                                           ScanCase{"src doc=\"x\" cdoc=\"y\" ccc", "!src doc=\"x\" cdoc=\"y\" ccc"},
                                           ScanCase{"xsrcdoc=\"a\"srcdoc=\"b\"", "!xsrcdoc=\"!a\"srcdoc=\"!b\""},
                                           // The five entities come back as written; others are text.
                                           ScanCase{"<i srcdoc=\"&amp;&lt;&gt;&quot;&#39;&foo;&\">",
                                                    "!<i srcdoc=\"!&amp;&lt;&gt;&quot;&#39;&amp;foo;&amp;\">"}));

// Some 20000 elements stand between the outer head and the one document, so the search has to
// cross a long stretch without a match and still edit both ends.
TEST(SrcdocScan, LargePageWithOneDocumentAtTheEnd) {
    std::string page = "<html><head></head><body><svg>";
    for (int i = 0; i < 20000; ++i) page += "<rect class=\"c\" data-series=\"1\" data-v=\"2\"/>";
    page += "</svg><iframe srcdoc=\"&lt;head&gt;&lt;/head&gt;\"></iframe></body></html>";
    // The second argument carries its own closing head tag because it takes the place of the tag
    // that was found, as the first expected text shows.
    std::string out = hover::inject_before_head(page, "<b></b></head>");
    EXPECT_TRUE(out.starts_with("<html><head><b></b></head><body><svg><rect"));
    EXPECT_TRUE(
        out.ends_with("</svg><iframe srcdoc=\"&lt;head&gt;&lt;b&gt;&lt;/b&gt;&lt;/head&gt;\"></iframe></body></html>"));
    // The outer page grows by the 7 characters of the empty b element. The embedded copy grows by
    // 19, since its four angle brackets are written as four-character entities: 4 * 4 + 3 = 19. An
    // insertion anywhere else would break this sum.
    EXPECT_EQ(out.size(), page.size() + 7 + 19);
}

// Markup of `n` characters without any embedded document; `with_src` mixes in
// `src="` attributes, which end like `srcdoc="`.
std::string filler(std::size_t n, bool with_src) {
    // The units are 35 and 33 characters long, so repeated copies do not line up with power-of-two
    // block sizes.
    const std::string unit =
        with_src ? "<img src=\"a.png\"/><rect class=\"c\"/>" : "<rect class=\"c\" data-series=\"1\"/>";
    std::string out;
    while (out.size() < n) out += unit;
    // The cut may fall inside a tag or an attribute value, so a document can directly follow half
    // an element. With n = 0 the loop never runs and the result is empty.
    out.resize(n);
    return out;
}

TEST(SrcdocScan, DocumentsAreFoundWhereverTheyStand) {
    const std::string doc = "<i srcdoc=\"&lt;head&gt;&lt;/head&gt;\"></i>";
    const std::string edited = "<i srcdoc=\"&lt;head&gt;&lt;b&gt;&lt;/b&gt;&lt;/head&gt;\"></i>";
    // Both kinds of filler go through the same positions: one without any attribute that resembles
    // the searched one, and one that offers a near match in each unit.
    for (bool with_src : {false, true}) {
        for (std::size_t before = 0; before < 2200; ++before) {
            // The gap between the two documents changes with the offset of the first: 100 gives
            // 1300, 200 gives 2600 % 1500 = 1100. As 13 and 1500 share no factor, each gap from 0
            // to 1499 occurs, and the tail varies from 0 to 10 characters.
            const std::size_t between = (before * 13) % 1500;
            const std::string page =
                filler(before, with_src) + doc + filler(between, with_src) + doc + filler(before % 11, with_src);
            const std::string expected =
                filler(before, with_src) + edited + filler(between, with_src) + edited + filler(before % 11, with_src);
            // ASSERT ends the test at the first wrong page, which avoids thousands of repeated
            // reports. The streamed offset and filler kind are enough to rebuild that page.
            ASSERT_EQ(hover::inject_before_head(page, "<b></b></head>"), expected) << before << " " << with_src;
        }
    }
}

// The bindings live outside the fixture, and the edit under test takes nothing but the page. They
// are therefore cleared before each test, so that earlier ones cannot add to the script, and again
// afterwards, so that later tests do not inherit them.
class EmbeddedBindings : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(config::color_bindings::clear()); }
    void TearDown() override { config::color_bindings::clear(); }
};

// The search moves on by one character after a hit, so overlapping matches would be counted too.
std::size_t count(const std::string& text, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Each level of embedding encodes the quotes of the script once more, so the three searched texts
// differ and each can match at one depth alone. A count of 0 would mean a level was skipped, and 2
// that it was edited twice.
TEST_F(EmbeddedBindings, EveryDocumentGetsTheScriptOnce) {
    ASSERT_TRUE(config::color_bindings::bind(std::vector<config::color_bindings::Binding>{{"A", 0xFF0000}}));
    // An outer page, an embedded chart, and a chart embedded in that one.
    const std::string page =
        "<body><iframe srcdoc=\"&lt;body&gt;&lt;iframe srcdoc=&quot;&amp;lt;body&amp;gt;&amp;lt;/body&amp;gt;&quot;"
        "&gt;&lt;/iframe&gt;&lt;/body&gt;\"></iframe></body>";
    const std::string out = apply_global_color_bindings(page);
    EXPECT_EQ(count(out, "var m={\"A\""), 1u);
    EXPECT_EQ(count(out, "var m={&quot;A&quot;"), 1u);
    EXPECT_EQ(count(out, "var m={&amp;quot;A&amp;quot;"), 1u);
}

// One value with its two expected texts, since the plain and the JSON writer part ways on whole
// numbers and on very large or small ones.
struct DecimalCase {
    double value;
    const char* shortest;
    const char* json;
};

class DecimalEdges : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalEdges, PositionalAndExponentForms) {
    const DecimalCase& c = GetParam();
    EXPECT_EQ(kit::fmt_shortest(c.value), c.shortest);
    std::string json;
    kit::put_json_float(json, c.value);
    EXPECT_EQ(json, c.json);
}

// The JSON form adds '.0' to whole numbers, so 1000 becomes '1000.0', and it turns to an exponent
// for 1e20 and 1.234e-6 while 1.234e-5 is still positional. The plain form stays positional in
// each of these cases. Digits are the fewest that read back as the same double:
// -999999999999999.875 needs just '.9', because neighbouring doubles are 0.125 apart there, while
// 1e-4 * 3 is not the double nearest 0.0003 and needs 17 digits.
INSTANTIATE_TEST_SUITE_P(
    Values, DecimalEdges,
    ::testing::Values(DecimalCase{999999999999999.9, "999999999999999.9", "999999999999999.9"},
                      DecimalCase{-999999999999999.875, "-999999999999999.9", "-999999999999999.9"},
                      DecimalCase{999999999999999.0, "999999999999999", "999999999999999.0"},
                      DecimalCase{1e15, "1000000000000000", "1000000000000000.0"},
                      DecimalCase{123456789012345.67, "123456789012345.67", "123456789012345.67"},
                      DecimalCase{1e14 + 0.5, "100000000000000.5", "100000000000000.5"},
                      DecimalCase{9007199254740992.0, "9007199254740992", "9007199254740992.0"},
                      DecimalCase{1e20, "100000000000000000000", "1e20"}, DecimalCase{1000, "1000", "1000.0"},
                      DecimalCase{516.693, "516.693", "516.693"}, DecimalCase{0.001, "0.001", "0.001"},
                      DecimalCase{0.0001, "0.0001", "0.0001"}, DecimalCase{1.234e-5, "0.00001234", "0.00001234"},
                      DecimalCase{1.234e-6, "0.000001234", "1.234e-6"},
                      DecimalCase{1e-4 * 3, "0.00030000000000000003", "0.00030000000000000003"}));

}  // namespace
