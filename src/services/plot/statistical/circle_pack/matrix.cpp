/*
 * Draws a catalogue as a grid of packed circles: parents give the columns, categories the rows,
 * categories2 the colour and symbols the glyph. The render function turns the lists into indexed
 * items, groups them into cells, sizes columns and row bands by item counts, then writes names,
 * separators, circles and a key strip into one SVG string. Each column splits its height by its
 * own counts, so the row bands differ from column to column. Cell positions are filled in while
 * the separators are written, so the circles must come after them. Circles and tooltips are joined
 * by the item's input index.
 */
#include "services/plot/statistical/circle_pack/matrix.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "kit/memory_guard.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "kit/unicode_case_table.h"
#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/circle_pack/matrix_drawing.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/common/svg_document.h"

namespace tarn::circle_pack::matrix {
namespace {

// The literal 172 in the grid width and the key strip's line, and the 182 of the first size
// sample, follow from this value; change them together.
constexpr double GRID_LEFT = 172.0;
constexpr double COLUMN_GAP = 4.0;
constexpr double ROW_GAP = 3.0;
// The packing also spells this number out as 240.0 for the bin width and 239 for the widest half
// window, so the three move together.
constexpr std::size_t BINS = 240;

// One item of the catalogue.
struct Sat {
    std::optional<double> colour_value;
    // A view into the request's own text, or the literal "circle" for a missing or blank entry, so
    // an item must not outlive the request.
    std::string_view symbol;
    std::size_t column;
    std::size_t row;
    // Position in the ordered group list, used both as palette index and to look up the name,
    // which is why circles and key agree on colours.
    std::size_t group;
    // The value after cleaning: negative, zero and non-finite input is 0 here, and the tooltip
    // shows this number.
    double size;
    double radius;  // base radius, 1.3 to 17
};

// A cell with items: its row and column, and its items in input order as a
// run of the cell-sorted item list.
struct Cell {
    std::size_t row;
    std::size_t column;
    // With first 3 and count 2 the cell owns entries 3 and 4 of the sorted list. Runs are cut from
    // existing items, so count is at least 1.
    std::size_t first;  // into the sorted item list
    std::size_t count;
    // Top and height stay 0 until band_of passes this cell's row; drawing the cell earlier would
    // put it at the page's top edge.
    double top = 0.0;
    double height = 0.0;
};

// The result may point into scratch, so it holds only until scratch is next written. Callers that
// keep several names copy each one first.
std::string_view class_label(std::string_view symbol, std::string& scratch) {
    if (symbol == "circle") return "Commercial";
    scratch = cap_label(symbol);
    return scratch;
}

// Leaves the element open: the caller writes the escaped content and the closing tag. The rest
// argument goes in verbatim and must already be valid attributes.
void put_text_open(std::string& svg, double x, double y, std::string_view rest) {
    svg += "<text x=\"";
    kit::put_f2(svg, x);
    svg += "\" y=\"";
    kit::put_f2(svg, y);
    svg += "\" ";
    svg += rest;
    svg += '>';
}

// Places one cell's circles and writes their marks.
void draw_cell(std::string& svg, const CirclePackSpec& spec, const std::vector<Sat>& sats,
               std::span<const std::size_t> items, double left, double w, double top, double h, double cmin,
               double range) {
    // Places big circles first, so small ones fill what is left and, being written later, lie on
    // top. The stable sort keeps equal radii in input order, which makes the picture repeatable.
    std::vector<std::size_t> order(items.begin(), items.end());
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sats[a].radius > sats[b].radius; });
    const double usable_w = 0.96 * w;
    const double usable_h = 0.92 * h;
    const double area = usable_w * usable_h * 0.72;
    double disc_area = 0.0;
    for (std::size_t i : order) disc_area += std::numbers::pi * sats[i].radius * sats[i].radius;
    disc_area = std::max(disc_area, 1e-6);
    // Scaling radii by the square root of the area ratio brings the discs' total area to the
    // target: if the target is 4 times the disc area, radii double. The clamp stops a lone small
    // item from filling its cell and a crowd from vanishing.
    const double scale = std::min(std::max(std::sqrt(area / disc_area), 0.3), 4.5);

