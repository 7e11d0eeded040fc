/*
 * Appends SVG attributes and rotation texts to a string. The attribute writers share one wrapper
 * that writes the name and the quotes, while a small callback appends the value straight to the
 * output. Rotations are first composed in a fixed stack buffer through a moving write pointer and
 * then appended in one piece.
 */
#include "services/plot/statistical/common/svg_attr.h"

#include <cmath>

#include "kit/int_text.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/markup_writer.h"

namespace tarn::common {

void attr_open(std::string& out, std::string_view name) {
    out += ' ';
    out += name;
    out += "=\"";
}

namespace {

// One attribute whose value `write` appends.
template <class Write>
void attr_with(std::string& out, std::string_view name, Write write) {
    // The value lands between the quotes as the callback writes it, so a callback must append to
    // the same `out` and must not leave a raw double quote in the value.
    attr_open(out, name);
    write();
    out += '"';
}

}  // namespace

void attr_i(std::string& out, std::string_view name, std::int32_t v) {
    attr_with(out, name, [&] { kit::put_int(out, v); });
}

void attr_trunc(std::string& out, std::string_view name, double v) {
    attr_with(out, name, [&] { kit::put_i(out, v); });
}

void attr_index(std::string& out, std::string_view name, std::uint64_t v) {
    attr_with(out, name, [&] { kit::put_uint(out, v); });
}

void attr_f2(std::string& out, std::string_view name, double v) {
    attr_with(out, name, [&] { kit::put_f2(out, v); });
}

void attr_value(std::string& out, std::string_view name, double v) {
    attr_with(out, name, [&] { kit::put_f2_keeping_small(out, v); });
}

void attr_text(std::string& out, std::string_view name, std::string_view text) {
    attr_with(out, name, [&] { kit::escape_xml(out, text); });
}

void attr_color(std::string& out, std::string_view name, std::uint32_t rgb) {
    attr_with(out, name, [&] { kit::put_hex_color(out, rgb); });
}

void attr_shortest(std::string& out, std::string_view name, double v) {
    attr_with(out, name, [&] { kit::put_shortest(out, v); });
}

void attr_raw(std::string& out, std::string_view name, std::string_view text) {
    attr_with(out, name, [&] { out += text; });
}

namespace {

// Writes one number at `at` and returns the position after it, so calls can be chained. No
// terminating zero is written; callers take the length from the returned pointer.
char* write_turn_number(char* at, double v, TurnNumber form) {
    switch (form) {
    case TurnNumber::Int: {
        // For example -1.7 becomes "-1" and -0.4 becomes "-0". The NaN test below is needed
        // because a NaN may carry a sign bit and would otherwise gain a minus.
        const std::int64_t whole = kit::sat_i64(v);
        // A turn by minus nothing keeps its sign, as "-0".
        if (whole == 0 && std::signbit(v) && !std::isnan(v)) *at++ = '-';
        return kit::write_int(at, whole);
    }
    case TurnNumber::F2: return kit::write_f2(at, v);
    case TurnNumber::Fixed2: return kit::write_fixed(at, v, 2);
    case TurnNumber::Fixed4: return kit::write_fixed(at, v, 4);
    case TurnNumber::Shortest: {
        // At most the sign, "0." and the 340 digits of the least subnormal
        // written without an exponent: within FIXED_BYTES.
        std::string text;
        // This form is produced by a function that appends to a string, so it passes through a
        // temporary before being copied to `at`.
        kit::put_shortest_named(text, v);
        return put(at, text);
    }
    }
    // Reached only if `form` holds a value outside the enumeration; nothing is written then.
    return at;
}

}  // namespace

// With TURN_INT_COMMAS, an angle of 45 about (10, 20) gives "rotate(45,10,20)". The angle and each
// coordinate may have different forms, but both gaps use the same separator.
char* write_rotate(char* at, double degrees, double x, double y, TurnForm form) {
    static_assert(ROTATE_BYTES >= 9 + 3 * kit::FIXED_BYTES && kit::FIXED_BYTES >= kit::F2_BYTES &&
                  kit::FIXED_BYTES >= INT_BYTES);
    at = put(at, "rotate(");
    at = write_turn_number(at, degrees, form.angle);
    *at++ = form.separator;
    at = write_turn_number(at, x, form.x);
    *at++ = form.separator;
    at = write_turn_number(at, y, form.y);
    *at++ = ')';
    return at;
}

// The buffer has the size of the fixed form, which the assertion in `write_rotate` holds to be at
// least that of the two-decimal and integer forms. A new, longer form would need a larger buffer
// here too.
void put_turn_number(std::string& out, double v, TurnNumber form) {
    char text[kit::FIXED_BYTES];
    out.append(text, write_turn_number(text, v, form));
}

void put_rotate(std::string& out, double degrees, double x, double y, TurnForm form) {
    char text[ROTATE_BYTES];
    out.append(text, write_rotate(text, degrees, x, y, form));
}

void attr_rotate(std::string& out, double degrees, double x, double y, TurnForm form) {
    attr_with(out, "transform", [&] { put_rotate(out, degrees, x, y, form); });
}

void put_rotate_about_origin(std::string& out, double degrees, TurnNumber form) {
    out += "rotate(";
    put_turn_number(out, degrees, form);
    out += ')';
}

// A CSS angle needs its unit, hence "deg", while the SVG attribute forms above take a bare number.
void put_rotate_style(std::string& out, double degrees, TurnNumber form) {
    out += "rotate(";
    put_turn_number(out, degrees, form);
    out += "deg)";
}

}  // namespace tarn::common
