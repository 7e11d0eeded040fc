// Category names that may not fit where their builder lays them out: the
// estimate a builder asks before it writes its names, and the page script
// that fits them once the picture is laid out (scripts/name_fit.js: a row
// thinned to every k-th name and shortened with an ellipsis, what reaches
// past the picture shortened to it, names over each other hidden, the whole
// name kept in the tooltip). A builder whose names may crowd writes the
// script after its picture, naming its name texts; one whose names fit
// writes nothing more, and its page stays as it was. Called by the bar
// builders of every variant and by the heatmap, dendrogram, radar, ternary
// and gauge builders.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>
#include <string>
#include <string_view>

namespace tarn::common {

// The width a name of `font_px` may take at most, from its characters: a
// generous share of the font size a character, so that a name this judges
// to fit does fit in the fonts a browser picks.
double name_width_bound(std::string_view name, double font_px);

// Whether a name of `font_px` may reach into its neighbour written side by
// side `pitch` apart.
bool name_crowds_at(std::string_view name, double pitch, double font_px);

// Whether names of `font_px` written side by side `pitch` apart (their
// anchors' distance) may run into each other; `cut` gives the text each is
// written with (the name itself by default).
bool names_crowd_across(std::span<const std::string> names, double pitch, double font_px,
                        std::string_view (*cut)(std::string_view) = nullptr);

// Whether names of `font_px` centred on `centres` (one each, left to
// right, as far apart as their columns are wide) may run into each other or
// past `x0` or `x1`.
bool centred_names_crowd(std::span<const std::string> names, std::span<const double> centres, double font_px,
                         double x0, double x1);

// Of names `pitch` apart, each needing at least `need` px along the row,
// every how many the page keeps at least: half the least share of the row
// the fitting script would find for them (it measures, this estimates), so
// that the builder can leave the rest out of the layout (`display="none"`)
// and a row of thousands of names costs the browser a few dozen. 1 where
// every name may stand.
std::size_t names_kept_every(double need, double pitch);

// The room along a row a name of `font_px` needs at least: its own width, or
// that of its first letters and an ellipsis, if less.
double name_least_room(std::string_view name, double font_px);

// The larger of `need` and `name_least_room(name, font_px)`, for the most
// any name of a row needs: a name whose first letters show it needs no more
// than `need` is not read further.
double names_least_room(double need, std::string_view name, double font_px);

// Whether names of `font_px` written one under another `pitch` apart may
// run into each other.
bool names_crowd_down(std::size_t count, double pitch, double font_px);

// Of names of `font_px` written one under another `pitch` apart, every how
// many may stand without running into each other (1 where all may).
std::size_t names_kept_every_down(double pitch, double font_px);

// Of names `pitch` apart, each needing `need` px along their row (or line):
// the least k at which every k-th stands clear of the next one kept; 1 where
// every name does, the largest count where there is no room at all.
std::size_t names_kept_every_apart(double need, double pitch);

// Whether a name of `font_px` with `room` to its side may run past it.
bool name_overruns(std::string_view name, double room, double font_px);

// The box a name of `font_px` written at (x, baseline y) may take at most,
// by its anchor: -1 ends there, 0 is centred there, 1 starts there.
struct NameBox {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    // Whether the two boxes share any area.
    bool meets(const NameBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};
NameBox name_box(std::string_view name, double x, double y, int anchor, double font_px);

// Whether any of `boxes` (names placed about a figure) reaches out of
// `room` or into another of them.
bool boxes_crowd(std::span<const NameBox> boxes, const NameBox& room);

// Names written beside their marks, where each falls (a scatter's labels):
// one keeps its place while its box meets none of those kept before it, in
// their order; the rest are left to their marks' tooltips. Marks written at
// one place name it once.
class NamesKeptClear {
public:
    // Names over a picture `width` x `height` px (a name past its sides is
    // read with those at its edge).
    NamesKeptClear(double width, double height);

    // Whether the name of `box` is written (and then kept clear of).
    bool keep(const NameBox& box);

private:
    // The squares a box reaches into (first and last column, first and last row).
    struct Squares {
        std::size_t c0, c1, r0, r1;
    };
    Squares squares_of(const NameBox& box) const;
    // Kept box `k` entered in the squares it reaches into.
    void enter(std::uint32_t k);

    // The kept boxes, and, once they are many, which of them reach into each
    // square of a grid over the picture, so a name is read against its
    // neighbours only.
    std::vector<NameBox> kept_;
    double side_ = 64;
    std::size_t columns_ = 1, rows_ = 1;
    std::vector<std::vector<std::uint32_t>> squares_;
};

// A name written outward along its ray (about a circle): the point it
// starts at and its ray's angle (radians, y pointing down).
struct RayName {
    std::string_view name;
    double x = 0, y = 0, angle = 0;
};

// Whether names of `font_px` written outward along their rays, in order
// round the circle, may reach out of `room` or into their neighbours (the
// last and the first are neighbours too): their far ends outside, or
// neighbouring starts nearer than a line's height.
bool ray_names_crowd(std::span<const RayName> names, double font_px, const NameBox& room);

// The name-fitting script for the rows of names `rows` picks in the picture
// it follows (a selector each, separated by `;`: ".tw-yt;.tw-xt"), appended
// to `page` right after that picture's `</svg>`.
// Texts `clear` picks (a selector: the marks' values) are kept clear like
// the legend's entries.
void put_name_fit(std::string& page, std::string_view rows, std::string_view clear = {});

// The same script for those of a picture's rows of names whose builder
// judged they may crowd (`fitted`), in their order; nothing where none may.
struct NameRow {
    std::string_view selector;
    bool fitted = false;
};
void put_name_fit(std::string& page, std::initializer_list<NameRow> rows);

}  // namespace tarn::common
