/*
 * Turns category values into a grid of coloured squares, a hundred cells filled in reading order.
 * The work has two halves: one settles which category owns a cell by largest remainders, the other
 * sorts the items, totals them and writes the SVG from that assignment. Cells carry an index into
 * the sorted order, so the sorted labels and values, the palette colour and the legend entry are
 * looked up with the same number. The total must be found above zero before the cells are
 * assigned, since it is the divisor of the shares.
 */
#include "services/plot/statistical/pie/waffle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/sort.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/pie/common.h"
#include "services/plot/statistical/pie/labels.h"

namespace tarn::pie::waffle {
namespace {

// Counted in bytes, not characters, so a name in a multi-byte script keeps fewer letters.
constexpr std::size_t LEGEND_LABEL_BYTES = 16;
constexpr std::uint64_t MOST = std::numeric_limits<std::uint64_t>::max();

// The test subtracts instead of adding, so it cannot wrap itself.
std::uint64_t sat_add(std::uint64_t a, std::uint64_t b) { return a > MOST - b ? MOST : a + b; }

}  // namespace

// Whole percents are handed out first, then the cells still missing go one apiece to the largest
// remainders. Values 1, 1, 1 with total 3 give 33 each, a sum of 99, and the one spare cell goes
// to category 0: 34, 33, 33.
std::array<std::uint32_t, CELLS> assign_cells(std::span<const double> values, double total) {
    const std::size_t n = values.size();
    std::vector<std::uint64_t> counts(n);
    std::vector<double> remainders(n);
    std::uint64_t base_sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Negative values and NaN fail the comparison and count as zero.
        const double positive = values[i] > 0.0 ? values[i] : 0.0;
        const double share = positive / total * 100.0;
        const double whole = std::floor(share);
        counts[i] = kit::sat_u64(whole);
        // An infinite share over an infinite total is NaN: no remainder.
        remainders[i] = std::isnan(share) ? 0.0 : share - whole;
        base_sum = sat_add(base_sum, counts[i]);
    }
    // With 100 or more cells already claimed nothing is left to hand out, and the subtraction
    // below would wrap. Values 30 and -20 total 10, so the first share is 300 and this step is
    // skipped.
    if (base_sum <= CELLS - 1) {
        std::vector<std::size_t> order(n);
        std::iota(order.begin(), order.end(), std::size_t{0});
        // Stable, so equal remainders favour the category drawn first.
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return remainders[a] > remainders[b]; });
        // Capped at n because order has only n entries; an infinite total can leave far more cells
        // than that missing.
        const std::size_t extra = std::min<std::size_t>(CELLS - base_sum, n);
        for (std::size_t k = 0; k < extra; ++k) counts[order[k]] = sat_add(counts[order[k]], 1);
    }
    std::array<std::uint32_t, CELLS> cells{};
    std::size_t filled = 0;
    for (std::size_t i = 0; i < n && filled < CELLS; ++i) {
        // A count above the room left is cut here, which keeps the fill inside the array.
        const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(counts[i], CELLS - filled));
        std::fill_n(cells.begin() + static_cast<std::ptrdiff_t>(filled), take, static_cast<std::uint32_t>(i));
        filled += take;
    }
    // Cells still unclaimed go to the last category; the test for zero keeps n - 1 from wrapping.
    std::fill(cells.begin() + static_cast<std::ptrdiff_t>(filled), cells.end(),
              static_cast<std::uint32_t>(n == 0 ? 0 : n - 1));
    return cells;
}

std::string render(const PieSpec& spec) {
    const auto sorted = tarn::common::apply_sort(spec.labels, spec.values, spec.sort_order);
    const std::size_t n = std::min(sorted.labels.size(), sorted.values.size());
    double total = -0.0;
    for (std::size_t i = 0; i < n; ++i) total += sorted.values[i];
    // Written as a negation so that a NaN total is turned away too.
    if (n == 0 || !(total > 0.0)) return {};
    const std::span<const double> values(sorted.values.data(), n);
    const auto cells = assign_cells(values, total);

    const double top = spec.title.empty() ? 8.0 : 40.0;
    // The tighter direction sets the pitch. A titled 600 by 400 picture allows 38.6 across and
    // 34.4 down, so the pitch is 34.4, the gap 4.13 and the side 30.27.
    const double pitch = std::min((spec.width - 190.0 - 24.0) / 10.0, (spec.height - top - 16.0) / 10.0);
    const double gap = std::max(0.12 * pitch, 1.0);
    const std::string side = kit::fmt_f2(pitch - gap);

    std::string out;
    out.reserve(19'024 + 120 * n);
    tarn::common::svg_open(out, spec.width, spec.height);
    common::write_title(out, spec.width, spec.title);
    for (std::size_t cell = 0; cell < CELLS; ++cell) {
        const std::size_t k = cells[cell];
        out += R"(<rect data-idx=")";
        kit::put_uint(out, k);
        out += R"(" data-lbl=")";
        kit::escape_xml(out, sorted.labels[k]);
        out += R"(" data-v=")";
        kit::put_f2(out, values[k]);
        out += R"(" data-kv-pct=")";
        kit::put_f2(out, values[k] / total * 100.0);
        out += R"(%" x=")";
        // Cell 37 stands in column 7 of row 3, both counted from 0.
        kit::put_f2(out, 16.0 + static_cast<double>(cell % 10) * pitch);
        out += R"(" y=")";
        kit::put_f2(out, top + static_cast<double>(cell / 10) * pitch);
        out += R"(" width=")";
        out += side;
        out += R"(" height=")";
        out += side;
        out += R"(" rx="2" fill=")";
        kit::put_hex_color(out, tarn::common::palette_color(spec.palette, k));
        out += R"("/>)";
    }
    const double lx = 16.0 + 10.0 * pitch + 24.0;
    // More entries than a column beside the grid holds stand in columns
    // there, each name shortened to its column. The column holds them while
    // its last entry ends 8 px above the foot (entries 22 apart, 12 high).
    const std::span<const std::string> labels(sorted.labels.data(), n);
    // A true result means the legend is already written, so only the end tag remains.
    if (common::write_legend_grid(out, spec, PiePiece{}, labels, values, total, top + 4.0, spec.height + 2.0, lx,
                                  spec.width - 4.0)) {
        out += "</svg>";
        return out;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const double ly = top + 4.0 + 22.0 * static_cast<double>(i);
        // The index used for the cells' fill, which keeps swatch and cells in one colour.
        const std::uint32_t color = tarn::common::palette_color(spec.palette, i);
        out += R"(<rect x=")";
        kit::put_f2(out, lx);
        out += R"(" y=")";
        kit::put_f2(out, ly);
        out += R"(" width="12" height="12" rx="2" fill=")";
        kit::put_hex_color(out, color);
        out += R"("/><text x=")";
        kit::put_f2(out, lx + 18.0);
        out += R"(" y=")";
        kit::put_f2(out, ly + 10.0);
        out += R"(" font-family="Arial,sans-serif" font-size="11" fill="#1f2937">)";
        // Cut before escaping; the other order could split an entity such as &amp; and break the
        // markup.
        kit::escape_xml(out, kit::utf8_cut(sorted.labels[i], LEGEND_LABEL_BYTES));
        out += " (";
        kit::put_f2(out, values[i] / total * 100.0);
        out += "%)</text>";
    }
    out += "</svg>";
    return out;
}

}  // namespace tarn::pie::waffle
