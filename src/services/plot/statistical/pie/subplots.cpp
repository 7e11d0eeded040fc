/*
 * Draws one pie per series in a grid, with one key at the foot for all of them. render settles the
 * slice names first and lays out the key from them, because the key's row count decides how much
 * height is left for the cells. Columns, rows and cell sizes follow, then the series totals, which
 * set the radii when proportional is on. The pies are written next and the key last, both taking
 * colours by slice index from the same palette.
 */
#include "services/plot/statistical/pie/subplots.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/pie/basic.h"
#include "services/plot/statistical/pie/common.h"

namespace tarn::pie::subplots {
namespace {

// Counted in bytes, not characters, so names in multi-byte scripts show fewer letters.
constexpr std::size_t LEGEND_LABEL_BYTES = 18;
// An estimate used only to reserve the output; a longer slice just makes the string grow.
constexpr std::size_t SLICE_BYTES = 380;

// The request's labels win. Without them names are made up to the longest series, so rows of 3 and
// 5 values give S1 to S5.
std::vector<std::string> slice_names(const PieSpec& spec) {
    if (!spec.labels.empty()) return spec.labels;
    std::size_t longest = 0;
    for (const auto& row : spec.series) longest = std::max(longest, row.size());
    std::vector<std::string> names;
    names.reserve(longest);
    for (std::size_t i = 1; i <= longest; ++i) {
        std::string name = "S";
        kit::put_uint(name, i);
        names.push_back(std::move(name));
    }
    return names;
}

// Only finite values above zero count; an empty series totals 0.
double row_total(std::span<const double> row) {
    double total = 0.0;
    for (double v : row) {
        if (std::isfinite(v) && v > 0.0) total += v;
    }
    return total;
}

// write_legend steps its rows by a literal 18, so the two have to change together, or the pies
// would give up the wrong height.
constexpr double KEY_ROW = 18.0;

// The key along the foot: entries side by side, 36 px and 6 a byte of the
// name apart; where they pass the right edge they stand in further rows
// (see `row_key`), the pies making room above them, rather than leaving
// any out.
tarn::common::RowKey key_of(std::span<const std::string> names, std::int32_t width, double room_down) {
    std::vector<tarn::common::RowKeyEntry> entries;
    for (const std::string& name : names) {
        const std::string_view shown = kit::utf8_cut(name, LEGEND_LABEL_BYTES);
        entries.push_back({12, 0, shown, shown});
    }
    // The first row stands in the strip always kept free at the foot, hence the extra one. A
    // titled picture 440 high offers 185 px, which is 10 rows of 18 and so 11 in all.
    const double rows_most = std::max(1.0, std::floor(room_down / KEY_ROW) + 1);
    return tarn::common::row_key(std::move(entries),
                                 {12, width - 12.0, 36, 6, 0, static_cast<std::size_t>(rows_most)});
}

void write_legend(std::string& out, const PieSpec& spec, const tarn::common::RowKey& key, std::int32_t height) {
    for (std::size_t i = 0; i < key.at.size(); ++i) {
        const tarn::common::RowKeyEntry& e = key.at[i];
        const std::int64_t x = tarn::common::legend_px(e.x);
        // The last row is centred 15 px above the bottom edge and earlier rows stack upwards. At
        // height 440 with three rows they lie at 389, 407 and 425.
        const std::int64_t y =
            static_cast<std::int64_t>(height) - 15 - 18 * static_cast<std::int64_t>(key.rows - 1 - e.row);
        out += R"(<g data-legend="1" data-series=")";
        kit::put_uint(out, i);
        out += R"("><rect x=")";
        kit::put_int(out, x);
        out += R"(" y=")";
        kit::put_int(out, y - 6);
        out += R"(" width="12" height="12" rx="3" fill=")";
        // The pies leave color_offset at 0, so entry i and slice i share a colour; an offset on
        // the pieces would have to be added here too.
        kit::put_hex_color(out, tarn::common::palette_color(spec.palette, i));
        out += R"("/><text x=")";
        kit::put_int(out, x + 16);
        out += R"(" y=")";
        kit::put_int(out, y + 4);
        out += R"(" font-family="Arial,sans-serif" font-size="11" fill="#374151">)";
        kit::escape_xml(out, e.name);
        if (e.name.size() < e.whole.size()) {
            out += "&#8230;<title>";
            kit::escape_xml(out, e.whole);
            out += "</title>";
        }
        out += "</text></g>";
    }
}

}  // namespace

