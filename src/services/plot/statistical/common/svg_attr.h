// The SVG attribute writer of the drawing kit: each call appends one attribute
// as a space, the name, "=" and the value in double quotes, the value in one of
// the page's number forms (from the shared kit) or escaped. Marks written in
// bulk use the markup writer (markup_writer.h) instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarn::common {

// Integer form of a pixel value or count that is already 32-bit.
void attr_i(std::string& out, std::string_view name, std::int32_t v);

// Integer form of a position a renderer keeps as a real number: truncated
// toward zero, saturated at the 32-bit limits, NaN giving 0.
void attr_trunc(std::string& out, std::string_view name, double v);

// A mark's index (data-idx and the like), which is never negative.
void attr_index(std::string& out, std::string_view name, std::uint64_t v);

// Two-decimal form.
void attr_f2(std::string& out, std::string_view name, double v);
// A value a person reads alone (a tooltip's figure): `kit::put_f2_keeping_small`.
void attr_value(std::string& out, std::string_view name, double v);

// A request text, XML-escaped.
void attr_text(std::string& out, std::string_view name, std::string_view text);

// A colour 0xRRGGBB as "#rrggbb".
void attr_color(std::string& out, std::string_view name, std::uint32_t rgb);

// Shortest round-trip form (kit::put_shortest).
void attr_shortest(std::string& out, std::string_view name, double v);

// A text that is already safe inside an attribute (escaped by the caller, or
// one of the page's own words), copied as it is.
void attr_raw(std::string& out, std::string_view name, std::string_view text);

// The opening of an attribute (a space, the name, `="`), for a value written
// in a form of its own; the caller closes it with '"'.
void attr_open(std::string& out, std::string_view name);

// ---- turned marks ------------------------------------------------------------

// How one number of a turn is written.
enum class TurnNumber : std::uint8_t {
    Int,     // a whole number of degrees or pixels: plain decimal, truncated toward zero and saturated
             // to 64 bits, NaN 0; a negative value that truncates to 0 keeps its sign ("-0")
    F2,      // the two-decimal form (kit::put_f2)
    Fixed2,  // the correctly rounded fixed form with two decimals (kit::put_fixed)
    Shortest,  // the shortest round-trip form, NaN and the infinities as words (kit::put_shortest_named)
    Fixed4,    // the correctly rounded fixed form with four decimals (kit::put_fixed)
};

// The form of `rotate(angle x y)`: each number's own, and the character
// between them (' ' or ',').
struct TurnForm {
    TurnNumber angle;
    TurnNumber x;
    TurnNumber y;
    char separator;
};

inline constexpr TurnForm TURN_F2 = {TurnNumber::F2, TurnNumber::F2, TurnNumber::F2, ' '};
inline constexpr TurnForm TURN_INT = {TurnNumber::Int, TurnNumber::Int, TurnNumber::Int, ' '};
inline constexpr TurnForm TURN_INT_COMMAS = {TurnNumber::Int, TurnNumber::Int, TurnNumber::Int, ','};
// A whole angle about a centre in two decimals.
inline constexpr TurnForm TURN_WHOLE_ANGLE = {TurnNumber::Int, TurnNumber::F2, TurnNumber::F2, ' '};
inline constexpr TurnForm TURN_WHOLE_ANGLE_COMMAS = {TurnNumber::Int, TurnNumber::F2, TurnNumber::F2, ','};
// The form of the texts a page method adds.
inline constexpr TurnForm TURN_SHORTEST_COMMAS = {TurnNumber::Shortest, TurnNumber::Shortest, TurnNumber::Shortest,
                                                  ','};

// One number of a turn in its form, for the attributes that repeat it.
void put_turn_number(std::string& out, double v, TurnNumber form);

// Most bytes `write_rotate` writes.
inline constexpr std::size_t ROTATE_BYTES = 16 + 3 * 360;

// `rotate(angle x y)` about (x, y), written at `at`, which has room for
// ROTATE_BYTES; the position after it. For writers that gather a mark's
// numbers before one append.
char* write_rotate(char* at, double degrees, double x, double y, TurnForm form);
// The same appended to `out` (inside a transform written by the caller).
void put_rotate(std::string& out, double degrees, double x, double y, TurnForm form);
// ` transform="rotate(angle x y)"`.
void attr_rotate(std::string& out, double degrees, double x, double y, TurnForm form);
// `rotate(angle)` about the origin (after a translate that places it).
void put_rotate_about_origin(std::string& out, double degrees, TurnNumber form);
// A style's turn, `rotate({degrees}deg)`, the angle in `form`.
void put_rotate_style(std::string& out, double degrees, TurnNumber form);

}  // namespace tarn::common
