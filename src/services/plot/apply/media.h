// Media overlays: an image, a looping video or a block of text placed over a
// finished chart's picture, sized and positioned in fractions of it.
#pragma once

#include <string>
#include <string_view>

namespace tarn::apply {

struct MediaOverlay {
    std::string_view kind;   // "text", "video", anything else an image
    std::string_view src;    // the text itself, or an address, data URI or local file
    double x, y;             // left and top edge, fractions of the picture
    double width, height;    // fractions of the picture
    std::string_view shape;  // "circle" in any case clips to the inscribed ellipse
    double opacity;
};

// Writes the overlay as the last child of the first `<svg>` of the page and of
// every embedded page. Local files are embedded as data URIs; a source that
// cannot be read as a regular file is written as given. Takes one page number
// for the clip identifier on every call.
std::string apply_add_media(std::string page, const MediaOverlay& m);

}  // namespace tarn::apply
