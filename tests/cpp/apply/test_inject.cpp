/*
 * Checks the edits that write a caller's text into a page, and the one that gathers inline scripts
 * under a nonce. Most results are compared as whole pages. The nonce is a setting that outlives a
 * single call, so the test that changes it puts the old value back.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/plot/apply/inject.h"

namespace {

using namespace tarn::apply;

TEST(Inject, CssAndJsReachEmbeddedDocuments) {
    const std::string page = "<head></head><body><iframe srcdoc=\"&lt;head&gt;&lt;/head&gt;\"></iframe></body>";
    EXPECT_EQ(apply_inject_css(page, "a{b:c}"),
              "<head><style>a{b:c}</style></head><body><iframe srcdoc=\"&lt;head&gt;&lt;style&gt;a{b:c}&lt;/style&gt;"
              "&lt;/head&gt;\"></iframe></body>");
    // An empty script is still inserted, whereas a style needs a head and is dropped without one.
    EXPECT_EQ(apply_inject_js("<body></body>", ""), "<body><script></script></body>");
    EXPECT_EQ(apply_inject_css("<body></body>", "x"), "<body></body>");
}

TEST(Inject, CspSafeGathersPlainScripts) {
    // A script ends at its first closing tag, even inside a string literal, as in an HTML parser.
    // So b(' is gathered and the remainder stays behind as page text. The module script has a type
    // and stays where it was.
    const std::string page =
        "<head><script>a()</script></head><body><script type=\"module\">m()</script><script>b('</script>')</script>"
        "</body>";
    const std::string out = apply_csp_safe(page);
    // "a()" and "b('", each followed by ";" and a line feed: 5 + 5 bytes.
    EXPECT_EQ(out,
              "<head></head><body><script type=\"module\">m()</script>')</script><script type=\"application/json\" "
              "id=\"tw-csp-10\">a();\nb(';\n</script><script nonce=\"" +
                  csp_nonce() + "\">eval(document.getElementById('tw-csp-10').textContent)</script></body>");
    EXPECT_EQ(apply_csp_safe("<body><script type=\"x\">1</script></body>"),
              "<body><script type=\"x\">1</script></body>");
    // A script that is never closed is left alone.
    EXPECT_EQ(apply_csp_safe("<body><script>open"), "<body><script>open");
}

TEST(Inject, CspNonceSetting) {
    const std::string before = csp_nonce();
    // A quote would end the nonce attribute early. Refused values must leave the current nonce in
    // place.
    EXPECT_FALSE(set_csp_nonce("a\"b"));
    EXPECT_FALSE(set_csp_nonce(""));
    EXPECT_EQ(csp_nonce(), before);
    EXPECT_TRUE(set_csp_nonce("Zm9v-bar_1="));
    EXPECT_NE(apply_csp_safe("<script>x</script><body></body>").find("nonce=\"Zm9v-bar_1=\""), std::string::npos);
    EXPECT_TRUE(set_csp_nonce(before));
}

TEST(Inject, A11yEscapesEachContext) {
    // Quotes are escaped in the attribute but stay plain in the title element, where they end
    // nothing.
    EXPECT_EQ(apply_a11y("<body><svg width=\"1\"><g/></svg></body>", "A & \"B\"", "x < y"),
              "<body><svg width=\"1\" aria-label=\"A &amp; &quot;B&quot;\"><title>A &amp; \"B\"</title>"
              "<desc>x &lt; y</desc><g/></svg></body>");
    EXPECT_EQ(apply_a11y("<svg><g/></svg>", "", ""), "<svg aria-label=\"\"><title></title><desc></desc><g/></svg>");
    EXPECT_EQ(apply_a11y("<div></div>", "t", "d"), "<div></div>");
}

}  // namespace
