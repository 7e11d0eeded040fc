/*
 * Writes the dots of a cell and computes the statistics of a pair of columns. For the dots, the
 * size of the whole matrix decides between one circle element per dot and one path per cell, so
 * all cells of a page take the same form. pearson and least_squares both build on moments, which
 * expects their length checks to have been made.
 */
#include "services/plot/statistical/splom/cells.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "kit/numfmt.h"

namespace tarn::splom::cells {
namespace {

// Means of x and y, and the sums of products of the deviations from them; the sums are not divided
// by n.
struct Moments {
    double sxy = 0.0;
    double sxx = 0.0;
    double syy = 0.0;
    double mx = 0.0;
    double my = 0.0;
};

// The means need a pass of their own before deviations can be summed. x must not be empty, or the
// means become 0/0, and y must be as long as x.
Moments moments(std::span<const double> x, std::span<const double> y) {
    Moments m;
    const double n = static_cast<double>(x.size());
    for (double v : x) m.mx += v;
    for (double v : y) m.my += v;
    m.mx /= n;
    m.my /= n;
    for (std::size_t k = 0; k < x.size(); ++k) {
        const double dx = x[k] - m.mx;
        const double dy = y[k] - m.my;
        m.sxy += dx * dy;
        m.sxx += dx * dx;
        m.syy += dy * dy;
    }
    return m;
}

// Copies without a bounds check or a closing zero and returns the place after the text; the caller
// must have made room.
char* put(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

}  // namespace

bool dots_as_paths(const common::SplomLayout& layout) {
    // The diagonal holds no dots, so n_dims cells are taken off the square. With 10 dimensions,
    // 2222 rows make 90 * 2222 = 199,980 dots and stay circles, while 2223 rows make 200,070 and
    // become paths. The products saturate, so a huge matrix cannot wrap round to a small count.
    const std::uint64_t cells = kit::sat_mul_u64(layout.n_dims, layout.n_dims);
    return kit::sat_mul_u64(cells - layout.n_dims, layout.n_rows) > MOST_DOT_MARKS;
}

namespace {

// The dots of cell (i, j) as the circles of one path: each a move to its
// left end and two half turns of radius r.
void dot_path(std::string& picture, const common::SplomLayout& layout, std::size_t i, std::size_t j, double radius,
              std::string_view tail) {
    std::string turns = "a";
    kit::put_f2(turns, radius);
    turns += ' ';
    kit::put_f2(turns, radius);
    std::string there = turns + " 0 1 0 ";
    kit::put_f2(there, 2 * radius);
    there += " 0";
    std::string back = turns + " 0 1 0 -";
    kit::put_f2(back, 2 * radius);
    back += " 0";
    // The arcs are relative and return to their start, so one text serves all dots and only the
    // move before it changes. A radius of 2.2 goes 4.4 to the right and 4.4 back.
    const std::string arcs = there + back;
    const std::vector<double>& xs = layout.columns[j];
    const std::vector<double>& ys = layout.columns[i];
    picture += "<path d=\"";
    for (std::size_t k = 0; k < layout.n_rows; ++k) {
        const auto [cx, cy] = common::cell_point_px(layout, i, j, xs[k], ys[k]);
        picture += 'M';
        // The path starts at the circle's left end, not at its centre.
        kit::put_f2(picture, cx - radius);
        picture += ' ';
        kit::put_f2(picture, cy);
        picture += arcs;
    }
    picture += "\" ";
    picture += tail;
}

}  // namespace

void dots(std::string& picture, const common::SplomLayout& layout, std::size_t i, std::size_t j, double radius,
          std::string_view tail) {
    if (dots_as_paths(layout)) {
        dot_path(picture, layout, i, j, radius, tail);
        return;
    }
    // The dots are most of the page: each is written straight into the text,
    // a run of them at a time, instead of appended piece by piece.
    std::string middle = "\" r=\"";
    kit::put_f2(middle, radius);
    middle += "\" ";
    middle += tail;
    constexpr std::string_view OPEN = "<circle cx=\"";
    constexpr std::string_view CY = "\" cy=\"";
    // The upper bound for one dot's text. It relies on write_f2 writing no more than F2_BYTES per
    // number.
    const std::size_t most = OPEN.size() + CY.size() + 2 * kit::F2_BYTES + middle.size();
    constexpr std::size_t RUN = 256;
    const std::vector<double>& xs = layout.columns[j];
    const std::vector<double>& ys = layout.columns[i];
    std::size_t used = picture.size();
    for (std::size_t k = 0; k < layout.n_rows;) {
        const std::size_t end = std::min(layout.n_rows, k + RUN);
        // Makes room for a whole run at the upper bound; 600 rows go in runs of 256, 256 and 88.
        // The resize may move the text, so the write pointer is taken afresh after it.
        picture.resize(used + (end - k) * most);
        char* p = picture.data() + used;
        for (; k < end; ++k) {
            const auto [cx, cy] = common::cell_point_px(layout, i, j, xs[k], ys[k]);
            p = put(p, OPEN);
            p = kit::write_f2(p, cx);
            p = put(p, CY);
            p = kit::write_f2(p, cy);
            p = put(p, middle);
        }
        // Counts the bytes really written, so the next run starts there and overwrites the unused
        // room.
        used = static_cast<std::size_t>(p - picture.data());
    }
    // Cuts off the room the last run did not use.
    picture.resize(used);
}

double pearson(std::span<const double> x, std::span<const double> y) {
    if (x.size() < 2) return 0.0;
    const Moments m = moments(x, y);
    // Written as a negated comparison so that a NaN sum also ends here.
    if (!(m.sxx > 0) || !(m.syy > 0)) return 0.0;
    // Two separate roots avoid the product of the sums, which could overflow or vanish. Rounding
    // can push the quotient just past 1, hence the clamp.
    return std::clamp(m.sxy / (std::sqrt(m.sxx) * std::sqrt(m.syy)), -1.0, 1.0);
}

std::optional<Line> least_squares(std::span<const double> x, std::span<const double> y) {
    if (x.size() < 2) return std::nullopt;
    const Moments m = moments(x, y);
    // Columns whose x hardly varies have no usable slope, and a NaN sum fails the comparison too.
    // A constant y is accepted and gives a level line.
    if (!(std::abs(m.sxx) >= 1e-12)) return std::nullopt;
    const double slope = m.sxy / m.sxx;
    // The line passes through the point of the means: x of 1, 2, 3 and y of 3, 5, 7 give slope 4 /
    // 2 = 2 and intercept 5 - 2 * 2 = 1.
    return Line{slope, m.my - m.mx * slope};
}

}  // namespace tarn::splom::cells
