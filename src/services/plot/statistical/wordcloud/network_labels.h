// Where the keyword network writes its node labels. A label stands centred
// above its node's circle; one whose letters would come within LABEL_GAP of
// an earlier (more frequent) node's label or of another node's circle moves
// to the nearest place beside its own circle (below, right, left, then a
// step further out, above too) where its letters keep that gap from those
// and from the later labels where they stand above their circles, inside the
// picture. A label that is clear above its circle stays there, so moving one
// label moves no other that was clear. When no place is clear of everything,
// the first clear of the earlier labels and the circles is taken (a later
// label it then touches moves in its turn), and when none is, the label stays
// above.
//
// Each test reads every node, so a network of more than MAX_MOVED_LABELS
// nodes (a crowd no label of which could keep clear) keeps every label above.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tarn::wordcloud::common {

// The least room between a label's letters and another's, or a circle's
// edge, in the picture's units.
inline constexpr double LABEL_GAP = 1.5;

// How far a label stands from its own circle's edge; a moved label may stand
// up to LABEL_STEPS steps of LABEL_STEP further out.
inline constexpr double LABEL_OFFSET = 3;
inline constexpr double LABEL_STEP = 2;
inline constexpr int LABEL_STEPS = 4;

inline constexpr std::size_t MAX_MOVED_LABELS = 1000;

enum class LabelAnchor : std::uint8_t { middle, start, end };

// A label's anchor point (its baseline's middle, start or end), the box its
// letters take there (left, top, right, bottom), and whether that box keeps
// LABEL_GAP from every earlier label's (false where it is not known: a
// network of more than MAX_MOVED_LABELS nodes).
struct NodeLabel {
    double x = 0;
    double y = 0;
    LabelAnchor anchor = LabelAnchor::middle;
    double left = 0, top = 0, right = 0, bottom = 0;
    bool apart = false;
};

// The nodes' circles (centres and radii) and labels (words and font sizes),
// all in rank order, in a picture `width` by `height` whose placing area
// starts at `top`.
struct LabelledNodes {
    std::span<const double> x;
    std::span<const double> y;
    std::span<const double> r;
    std::span<const std::string> words;
    std::span<const double> fonts;
    double width = 900;
    double height = 500;
    double top = 8;
};

std::vector<NodeLabel> place_node_labels(const LabelledNodes& nodes);

}  // namespace tarn::wordcloud::common
