// The render input of every word-cloud variant: filled once per request by the
// family entry (with its defaults), read-only for the renderers. Nothing in it
// is checked or clamped: negative sizes, crossed font bounds and lists of
// unequal lengths reach the renderers as the request gave them, and each
// renderer says how it treats them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"

namespace tarn::wordcloud {

// The basic variant's mask shape, one byte.
enum class MaskShape : std::uint8_t {
    Rectangle = 0,
    Circle = 1,
    Heart = 2,
    Bird = 3,
    Glasses = 4,
    Diamond = 5,
    Star = 6,
};
inline constexpr std::size_t MASK_SHAPE_COUNT = 7;

struct WordCloudSpec {
    std::optional<std::string> background;  // page background colour text; none leaves the page white
    std::string title;                      // page and chart title, possibly empty
    std::string sort_order = "none";        // order keyword of the sort step of `common::prepare`
    std::vector<hover::HoverSlot> hover;    // slot i belongs to the mark whose data-idx is i
    std::vector<std::string> words;
    std::vector<double> frequencies;        // one per word, by position (may be longer or shorter)
    std::vector<std::uint32_t> palette;     // 0xRRGGBB; empty: the default palette
    std::vector<std::int32_t> mask;         // image mask cells, row-major, row 0 at the top, non-zero inside
    std::vector<double> points_x;           // label-map point coordinates
    std::vector<double> points_y;
    std::vector<std::int32_t> category_indices;  // label-map category per point; context: colour group per word
    std::vector<std::string> cluster_labels;     // entry k names label-map category k
    std::vector<std::int32_t> edges_i;           // first end of each word link (a rank)
    std::vector<std::int32_t> edges_j;           // second end, paired with edges_i by position
    std::vector<double> edges_w;                 // weight of each link by position; may be shorter
    double min_font = 12;
    double max_font = 72;
    std::int32_t width = 900;
    std::int32_t height = 500;
    std::int32_t mask_width = 0;
    std::int32_t mask_height = 0;
    std::uint8_t variant = 0;  // WordCloudVariant number, 0 to 7
    MaskShape shape = MaskShape::Rectangle;
};

}  // namespace tarn::wordcloud
