// One HTTP request head as the server reads it (read whole, across as many
// reads as it takes, up to 8192 bytes; no body) and the fixed answers it
// writes, each a complete
// response closing the connection. Also the checks made on a request before
// it is served: its Host, Basic credentials and the Origin of an upgrade.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::webapp::http {

// The longest request head the server reads: a head that has not ended
// within this many bytes is answered 431.
inline constexpr std::size_t REQUEST_BUFFER = 8192;

// The length of the head at the start of `bytes`, its closing empty line
// included: the head ends at the first empty line, a line ending at LF with
// or without CR before it. Nothing while no empty line has come.
std::optional<std::size_t> head_end(std::string_view bytes);

struct HttpRequest {
    std::string method;  // first word of the request line; never used
    std::string path;    // second word exactly as sent, query string included
    // Names trimmed and lower-cased in ASCII, values trimmed; a later line
    // with the same name replaces an earlier one.
    std::map<std::string, std::string, std::less<>> headers;
    // The names (as in `headers`) that came on more than one line, once each.
    std::vector<std::string> repeated;
    // Whether a header line began with a space or a tab: a line folded onto
    // the one before it, which HTTP/1.1 no longer allows.
    bool folded = false;

    const std::string* header(std::string_view name) const;
    bool is_repeated(std::string_view name) const;
};

// The request in `bytes` (decoded as UTF-8 with U+FFFD for bad sequences,
// split into lines at CR LF). Nothing when the request line has fewer than
// two space-separated pieces.
std::optional<HttpRequest> parse_request(std::string_view bytes);

// "HTTP/1.1 200 OK" with the page as body: the head alone (written before
// the body) and the whole response.
std::string html_response_head(std::size_t body_length);
std::string html_response(std::string_view body);
std::string not_found_response();
std::string not_authorized_response();
// A request whose head cannot be read one way only: the form of the 404 answer.
std::string bad_request_response();
// An upgrade refused for its Origin: the form of the 404 answer.
std::string forbidden_response();
// A head longer than `REQUEST_BUFFER`: "431 Request Header Fields Too
// Large", same form.
std::string head_too_large_response();
// A request refused for its Host: "421 Misdirected Request", same form.
std::string misdirected_response();
// "HTTP/1.1 101 Switching Protocols" with the accept value.
std::string upgrade_response(std::string_view accept);

struct Credentials {
    std::string username;
    std::string password;
};

// Whether the request carries `Authorization: Basic` with exactly these
// credentials (canonical base64 of "username:password", split at the first
// colon). Username and password are both compared, each in a time that
// depends only on the lengths of the texts compared.
bool credentials_match(const HttpRequest& request, const Credentials& expected);

// Byte equality whose time depends only on the two lengths.
bool constant_time_equal(std::string_view a, std::string_view b);

// Whether a WebSocket upgrade may go ahead from the page that asked for it.
// Without an Origin header (a program, not a browser page) it may. With one,
// its host and port must be the request's Host (ASCII case ignored), and on
// a loopback listener that host must be a loopback name (localhost, 127.x.x.x
// or [::1]), so a page of another site, also one whose name was pointed at
// this machine, cannot drive the app.
bool origin_allowed(const HttpRequest& request, bool loopback_listener);

// Whether the head names one target only: no folded line and at most one
// Host line, so that no two readers of it (a proxy in front, this server)
// can take it for different hosts. Any other head is answered 400.
bool head_unambiguous(const HttpRequest& request);

// Whether a WebSocket upgrade names at most one Origin; with two, the check
// of `origin_allowed` could judge one while a proxy passes the other on.
bool one_origin(const HttpRequest& request);

// Whether a listener may serve the request for its Host. A loopback listener
// serves only a Host that names a loopback address (localhost, 127.x.x.x or
// [::1], ASCII case ignored, with or without a port), so a page of another
// site whose name was pointed at this machine cannot read the app's pages.
// A request without Host is served: no browser sends one. Any other listener
// serves every Host.
bool host_allowed(const HttpRequest& request, bool loopback_listener);

}  // namespace tarn::webapp::http
