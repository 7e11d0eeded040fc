/*
 * Lowercases the name and returns the type of the first table ending it matches, or the caller's
 * fallback.
 */
#include "services/plot/html/guess_mime.h"

#include <array>

#include "kit/text.h"

namespace tarn::dispatch {

namespace {

struct MimeByEnding {
    std::string_view ending;
    std::string_view mime;
};

constexpr std::array<MimeByEnding, 6> IMAGE_TYPES{{
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".gif", "image/gif"},
    {".webp", "image/webp"},
    {".svg", "image/svg+xml"},
}};

}  // namespace

std::string guess_mime(std::string_view name, std::string_view fallback) {
    // The shortest ending has four characters, so a shorter name cannot match; ".png" alone still
    // does.
    if (name.size() < 4) return std::string(fallback);
    std::string lower = kit::ascii_lower(name);
    for (const auto& t : IMAGE_TYPES)
        if (lower.ends_with(t.ending)) return std::string(t.mime);
    return std::string(fallback);
}

}  // namespace tarn::dispatch
