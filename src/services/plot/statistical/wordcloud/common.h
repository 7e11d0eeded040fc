// The shared steps of the word clouds: the word list prepared for drawing,
// the spiral placement of word boxes inside a shape or an image mask, the word
// text elements, the title line and the page finish with its background rule,
// and the small geometry helpers the variants share (text box widths, bounds
// that may cross, the nearest two nodes of a net).
//
// Work is bounded on any input: the placement answers its overlap tests from
// a grid of the placed boxes (exactly the answers of a scan over all of
// them), skips the spiral of a box that can never lie in the area, ends a
// spiral once every later candidate lies outside the area, and tries at most
// PLACEMENT_CANDIDATE_LIMIT candidates per page.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/statistical/wordcloud/spec.h"

namespace tarn::wordcloud::common {

// ---- preparation ------------------------------------------------------------

// The words of a spec ordered from the largest font size to the smallest. The
// four lists have the same length n >= 1; a word's position is its rank.
struct PreparedWords {
    std::vector<std::string> words;
    std::vector<double> values;              // each word's frequency
    std::vector<double> sizes;               // each word's font size in pixels
    std::vector<std::size_t> source_index;   // position in the list the sort step returned
    double total = 0;                        // sum of every frequency the sort step returned
    double top = 8;                          // top edge of the placement area: 38 with a title, 8 without
};

// None when the render input has no words or no frequencies.
std::optional<PreparedWords> prepare(const WordCloudSpec& spec);

// ---- placement ----------------------------------------------------------------

// A word box laid out by `place_words`: top-left corner, size, font size and
// the word's rank.
struct PlacedWord {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    double size = 0;
    std::size_t rank = 0;
};

// The context of the image-mask test: cells row-major, row 0 at the top, a
// non-zero cell counting as inside.
struct ImageMask {
    std::span<const std::int32_t> cells;
    std::int32_t mask_width = 0;
    std::int32_t mask_height = 0;
};

// Whether the candidate box (x, y, w, h) passes a shape, given the placement
// ellipse (centre cx, cy; half-axes rx, ry).
bool mask_shape_test(MaskShape shape, double x, double y, double w, double h, double cx, double cy, double rx,
                     double ry);
bool image_mask_test(const ImageMask& mask, double x, double y, double w, double h, double cx, double cy,
                     double rx, double ry);

// A shape test with its context, as `place_words` takes it. `rejects_near`,
// when given, answers true only when every box whose centre lies within a
// hair (1e-9 of the half-axes) of the point (px, py) is rejected: the
// placement then passes over that spot for every word without testing it.
struct ShapeTest {
    bool (*accepts)(const void* context, double x, double y, double w, double h, double cx, double cy, double rx,
                    double ry) = nullptr;
    const void* context = nullptr;
    bool (*rejects_near)(const void* context, double px, double py, double cx, double cy, double rx,
                         double ry) = nullptr;

