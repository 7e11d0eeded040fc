#include "services/plot/html/media_overlay.h"

#include <array>
#include <cstdio>
#include <optional>

#include "core/dispatch.h"
#include "kit/base64.h"
#include "kit/text.h"

namespace tarn::media_overlay {

namespace {

std::optional<std::string> read_file(std::string_view path) {
    // A path with a NUL byte would name a different file than the one asked for.
    if (path.find('\0') != std::string_view::npos) return std::nullopt;
    std::string p(path);
    std::FILE* f = std::fopen(p.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string data;
    std::array<char, 65536> buf;
    bool ok = true;
    for (;;) {
        std::size_t n = std::fread(buf.data(), 1, buf.size(), f);
        data.append(buf.data(), n);
        if (n < buf.size()) {
            ok = !std::ferror(f);
            break;
        }
    }
    std::fclose(f);
    if (!ok) return std::nullopt;
    return data;
}

std::string video_mime(std::string_view path) {
    std::string lower = kit::ascii_lower(path);
    if (lower.ends_with(".mp4")) return "video/mp4";
    if (lower.ends_with(".webm")) return "video/webm";
    if (lower.ends_with(".ogv") || lower.ends_with(".ogg")) return "video/ogg";
    if (lower.ends_with(".mov")) return "video/quicktime";
    return "video/mp4";
}

// A source handed back as given ends up inside a quoted attribute or a script
// string of the page. Characters that could close that context are written in
// their percent-encoded URL form, which names the same resource; ordinary web
// addresses, data URIs and paths come out unchanged.
std::string url_safe(std::string_view src) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(src.size());
    for (char c : src) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' || c == '`') {
            out += '%';
            out += HEX[u >> 4];
            out += HEX[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string resolve_src(std::string_view kind, std::string_view source) {
    if (source.starts_with("data:") || source.starts_with("http://") || source.starts_with("https://"))
        return url_safe(source);
    std::optional<std::string> bytes = read_file(source);
    if (!bytes) return url_safe(source);
    std::string mime = kind == "video" ? video_mime(source) : dispatch::guess_mime(source, "image/png");
    std::string out = "data:";
    out += mime;
    out += ";base64,";
    kit::base64_encode(out, *bytes);
    return out;
}

}  // namespace tarn::media_overlay
