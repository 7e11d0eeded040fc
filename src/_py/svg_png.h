// The PNG of an SVG picture drawn in this process (librsvg over cairo, with
// fontconfig's fallback from font to font, as the browser draws texts), for
// a module built where the library is installed; the Python converter
// (cairosvg) draws it elsewhere.
#pragma once

#include <string>
#include <string_view>

namespace tarn::py {

// Whether this build draws PNGs itself.
bool svg_png_drawn_here() noexcept;

enum class SvgPngResult {
    Drawn,         // `png` holds the file
    NoSize,        // the picture has no size of its own, or none at `scale`
    TooLarge,      // a side over what an image can have (`error` says so)
    Unreadable,    // the drawing library refused the SVG (`error` says why)
    Unavailable,   // this build cannot draw PNGs
};

// Draws `svg` at `scale` times its own size in pixels (each side rounded to
// the nearest, halves to even), over a transparent ground. The picture may
// reach nothing outside itself: no file, no URL but data: URLs. Touches no
// interpreter object, so it may run with the interpreter let go.
SvgPngResult svg_to_png(std::string_view svg, double scale, std::string& png, std::string& error);

}  // namespace tarn::py
