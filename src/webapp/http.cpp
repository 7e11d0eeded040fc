/*
 * Turns the head of a request into an HttpRequest, builds response texts, and judges from the
 * parsed headers whether a request is acceptable. head_end finds where the head stops in the bytes
 * received so far, and parse_request splits a head into method, path and headers. The checks read
 * those headers through header and is_repeated, answer with a bool and build no response. No
 * function here keeps state or touches a socket.
 */
#include "webapp/http.h"

#include <cstdint>
#include <vector>

#include "kit/base64.h"
#include "kit/text.h"

namespace tarn::webapp::http {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// status comes without its line end, but extra_header must be empty or whole lines ending in CRLF,
// since Content-Type follows it directly.
std::string fixed_response(std::string_view status, std::string_view extra_header, std::string_view body) {
    std::string out;
    out += status;
    out += "\r\n";
    out += extra_header;
    out += "Content-Type: text/plain\r\nContent-Length: ";
    out += std::to_string(body.size());
    out += "\r\nConnection: close\r\n\r\n";
    out += body;
    return out;
}

// The host part of a Host value: "[::1]" of "[::1]:8787", "a.b" of "a.b:80".
std::string_view host_name(std::string_view host) {
    // Colons inside the brackets belong to the address, so the cut is made at the closing bracket
    // instead of at a colon.
    if (host.starts_with('[')) {
        const std::size_t close = host.find(']');
        return close == std::string_view::npos ? host : host.substr(0, close + 1);
    }
    const std::size_t colon = host.rfind(':');
    return colon == std::string_view::npos ? host : host.substr(0, colon);
}

// Four decimal parts of at most three digits, each at most 255, the first 127.
bool is_loopback_ipv4(std::string_view name) {
    int parts = 0;
    std::size_t i = 0;
    while (parts < 4) {
        std::size_t digits = 0;
        unsigned value = 0;
        // Reads up to four digits so that a fourth is seen and refused below; value therefore
        // stays under 10000 and cannot overflow.
        while (i < name.size() && name[i] >= '0' && name[i] <= '9' && digits < 4) {
            value = value * 10 + static_cast<unsigned>(name[i] - '0');
            ++i;
            ++digits;
        }
        if (digits == 0 || digits > 3 || value > 255) return false;
        if (parts == 0 && value != 127) return false;
        ++parts;
        if (parts < 4) {
            if (i >= name.size() || name[i] != '.') return false;
            ++i;
        }
    }
    return i == name.size();
}

bool is_loopback_name(std::string_view name) {
    return equal_ignoring_case(name, "localhost") || name == "[::1]" || is_loopback_ipv4(name);
}

// Whether a Host value is a loopback name, alone or with a port of digits.
bool is_loopback_host(std::string_view host) {
    const std::string_view name = host_name(host);
    std::string_view port = host.substr(name.size());
    if (!port.empty()) {
        // Six characters are the colon and five digits. Text after a closing bracket must start
        // with a colon too, so [::1]x is refused.
        if (port.front() != ':' || port.size() > 6) return false;
        for (char c : port.substr(1))
            if (c < '0' || c > '9') return false;
    }
    return is_loopback_name(name);
}

}  // namespace

// Names are stored in lower case, so ask in lower case. The pointer leads into headers and must
// not outlive the request.
const std::string* HttpRequest::header(std::string_view name) const {
    auto it = headers.find(name);
    return it == headers.end() ? nullptr : &it->second;
}

bool HttpRequest::is_repeated(std::string_view name) const {
    for (const std::string& r : repeated)
        if (r == name) return true;
    return false;
}

std::optional<HttpRequest> parse_request(std::string_view bytes) {
    // The lines below are views into this local text, so whatever the request keeps is copied into
    // its own strings.
    const std::string text = kit::utf8_lossy(bytes);
    std::vector<std::string_view> lines;
    std::string_view rest(text);
    for (;;) {
        const std::size_t end = rest.find("\r\n");
        if (end == std::string_view::npos) {
            lines.push_back(rest);
            break;
        }
        lines.push_back(rest.substr(0, end));
        rest.remove_prefix(end + 2);
    }

    // The request line: pieces split at every single space.
    const std::string_view first = lines.front();
    // GET /a HTTP/1.1 gives method GET and path /a, and the version is not kept. Without a second
    // space the path runs to the end of the line.
    const std::size_t space = first.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    HttpRequest request;
    request.method = std::string(first.substr(0, space));
    const std::string_view after = first.substr(space + 1);
    request.path = std::string(after.substr(0, after.find(' ')));

    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.empty()) break;
        // Only marked here: the line is still read as a header of its own, and head_unambiguous
        // answers false for the request.
        if (line.front() == ' ' || line.front() == '\t') request.folded = true;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        std::string name(trim(line.substr(0, colon)));
        for (char& c : name) c = lower(c);
        std::string value(trim(line.substr(colon + 1)));
        // try_emplace leaves value untouched when the name exists, so it can still be moved below.
        // The last value wins, and the name enters repeated once, however often it comes.
        auto [at, added] = request.headers.try_emplace(name, std::move(value));
        if (!added) {
            at->second = std::move(value);
            if (!request.is_repeated(name)) request.repeated.push_back(std::move(name));
        }
    }
    return request;
}

