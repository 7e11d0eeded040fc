// A chart page under construction: the page text (shell head and the root svg
// already written), its page id, the picture size and the plot rectangle, with
// the legend and value-grid operations families share, and the finishing step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::common {

struct Frame {
    std::string page;
    std::uint64_t id = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t plot_width = 0;
    std::int32_t plot_height = 0;

    // Takes the next page id, writes the shell head for `title` and opens the
    // picture with the plot rectangle in data-tw and what is drawn in it
    // (`layout`, a word of kit/plot_box.h). `head` is written last in the
    // page's head (a scroll rule: `hover::SCROLLS_DOWN_STYLE`).
    static Frame open(std::string_view title, std::int32_t width, std::int32_t height, std::int32_t left,
                      std::int32_t top, std::int32_t plot_width, std::int32_t plot_height, std::string_view layout,
                      std::string_view head = {});

    // Takes the next page id, reserves `reserve` bytes and writes the shell head
    // for `title`; the picture is the caller's to open (pages whose root carries
    // no plot rectangle). `head` as for `open`.
    static Frame begin(std::string_view title, std::int32_t width, std::int32_t height, std::int32_t left,
                       std::int32_t top, std::int32_t plot_width, std::int32_t plot_height, std::size_t reserve,
                       std::string_view head = {});

    // One legend entry per label at column x, rows 22 apart from the plot top.
    void legend(std::span<const std::string> labels, std::span<const std::uint32_t> palette, std::int32_t x);

    // The same column placed by a position keyword (exact, case-sensitive);
    // "" and "none" draw no legend, unknown words go right of the plot.
    void legend_pos(std::span<const std::string> labels, std::span<const std::uint32_t> palette,
                    std::string_view position);

    // Integer value grid 0..max in six levels; no line on the bottom level.
    void y_grid_int(bool visible, double max);

    // Two-decimal value grid lo..hi in seven levels, with lighter lines.
    void y_grid_rc(bool visible, double lo, double hi);

    // Closes the picture and appends the shell tail with the hover JSON.
    std::string html(std::string_view hover_json) &&;
    // The texts (a selector) whose names the page fits once laid out, as
    // common/name_fit.h does; empty where the names fit as drawn.
    std::string fitted_names;
    // Whether the picture's bars lie without sharing one left edge (reaching
    // both ways from a zero line, or stacked), so that the page tells its
    // scripts they lie (svg_ticks.h, put_lying_bars_rule).
    bool lying_apart = false;
};

}  // namespace tarn::common
