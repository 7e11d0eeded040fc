// The ink of a text a builder writes on a card it paints itself: a light
// panel, badge or disc that stays light whatever the page behind it is
// painted with; and the ink of a text it writes on a mark's own fill.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>
#include <string>
#include <string_view>

#include "kit/css_colour.h"
#include "kit/numfmt.h"

namespace tarn::common {

// A dark grey no page background's text colours restyle (they reach the
// library's furniture greys, which turn light on a dark page and would then
// stand light on the light card); it reads well past 4.5 : 1 on the cards'
// near-white fills.
inline constexpr std::string_view CARD_INK = "#3b4656";

// Writes the colour of a text drawn on a mark painted `fill` (opaque,
// `0xrrggbb`) that its builder gives the colour `colour`, written `written`
// (`#fff`, `#ffffff`): `written` as it stands where it reads on the fill, so
// a page whose texts read keeps its bytes, else the ink the fill rule gives
// (`kit::ink_on_fill`), the text drawn at `opacity`.
inline void put_fill_ink(std::string& out, std::uint32_t fill, std::uint32_t colour, std::string_view written,
                         double opacity = 1.0) {
    const std::uint32_t ink = kit::ink_on_fill(fill, colour, opacity);
    if (ink == colour) {
        out += written;
        return;
    }
    kit::put_hex_color(out, ink);
}

// A see-through disc a picture paints: its centre, radius, colour
// (`0xrrggbb`) and fill opacity.
struct SeeThroughDisc {
    double x = 0, y = 0, r = 0;
    std::uint32_t colour = 0;
    double opacity = 1.0;
};

// The colour shown at (x, y) where `discs`, painted in their order, lie over
// `ground`: each disc that holds the point blended over what is below it.
// A text drawn after them stands on this colour.
inline std::uint32_t shown_at(std::uint32_t ground, std::span<const SeeThroughDisc> discs, double x, double y) {
    std::uint32_t shown = ground;
    for (const SeeThroughDisc& d : discs) {
        const double dx = x - d.x, dy = y - d.y;
        if (d.r >= 0 && dx * dx + dy * dy <= d.r * d.r) shown = kit::blend_colour(d.colour, d.opacity, shown);
    }
    return shown;
}

// The discs of a page of many, found by where they lie: each is listed in
// the cells of a coarse grid its box reaches, so that the discs holding a
// point are read from its cell alone, not from every disc of the page.
class DiscGrid {
public:
    explicit DiscGrid(std::span<const SeeThroughDisc> discs) : discs_(discs) {
        double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY, across = 0;
        std::size_t counted = 0;
        for (const SeeThroughDisc& d : discs) {
            if (!held(d)) continue;
            x0 = std::min(x0, d.x - d.r), y0 = std::min(y0, d.y - d.r);
            x1 = std::max(x1, d.x + d.r), y1 = std::max(y1, d.y + d.r);
            across += 2 * d.r;
            ++counted;
        }
        if (!(x1 >= x0)) return;
        x0_ = x0, y0_ = y0;
        // A cell about as wide as a disc: each is listed in a few cells.
        cell_ = std::max({(x1 - x0) / CELLS, (y1 - y0) / CELLS, across / static_cast<double>(counted), 1.0});
        columns_ = static_cast<std::size_t>((x1 - x0) / cell_) + 1;
        const std::size_t rows = static_cast<std::size_t>((y1 - y0) / cell_) + 1;
        start_.assign(columns_ * rows + 1, 0);
        // Counted, then laid one run a cell, each in the discs' order.
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<std::uint32_t> at;
            if (pass == 1) {
                for (std::size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
                listed_.resize(start_.back());
                at.assign(start_.begin(), start_.end() - 1);
            }
            for (std::size_t i = 0; i < discs.size(); ++i) {
                const SeeThroughDisc& d = discs[i];
                if (!held(d)) continue;
                const std::size_t c0 = index(d.x - d.r, x0_), c1 = index(d.x + d.r, x0_);
                const std::size_t r0 = index(d.y - d.r, y0_), r1 = index(d.y + d.r, y0_);
                for (std::size_t r = r0; r <= r1; ++r)
                    for (std::size_t c = c0; c <= c1; ++c) {
                        if (pass == 0) ++start_[r * columns_ + c + 1];
                        else listed_[at[r * columns_ + c]++] = static_cast<std::uint32_t>(i);
                    }
            }
        }
    }

    // Calls `f(i)` for each disc that holds (x, y), in the discs' order.
    template <class F>
    void each_holding(double x, double y, F f) const {
        if (columns_ == 0 || !(x >= x0_ && y >= y0_)) return;
        const std::size_t c = index(x, x0_), r = index(y, y0_);
        if (c >= columns_ || r * columns_ + c + 1 >= start_.size()) return;
        for (std::uint32_t k = start_[r * columns_ + c]; k < start_[r * columns_ + c + 1]; ++k) {
            const SeeThroughDisc& d = discs_[listed_[k]];
            const double dx = x - d.x, dy = y - d.y;
            if (dx * dx + dy * dy <= d.r * d.r) f(static_cast<std::size_t>(listed_[k]));
        }
    }

    // `shown_at` of the grid's discs.
    std::uint32_t shown_at(std::uint32_t ground, double x, double y) const {
        std::uint32_t shown = ground;
        each_holding(x, y, [&](std::size_t i) {
            shown = kit::blend_colour(discs_[i].colour, discs_[i].opacity, shown);
        });
        return shown;
    }

    // `shown_at` of the `most` (at most 32) topmost discs that hold (x, y),
    // the ones below them taken as `ground`: under many see-through discs
    // the deepest barely show (0.84 to the 24th power is below 2 %), and a
    // page of thousands of overlapping discs is not read through every one.
    std::uint32_t shown_at_top(std::uint32_t ground, double x, double y, std::size_t most) const {
        if (columns_ == 0 || !(x >= x0_ && y >= y0_)) return ground;
        const std::size_t c = index(x, x0_), r = index(y, y0_);
        if (c >= columns_ || r * columns_ + c + 1 >= start_.size()) return ground;
        std::array<std::uint32_t, 32> top;
        std::size_t found = 0;
        most = std::min(most, top.size());
        for (std::uint32_t k = start_[r * columns_ + c + 1]; k > start_[r * columns_ + c] && found < most;) {
            const SeeThroughDisc& d = discs_[listed_[--k]];
            const double dx = x - d.x, dy = y - d.y;
            if (dx * dx + dy * dy <= d.r * d.r) top[found++] = listed_[k];
        }
        std::uint32_t shown = ground;
        while (found > 0) {
            const SeeThroughDisc& d = discs_[top[--found]];
            shown = kit::blend_colour(d.colour, d.opacity, shown);
        }
        return shown;
    }

private:
    static constexpr double CELLS = 64;  // cells a side at most
    static bool held(const SeeThroughDisc& d) {
        return std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.r) && d.r >= 0;
    }
    std::size_t index(double v, double from) const {
        // A place before the grid (or not a number) is its first cell.
        return std::min<std::uint64_t>(kit::sat_u64((v - from) / cell_), static_cast<std::uint64_t>(CELLS) + 1);
    }
    std::span<const SeeThroughDisc> discs_;
    double x0_ = 0, y0_ = 0, cell_ = 1;
    std::size_t columns_ = 0;
    std::vector<std::uint32_t> start_, listed_;
};

}  // namespace tarn::common
