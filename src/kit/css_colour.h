// Reading a CSS colour text (a page background a caller chose) far enough to
// know how light it is. The one place that decides whether a background is
// dark: every page edit that paints a background asks here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarn::kit {

// An sRGB colour: channels 0 to 255, alpha 0 (clear) to 1 (opaque).
struct CssColour {
    double r = 0;
    double g = 0;
    double b = 0;
    double alpha = 1;
};

// The colour a CSS colour text names, in any letter case and with blanks
// around it: `#rgb`, `#rgba`, `#rrggbb`, `#rrggbbaa`; `rgb()`/`rgba()` with
// numbers or percentages, comma- or space-separated, alpha after a comma or a
// slash; `hsl()`/`hsla()` with the hue in degrees; the named colours and
// "transparent". Anything else (a `var()`, a gradient, a typo) is no colour.
std::optional<CssColour> read_css_colour(std::string_view text);
// What a caller is told may be written where a colour text could not be read.
inline constexpr const char* COLOUR_FORMS = "a CSS colour name, #rgb, #rrggbb, #rrggbbaa, rgb() or hsl()";

// Relative luminance (0 black to 1 white) of an opaque sRGB colour, as the
// contrast ratio of accessibility guidelines measures it.
double relative_luminance(double r, double g, double b);

// Whether a page painted with the colour `text` needs light text: light text
// reads with more contrast on it than dark text does. A colour that is not
// opaque is taken as painted over a white page; a text that is no colour
// (or "transparent") is not dark.
bool is_dark_colour(std::string_view text);

// The contrast at least every text the library writes reaches against the
// background it stands on.
inline constexpr double LEAST_TEXT_CONTRAST = 4.5;

// Contrast ratio (1 to 21) of two opaque sRGB colours `0xrrggbb`.
double contrast_ratio(std::uint32_t a, std::uint32_t b);

// The colour to write a text in on a page painted with the colour `background`:
// `light` when the background is dark (`is_dark_colour`), else `dark`, mixed
// toward white (on a dark background) or black (on a light one) only as far as
// it takes to read `LEAST_TEXT_CONTRAST` : 1 against the background; pure white
// or black always does. A colour that is not opaque is taken as painted over
// white, a text that is no colour as white.
std::uint32_t text_ink(std::string_view background, std::uint32_t light, std::uint32_t dark);

// The colour a text drawn in `colour` takes on `background`: `colour` itself
// where it reads there, else `colour` darkened toward black (on a light
// background) or lightened toward white (on a dark one), keeping its hue,
// only as far as it must go. A series' colour, an up or a down colour or a
// caller's palette colour on a text stays recognisably itself.
// A shade reaches a little past the least (4.6 : 1), as the browser may
// paint a unit off either way. `background` is opaque, `0xrrggbb`.
std::uint32_t ink_in_hue(std::uint32_t background, std::uint32_t colour);

// The inks a text with no hue of its own (a white, a black, a grey) turns to
// on a mark's fill it does not read on: light on a dark fill, dark on a
// light one.
inline constexpr std::uint32_t FILL_LIGHT_INK = 0xffffff;
inline constexpr std::uint32_t FILL_DARK_INK = 0x1f2937;

// The colour a text a builder writes in `colour` on a mark painted `fill`
// (opaque, `0xrrggbb`: a slice, a tile, a cell, a band) takes, drawn at
// `opacity` (0 to 1): `colour` itself where it reads there; else a text with
// a hue keeps it, and a white, black or grey one turns to `FILL_LIGHT_INK` or
// `FILL_DARK_INK` (light on a dark fill, dark on a light one), taken further
// toward white or black only as far as it must go (as `ink_in_hue` does).
// A builder that picks a light or a dark text by its fill gives the dark
// one: where it does not read, the fill is dark and the light ink does.
// The one rule every text on a fill is inked by.
std::uint32_t ink_on_fill(std::uint32_t fill, std::uint32_t colour, double opacity = 1.0);

// The colour a text written in `colour` takes on a chip painted `chip` (a
// badge, a pill) that lies on a mark painted `fill`, where the text's ends
// reach the chip's rounded edge: `ink_on_fill` on the chip, taken further
// only as far as it must go to read on the blends of chip and fill the
// browser paints along the edge, where the chip shows the fill up to two
// fifths. Where no ink of the chip's side reads there (a dark tile under a
// light chip), the chip's ink stands.
std::uint32_t ink_on_chip(std::uint32_t chip, std::uint32_t fill, std::uint32_t colour);

// Whether a text drawn in `colour` at `opacity` (0 to 1) reads on the opaque
// `background`.
bool reads_at(std::uint32_t background, std::uint32_t colour, double opacity);

// The colour `0xrrggbb` an opaque CSS colour text names; `fallback` for a
// text that names none or a see-through one.
std::uint32_t rgb_of(std::string_view text, std::uint32_t fallback);

// What the browser paints where `over` lies with `opacity` (0 to 1) on
// `under`, each channel rounded.
std::uint32_t blend_colour(std::uint32_t over, double opacity, std::uint32_t under);

}  // namespace tarn::kit