std::string render(const PieSpec& spec) {
    const std::size_t pies = spec.series.size();
    // Past this point there is at least one pie, which keeps the column count and the divisions by
    // it above zero.
    if (pies == 0) return basic::render(spec);

    const std::vector<std::string> names = slice_names(spec);
    const std::size_t s = names.size();
    std::size_t cols = spec.subplot_cols;
    const std::int32_t width = std::max<std::int32_t>(spec.width, 420);
    const std::int32_t height = std::max<std::int32_t>(spec.height, 320);
    const double top = spec.title.empty() ? 8.0 : 30.0;
    // The key may take up to half the pies' room; rows past its first take
    // theirs off the pies.
    const tarn::common::RowKey key = key_of(names, width, (height - top - 40.0) / 2.0);
    const double key_rise = KEY_ROW * static_cast<double>(key.rows - 1);
    // A column count from the request is used as it is. Otherwise one or two pies stand side by
    // side, three or four take two columns, and more take three.
    if (cols == 0) cols = pies < 3 ? pies : (pies <= 4 ? 2 : 3);
    // Many pies stand in as many columns as keep their cells about square,
    // where three columns would flatten them into strips.
    if (spec.subplot_cols == 0 && pies > 9) {
        // Twelve pies in a titled 720 by 440 picture with one key row give the root of 12 * 700 /
        // 370, about 4.8, so five columns and three rows of cells 140 by 123 px. The floor of 1
        // keeps the divisor positive.
        const double across = std::ceil(std::sqrt(static_cast<double>(pies) * (width - 20.0) /
                                                  std::max(height - top - 40.0 - key_rise, 1.0)));
        // The comparison is made in double before the cast, so an oversized result never reaches
        // the integer conversion. More than nine pies also keeps the lower bound 3 below the upper
        // one, as std::clamp requires.
        cols = std::clamp<std::size_t>(across < static_cast<double>(pies) ? static_cast<std::size_t>(across) : pies, 3,
                                       pies);
    }
    // Rounded up without adding: a huge column count must not wrap around.
    const std::size_t rows = pies / cols + (pies % cols != 0 ? 1 : 0);
    const double cell_w = (width - 20.0) / static_cast<double>(cols);
    const double cell_h = (height - top - 30.0 - 10.0 - key_rise) / static_cast<double>(rows);

    std::vector<double> totals(pies);
    // Starts just above zero so that the division below is defined even when every series totals
    // 0.
    double largest = 1e-9;
    for (std::size_t p = 0; p < pies; ++p) {
        totals[p] = row_total(spec.series[p]);
        largest = std::max(largest, totals[p]);
    }

    // Room for the slices actually drawn, not for every name in every pie.
    std::size_t drawn = 0;
    for (const auto& row : spec.series) drawn += std::min(s, row.size());
    std::string out;
    out.reserve(drawn * SLICE_BYTES + 2048);
    tarn::common::svg_open(out, width, height);
    common::write_title(out, width, spec.title);

    for (std::size_t p = 0; p < pies; ++p) {
        const auto& row = spec.series[p];
        // A series longer than the name list loses its surplus values, and a shorter one uses only
        // the first names.
        const std::size_t m = std::min(s, row.size());
        PiePiece piece;
        if (p < spec.subplot_titles.size()) piece.caption = spec.subplot_titles[p];
        // Cells fill row by row: with three columns, pie 4 lands in the second column of the
        // second row.
        piece.x = 10.0 + static_cast<double>(p % cols) * cell_w;
        piece.y = top + static_cast<double>(p / cols) * cell_h;
        piece.width = cell_w;
        piece.height = cell_h;
        piece.inner_radius_ratio = spec.inner_radius_ratio;
        if (spec.proportional) {
            // The root makes area, not radius, follow the total: 25 against a largest of 100 gives
            // half the radius.
            const double scale = std::sqrt(totals[p] / largest);
            // Two infinite totals divide to NaN, which gets the minimum explicitly. A total of 1
            // against 100 would give 0.1 and is raised to 0.15.
            piece.radius_scale = std::isnan(scale) ? 0.15 : std::max(scale, 0.15);
        }
        piece.start_angle = -std::numbers::pi / 2.0;
        piece.span = 2.0 * std::numbers::pi;
        piece.show_caption = !piece.caption.empty();
        common::render_pie_svg(out, spec, std::span<const std::string>(names.data(), m),
                               std::span<const double>(row.data(), m), {}, piece);
    }
    // There are no names when the request has no labels and every series is empty.
    if (s > 0) write_legend(out, spec, key, height);
    out += "</svg>";
    return out;
}

}  // namespace tarn::pie::subplots
