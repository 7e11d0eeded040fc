// A band of the ground's colour painted behind a text's letters, under its
// fill: a line the picture draws beneath the text (a ring, a spoke, a
// series' outline) stops short of the letters instead of running through
// them, and the text keeps its own colour.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/numfmt.h"

namespace tarn::kit {

// The halo's attributes for a text of about 9 to 10 pixels, each led by a
// space, to write inside the text's tag: in `ground`, the colour the picture
// is built on, or in the one a background method gives it later (the page
// names that `--tw-ground`). `more_style`, declarations of the text's own
// (`display:none`), joins the halo's in its one style attribute.
// `width`, the band's width in pixels, for texts of other sizes (about a
// quarter of the font size).
inline void put_text_halo(std::string& out, std::uint32_t ground, std::string_view more_style,
                          std::string_view width) {
    out += " stroke=\"";
    put_hex_color(out, ground);
    out += "\" style=\"stroke:var(--tw-ground,";
    put_hex_color(out, ground);
    out += ')';
    if (!more_style.empty()) {
        out += ';';
        out += more_style;
    }
    out += "\" stroke-width=\"";
    out += width;
    out += "\" paint-order=\"stroke\" stroke-linejoin=\"round\"";
}
inline void put_text_halo(std::string& out, std::uint32_t ground, std::string_view more_style = {}) {
    put_text_halo(out, ground, more_style, "2.6");
}

// The halo's attributes in `colour` whatever a background method later
// paints the page with: a text inked for that colour (a red on white) reads
// on it as on a chip of its own, over any mark.
inline void put_fixed_halo(std::string& out, std::uint32_t colour) {
    out += " stroke=\"";
    put_hex_color(out, colour);
    out += "\" stroke-width=\"2.6\" paint-order=\"stroke\" stroke-linejoin=\"round\"";
}

}  // namespace tarn::kit
