// The chart frame every candlestick variant draws into: the opened
// picture with its background, the title, nine price levels with grid lines
// and labels, the axis lines and titles, and the candle labels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "services/plot/statistical/candlestick/common.h"
#include "services/plot/statistical/candlestick/prepared.h"
#include "services/plot/statistical/candlestick/spec.h"

namespace tarn::candlestick::common {

// Appends the root svg start tag and the frame for the plot of `prepared`
// (its `plot_h` may have been shortened by the caller).
void open_with_axes(std::string& svg, const CandlestickSpec& spec, const Prepared& prepared);

// A new picture text, reserved for `bytes_each` bytes per candle plus
// `fixed`, holding the frame.
std::string framed_svg(const CandlestickSpec& spec, const Prepared& prepared, std::uint64_t bytes_each,
                       std::uint64_t fixed = 4096);

// The page of a variant drawn on the shared frame: the prepared candles, the
// frame in a picture reserved for `bytes_each` bytes a candle, the variant's
// marks by `marks(svg, prepared)`, the finished page; the empty text when
// there is no candle.
template <class Marks>
std::string framed_page(const CandlestickSpec& spec, std::uint64_t bytes_each, Marks&& marks) {
    const std::optional<Prepared> prepared = prepare(spec);
    if (!prepared) return {};
    std::string svg = framed_svg(spec, *prepared, bytes_each);
    std::forward<Marks>(marks)(svg, *prepared);
    return finished_page(std::move(svg), spec);
}

}  // namespace tarn::candlestick::common
