/*
 * Checks the HTML text that the component builders return, mostly by comparing whole strings, so a
 * change in attribute order or spacing fails too. Text and number formatting are tested first,
 * then the builders that put them into markup. Ids get the closest look, because one id lands both
 * in a plain attribute and in a script string inside an event attribute, and each place needs its
 * own escaping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "webapp/components.h"

namespace c = tarn::webapp::components;

namespace {

TEST(WebappComponents, Escape) {
    EXPECT_EQ(c::esc("<&\""), "&lt;&amp;&quot;");
    // Since the single quote passes through unchanged, escaped text fits only in double-quoted
    // attributes.
    EXPECT_EQ(c::esc("a>b'c"), "a>b'c");
    // Escaping is not idempotent: text that is already escaped gains a second layer, so it must be
    // applied exactly once.
    EXPECT_EQ(c::esc("&amp;"), "&amp;amp;");
}

TEST(WebappComponents, Numbers) {
    const double inf = std::numeric_limits<double>::infinity();
    // Finite values are written without an exponent at either extreme, and negative zero keeps its
    // sign.
    const std::pair<double, const char*> cases[] = {
        {1.0, "1"},
        {0.25, "0.25"},
        {-2.5, "-2.5"},
        {1e21, "1000000000000000000000"},
        {1.5e-7, "0.00000015"},
        {-0.0, "-0"},
        {std::nan(""), "NaN"},
        {inf, "inf"},
        {-inf, "-inf"},
    };
    for (auto [v, text] : cases) EXPECT_EQ(c::number(v), text);
}

TEST(WebappComponents, Markup) {
    // The same id appears two ways: as it is in the id attribute, and with a backslash before its
    // quote inside the script string.
    EXPECT_EQ(c::button_html("b'1", "<&\"> '"),
              "<button id=\"b'1\" onclick=\"twSendEvent('b\\'1', 'click')\">&lt;&amp;&quot;> '</button>");
    EXPECT_EQ(c::slider_html("s", 0, 100, 1.0, 0),
              "<input type=\"range\" id=\"s\" min=\"0\" max=\"100\" step=\"1\" value=\"0\" "
              "oninput=\"twSendEvent('s', this.value)\">");
    EXPECT_EQ(c::checkbox_html("c", "Show", false),
              "<label for=\"c\"><input type=\"checkbox\" id=\"c\" "
              "onchange=\"twSendEvent('c', this.checked ? 'true' : 'false')\"> Show</label>");
    EXPECT_NE(c::checkbox_html("c", "Show", true).find("id=\"c\" checked onchange"), std::string::npos);
    EXPECT_EQ(c::text_input_html("t", "\"", "type <here>"),
              "<input type=\"text\" id=\"t\" value=\"&quot;\" placeholder=\"type &lt;here>\" "
              "oninput=\"twSendEvent('t', this.value)\">");
}

// In an event attribute the id is a script string inside an attribute value:
// no id can end either, and the browser hands the script the id as written.
TEST(WebappComponents, IdsInEventCallsStayInTheirString) {
    struct Case {
        std::string id;
        std::string call;  // the first argument of twSendEvent as written in the page
    };
    // Script escaping comes first, then attribute escaping. In the third case the backslash
    // doubles and the quote gains its own, giving three in a row. In the sixth, & becomes &amp; so
    // that the browser's decoding yields the original &quot; text.
    const Case cases[] = {
        {"plain", "'plain'"},
        {"');alert(1);('", "'\\');alert(1);(\\''"},
        {"a\\'b", "'a\\\\\\'b'"},
        {"\"><img src=x onerror=alert(1)>", "'&quot;>\\u003cimg src=x onerror=alert(1)>'"},
        {"</script>", "'\\u003c/script>'"},
        {"a&quot;b", "'a&amp;quot;b'"},
        {"line\nbreak\r", "'line\\nbreak\\r'"},
        {"sep\u2028", "'sep\\u2028'"},
    };
    // The loop variable shares its name with the namespace alias, but lookup before :: ignores
    // variables, so c::button_html still resolves.
    for (const Case& c : cases) {
        const std::string expected = "onclick=\"twSendEvent(" + c.call + ", 'click')\"";
        EXPECT_NE(c::button_html(c.id, "Go").find(expected), std::string::npos) << c.id;
        const std::string input = "oninput=\"twSendEvent(" + c.call + ", this.value)\"";
        EXPECT_NE(c::text_input_html(c.id, "", "").find(input), std::string::npos) << c.id;
    }
}

TEST(WebappComponents, DropdownMarksEveryEqualOption) {
    const std::vector<std::string_view> options = {"a", "b&", "a"};
    EXPECT_EQ(c::dropdown_html("d", options, "a"),
              "<select id=\"d\" onchange=\"twSendEvent('d', this.value)\"><option value=\"a\" selected>a</option>"
              "<option value=\"b&amp;\">b&amp;</option><option value=\"a\" selected>a</option></select>");
    EXPECT_EQ(c::dropdown_html("d", options, "z").find("selected"), std::string::npos);
    EXPECT_EQ(c::dropdown_html("d", {}, ""), "<select id=\"d\" onchange=\"twSendEvent('d', this.value)\"></select>");
    // Compared before escaping.
    EXPECT_NE(c::option_html("b&", "b&").find("selected"), std::string::npos);
    EXPECT_EQ(c::option_html("b&", "b&amp;").find("selected"), std::string::npos);
}

}  // namespace
