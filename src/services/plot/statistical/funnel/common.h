// What every single-series funnel shares: the stage layout and the three
// label writers of one stage (inside, left percentage, right value).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/statistical/funnel/spec.h"

namespace tarn::funnel::common {

struct FunnelLayout {
    std::vector<std::string> labels;  // in drawing order
    std::vector<double> values;
    std::size_t count = 0;
    double max_value = 1e-12;  // largest stage value, NaN passed over, at least 1e-12
    std::int32_t margin_left = 80;
    std::int32_t margin_right = 80;
    std::int32_t margin_top = 46;
    std::int32_t max_width = 0;  // width - 160
    std::int32_t gap = 3;
    std::int32_t stage_height = 0;  // (height - 66 - 3 (n - 1)) / n, not clamped
    std::int32_t center_x = 0;
    // Whether the stages' names and values may run over each other or past
    // the picture, so that the page fits them (common/name_fit.h).
    bool fit_names = false;

    // Top edge of stage row k, in 64 bits: many stages never wrap around.
    std::int64_t row_top(std::size_t k) const {
        return margin_top + static_cast<std::int64_t>(k) * (static_cast<std::int64_t>(stage_height) + gap);
    }
};

// The first min(labels, values) stages ordered by `sort_order`, with the
// layout of a width by height picture; nothing when there is no stage.
// `fit_names` is set where rows this low or values this long may crowd.
std::optional<FunnelLayout> prepare(const FunnelSpec& spec);

// A ratio as a pixel width: r x max_width truncated, saturated, NaN 0.
std::int32_t stage_width(double ratio, std::int32_t max_width);

// The most bytes of a stage's name written on the picture.
inline constexpr std::size_t INSIDE_LABEL_BYTES = 18;

// The stage name centred in white (in the fill rule's ink where white does
// not read on `fill`, the colour the stage shows), cut to 18 bytes at a
// character boundary; marked as a fitted name where `fitted`. A name that
// may run past its stage (`room` pixels wide at its line) onto the card and
// the stages around stands on a halo of `fill`, on which its ink reads.
void label_inside(std::string& out, std::int64_t x, std::int64_t y, std::string_view label, std::uint32_t fill,
                  double room, bool fitted = false);
// The room a stage `width` pixels wide at its name's line gives its name:
// none where the stages are lower than the line.
double name_room(const FunnelLayout& layout, double width);

// The rows of texts a page of stages fits where its layout asks for it: the
// names, and each column of values (none where `fit_names` is unset).
std::string_view fitted_rows(const FunnelLayout& layout);
// value / reference x 100 with two decimals and "%", right-aligned (0 when
// the reference is not above 0).
void label_left_pct(std::string& out, std::int64_t x, std::int64_t y, double value, double reference);
// The value with two decimals, as "M" millions and "k" thousands from a
// million and a thousand, left-aligned.
void label_right_val(std::string& out, std::int64_t x, std::int64_t y, double value);

}  // namespace tarn::funnel::common
