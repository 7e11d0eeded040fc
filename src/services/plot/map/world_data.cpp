#include "services/plot/map/world_data.h"

#include <string>

namespace tarn::map::world_data {

namespace embedded {
#include "services/plot/map/world_map_svg.inc"
}  // namespace embedded

const std::string_view WORLD_SVG = embedded::WORLD_SVG;

const std::vector<CountryShape>& get_countries() {
    // A function-local static: one thread parses, concurrent callers wait, a
    // parse that throws is tried again by the next caller.
    static const std::vector<CountryShape> COUNTRIES = svg_parser::parse_countries(WORLD_SVG);
    return COUNTRIES;
}

namespace {

struct Folding {
    std::string_view utf8;
    std::string_view upper;
};

// Every non-ASCII character whose full upper case is all ASCII (checked
// against Python's str.upper over every code point by the tests).
// clang-format off
constexpr Folding FOLDINGS[] = {
    {"\xC3\x9F",     "SS"},   // ß
    {"\xC4\xB1",     "I"},    // ı dotless i
    {"\xC5\xBF",     "S"},    // ſ long s
    {"\xEF\xAC\x80", "FF"},   // ﬀ
    {"\xEF\xAC\x81", "FI"},   // ﬁ
    {"\xEF\xAC\x82", "FL"},   // ﬂ
    {"\xEF\xAC\x83", "FFI"},  // ﬃ
    {"\xEF\xAC\x84", "FFL"},  // ﬄ
    {"\xEF\xAC\x85", "ST"},   // ﬅ
    {"\xEF\xAC\x86", "ST"},   // ﬆ
};
// clang-format on

bool same_ignoring_ascii_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

}  // namespace

std::string upper_for_id(std::string_view query) {
    std::string out;
    out.reserve(query.size());
    std::size_t i = 0;
    while (i < query.size()) {
        const char c = query[i];
        if (c >= 'a' && c <= 'z') {
            out += static_cast<char>(c - 32);
            ++i;
            continue;
        }
        // A folding's lead byte never continues another character, so a
        // match here is the whole character.
        bool folded = false;
        if (static_cast<unsigned char>(c) >= 0xC3) {
            for (const Folding& f : FOLDINGS) {
                if (query.substr(i, f.utf8.size()) == f.utf8) {
                    out += f.upper;
                    i += f.utf8.size();
                    folded = true;
                    break;
                }
            }
        }
        if (!folded) {
            out += c;
            ++i;
        }
    }
    return out;
}

const CountryShape* lookup_in(const std::vector<CountryShape>& shapes, std::string_view query) {
    if (query.empty()) return nullptr;  // an untitled shape does not answer to nothing
    const std::string upper = upper_for_id(query);
    for (const CountryShape& shape : shapes) {
        if (shape.id == upper || same_ignoring_ascii_case(shape.name, query)) return &shape;
    }
    return nullptr;
}

const CountryShape* lookup_country(std::string_view query) { return lookup_in(get_countries(), query); }

std::vector<Ring> normalized_polygons(const std::vector<Ring>& polygons) {
    std::vector<Ring> out;
    out.reserve(polygons.size());
    for (const Ring& ring : polygons) {
        Ring scaled;
        scaled.reserve(ring.size());
        for (const auto& [x, y] : ring) scaled.emplace_back(x / MAP_WIDTH, y / MAP_HEIGHT);
        out.push_back(std::move(scaled));
    }
    return out;
}

const std::vector<std::vector<Ring>>& normalized_countries() {
    static const std::vector<std::vector<Ring>> NORMALIZED = [] {
        std::vector<std::vector<Ring>> out;
        out.reserve(get_countries().size());
        for (const CountryShape& shape : get_countries()) out.push_back(normalized_polygons(shape.polygons));
        return out;
    }();
    return NORMALIZED;
}

const std::vector<Ring>& normalized_rings_of(const CountryShape& shape) {
    return normalized_countries()[static_cast<std::size_t>(&shape - get_countries().data())];
}

}  // namespace tarn::map::world_data
