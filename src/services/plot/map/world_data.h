// The world map built into the library and what the map charts and the globe
// ask of it: the shapes, parsed once per process on first use, the lookup of
// a territory by code or name, and outlines scaled into the unit square.
//
// The map (world_map.svg, written by scripts/gen_world_map.py) is an SVG
// document the parser relies on: an XML declaration, a comment line, the root
// `svg` with width="1009.6727" height="665.96301" (map units, x east, y south)
// and nothing inside but self-closing `<path d="..." title="..." id="..."/>`
// elements, attributes in this order (`d` before `id`: the attribute reader
// takes the first `id="`, and `d` ends in d), no double quote, `/>` or
// character reference inside a value; then `</svg>` and a line break. `d` holds
// rings as `m` with the first point (after a `z` relative to the previous
// ring's first point), bare relative pairs and `z`.
#pragma once

#include <string_view>
#include <vector>

#include "services/plot/map/svg_parser.h"

namespace tarn::map::world_data {

using svg_parser::CountryShape;
using svg_parser::Ring;

// The map document, compiled in byte for byte.
extern const std::string_view WORLD_SVG;

// The map's size in map units, as the 32-bit floats nearest to the root's
// width and height.
inline constexpr float MAP_WIDTH = 1009.6727f;
inline constexpr float MAP_HEIGHT = 665.963f;

// Every shape of the map in document order: parsed on the first call in the
// process (concurrent first callers wait for that one parse), read-only after.
const std::vector<CountryShape>& get_countries();

// The first shape of `shapes` whose id equals the query upper-cased, or whose
// name has the query's byte length and equals it with ASCII letters compared
// without regard to case; null when none does. The query is not trimmed.
const CountryShape* lookup_in(const std::vector<CountryShape>& shapes, std::string_view query);

// `lookup_in` over the built-in map.
const CountryShape* lookup_country(std::string_view query);

// The query as an id would read it: ASCII letters and the characters whose
// full upper case is ASCII (ß, ſ, ı and the Latin ligatures) upper-cased, every
// other byte, invalid UTF-8 included, as it is. Only two ASCII capitals can
// equal an id, so this compares as full Unicode upper-casing does.
std::string upper_for_id(std::string_view query);

// The rings with every point divided by the map's size: the unit square, 0 at
// the west and north edges, shapes keeping their place on the map.
std::vector<Ring> normalized_polygons(const std::vector<Ring>& polygons);

// `normalized_polygons` of every shape of `get_countries`, in the same order,
// scaled once per process: the map pages draw them on every call.
const std::vector<std::vector<Ring>>& normalized_countries();

// The unit-square rings of a shape of `get_countries`.
const std::vector<Ring>& normalized_rings_of(const CountryShape& shape);

}  // namespace tarn::map::world_data
