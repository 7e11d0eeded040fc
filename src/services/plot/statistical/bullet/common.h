// What the bullet variants share: the rows with the per-row lists cut or
// padded to them, the layout of the row bands, the per-row scale maximum and
// track lengths, the picture opening, the row label, the value text and the
// hoverable value bar. Pages end with `gauge::common::finalize`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "services/plot/statistical/bullet/spec.h"

namespace tarn::bullet::common {

struct Prepared {
    std::vector<std::string> labels;
    std::vector<double> values;
    std::vector<double> targets;  // n entries, 0 where the request has none
    std::vector<double> max_vals;
    std::vector<double> ranges;
    std::vector<double> comparisons;
    std::size_t n = 0;
    std::int32_t svg_h = 0;   // max(n x 50 + 60, height)
    std::int32_t left = 130;  // where every track starts
    std::int32_t right = 30;
    std::int32_t top = 20;    // 46 with a title
    std::int32_t row_h = 0;   // (svg_h - top - 20) / n
    std::int32_t plot_w = 0;  // width - 160

    // Top of row i's band (computed in 64 bits).
    std::int64_t row_y(std::size_t i) const;
    // Row i's scale maximum: its max_vals entry when above 0, else 1.2 times
    // the largest of value, target and comparison (NaN passed over), at least 1.
    double scale_max(std::size_t i) const;
    // Track length of an amount against a scale maximum m: plot_w times
    // min(x / m, 1) (a NaN ratio counts as 1), negative amounts negative.
    std::int32_t track(double x, double m) const;
    // Where a mark or a value text of an amount stands along the track: its
    // track length, an amount below zero at the track's start (the picture
    // holds no room left of it, where the row names stand).
    std::int32_t drawn(double x, double m) const;
};

// Nothing when labels or values are empty; sizes are computed in 64 bits and
// held to the 32-bit range.
std::optional<Prepared> prepare(const BulletSpec& spec);

// The root element of the chart's width and height `h`, the background and the
// title (when not empty); no data-tw.
void open_svg(std::string& svg, const BulletSpec& spec, std::int32_t h);
// Row i's label right-aligned at left - 6, centred on the box y..y + h; cut
// to 16 bytes on a character boundary.
void label_left(std::string& svg, const Prepared& prepared, std::size_t i, std::int64_t y, std::int64_t h);
// A value text at (x, y) in the short form (k and M suffixes).
void value_text(std::string& svg, std::int64_t x, std::int64_t y, double v);
// ` data-idx="{i}" data-y="{value}" data-lbl="{label}"` of row i's value mark
// (the label whole and escaped).
void value_attrs(std::string& svg, const Prepared& prepared, std::size_t i);
// Row i's value bar with its data attributes; widths below 2 are drawn 2 wide.
void data_value_rect(std::string& svg, const Prepared& prepared, std::size_t i, std::int64_t x, std::int64_t y,
                     std::int64_t width, float opacity, std::int64_t height, std::uint32_t colour, std::int64_t rx);

// Draws the rows of one horizontal variant into the opened picture.
using RowsWriter = void (*)(std::string& svg, const BulletSpec& spec, const Prepared& prepared);

// Zones of the track that stand for the same shares in every row.
struct Zone {
    double end;  // fraction of the track where the zone ends
    std::uint32_t fill;
};
// The zones side by side from the track's start, each `inset` pixels inside
// its edges (at least 1 wide when inset), with the `rx` text ("" for none).
void zones(std::string& svg, const Prepared& prepared, std::span<const Zone> zones, std::int64_t y, std::int64_t h,
           std::int64_t inset, std::string_view rx);

// ` x="{x}" y="{y}" width="{w}" height="{h}"` of a rectangle.
void put_box(std::string& svg, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);
// `<line x1="{x}" y1="{y1}" x2="{x}" y2="{y2}" stroke="{stroke}" stroke-width="{width}"/>`.
void vertical_line(std::string& svg, std::int64_t x, std::int64_t y1, std::int64_t y2, std::string_view stroke,
                   std::string_view width);

}  // namespace tarn::bullet::common
