#include <gtest/gtest.h>

#include <string>

#include "kit/base64.h"
#include "webapp/http.h"

namespace http = tarn::webapp::http;
using namespace std::string_literals;

namespace {

TEST(HttpParse, RequestLineAndHeaders) {
    auto r = http::parse_request(
        "POST /a?x=1 HTTP/1.1\r\n  X-Name  :  v 1 \r\nHOST: h\r\nhost: later\r\nnocolon\r\n\r\nbody: no\r\n");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->method, "POST");
    EXPECT_EQ(r->path, "/a?x=1");
    ASSERT_NE(r->header("x-name"), nullptr);
    EXPECT_EQ(*r->header("x-name"), "v 1");
    EXPECT_EQ(*r->header("host"), "later");  // a later line replaces an earlier one
    EXPECT_EQ(r->header("body"), nullptr);   // after the empty line
    EXPECT_EQ(r->headers.size(), 2u);
}

TEST(HttpParse, OddRequestLines) {
    struct Case {
        std::string bytes;
        bool parsed;
        std::string path;
    };
    const Case cases[] = {
        {"", false, ""},
        {"GET", false, ""},
        {"\r\nGET / HTTP/1.1", false, ""},
        {"GET  /x HTTP/1.1\r\n", true, ""},                    // two spaces: an empty path
        {"GET /p HTTP/1.1\nHost: x\n\n", true, "/p"},          // LF only: one line, no headers
        {"GET /caf\xC3\xA9 \xFF\r\n"s, true, "/caf\xC3\xA9"},  // non-UTF-8 bytes become U+FFFD elsewhere
        {"GET /\xFF HTTP/1.1"s, true, "/\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        auto r = http::parse_request(c.bytes);
        ASSERT_EQ(r.has_value(), c.parsed) << c.bytes;
        if (r) EXPECT_EQ(r->path, c.path) << c.bytes;
    }
    auto lf = http::parse_request("GET /p HTTP/1.1\nHost: x\n\n");
    EXPECT_TRUE(lf->headers.empty());
}

TEST(HttpResponses, ExactBytes) {
    EXPECT_EQ(http::html_response("<p>é</p>"),
              "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: 9\r\n"
              "Connection: close\r\n\r\n<p>é</p>");
    EXPECT_EQ(http::not_found_response(),
              "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: 13\r\n"
              "Connection: close\r\n\r\n404 Not Found");
    EXPECT_EQ(http::not_authorized_response(),
              "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"tarnwick\"\r\n"
              "Content-Type: text/plain\r\nContent-Length: 16\r\nConnection: close\r\n\r\n401 Unauthorized");
    EXPECT_EQ(http::forbidden_response(),
              "HTTP/1.1 403 Forbidden\r\nContent-Type: text/plain\r\nContent-Length: 13\r\n"
              "Connection: close\r\n\r\n403 Forbidden");
    EXPECT_EQ(http::bad_request_response(),
              "HTTP/1.1 400 Bad Request\r\nContent-Type: text/plain\r\nContent-Length: 15\r\n"
              "Connection: close\r\n\r\n400 Bad Request");
    EXPECT_EQ(http::misdirected_response(),
              "HTTP/1.1 421 Misdirected Request\r\nContent-Type: text/plain\r\nContent-Length: 23\r\n"
              "Connection: close\r\n\r\n421 Misdirected Request");
    EXPECT_EQ(http::upgrade_response("abc="),
              "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
              "Sec-WebSocket-Accept: abc=\r\n\r\n");
}

bool authorized(const std::string& header_line, const http::Credentials& expected) {
    auto r = http::parse_request("GET / HTTP/1.1\r\n" + header_line + "\r\n\r\n");
    return http::credentials_match(*r, expected);
}

TEST(HttpBasicAuth, Cases) {
    const http::Credentials alice{"alice", "s3:cret"};
    const std::string good = "Basic " + tarn::kit::base64_encode("alice:s3:cret");
    struct Case {
        std::string header;
        bool ok;
    };
    const Case cases[] = {
        {"Authorization: " + good, true},
        {"AUTHORIZATION: " + good, true},                    // header names in any case
        {"Authorization: basic " + good.substr(6), false},   // the scheme is case-sensitive
        {"Authorization: Basic  " + good.substr(6), false},  // one space only
        {"Authorization: Basic " + tarn::kit::base64_encode("alice:wrong"), false},
        {"Authorization: Basic " + tarn::kit::base64_encode("alicex:s3:cret"), false},
        {"Authorization: Basic " + tarn::kit::base64_encode("alice"), false},  // no colon
        {"Authorization: Basic YWxpY2U6czM6Y3JldA", false},                    // padding left out
        {"Authorization: Basic " + tarn::kit::base64_encode("alice:s3:cret\xFF"), false},
        {"Authorization: Basic", false},
        {"Authorization: Basi", false},
        {"Authorization: Basic !!!!", false},
        {"X-Other: " + good, false},
    };
    for (const Case& c : cases) EXPECT_EQ(authorized(c.header, alice), c.ok) << c.header;
    // A username with a colon can never match: the text splits at its first colon.
    EXPECT_FALSE(authorized("Authorization: Basic " + tarn::kit::base64_encode("a:b:c"), {"a:b", "c"}));
    // Empty credentials are credentials too.
    EXPECT_TRUE(authorized("Authorization: Basic " + tarn::kit::base64_encode(":"), {"", ""}));
}

TEST(HttpConstantTimeEqual, Cases) {
    EXPECT_TRUE(http::constant_time_equal("", ""));
    EXPECT_TRUE(http::constant_time_equal("abc", "abc"));
    EXPECT_FALSE(http::constant_time_equal("abc", "abd"));
    EXPECT_FALSE(http::constant_time_equal("abc", "ab"));
    EXPECT_FALSE(http::constant_time_equal("ab\0"s, "ab"));  // a zero byte is no padding
}

TEST(HttpOrigin, Cases) {
    struct Case {
        std::string headers;
        bool loopback;
        bool allowed;
    };
    const Case cases[] = {
        {"Host: 127.0.0.1:8787", true, true},  // no Origin: a program, not a page
        {"Origin: http://127.0.0.1:8787\r\nHost: 127.0.0.1:8787", true, true},
        {"Origin: http://LOCALHOST:8787\r\nHost: localhost:8787", true, true},
        {"Origin: http://[::1]:8787\r\nHost: [::1]:8787", true, true},
        {"Origin: http://127.5.6.7:1\r\nHost: 127.5.6.7:1", true, true},
        {"Origin: http://127.0.0.1:9999\r\nHost: 127.0.0.1:8787", true, false},        // another port's page
        {"Origin: http://evil.example:8787\r\nHost: evil.example:8787", true, false},  // a rebound name
        {"Origin: http://evil.example:8787\r\nHost: evil.example:8787", false, true},
        {"Origin: http://localhost.evil:8787\r\nHost: localhost.evil:8787", true, false},
        {"Origin: http://127.0.0.1.evil:8787\r\nHost: 127.0.0.1.evil:8787", true, false},
        {"Origin: null\r\nHost: 127.0.0.1:8787", true, false},
        {"Origin: http://127.0.0.1:8787", true, false},  // no Host to compare with
    };
    for (const Case& c : cases) {
        auto r = http::parse_request("GET /ws HTTP/1.1\r\n" + c.headers + "\r\n\r\n");
        EXPECT_EQ(http::origin_allowed(*r, c.loopback), c.allowed) << c.headers;
    }
}

// A loopback listener serves a Host naming a loopback address only; a name
// pointed at this machine from outside (DNS rebinding) is refused. Any other
// listener serves every Host.
TEST(HttpHost, Cases) {
    struct Case {
        std::string headers;
        bool loopback;
        bool allowed;
    };
    const Case cases[] = {
        {"Host: 127.0.0.1:8787", true, true},
        {"Host: 127.0.0.1", true, true},
        {"Host: 127.200.3.4:1", true, true},
        {"Host: localhost:8787", true, true},
        {"Host: LocalHost", true, true},
        {"Host: [::1]:8787", true, true},
        {"Host: [::1]", true, true},
        {"Host: 127.0.0.1:", true, true},  // an empty port, which the grammar allows
        {"", true, true},                  // no Host: a program speaking HTTP/1.0, not a page
        {"Host: evil.example:8787", true, false},
        {"Host: evil.example", true, false},
        {"Host: localhost.evil.example", true, false},
        {"Host: 127.0.0.1.evil.example:8787", true, false},
        {"Host: 128.0.0.1:8787", true, false},
        {"Host: 127.0.0.256", true, false},
        {"Host: 127.0.0.1:8787:1", true, false},
        {"Host: 127.0.0.1:80x", true, false},
        {"Host: 127.0.0.1:1234567", true, false},
        {"Host: [::1]x", true, false},
        {"Host: ::1", true, false},
        {"Host: [::2]:8787", true, false},
        {"Host: 0.0.0.0:8787", true, false},
        {"Host: ", true, false},                                 // present, naming nothing
        {"Host: 127.0.0.1\r\nHost: evil.example", true, false},  // the last Host counts
        {"Host: evil.example:8787", false, true},
        {"Host: ", false, true},
    };
    for (const Case& c : cases) {
        auto r = http::parse_request("GET / HTTP/1.1\r\n" + c.headers + "\r\n\r\n");
        EXPECT_EQ(http::host_allowed(*r, c.loopback), c.allowed) << c.headers << " loopback " << c.loopback;
    }
}

// A head names one target: one Host line and no line folded onto the one
// before it (else 400); an upgrade names one Origin. Other names may repeat.
TEST(HttpHead, OneHostNoFoldOneOrigin) {
    struct Case {
        std::string headers;
        bool unambiguous;
        bool one_origin;
    };
    const Case cases[] = {
        {"Host: 127.0.0.1:8787", true, true},
        {"", true, true},                                            // no Host at all
        {"Accept: a\r\nAccept: b\r\nHost: h", true, true},           // other names repeat freely
        {"Host: evil.example\r\nHost: 127.0.0.1", false, true},      // evil first, loopback second
        {"Host: 127.0.0.1\r\nHost: 127.0.0.1", false, true},         // even the same value twice
        {"Host: 127.0.0.1\r\nhOsT : evil.example", false, true},     // the same name, written otherwise
        {"Host: 127.0.0.1\r\n evil.example", false, true},           // a folded continuation
        {"X: 1\r\n\tHost: evil.example", false, true},               // a folded line that looks like Host
        {" Host: evil.example\r\nHost: 127.0.0.1", false, true},     // blank before the first header
        {"Host: h\r\n\r\nHost: body\r\n folded body", true, true},  // after the head: not looked at
        {"Origin: http://h\r\nHost: h\r\nOrigin: http://evil", true, false},
        {"Origin: http://h\r\nORIGIN: http://h", true, false},
    };
    for (const Case& c : cases) {
        auto r = http::parse_request("GET /ws HTTP/1.1\r\n" + c.headers + "\r\n\r\n");
        ASSERT_TRUE(r) << c.headers;
        EXPECT_EQ(http::head_unambiguous(*r), c.unambiguous) << c.headers;
        EXPECT_EQ(http::one_origin(*r), c.one_origin) << c.headers;
    }
}

}  // namespace

namespace {

// Where a head ends: after its first empty line, lines ending at LF with or
// without CR; nothing before that line has come.
TEST(HttpHead, EndsAtTheFirstEmptyLine) {
    const std::pair<std::string, std::optional<std::size_t>> cases[] = {
        {"GET / HTTP/1.1\r\n\r\n", 18},
        {"GET / HTTP/1.1\r\nHost: h\r\n\r\nbody", 27},
        {"GET /second HTTP/1.1\nHost: x\n\n", 30},  // LF only
        {"GET / HTTP/1.1\r\n\n", 17},
        {"\r\n\r\nGET / HTTP/1.1\r\n\r\n", 4},           // an empty first line ends it at once
        {"GET / HTTP/1.1\r\nHost: h\r\n", std::nullopt},
        {"GET / HTTP/1.1\r\nHost: h\r\n\r", std::nullopt},
        {"GET", std::nullopt},
        {"", std::nullopt},
        {"a\rb\r\rc", std::nullopt},                      // CR alone ends no line
    };
    for (const auto& [bytes, end] : cases) EXPECT_EQ(http::head_end(bytes), end) << bytes;
}

}  // namespace
