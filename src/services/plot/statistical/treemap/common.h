// The squarified tile layout of the treemap family and the writers every tile
// variant shares: the picture's opening, a tile's data attributes, its colour
// and fill, and the label inside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/treemap/spec.h"

namespace tarn::treemap::common {

// The 15 colours drawn with when the render input's palette is empty.
inline constexpr std::uint32_t DEFAULT_PALETTE[] = {
    0x636efa, 0xef553b, 0x00cc96, 0xab63fa, 0xffa15a, 0x19d3f3, 0xff6692, 0xb6e880,
    0xff97ff, 0xfecb52, 0x818cf8, 0xfb7185, 0x34d399, 0xfbbf24, 0xa78bfa,
};

struct TileRect {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
};

struct GroupTile {
    std::string name;
    TileRect rect;  // after the inset
};

// One drawing's layout. Tile i is entry i of leaf_items, leaf_values and
// tiles; leaf_items is strictly increasing and every leaf value is above 0.
struct Prepared {
    std::vector<std::string> labels;   // sorted
    std::vector<double> values;        // sorted
    std::vector<std::string> parents;  // n texts aligned with the sorted items
    std::vector<std::size_t> leaf_items;
    std::vector<double> leaf_values;
    std::vector<TileRect> tiles;
    std::vector<std::uint32_t> palette;  // never empty
    std::vector<GroupTile> groups;       // empty when not grouped
    std::unordered_map<std::string, std::uint32_t> group_colors;
    std::size_t count = 0;
    TileRect area;
    double total = 0;
    bool grouped = false;
};

// The whole preparation with `pad` pixels of inset inside every group of a
// grouped drawing; none when nothing can be drawn.
std::optional<Prepared> prepare_with_pad(const TreemapSpec& spec, double pad);

// One rectangle per value, in the order of the values, filling `r`.
std::vector<TileRect> squarify_into(std::span<const double> values, const TileRect& r);

// Rows of the areas s..e-1 laid into `r`, written to out[s..e-1]. A loop over
// the rows: any number of rows takes no stack.
void layout(std::span<const double> areas, TileRect r, std::span<TileRect> out, std::size_t s, std::size_t e);

// The svg start tag (no data-tw), the background and the title.
void open_svg(std::string& svg, const TreemapSpec& spec);

// ` data-idx data-lbl data-v data-kv-Pct [data-kv-Group]` of tile i.
void tile_data_attrs(std::string& svg, const Prepared& p, std::size_t i);

// The group's colour when grouped, else palette colour i.
std::uint32_t leaf_color(const Prepared& p, std::size_t i);

// `" fill="#rrggbb` — closes the attribute left open before it, leaves its own open.
void fill_hex(std::string& svg, std::uint32_t rgb);

// The box the name `label_inside` writes on tile i may take at most; none
// where the tile is too small for a name.
std::optional<tarn::common::NameBox> label_box(const Prepared& p, std::size_t i);

// The tile's label (and, with `show_values`, its share under it) when the tile
// is at least 30 x 18, in `colour` where that reads on `fill` (the colour the
// tile shows), else in the ink the fill rule gives.
void label_inside(std::string& svg, const Prepared& p, std::size_t i, std::string_view colour, std::uint32_t fill,
                  bool show_values);

}  // namespace tarn::treemap::common