    // The bins span the usable width, but none is narrower than 0.25, so in a very narrow cell the
    // pile is laid out wider than the cell and the later fit shrinks it.
    const double bin = std::max(usable_w / 240.0, 0.25);
    std::array<double, BINS + 1> sky{};
    std::vector<double> xs(order.size());
    std::vector<double> ys(order.size());
    std::vector<double> rho(order.size());
    // The sky's highest bin under each window is kept by a sliding maximum
    // (the window's bins of falling height, `falling[head..tail)`), which
    // gives what scanning every window gives while every height is a number;
    // from a radius that is none on, every window is scanned as it stands.
    std::array<std::size_t, BINS + 1> falling{};
    bool numbers = true;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const double r = sats[order[k]].radius * scale;
        rho[k] = r;
        numbers = numbers && std::isfinite(r);
        // Half the window in bins, rounded up so the window covers the whole disc: a radius of 5.2
        // with bins of 1 gives 6. The comparisons come before the cast, so an infinite radius
        // becomes 239 and one that is not a number becomes 1, never an out-of-range conversion.
        const double span_bins = std::ceil(r / bin);
        std::size_t half = span_bins >= 239.0 ? 239 : span_bins >= 1.0 ? static_cast<std::size_t>(span_bins) : 1;
        // Centres run from half to 240 - half, which keeps the window inside the bins. From a half
        // of 120 up there is a single candidate: 150 gives max(90, 150) = 150.
        const std::size_t last = std::max(BINS - half, half);
        std::size_t best = half;
        double best_top = 0.0;
        std::size_t head = 0;
        std::size_t tail = 0;
        std::size_t next = 0;
        for (std::size_t c = half; c <= last; ++c) {
            const std::size_t lo = c - half;
            const std::size_t hi = std::min(c + half, BINS - 1);
            double highest = sky[lo];
            if (numbers) {
                // The index next carries over from centre to centre, so a bin enters the queue
                // once per circle. Bins no higher than the newcomer are dropped from the tail, as
                // they leave the window sooner and can't be its maximum again; the front then
                // holds the highest bin.
                for (; next <= hi; ++next) {
                    while (tail > head && sky[falling[tail - 1]] <= sky[next]) --tail;
                    falling[tail++] = next;
                }
                while (falling[head] < lo) ++head;
                highest = sky[falling[head]];
            } else {
                for (std::size_t b = lo + 1; b <= hi; ++b) highest = std::max(highest, sky[b]);
            }
            const double t = highest + 2.0 * r;
            // The first centre is taken unconditionally, so a result exists even when comparisons
            // fail. The strict comparison keeps the leftmost of equally good places.
            if (c == half || t < best_top) {
                best = c;
                best_top = t;
            }
        }
        xs[k] = static_cast<double>(best) * bin;
        // The disc rests on the highest bin under it, and its far edge becomes the new level.
        // These levels grow down the page, as SVG's y does.
        ys[k] = best_top - r;
        const std::size_t lo = best - half;
        const std::size_t hi = std::min(best + half, BINS - 1);
        // Raises the whole window to one flat level, as if the disc were a square box. Later
        // circles start beyond that level and do not settle into its rounded corners.
        for (std::size_t b = lo; b <= hi; ++b) sky[b] = std::max(sky[b], best_top);
    }
    double stack = sky[0];
    for (double s : sky) stack = std::max(stack, s);
    stack = std::max(stack, 1.0);
    // Measures the width from the placed circles and not from the bins, since a small pile may use
    // just the left part. Reading entry 0 is valid because a cell has at least one item.
    double xmin = xs[0] - rho[0];
    double xmax = xs[0] + rho[0];
    for (std::size_t k = 1; k < order.size(); ++k) {
        xmin = std::min(xmin, xs[k] - rho[k]);
        xmax = std::max(xmax, xs[k] + rho[k]);
    }
    const double span = std::max(xmax - xmin, 1e-6);
    double fit = std::min(usable_w / span, usable_h / stack);
    if (fit != fit) fit = usable_w / span;
    // Shrinks or grows the pile to the cell, within limits. The lower limit wins over the fit, so
    // a pile that would need a factor of 0.2 is still drawn at 0.35.
    fit = std::min(std::max(fit, 0.35), 1.9);
    const double cx0 = left + w * 0.5;
    const double cy0 = top + h * 0.5;

    for (std::size_t k = 0; k < order.size(); ++k) {
        const Sat& s = sats[order[k]];
        const double radius = std::max(rho[k] * fit, 0.6);
        // Subtracting the pile's middle before scaling, and adding the cell's middle after,
        // centres it whatever the factor.
        const double cx = (xs[k] - (xmin + xmax) / 2.0) * fit + cx0;
        const double cy = (ys[k] - stack / 2.0) * fit + cy0;
        // Runs from 0.42 at the lowest colour value to 0.92 at the highest: with values from 2010
        // to 2024, 2017 is halfway and gets 0.67. If all values are equal the numerator is 0 and
        // the items get 0.42.
        const double opacity =
            s.colour_value ? 0.42 + 0.5 * std::min(std::max((*s.colour_value - cmin) / range, 0.0), 1.0) : 0.88;
        svg += "<g data-idx=\"";
        // Writes the input index, not the drawing position, because the tooltips are stored in
        // input order.
        kit::put_uint(svg, order[k]);
        svg += "\"><circle cx=\"";
        kit::put_f2(svg, cx);
        svg += "\" cy=\"";
        kit::put_f2(svg, cy);
        svg += "\" r=\"";
        kit::put_f2(svg, radius);
        svg += "\" fill=\"";
        kit::put_hex_color(svg, tarn::common::palette_color(spec.palette, s.group));
        svg += "\" fill-opacity=\"";
        kit::put_f2(svg, opacity);
        svg += "\" stroke=\"#ffffff\" stroke-width=\"0.6\"/>";
        if (radius > 3.2 && s.symbol != "circle") draw_glyph(svg, s.symbol, cx, cy, 0.62 * radius);
        svg += "</g>";
    }
}

