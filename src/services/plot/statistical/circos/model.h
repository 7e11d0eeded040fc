// Everything the circos page derives from its render input before it writes a
// byte: clusters and their arcs, item angles, age statistics, plays per
// listener, play ranks, link degrees, the ring radii, the colour ramps and the
// hover records with the index of each mark's record.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/circos/spec.h"

namespace tarn::circos {

// A four-stop colour ramp, 0xRRGGBB each.
using Ramp = std::array<std::uint32_t, 4>;
inline constexpr Ramp INTENSITY_RAMP{0xfff6d6, 0xfb9a4b, 0xc92737, 0x5c0a2e};
inline constexpr Ramp RANK_RAMP{0xf1f2f4, 0xb9bfc7, 0x6b7480, 0x1a1d22};
inline constexpr Ramp RATIO_RAMP{0xe8f1fb, 0x7fb8e6, 0x3a6fb5, 0x1b2a5e};

// "#rrggbb" of x (clamped to 0..1; NaN counts as 0) along the ramp, each
// channel interpolated between its two stops and truncated.
std::string ramp_colour(double x, const Ramp& ramp);

struct CircosModel {
    // Counts: items, age groups, series, links considered, clusters (at least 1).
    std::size_t n = 0, axes = 0, series = 0, links = 0, clusters = 0;

    // Clusters in order of first appearance; a request without categories has
    // one cluster, named with the empty text, holding every item.
    std::vector<std::string_view> cluster_names;
    std::vector<std::size_t> cluster_sizes;
    std::vector<std::pair<double, double>> cluster_arcs;  // (start, end) radians
    std::vector<std::size_t> cluster_of;                  // per item

    std::vector<double> item_angle, item_width;
    std::vector<double> age_mean, age_mean_norm, age_spread;
    std::vector<double> listen_ratio, listen_ratio_norm;
    std::vector<std::size_t> rank_order, rank_of;
    std::vector<double> rank_pos;
    std::vector<std::int64_t> degree;
    std::int64_t max_degree = 1;

    // Geometry.
    double cx = 0, cy = 0, radius = 0;
    double track_width = 0;
    std::vector<std::pair<double, double>> track_rings;  // (inner, outer) per series
    double ratio_outer = 0;                              // f
    double rank_outer = 0;                               // g
    double intensity_outer = 0;                          // e
    double intensity_width = 0;                          // h
    double composition_outer = 0;                        // o
    double link_radius = 0;
    // The drawing's own size (the picture's, or larger where the picture is
    // too small to hold the ring, its names and its key: the picture then
    // shows the whole drawing scaled down) and where the key starts.
    double view_w = 0, view_h = 0;
    double key_x = 0, key_top = 0;
    bool has_plays = false;  // series 0 has a value: the rank ring is drawn
    bool has_ages = false;   // at least one age group and one matrix row

    // The hover records and where each kind starts: a mark's data-idx is the
    // index of its record.
    std::vector<hover::HoverSlot> slots;
    std::size_t sector_slots(std::size_t i) const { return i; }
    std::size_t cluster_slots(std::size_t c) const { return n + c; }
    std::size_t profile_slots(std::size_t i) const { return n + clusters + i; }
    std::size_t series_slots(std::size_t s, std::size_t i) const { return 2 * n + clusters + s * n + i; }
    std::size_t ratio_slots(std::size_t i) const { return (2 + series) * n + clusters + i; }
    std::size_t rank_slots(std::size_t i) const { return (3 + series) * n + clusters + i; }
    std::size_t age_slots(std::size_t a, std::size_t i) const { return (4 + series + a) * n + clusters + i; }
    std::size_t link_slots(std::size_t k) const { return (4 + series + axes) * n + clusters + k; }
};

// The model of a render input with at least one label.
CircosModel make_model(const CircosSpec& spec);

// Moves the ring and its key apart so that the key (`key_w` wide from its
// swatches, `key_h` tall from its first line's top) and the names round the
// ring (reaching `name_reach` past it) stand inside the drawing and clear of
// each other; a model whose key and names fit already is left as it is.
void fit_key(CircosModel& m, double key_w, double key_h, double name_reach);

}  // namespace tarn::circos
