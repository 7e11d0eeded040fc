// The reader of the built-in world map: one record per territory from the
// map's SVG document (see world_map.svg's structure in world_data.h). Only
// `world_data::get_countries` calls it, once per process.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarn::map::svg_parser {

// A point in map units (x east, y south), as 32-bit floats.
using Point = std::pair<float, float>;
using Ring = std::vector<Point>;

// One territory of the map. Every stored shape has at least one ring, every
// ring at least 3 points.
struct CountryShape {
    std::string id;              // two upper-case ASCII letters
    std::string name;            // the path's title as written; empty without one
    std::vector<Ring> polygons;  // outlines in drawing order
};

// The value of attribute `name` in the text of one tag: the text after the
// first `name="` up to the next double quote, unescaped; nothing when the
// pattern or the closing quote is missing. A longer name ending in `name`
// matches too, which is why a map writes `d` before `id`.
std::optional<std::string> extract_attr(std::string_view tag, std::string_view name);

// The rings of one `d` text: relative and absolute move-to, bare pairs read
// relative to the current point, close; other letters skipped. Rings of fewer
// than 3 points are dropped.
std::vector<Ring> parse_path_data(std::string_view d);

// Every `<path .../>` of `document` with a two-letter upper-case id, a `d` and
// at least one ring, in document order.
std::vector<CountryShape> parse_countries(std::string_view document);

}  // namespace tarn::map::svg_parser