    bool operator()(double x, double y, double w, double h, double cx, double cy, double rx, double ry) const {
        return accepts(context, x, y, w, h, cx, cy, rx, ry);
    }
};

// The tests above bound to their context (which must outlive the test), and
// the test that accepts every box.
ShapeTest shape_test(const MaskShape& shape);
ShapeTest image_test(const ImageMask& mask);
ShapeTest accept_all();

// Spiral candidates tried per page at most; the words after the one that
// reaches the limit are left out (the first word still takes the centre).
inline constexpr std::uint64_t PLACEMENT_CANDIDATE_LIMIT = 10'000'000;

// Lays the word boxes on an elliptical spiral from the centre of the area
// (W by H below `top`), each at the first free spot the test accepts; the
// first word is always placed (centred when nothing fits), a later word that
// finds no spot is left out. Placement order is rank order. `sizes` holds at
// least as many entries as `words`.
std::vector<PlacedWord> place_words(std::span<const std::string> words, std::span<const double> sizes, double width,
                                    double height, double top, ShapeTest test);

// The plain search of the same placement: every candidate against every
// placed box, no early end and no candidate limit. The reference the bounded
// search is checked against; far too slow for large requests.
std::vector<PlacedWord> place_words_plain(std::span<const std::string> words, std::span<const double> sizes,
                                          double width, double height, double top, ShapeTest test);

// ---- text boxes and bounds ------------------------------------------------------

// The room a packed word's box keeps about its letters, across.
inline constexpr double WORD_PAD = 8;

// The estimated width of a text at font size `size`: `pad` plus `size` times
// 1 per wide character (East Asian ideographs, kana, Hangul, full-width
// forms, emoji), 0.72 per character with the Unicode Uppercase property,
// 0.3 per space (U+0020) and 0.55 per other character (characters, not bytes; a byte that
// starts no character counts as one other character).
double text_box_width(std::string_view text, double size, double pad);

// A word fitted to the width it may take: `size` where its box (as
// `text_box_width` with `pad` measures it) is at most `room` wide; else the
// largest size at which it is at most `aim` wide (`aim` <= `room`), rounded
// down to the hundredth; and where that falls below the family's least size
// `floor` (or `size`, if less; 1 when `floor` is not above 0), the word at
// that size: whole where it fits `room` so, else cut after as many
// characters as fit `aim` before an ellipsis (at least one, trailing
// spaces dropped). `shown` is the bytes of the word
// drawn, npos when it is drawn whole. A size that is not above 0 stays.
struct FittedWord {
    double size = 0;
    std::size_t shown = std::string_view::npos;
};
FittedWord fit_word(std::string_view word, double size, double room, double aim, double pad, double floor);

// The text a fitted word draws, escaped for markup: the word, or its first
// `shown` bytes and an ellipsis.
void put_fitted_word(std::string& svg, std::string_view word, std::size_t shown);

// Every word of `p` fitted to `room` (`fit_word`), its size lowered in
// `p.sizes`: a word set smaller aims at FIT_AIM of the room, so that a
// spiral still finds it spots beside the words before it. By rank, the text
// each draws (measured as drawn, with its ellipsis) and the bytes of the
// word it shows; both empty when every word is drawn whole, the usual case,
// which then costs one pass over the words.
inline constexpr double FIT_AIM = 0.8;
struct FittedWords {
    std::vector<std::string> drawn;
    std::vector<std::size_t> shown;
};
FittedWords fit_words(PreparedWords& p, double room, double pad, double floor);

// The band a text's letters fill about their baseline, as shares of the font
// size (a bold sans-serif face): up to the x-height (0.54) when every
// character is a space or a lower-case letter without an ascender, else to
// the top of the ascenders (0.73); down to the baseline when every character
// is a space or a Latin letter or digit without a descender, else to the
// descenders' foot (0.21). The empty text takes the whole band.
struct InkBand {
    double above = 0.73;
    double below = 0.21;
};
InkBand ink_band(std::string_view text);

// `v` raised to `lo` when below it, then lowered to `hi` when above it: with
// crossed bounds the upper one wins; a NaN `v` stays NaN, a NaN bound is
// ignored.
inline double raise_then_lower(double v, double lo, double hi) {
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

// ---- nearest nodes ---------------------------------------------------------------

// The nearest two other nodes of a node, nearest first; `count` is
// min(2, nodes - 1).
struct NearestTwo {
    std::uint32_t count = 0;
    std::array<std::uint32_t, 2> node{};
    std::array<double, 2> d2{};  // squared distances, (xq - xp)^2 + (yq - yp)^2
};

// For every node p, its nearest two other nodes by squared distance: equal
// distances give the lower node number first, NaN distances come last. A
// search over a tree of the distinct points (nodes on one spot share an
// entry), near-linear also when all nodes share one point.
std::vector<NearestTwo> nearest_two(std::span<const double> x, std::span<const double> y);

// The same by measuring every pair; the reference of `nearest_two`.
std::vector<NearestTwo> nearest_two_plain(std::span<const double> x, std::span<const double> y);

// ---- word output and page finish --------------------------------------------------

// One `text` element per placed word, in placement order; the element index
// is the word's rank, its colour the palette colour of its source position,
// taken as far as it must go to read on `ground` (the picture's background).
// `shown`, when not empty, holds the bytes each word shows by rank (`fit_words`).
void write_words(std::string& svg, std::span<const PlacedWord> placed, const PreparedWords& prepared,
                 std::span<const std::uint32_t> palette, std::uint32_t ground = 0xffffff,
                 std::span<const std::size_t> shown = {});

// Writes the colour of a word the palette gives `colour`, drawn at `opacity`
// on `ground` (opaque, `0xrrggbb`): by the one ink rule for texts on a fill,
// so a palette colour that reads there is written as it was.
void put_word_ink(std::string& svg, std::uint32_t ground, std::uint32_t colour, double opacity = 1.0);

// The title line centred at the top; nothing for an empty title.
void svg_title(std::string& svg, std::int32_t width, std::string_view title);

// The page rewrite that puts the background rule in place of the shell's
// white one (the first ".tw-bg{fill:#ffffff}" of a document).
struct BackgroundRewrite {
    std::string rule;  // ".tw-bg{fill:" + the background text made safe for CSS + "}"
    std::string operator()(std::string document) const;
};
BackgroundRewrite background_rewrite(std::string_view background);

// Writes into `page` the chart page around `svg` with the render input's title and
// hover slots, and the background rule for `background` (left as the shell
// makes it for "#ffffff" in any letter case).
void finalize_with_bg(std::string& page, const WordCloudSpec& spec, std::string_view svg,
                      std::string_view background);

// The background text of a spec: its `background`, or "#ffffff".
std::string_view background_of(const WordCloudSpec& spec);
// The colour that background paints, white where it names no opaque colour.
std::uint32_t ground_of(const WordCloudSpec& spec);

// ---- the packed variants ------------------------------------------------------------

// Words packed inside the render input's mask shape / inside its image mask; the empty
// text when there is nothing to draw.
void render_basic(std::string& page, const WordCloudSpec& spec);
void render_image(std::string& page, const WordCloudSpec& spec);

}  // namespace tarn::wordcloud::common
