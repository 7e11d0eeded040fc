// What the beacon Sankey reads from its request before drawing: the origin,
// the destinations with their codes, slots and times, and the weight range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/plot/statistical/sankey/spec.h"

namespace tarn::sankey::beacon {

// Label i cut at its first space into its code and its time text; a label
// without a space is all code, with an empty time text. Both are slices of
// the label.
std::pair<std::string_view, std::string_view> split_label(const std::vector<std::string>& labels, std::size_t i);

// Hours of a time text "H" or "H:M", each part a whole decimal number text
// (optional sign, no blanks): an unreadable hour part gives 12, an unreadable
// or missing minute part 0; the sum hours + minutes/60 clamped to 0..24 (a
// NaN sum stays NaN).
double parse_hours(std::string_view time_text);

struct Slot {
    std::size_t position = 0;  // among the destinations of its code
    std::size_t count = 1;     // destinations of the code
};

struct BeaconData {
    std::size_t origin = 0;
    std::vector<std::size_t> destinations;  // ascending node index
    std::vector<std::int64_t> first_in;     // lowest edge into each node, -1 for none
    std::vector<std::string_view> codes;    // distinct, in byte order
    std::vector<std::size_t> code_of;       // sector number of each node's code (destinations only)
    std::vector<Slot> slot;                 // per node
    double floor = 0;                       // smallest weight (NaN passed over)
    double ceiling = 0;                     // largest weight from 0, at least floor + 1e-9

    // (w - floor) / (ceiling - floor), clamped to 0..1 (NaN stays NaN).
    double normalised(double w) const;
};

// Nothing when there are no labels or edges, no node that sends without
// receiving, or no node that receives.
std::optional<BeaconData> prepare(const SankeySpec& spec);

}  // namespace tarn::sankey::beacon
