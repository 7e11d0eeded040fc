// What every histogram renderer shares: the binning of a series into
// equal-width bins, the splitting of a series into named groups, the counting
// of (group, bin) pairs, and the few pieces of markup all renderers write the
// same way (bin ranges, edge labels under the plot).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/statistical/histogram/spec.h"

namespace tarn::histogram {

// The bin record: n counts and n + 1 ascending edges (bin j runs from edge j
// to edge j + 1, the last bin holding the last edge too). Both empty for a
// series without a finite extent.
struct HistogramBins {
    std::vector<std::uint64_t> counts;
    std::vector<double> edges;
};

// Bins at most this many.
inline constexpr std::uint64_t MAX_BINS = 512;

// Equal-width bins of `values`: `bins` 0 takes the Sturges count (5 to 128),
// 1 gives 2, more is capped at MAX_BINS. NaN and infinite values are never
// counted; any infinite value (or no finite one) gives the empty record.
// Long series are counted in chunks on the worker pool, with the same counts.
// Values that are all equal are binned over the unit around them
// (common::equal_values_half), so that the value falls in a middle bin and
// its edges read apart in a few decimals.
HistogramBins compute_bins(std::span<const double> values, std::uint64_t bins);

// The largest bin count, and at least `floor`.
inline std::uint64_t largest_count(std::span<const std::uint64_t> counts, std::uint64_t floor = 0) {
    for (std::uint64_t c : counts) floor = c > floor ? c : floor;
    return floor;
}

// Counts `values` against fixed edges, taken as equally spaced from the first
// to the last: values below the first edge count in bin 0, values above the
// last in the last bin, non-finite values nowhere. One edge gives no counts
// and that edge; no edges give the empty record.
HistogramBins bin_to_edges(std::span<const double> values, std::span<const double> edges);

// The bin of a finite value v for edges starting at `lo`, `width` apart, in
// `n` bins (the division form of bin_to_edges).
std::size_t bin_of(double v, double lo, double width, std::size_t n);

struct GroupIndex {
    std::vector<std::string> names;   // distinct group texts, in order of first appearance
    std::vector<std::size_t> of;      // the group number of each value
};

// Group of each of the n values: group text j for value j, the empty text for
// values past the end of `groups`; texts past n are ignored. Found through a
// hash map, so a million distinct texts cost no more than a million equal ones.
GroupIndex group_indices(std::span<const std::string> groups, std::size_t n);

// A count of one (group, bin) pair, under the key the caller ordered them by.
struct PairCount {
    std::uint64_t key;
    std::uint64_t count;
};

// Counts per key of a list of keys below `key_count`, in ascending key order,
// only for keys that occur. A dense table when it is small, else the sorted
// keys: the same answer either way, and memory bounded by the number of keys.
std::vector<PairCount> count_keys(std::span<const std::uint64_t> keys, std::uint64_t key_count);

// Pixel conversion: toward zero, saturated to 32 bits, NaN 0.
std::int32_t to_px(double v);

// A pixel position from two parts, added in 64 bits and saturated to 32.
std::int32_t px_add(std::int64_t a, std::int64_t b);

// Bar width in a slot of s pixels: T(s) less the gap (a negative gap counts
// as 0), at least 1.
std::int32_t bar_width(double slot, std::int32_t gap);

// "lo–hi" with both edges in the bin's form (`bin_form`: two decimals where
// that tells them apart), an en dash between them.
void put_range(std::string& page, double lo, double hi);

// The bar opacity as written on the page: "0." followed by the percentage.
void put_opacity(std::string& page, std::uint8_t opacity);

// The form of a bin's two edges, which tells them apart at the bin's width.
kit::TickForm bin_form(double lo, double hi);

// Edge `t` of the labelled positions: edges[t], or the last edge past the
// list (0 when there is none).
double labelled_edge(std::span<const double> edges, std::uint64_t t);
// One form for the edges labelled every `step`-th of the positions 0..n, told
// apart at their closest (`kit::tick_form`).
kit::TickForm edge_form(std::span<const double> edges, std::uint64_t n, std::uint64_t step);

// Edge labels under the plot: every k-th of the positions 0..n (k = n / 8
// rounded up, at least 1), at x = left + T(t * slot); position t shows
// edges[t], or the last edge past the list (0 when there is none).
void x_edge_labels(std::string& page, std::int32_t left, std::int32_t y, double slot, std::size_t n,
                   std::span<const double> edges, std::string_view fill);

// The picture's opening and the title centred over the plot.
void open_chart(std::string& page, const HistogramSpec& spec, std::int32_t left, std::int32_t pw);

// The axis lines and the two axis titles of the plot rectangle.
void axes_and_titles(std::string& page, const HistogramSpec& spec, std::int32_t left, std::int32_t top, std::int32_t pw,
                     std::int32_t ph);

// Ticks at the fifths of `top_value` up the left side, with gridlines above
// the baseline when `gridlines` is set.
void y_fifth_ticks(std::string& page, bool gridlines, std::int32_t left, std::int32_t top, std::int32_t pw,
                   std::int32_t ph, double top_value);

// `" x=".." y=".." width=".." height="..` in whole pixels: closes the
// attribute left open before it, leaves its own open.
void put_box(std::string& page, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);

// `" fill=".." fill-opacity=".." rx="2" stroke="#fff" stroke-width="0.4"/>`:
// the end of a plain bar.
void bar_fill(std::string& page, std::string_view color, std::uint8_t opacity);

// The tops of n bins as path steps: for each bin j, a line to its left
// corner and one to its right, `line_to` (" L " or " L") before each point;
// xs holds the n + 1 bin edges in pixels, the tops stand heights[j] above
// the baseline.
void step_tops(std::string& page, std::span<const std::int32_t> xs, std::span<const std::int32_t> heights,
               std::int32_t baseline, std::string_view line_to);

// A bar's count in white at (x, y), anchored "middle" or "end" (in the fill
// rule's ink where white does not read on `fill`, the colour the bar shows
// there).
void count_label(std::string& page, std::int32_t x, std::int32_t y, std::string_view anchor, std::uint64_t count,
                 std::uint32_t fill);

// What a bar painted `colour` at the fill opacity `opacity` (0 to 255)
// shows over the white card.
std::uint32_t shown_fill(std::uint32_t colour, std::uint8_t opacity);

}  // namespace tarn::histogram
