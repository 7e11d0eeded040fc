// The force-directed layout of the context word cloud: words start on a
// golden-angle spiral (the most frequent at the centre); when links are given,
// 220 steps let linked words attract each other while every pair repels and a
// weak pull holds them near the centre; the result is fitted to the picture.
//
// The pair repulsion costs the square of the word count in each step, so only
// requests of up to MAX_SIMULATED_WORDS words are simulated; larger ones keep
// their start positions and are fitted as if they had no links, and so does a
// simulation that diverges (springs so stiff that positions overflow). Each word's
// force is summed on its own (on the worker pool for long lists) in the order
// in which the pair loop i < j would add it, so the layout does not depend on
// the number of threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tarn::wordcloud::context {

inline constexpr std::size_t MAX_SIMULATED_WORDS = 2000;
inline constexpr int SIMULATION_STEPS = 220;

struct Positions {
    std::vector<double> x;
    std::vector<double> y;
};

// The frame below the top edge: the centre of the area and its size.
struct Frame {
    double width = 900;
    double height = 500;
    double top = 38;
};

// Positions in rank order of the words of `values` (frequencies, largest font
// first). Link ends are ranks; a weight list may be shorter than the links.
Positions layout(std::span<const double> values, const Frame& frame, std::span<const std::int32_t> edges_i,
                 std::span<const std::int32_t> edges_j, std::span<const double> edges_w);

// Words of up to this many are moved apart after the layout.
inline constexpr std::size_t MAX_SEPARATED_WORDS = 1000;
inline constexpr int SEPARATION_ROUNDS = 400;

// Moves the words (boxes `widths` by `heights` about their positions) apart
// where boxes overlap, each pair along the way it overlaps less, the smaller
// word the further, and holds every box inside the frame (6 pixels from its
// sides and 4 from its foot), round after round until no two overlap or the
// rounds run out. Positions in rank order, as `layout` gives them.
void separate(Positions& pos, std::span<const double> widths, std::span<const double> heights, const Frame& frame);

// Words `separate` could not move clear of one another (a frame too crowded
// for its rounds: the words are held at its edges, over one another) are
// placed again, largest first: a word keeps its place where its box meets
// none of those placed before it, else takes the nearest free spot inside
// the frame on a spiral about that place, and where none is free it is set
// smaller, by a sixth a try, down to `least` (or its own size, if less).
// Boxes as `separate` takes them: 4 + size x `ems` across, 1.1 x size down.
// `reserved` (x0, y0, x1, y1), when given, is kept free, as a box placed
// first. By rank, whether each word is drawn: false for one that finds no
// spot even at `least`, or once the page's candidates (PLACEMENT_BUDGET)
// run out. Pages of more than MAX_SEPARATED_WORDS words keep their layout,
// and so does a layout of no two boxes over each other (every word drawn,
// nothing moved).
inline constexpr std::uint64_t PLACEMENT_BUDGET = 4'000'000;
struct Reserved {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
std::vector<bool> place_clear(Positions& pos, std::span<double> sizes, std::span<const double> ems,
                              const Frame& frame, double least, const Reserved* reserved = nullptr);

// One step of the simulation on positions and velocities (for tests and the
// layout itself); `springs` holds the usable links.
struct Spring {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    double stiffness = 0;
};
void step(Positions& pos, Positions& velocity, std::span<const Spring> springs, double cx, double cy);

// The same step with the repulsion summed pair by pair, i < j, as a single
// loop would: the reference the per-word sums are checked against.
void step_pairwise(Positions& pos, Positions& velocity, std::span<const Spring> springs, double cx, double cy);

}  // namespace tarn::wordcloud::context
