// The geometry and fixed elements of the scatter-plot matrix: the cell grid
// with one padded range per dimension, values to pixels inside a cell, the
// root element, cell outlines, diagonal names, column headings and the page end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "services/plot/statistical/splom/spec.h"

namespace tarn::splom::common {

struct SplomLayout {
    std::vector<std::vector<double>> columns;  // column j: value j of every usable row
    std::vector<double> mins;                  // padded lower bound per dimension
    std::vector<double> maxs;                  // padded upper bound per dimension
    std::size_t n_dims = 0;
    std::size_t n_rows = 0;
    double cell_w = 0.0;
    double cell_h = 0.0;
    double left = 46.0;
    double top = 46.0;
};

// The layout, or nothing with fewer than two names or no row holding a value
// for every name.
std::optional<SplomLayout> prepare(const SplomSpec& spec);

void open_svg(std::string& picture, const SplomSpec& spec);
void cell_border(std::string& picture, const SplomLayout& layout, std::size_t r, std::size_t c);
// The box of cell (r, c) as the attributes x, y, width and height, each
// with its leading blank: the part every cell rectangle shares.
void put_cell_box(std::string& picture, const SplomLayout& layout, std::size_t r, std::size_t c);
// Cell (i, i) with its name, where the diagonal has room for it (see
// `names_diagonal`).
void diagonal_label(std::string& picture, const SplomLayout& layout, std::size_t i, std::string_view name);
// The names of the diagonal of a matrix whose cells are too small to keep
// the neighbours' dots off them, after every cell and on halos; nothing
// where `diagonal_label` wrote them with their cells.
void late_diagonal_names(std::string& picture, const SplomLayout& layout, std::span<const std::string> names);
// Whether dimension i's name is written on the diagonal: every one where the
// cells give a name room beside the next, else every k-th, the least k at
// which they do.
bool names_diagonal(const SplomLayout& layout, std::size_t i);
void axis_labels(std::string& picture, const SplomLayout& layout, std::span<const std::string> names);
// The pixel of (x, y) in cell (r, c): x of dimension c across, y of dimension r up.
std::pair<double, double> cell_point_px(const SplomLayout& layout, std::size_t r, std::size_t c, double x, double y);
// The page's start: its id (a new one) and the request's slots as hover
// data, for its end.
struct PageStart {
    std::uint64_t id = 0;
    std::string hover;
};
// Starts `page` with the page shell's head, room reserved for a picture of
// `picture_bytes` and the shell around it; the picture is written after it.
PageStart open_page(std::string& page, const SplomSpec& spec, std::size_t picture_bytes);
// Closes the picture and ends the page `open_page` started.
std::string finalize(std::string page, const PageStart& start);

}  // namespace tarn::splom::common
