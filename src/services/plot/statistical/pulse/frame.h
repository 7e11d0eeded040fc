// The layout and page frame the three pulse renderers share: the picture's
// centre, outer radius and inner guide circle, the scale maximum, the page
// start (shell, root without a viewBox, title, inner guide) and end, and the
// item labels.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "services/plot/statistical/pulse/spec.h"

namespace tarn::pulse::common {

struct PulseFrame {
    double cx;
    double cy;
    double outer;  // R
    double inner;  // r0
    double span;   // R - r0
    double top;    // M: the largest of 0 and the values, at least 1e-9
};

PulseFrame frame_of(const PulseSpec& spec);

// Takes the page number; writes the shell's opening half, the root, the
// background, the title and the inner guide circle.
std::uint64_t open_page(std::string& page, const PulseSpec& spec, const PulseFrame& f);
// The outer guide circle, stroked in `stroke`.
void put_outer_guide(std::string& page, const PulseFrame& f, std::string_view stroke);
// "</svg>" and the shell's closing half with the request's hover slots;
// where `fitted`, the picture is followed by the script fitting its labels.
void close_page(std::string& page, const PulseSpec& spec, std::uint64_t page_id, bool fitted = false);

// Where item i's label stands (its baseline) and the cosine of its
// direction, which anchors it.
struct LabelAt {
    double x = 0;
    double y = 0;
    double cosine = 0;
};

// Whether the labels at `at` (item i at at[i]) may run into each other or
// past the picture, so that the page fits them.
bool labels_crowd(const PulseSpec& spec, std::span<const LabelAt> at);

// The label of item i at `at`, marked as a fitted name where `fitted`.
void put_label(std::string& page, const PulseSpec& spec, std::size_t i, const LabelAt& at, bool fitted);

}  // namespace tarn::pulse::common