constexpr double COLUMN_NAME_PX = 12;
constexpr double ROW_NAME_PX = 11.5;
constexpr double ROW_NAME_X = 160;

// A key block's entries side by side from `left`, in further rows where they
// pass `right` (`pitch` apart, as many as the strip holds down to the
// picture's foot), each entry `fixed` and 5.6 a byte of its name wide: the
// shared row key.
tarn::common::RowKey block_key(std::span<const std::string_view> names, double left, double right, double fixed,
                               double first_row, double pitch, double foot) {
    std::vector<tarn::common::RowKeyEntry> entries;
    entries.reserve(names.size());
    for (std::string_view name : names) entries.push_back({left, 0, name, name});
    // Counts the baselines from the first row down to the foot, the first included. For the class
    // block on a normally sized page that is (h - 4) - (h - 88) = 84, and 84 / 20 gives 4 + 1 = 5
    // rows. At least one row is allowed even with no room.
    const double rows_most = std::max(1.0, std::floor((foot - first_row) / pitch) + 1);
    return tarn::common::row_key(std::move(entries), {left, right, fixed, 5.6, 0, static_cast<std::size_t>(rows_most)});
}

// Whether the regions' names over their columns or the orbits' names left of
// their bands may run into each other or past the picture (or their
// column's width, or the room left of the grid).
bool axis_names_crowd(std::span<const std::string_view> column_names, std::span<const double> centres,
                      std::span<const double> widths, std::span<const std::string_view> row_names,
                      std::span<const double> baselines, double width) {
    // Far enough left that the first column never counts as touching a neighbour.
    double last_end = -1e300;
    for (std::size_t c = 0; c < column_names.size(); ++c) {
        // Works from an upper bound of the text width, so a doubtful name is reported as crowded.
        // One crowded name on either axis switches fitting on for both.
        const double half = tarn::common::name_width_bound(column_names[c], COLUMN_NAME_PX) / 2;
        if (2 * half > widths[c] + COLUMN_GAP || centres[c] - half < 2 || centres[c] + half > width - 2 ||
            centres[c] - half < last_end + 3)
            return true;
        last_end = centres[c] + half;
    }
    for (std::size_t r = 0; r < row_names.size(); ++r) {
        // The 4 subtracted gives the same 156 that the row labels later carry as their room.
        if (tarn::common::name_overruns(row_names[r], ROW_NAME_X - 4, ROW_NAME_PX)) return true;
        if (r > 0 && tarn::common::names_crowd_down(2, baselines[r] - baselines[r - 1], ROW_NAME_PX)) return true;
    }
    return false;
}

}  // namespace