// Returns the offset just past the first blank line, or nothing while there is none. For GET /
// HTTP/1.1 and two CRLF, the line feed at 15 is followed by the pair at 16 and 17, giving 18.
std::optional<std::size_t> head_end(std::string_view bytes) {
    for (std::size_t at = bytes.find('\n'); at != std::string_view::npos; at = bytes.find('\n', at + 1)) {
        if (at + 1 < bytes.size() && bytes[at + 1] == '\n') return at + 2;
        if (at + 2 < bytes.size() && bytes[at + 1] == '\r' && bytes[at + 2] == '\n') return at + 3;
    }
    return std::nullopt;
}

std::string html_response_head(std::size_t body_length) {
    std::string out = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: ";
    out += std::to_string(body_length);
    out += "\r\nConnection: close\r\n\r\n";
    return out;
}

std::string html_response(std::string_view body) {
    std::string out = html_response_head(body.size());
    out += body;
    return out;
}

std::string not_found_response() { return fixed_response("HTTP/1.1 404 Not Found", "", "404 Not Found"); }

std::string not_authorized_response() {
    return fixed_response("HTTP/1.1 401 Unauthorized", "WWW-Authenticate: Basic realm=\"tarnwick\"\r\n",
                          "401 Unauthorized");
}

std::string bad_request_response() { return fixed_response("HTTP/1.1 400 Bad Request", "", "400 Bad Request"); }

std::string forbidden_response() { return fixed_response("HTTP/1.1 403 Forbidden", "", "403 Forbidden"); }

std::string head_too_large_response() {
    return fixed_response("HTTP/1.1 431 Request Header Fields Too Large", "", "431 Request Header Fields Too Large");
}

std::string misdirected_response() {
    return fixed_response("HTTP/1.1 421 Misdirected Request", "", "421 Misdirected Request");
}

// Carries neither a length nor Connection: close, as the connection goes on as a WebSocket after
// the blank line.
std::string upgrade_response(std::string_view accept) {
    std::string out =
        "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Accept: ";
    out += accept;
    out += "\r\n\r\n";
    return out;
}

bool constant_time_equal(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() > b.size() ? a.size() : b.size();
    // Unequal lengths count as a difference from the start, because the shorter text is padded
    // with zeros: otherwise a text and the same text plus a zero byte would compare equal.
    unsigned diff = a.size() == b.size() ? 0u : 1u;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        diff |= static_cast<unsigned>(x ^ y);
    }
    return diff == 0;
}

bool credentials_match(const HttpRequest& request, const Credentials& expected) {
    const std::string* value = request.header("authorization");
    if (value == nullptr || value->size() < 6) return false;
    if (!value->starts_with("Basic ")) return false;
    const std::optional<std::string> decoded = kit::base64_decode(std::string_view(*value).substr(6));
    if (!decoded || !kit::utf8_valid(*decoded)) return false;
    // The first colon splits, so a password may hold colons: ann:a:b gives ann and a:b.
    const std::size_t colon = decoded->find(':');
    if (colon == std::string::npos) return false;
    const std::string_view text(*decoded);
    // Both parts are always compared: the answer's timing tells nothing of
    // which one differed, nor where.
    const bool user_ok = constant_time_equal(text.substr(0, colon), expected.username);
    const bool password_ok = constant_time_equal(text.substr(colon + 1), expected.password);
    return user_ok & password_ok;
}

bool origin_allowed(const HttpRequest& request, bool loopback_listener) {
    const std::string* origin = request.header("origin");
    if (origin == nullptr) return true;
    const std::string* host = request.header("host");
    if (host == nullptr) return false;
    const std::size_t scheme_end = origin->find("://");
    if (scheme_end == std::string::npos) return false;  // "null" and other opaque origins
    const std::string_view authority = std::string_view(*origin).substr(scheme_end + 3);
    // The port takes part in the comparison: an origin on localhost:8787 matches Host
    // LOCALHOST:8787 but not localhost:80.
    if (!equal_ignoring_case(authority, *host)) return false;
    // A foreign name can resolve to this machine and still send equal Origin and Host, so a
    // loopback listener also asks for a loopback name.
    return !loopback_listener || is_loopback_name(host_name(*host));
}

// header shows only the last value, so a repeated Host would hide the earlier one from the checks.
bool head_unambiguous(const HttpRequest& request) { return !request.folded && !request.is_repeated("host"); }

bool one_origin(const HttpRequest& request) { return !request.is_repeated("origin"); }

bool host_allowed(const HttpRequest& request, bool loopback_listener) {
    if (!loopback_listener) return true;
    const std::string* host = request.header("host");
    // A missing Host passes here, whereas origin_allowed refuses it once an Origin is present.
    return host == nullptr || is_loopback_host(*host);
}

}  // namespace tarn::webapp::http
