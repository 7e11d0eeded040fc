// The ordering, sizing and drawing routines of the matrix variant: distinct
// texts by frequency, lengths shared out by counts, the white glyph over an
// item circle, legend dots and headings, and the stepped line between two row
// bands whose heights differ from column to column. Only the matrix page
// calls them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarn::circle_pack::matrix {

// The distinct texts, most frequent first (ties in order of first
// appearance), and the position of each text in that list. The texts are
// views of the caller's.
struct OrderedTexts {
    std::vector<std::string_view> ordered;
    std::unordered_map<std::string_view, std::size_t> positions;
};
OrderedTexts ordered_by_count(std::span<const std::string_view> texts);

// One length per count, proportional to the counts with a floor of 0.32 / n
// of the shares, adding up to `total` less the gaps between neighbours (at
// least 6 per count).
std::vector<double> proportional_extents(std::span<const std::uint64_t> counts, double total, double gap);

// The white outline of "star", "diamond" or "triangle" centred on (cx, cy)
// with the nominal radius `size`; nothing for any other symbol.
void draw_glyph(std::string& out, std::string_view symbol, double cx, double cy, double size);

// A legend circle; `colour` is six hexadecimal digits without "#".
void legend_dot(std::string& out, std::string_view colour, double cx, double cy, double r, double opacity);

// A legend heading starting at (x, y), written as given: callers pass fixed
// headings without markup characters.
void legend_title(std::string& out, std::string_view heading, double x, double y);

// The open path along the boundary `ys[i]` of each column (left edge xs[i],
// width widths[i]), turning with rounded corners where the boundary steps
// from one column to the next. The three lists have one entry per column, at
// least one.
void staircase_path(std::string& out, std::span<const double> xs, std::span<const double> widths,
                    std::span<const double> ys);

}  // namespace tarn::circle_pack::matrix