std::string cap_label(std::string_view text) { return unicode_case::upper_first(text); }

std::string render(const CirclePackSpec& spec) {
    // The four required lists are cut to the shortest. The optional categories2, symbols and
    // color_values may be shorter still and are checked index by index.
    const std::size_t n =
        std::min({spec.labels.size(), spec.parents.size(), spec.categories.size(), spec.values.size()});
    if (n == 0) return {};

    // Keys.
    std::vector<std::string_view> texts(n);
    // The buffer of views is filled anew for each key. The views point into the request's strings,
    // or at a literal, so nothing is copied.
    for (std::size_t i = 0; i < n; ++i) texts[i] = spec.parents[i];
    const OrderedTexts columns = ordered_by_count(texts);
    for (std::size_t i = 0; i < n; ++i) texts[i] = spec.categories[i];
    const OrderedTexts rows = ordered_by_count(texts);
    for (std::size_t i = 0; i < n; ++i) {
        texts[i] = i < spec.categories2.size() && !spec.categories2[i].empty() ? std::string_view(spec.categories2[i])
                                                                               : std::string_view("Other");
    }
    const OrderedTexts groups = ordered_by_count(texts);
    std::vector<Sat> sats(n);
    for (std::size_t i = 0; i < n; ++i) {
        Sat& s = sats[i];
        // Relies on texts still holding the group names from the loop just before; refilling the
        // buffer ahead of this loop would break the lookup. The at calls find their key because
        // the same texts built the positions.
        s.group = groups.positions.at(texts[i]);
        s.symbol = i < spec.symbols.size() && !spec.symbols[i].empty() ? std::string_view(spec.symbols[i])
                                                                       : std::string_view("circle");
        s.column = columns.positions.at(spec.parents[i]);
        s.row = rows.positions.at(spec.categories[i]);
        const double v = spec.values[i];
        // Such items are kept and not dropped, so they still count in their column and cell and
        // get the least radius.
        s.size = std::isfinite(v) && v > 0.0 ? v : 0.0;
        // A colour value that is no finite number has no place on the scale:
        // the item is drawn as one without.
        if (i < spec.color_values.size() && std::isfinite(spec.color_values[i])) s.colour_value = spec.color_values[i];
    }
    for (std::size_t i = 0; i < n; ++i) texts[i] = sats[i].symbol;
    const std::vector<std::string_view> symbol_entries = ordered_by_count(texts).ordered;
    texts = {};

    const std::size_t column_count = columns.ordered.size();
    const std::size_t row_count = rows.ordered.size();
    // The separators cross every column once per row boundary: estimate that
    // part of the page (and its copies on the way out) before anything is
    // written.
    const std::uint64_t page_bytes = kit::sat_add_u64(
        kit::sat_mul_u64(kit::sat_mul_u64(row_count, column_count), 140),
        kit::sat_add_u64(kit::sat_mul_u64(n, 600), kit::sat_mul_u64(column_count + row_count, 400)));
    // For 8 items in 3 columns and 3 rows the estimate is 9*140 + 8*600 + 6*400 = 8460 bytes. The
    // saturating arithmetic sticks at the maximum for huge inputs, where wrapping round would make
    // the estimate look small.
    kit::require_memory(static_cast<std::size_t>(page_bytes), 3);

    // Starting at 1 keeps the later division defined when every size is 0.
    double largest = 1.0;
    bool has_colour = false;
    double cmin = 0.0;
    double cmax = 0.0;
    for (const Sat& s : sats) {
        largest = std::max(largest, s.size);
        if (!s.colour_value) continue;
        cmin = has_colour ? std::min(cmin, *s.colour_value) : *s.colour_value;
        cmax = has_colour ? std::max(cmax, *s.colour_value) : *s.colour_value;
        has_colour = true;
    }
    // The square root makes area, not radius, follow the size: the largest item gets 17, one a
    // quarter as large 0.5*15.7 + 1.3 = 9.15, and size 0 gets 1.3.
    for (Sat& s : sats) s.radius = std::sqrt(s.size / largest) * 15.7 + 1.3;
    // The floor avoids dividing by zero when the colour values are equal or absent.
    const double range = std::max(cmax - cmin, 1e-9);

    // Cells with items, row by row and column by column, items in input order.
    std::vector<std::size_t> by_cell(n);
    for (std::size_t i = 0; i < n; ++i) by_cell[i] = i;
    std::stable_sort(by_cell.begin(), by_cell.end(), [&](std::size_t a, std::size_t b) {
        if (sats[a].row != sats[b].row) return sats[a].row < sats[b].row;
        return sats[a].column < sats[b].column;
    });
    std::vector<Cell> cells;
    std::vector<std::uint64_t> column_counts(column_count, 0);
    for (std::size_t k = 0; k < n;) {
        // Starting at k, the inner loop compares the item with itself first and so advances at
        // least once; the outer loop can't stall.
        std::size_t end = k;
        while (end < n && sats[by_cell[end]].row == sats[by_cell[k]].row &&
               sats[by_cell[end]].column == sats[by_cell[k]].column)
            ++end;
        cells.push_back(Cell{sats[by_cell[k]].row, sats[by_cell[k]].column, k, end - k});
        column_counts[sats[by_cell[k]].column] += end - k;
        k = end;
    }
    // Each column's cells, in row order.
    std::vector<std::vector<std::size_t>> column_cells(column_count);
    // The cells already stand in row order, so these lists do too. The row walks below depend on
    // it: they move one cursor forward and never search back.
    for (std::size_t c = 0; c < cells.size(); ++c) column_cells[cells[c].column].push_back(c);

    // Geometry. A picture smaller than the least the grid, its names and its
    // key strip take is laid out that large, in proportion, and shown scaled
    // to the picture.
    const double top = spec.title.empty() ? 62.0 : 92.0;
    // An untitled 300 by 300 picture gives max(1, 354/300, 368/300) = 1.227, so it is laid out 368
    // by 368 and shown at 300. The inner maxima guard against a zero size.
    const double least = std::max({1.0, (GRID_LEFT + 160.0 + 22.0) / std::max(spec.width, 1),
                                   (top + 160.0 + 146.0) / std::max(spec.height, 1)});
    const double w = least * spec.width;
    const double h = least * spec.height;
    const double grid_w = std::max(w - 172.0 - 22.0, 160.0);
    const double grid_h = std::max(h - top - 22.0 - 108.0 - 16.0, 160.0);
    // On a page where the grid height is above its minimum this comes to h - 130, which fixes the
    // room for the key strip.
    const double legend_top = top + grid_h + 16.0;
    const double blocks = has_colour ? 4.0 : 3.0;
    const double block_w = grid_w / blocks;
    const std::vector<double> widths = proportional_extents(column_counts, grid_w, COLUMN_GAP);
    std::vector<double> lefts(column_count);
    lefts[0] = GRID_LEFT;
    for (std::size_t c = 1; c < column_count; ++c) lefts[c] = lefts[c - 1] + widths[c - 1] + COLUMN_GAP;

    // Row bands of each column: the sum of the shares (in row order) now, the
    // heights as the rows are walked.
    const double o = static_cast<double>(row_count);
    // The least share of a row, so an empty cell still keeps a visible band. With 2 rows it is
    // 0.16; a column with all its items in the first row has shares 1 and 0.16, which divided by
    // their sum 1.16 give about 86% and 14% of the height.
    const double floor_share = 0.32 / o;
    const double band = std::max(grid_h - ROW_GAP * (o - 1.0), 6.0 * o);
    // The share rule here is repeated for the row names and in band_of. The three must stay
    // identical, or the bands no longer add up to the column's height and names, separators and
    // circles drift apart.
    std::vector<double> share_sum(column_count, 0.0);
    for (std::size_t c = 0; c < column_count; ++c) {
        const double divisor = std::max(static_cast<double>(column_counts[c]), 1.0);
        std::size_t next = 0;
        double sum = 0.0;
        for (std::size_t r = 0; r < row_count; ++r) {
            double share = floor_share;
            if (next < column_cells[c].size() && cells[column_cells[c][next]].row == r) {
                share = std::max(static_cast<double>(cells[column_cells[c][next]].count) / divisor, floor_share);
                ++next;
            }
            sum += share;
        }
        share_sum[c] = sum;
    }

    std::string svg;
    svg.reserve(tarn::common::page_reserve(n, 200, 8192));
    if (least > 1.0) tarn::common::svg_open_scaled(svg, spec.width, spec.height, w, h);
    else tarn::common::svg_open(svg, spec.width, spec.height);
    if (!spec.title.empty()) {
        put_text_open(svg, w * 0.5, 22.0,
                      "text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"14\" font-weight=\"700\" "
                      "fill=\"#1e293b\" letter-spacing=\"1\" class=\"tw-ttl\"");
        kit::escape_xml(svg, spec.title);
        svg += "</text>";
    }
    // The orbits' bands in the first column, which place their names.
    std::vector<double> row_baselines(row_count);
    {
        double y = top;
        std::size_t at = 0;
        const std::vector<std::size_t>& list = column_cells[0];
        const double divisor = std::max(static_cast<double>(column_counts[0]), 1.0);
        for (std::size_t r = 0; r < row_count; ++r) {
            double share = floor_share;
            if (at < list.size() && cells[list[at]].row == r) {
                share = std::max(static_cast<double>(cells[list[at]].count) / divisor, floor_share);
                ++at;
            }
            const double height = share / share_sum[0] * band;
            // The 4 added lowers the baseline so the text sits about the band's middle.
            row_baselines[r] = y + height * 0.5 + 4.0;
            y = y + height + ROW_GAP;
        }
    }
    std::vector<double> centres(column_count);
    for (std::size_t c = 0; c < column_count; ++c) centres[c] = lefts[c] + widths[c] * 0.5;
    // Crowded, the names are fitted on the page, each to its column's width
    // or to the room left of the grid.
    const bool fitted = axis_names_crowd(columns.ordered, centres, widths, rows.ordered, row_baselines, w);
    for (std::size_t c = 0; c < column_count; ++c) {
        const double cx = centres[c];
        std::string attrs =
            "text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"12\" font-weight=\"700\" "
            "fill=\"#1e293b\"";
        if (fitted) {
            attrs += " class=\"tw-cpc\" data-tw-room=\"";
            // The class and the room are what the name fitting at the end of the page works from;
            // both are left out when no name is crowded.
            kit::put_f2(attrs, widths[c] + COLUMN_GAP - 2);
            attrs += '"';
        }
        put_text_open(svg, cx, top - 24.0, attrs);
        kit::escape_xml(svg, columns.ordered[c]);
        svg += "</text>";
        put_text_open(svg, cx, top - 10.0,
                      "text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"9.5\" fill=\"#64748b\"");
        kit::put_uint(svg, column_counts[c]);
        svg += column_counts[c] == 1 ? " sat</text>" : " sats</text>";
    }

    // Walks the rows of every column at once: before `step(r)`, tops[c] and
    // heights[c] are row r's band in column c.
    std::vector<double> tops(column_count, top);
    std::vector<double> heights(column_count, 0.0);
    std::vector<std::size_t> next(column_count, 0);
    // Not a pure lookup: it advances the column's cursor and stores the band in the cell. Call it
    // exactly once per column and row, rows in rising order, and before tops moves on. A second
    // call for the same row would return the empty row's share.
    auto band_of = [&](std::size_t c, std::size_t r) {
        double share = floor_share;
        const std::vector<std::size_t>& list = column_cells[c];
        if (next[c] < list.size() && cells[list[next[c]]].row == r) {
            Cell& cell = cells[list[next[c]]];
            share = std::max(static_cast<double>(cell.count) / std::max(static_cast<double>(column_counts[c]), 1.0),
                             floor_share);
            ++next[c];
            cell.top = tops[c];
            cell.height = share / share_sum[c] * band;
        }
        return share / share_sum[c] * band;
    };

    // Row labels, placed by the first column.
    for (std::size_t r = 0; r < row_count; ++r) {
        put_text_open(svg, ROW_NAME_X, row_baselines[r],
                      fitted ? "text-anchor=\"end\" font-family=\"Arial,sans-serif\" font-size=\"11.5\" "
                               "font-weight=\"600\" fill=\"#334155\" class=\"tw-cpr\" data-tw-room=\"156\""
                             : "text-anchor=\"end\" font-family=\"Arial,sans-serif\" font-size=\"11.5\" "
                               "font-weight=\"600\" fill=\"#334155\"");
        kit::escape_xml(svg, rows.ordered[r]);
        svg += "</text>";
    }

    // Separators between row bands; the cells' bands are noted on the way.
    std::vector<double> boundary(column_count);
    for (std::size_t r = 0; r < row_count; ++r) {
        for (std::size_t c = 0; c < column_count; ++c) heights[c] = band_of(c, r);
        if (r + 1 < row_count) {
            // The 1.5 is half of ROW_GAP, which puts the line in the middle of the gap. Heights
            // differ by column, so the boundary is a list of levels and not one straight line.
            for (std::size_t c = 0; c < column_count; ++c) boundary[c] = tops[c] + heights[c] + 1.5;
            staircase_path(svg, lefts, widths, boundary);
        }
        // Must follow the separator, which still needs the current tops.
        for (std::size_t c = 0; c < column_count; ++c) tops[c] = tops[c] + heights[c] + ROW_GAP;
    }

    // Marks, cell by cell.
    for (const Cell& cell : cells) {
        draw_cell(svg, spec, sats, std::span<const std::size_t>(by_cell).subspan(cell.first, cell.count),
                  lefts[cell.column], widths[cell.column], cell.top, cell.height, cmin, range);
    }

    // Legend strip.
    std::string scratch;
    svg += "<g data-legend=\"matrix\"><line x1=\"172.00\" y1=\"";
    kit::put_f2(svg, legend_top - 2.0);
    svg += "\" x2=\"";
    kit::put_f2(svg, GRID_LEFT + grid_w);
    svg += "\" y2=\"";
    kit::put_f2(svg, legend_top - 2.0);
    svg += "\" stroke=\"#e2e8f0\" stroke-width=\"1\"/>";

    legend_title(svg, "SIZE (KG)", GRID_LEFT, legend_top + 20.0);
    constexpr std::array<double, 3> SAMPLES{100.0, 1000.0, 5000.0};
    for (std::size_t k = 0; k < SAMPLES.size(); ++k) {
        const double v = SAMPLES[k];
        const double x = 182.0 + 36.0 * static_cast<double>(k);
        // The formula of the items' base radius, before a cell scales its pile. With a largest
        // size of 4100 the samples get about 3.75, 9.05 and 17; the last is capped because 5000
        // exceeds the largest.
        legend_dot(svg, "94a3b8", x, legend_top + 56.0, std::sqrt(std::min(std::max(v / largest, 0.0), 1.0)) * 15.7 + 1.3,
                   0.85);
        put_text_open(svg, x, legend_top + 86.0,
                      "text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"#64748b\"");
        if (v >= 1000.0) {
            kit::put_fixed0(svg, v / 1000.0);
            svg += 'k';
        } else {
            kit::put_fixed0(svg, v);
        }
        svg += "</text>";
    }

    {
        const double x0 = GRID_LEFT + block_w;
        // Stops 10 short of the next block so that entries of neighbouring blocks stay apart.
        const double limit = x0 + block_w - 10.0;
        legend_title(svg, "CATEGORY", x0, legend_top + 20.0);
        const double first = legend_top + 38.0;
        const tarn::common::RowKey key = block_key(groups.ordered, x0, limit, 16.0, first, 17.0, h - 7.0);
        for (std::size_t g = 0; g < key.at.size(); ++g) {
            const double x = key.at[g].x;
            const double y = first + 17.0 * static_cast<double>(key.at[g].row);
            const std::string colour = kit::hex_color(tarn::common::palette_color(spec.palette, g));
            // Drops the leading hash, since legend_dot takes the bare digits, as in the grey
            // samples.
            legend_dot(svg, std::string_view(colour).substr(1), x + 4.0, y, 4.0, 0.92);
            put_text_open(svg, x + 12.0, y + 3.0, "font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#334155\"");
            tarn::common::put_row_key_name(svg, key.at[g]);
            svg += "</text>";
        }
    }

    {
        const double x0 = GRID_LEFT + 2.0 * block_w;
        const double limit = x0 + block_w - 10.0;
        legend_title(svg, "CLASS", x0, legend_top + 20.0);
        const double first = legend_top + 42.0;
        std::vector<std::string> labels;
        labels.reserve(symbol_entries.size());
        // Each label is copied into its own string because class_label reuses scratch. The views
        // are taken after the list is complete, so no growth can invalidate them.
        for (std::string_view symbol : symbol_entries) labels.emplace_back(class_label(symbol, scratch));
        const std::vector<std::string_view> names(labels.begin(), labels.end());
        const tarn::common::RowKey key = block_key(names, x0, limit, 20.0, first, 20.0, h - 4.0);
        for (std::size_t k = 0; k < key.at.size(); ++k) {
            const double x = key.at[k].x;
            const double y = first + 20.0 * static_cast<double>(key.at[k].row);
            legend_dot(svg, "94a3b8", x + 6.0, y - 3.0, 6.5, 0.85);
            // The glyph is chosen by the raw symbol; the label beside it may differ, as
            // "Commercial" does for "circle".
            draw_glyph(svg, symbol_entries[k], x + 6.0, y - 3.0, 4.6);
            put_text_open(svg, x + 16.0, y, "font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#334155\"");
            tarn::common::put_row_key_name(svg, key.at[k]);
            svg += "</text>";
        }
    }

    if (has_colour) {
        const double x3 = GRID_LEFT + 3.0 * block_w;
        legend_title(svg, "LAUNCH DATE", x3, legend_top + 20.0);
        legend_dot(svg, "94a3b8", x3 + 8.0, legend_top + 52.0, 6.0, 0.4);
        legend_dot(svg, "94a3b8", x3 + 40.0, legend_top + 52.0, 6.0, 0.92);
        constexpr std::string_view ATTRS =
            "text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"#64748b\"";
        // The two ends in whole numbers; short where those would run into
        // each other, and the later a line lower where even that would.
        std::string low, high;
        kit::put_fixed0(low, cmin);
        kit::put_fixed0(high, cmax);
        // The two centres are 32 apart, so half of both widths plus 3 must not exceed 32: widths
        // of 20 and 20 need 23 and fit, 30 and 30 need 33 and do not. It captures by reference, so
        // the second call measures the shortened texts.
        auto meet = [&] {
            return (tarn::common::name_width_bound(low, 9) + tarn::common::name_width_bound(high, 9)) / 2 + 3 > 32 ||
                   x3 + 40.0 + tarn::common::name_width_bound(high, 9) / 2 > w - 2;
        };
        double high_y = legend_top + 72.0;
        if (meet()) {
            low.clear();
            high.clear();
            kit::put_compact(low, cmin);
            kit::put_compact(high, cmax);
            if (meet()) high_y += 11.0;
        }
        put_text_open(svg, x3 + 8.0, legend_top + 72.0, ATTRS);
        svg += low;
        svg += "</text>";
        put_text_open(svg, x3 + 40.0, high_y, ATTRS);
        svg += high;
        svg += "</text>";
    }
    // Closes the key strip's group, opened with its line, and then the picture.
    svg += "</g></svg>";
    if (fitted) tarn::common::put_name_fit(svg, ".tw-cpc;.tw-cpr");

    // One tooltip per item, in input order.
    std::vector<hover::HoverSlot> slots(n);
    // Slot i must describe item i, because the circles carry that index. Names come from the
    // ordered lists by position, so they match the axes and the key.
    for (std::size_t i = 0; i < n; ++i) {
        const Sat& s = sats[i];
        hover::HoverSlot& slot = slots[i];
        slot.title = spec.labels[i];
        std::string mass;
        kit::put_fixed0(mass, s.size);
        mass += " kg";
        slot.add_kv("Region", std::string(columns.ordered[s.column]))
            .add_kv("Orbit", std::string(rows.ordered[s.row]))
            .add_kv("Category", std::string(groups.ordered[s.group]))
            .add_kv("Class", std::string(class_label(s.symbol, scratch)))
            .add_kv("Mass", std::move(mass));
        if (s.colour_value) {
            std::string launch;
            kit::put_fixed0(launch, *s.colour_value);
            slot.add_kv("Launch", std::move(launch));
        }
    }
    // The matrix is as tall as it is wide, its key strip along its foot: in
    // a window wider than it is tall the key would stand past the window's
    // foot, out of reach, so the window scrolls down to it.
    return hover::build_chart_html(spec.title, svg, hover::slots_to_json(slots), hover::SCROLLS_DOWN_STYLE);
}

}  // namespace tarn::circle_pack::matrix
