// The text layer of the slice drawing: the label of each slice, the centre
// texts and the legend column, written with the layout of the pie they belong to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "services/plot/statistical/pie/spec.h"

namespace tarn::pie::common {

// What the writers need of one pie's layout.
struct PieLayout {
    double outer = 0.0;  // R
    double inner = 0.0;  // r, 0 for a full pie
    double cx = 0.0;
    double cy = 0.0;
};

// One slice as its label sees it: its own centre after the pull.
struct SliceText {
    std::size_t index = 0;
    std::string_view label;
    double fraction = 0.0;
    double mid = 0.0;
    double cx = 0.0;
    double cy = 0.0;
    std::uint32_t color = 0;
    double angle = 0.0;  // the slice's sweep, radians
    std::uint32_t shown = 0;  // what the slice shows on the whole: its colour, or under a hatch darker
};

// After slice i's path: an outside label with a leader line (labeled), or the
// whole percentage inside the slice when show_pct is on and the share reaches
// min_label_frac.
void write_slice_label(std::string& out, const PieSpec& spec, const PiePiece& piece, const PieLayout& layout,
                       const SliceText& slice);

// The centre text and, under it, the centre subtext; nothing without a centre text.
void write_center_texts(std::string& out, const PiePiece& piece, const PieLayout& layout);

// A legend of more entries than a column from `top` to `bottom` holds, in
// as many columns as hold them all between `left` and `right`, each name
// shortened to its column (the whole name and share in its tooltip); false,
// writing nothing, where the column holds them.
bool write_legend_grid(std::string& out, const PieSpec& spec, const PiePiece& piece, std::span<const std::string> labels,
                       std::span<const double> values, double total, double top, double bottom, double left,
                       double right);

// The legend column right of the pie: one entry per slice, never cut.
void write_legend(std::string& out, const PieSpec& spec, const PiePiece& piece, std::span<const std::string> labels,
                  std::span<const double> values, double total);

}  // namespace tarn::pie::common
