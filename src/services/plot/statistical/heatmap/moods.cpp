/*
 * Builds an SVG punch card straight into the page string, one circle per cell, with a side panel
 * holding a size key and counts. Row labels are split into levels once, up front, and neighbouring
 * rows are compared to find where a genre or artist begins, so the order of the rows decides the
 * bands, the names shown and the counts. The largest disc is settled before anything is drawn,
 * because grid and key share it through the same radius function. Column positions, colours and
 * escaped names are likewise made once and reused by every row.
 */
#include "services/plot/statistical/heatmap/moods.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/heatmap/common.h"

namespace tarn::heatmap::moods {
namespace {

constexpr std::string_view SEPARATOR = "::";
constexpr std::size_t ALBUM_BYTES = 20;
constexpr std::size_t ARTIST_BYTES = 22;
// The grid's top left corner: band labels, names and row markers to the left,
// the title and the slanted column names above.
constexpr double GRID_LEFT = 232;
constexpr double GRID_TOP = 92;
// Both sides of the grid keep at least this many pixels, however small the requested picture is.
constexpr std::int64_t MIN_PLOT = 40;
// Column names are turned 42 degrees: neighbours a column apart stand this
// share of it apart across their slant.
constexpr double COLUMN_SLANT = 0.6691306063588582;  // sin(42 degrees)
// The share of a slanted name's length that runs to the right, which limits the name at the
// picture's edge.
constexpr double COLUMN_RUN = 0.7431448254773942;    // cos(42 degrees)

std::string f2(double v) { return kit::fmt_f2(v); }

// The panel's small grey heading text at (x, y): "INTENSITY" and the count names.
void panel_heading(std::string& svg, const std::string& x, double y, std::string_view text) {
    svg += "<text x=\"";
    svg += x;
    svg += "\" y=\"";
    kit::put_f2(svg, y);
    svg +=
        "\" font-family=\"Arial,sans-serif\" font-size=\"9\" font-weight=\"700\" letter-spacing=\"0.5\" "
        "fill=\"#6b7280\">";
    // The text goes in unescaped, which holds as long as callers pass only fixed words, as both do
    // here.
    svg += text;
    svg += "</text>";
}

}  // namespace

// The views point into the strings of `labels`, which must outlive the result. "A::B::C::D" gives
// "A", "B" and "C::D", while "A::B" gives "A", "B" and an empty own name.
LabelLevels split_label_levels(std::span<const std::string> labels, std::size_t i) {
    const std::string_view label = labels[i];
    const std::size_t first = label.find(SEPARATOR);
    if (first == std::string_view::npos) return {{}, {}, label};
    const std::string_view one = label.substr(0, first);
    const std::string_view rest = label.substr(first + SEPARATOR.size());
    const std::size_t second = rest.find(SEPARATOR);
    const std::string_view two = rest.substr(0, second);
    const std::string_view three =
        second == std::string_view::npos ? std::string_view() : rest.substr(second + SEPARATOR.size());
    // Both later pieces must be empty for the label to lose its group: "A::::B" has an empty
    // artist but keeps "A" as its genre and "B" as its own name.
    if (two.empty() && three.empty()) return {{}, {}, one};
    return {one, two, three};
}

std::string render(const HeatmapSpec& spec) {
    const std::size_t rows = spec.labels.size();
    const std::size_t cols = spec.col_labels.size();
    // A product too large for 64 bits saturates instead of wrapping to a small number, so the size
    // check below still turns it away.
    const std::uint64_t cells = kit::sat_mul_u64(rows, cols);
    if (rows == 0 || cols == 0 || spec.values.size() < cells) return {};

    double vmax = 0;
    for (std::size_t k = 0; k < cells; ++k)
        if (spec.values[k] > vmax) vmax = spec.values[k];  // NaN never compares greater
    // A matrix with nothing above zero would otherwise divide by 0 in intensity; with the floor a
    // zero cell gets 0.
    vmax = std::max(vmax, 1e-9);

    std::vector<LabelLevels> levels(rows);
    // These count changes between neighbouring rows, not distinct names: artists X, X, Y, X count
    // as 3. They equal the number of different names only when equal ones stand together.
    std::size_t artist_runs = 0;
    std::size_t genre_runs = 0;
    for (std::size_t i = 0; i < rows; ++i) {
        levels[i] = split_label_levels(spec.labels, i);
        if (i == 0 || levels[i].inner != levels[i - 1].inner) ++artist_runs;
        if (i == 0 || levels[i].outer != levels[i - 1].outer) ++genre_runs;
    }

    // Sizes from the request, in 64 bits and held to 32.
    const std::int64_t pw = kit::clamp_i32(std::max<std::int64_t>(std::int64_t{spec.width} - 360, MIN_PLOT));
    const std::int64_t ph = kit::clamp_i32(std::max<std::int64_t>(std::int64_t{spec.height} - 136, MIN_PLOT));
    const double cw = static_cast<double>(pw) / static_cast<double>(cols);
    const double rh = static_cast<double>(ph) / static_cast<double>(rows);
    // The largest disc, which the side panel's key draws too: no larger than
    // the panel holds its key and counts in (few rows or columns would make
    // it taller than the picture and wider than the panel).
    const double panel_right = static_cast<double>(spec.width) - (static_cast<double>(pw) + 262) - 8;
    // The first bound fits a disc, a gap of 8 and the text "100%" into the panel's width. The
    // second fits three key steps and three counts into the height: at height 516 it gives (300 /
    // 3 - 14) / 2 = 43, so step is 100, the counts start at 428 and the last number stands at 428
    // + 68 + 16 = 512, four pixels above the bottom.
    const double key_most = std::min((panel_right - 8 - tarn::common::name_width_bound("100%", 9)) / 2,
                                     ((static_cast<double>(spec.height) - 216) / 3 - 14) / 2);
    // At 0.42 of the smaller cell side, discs of neighbouring cells do not touch. The floor of 2
    // wins over both bounds, so radius always has room above its 1.2.
    const double big = std::max(std::min(0.42 * std::min(cw, rh), std::max(key_most, 2.0)), 2.0);
    auto intensity = [vmax](double v) {
        const double t = v / vmax;
        return t < 0 ? 0.0 : t > 1 ? 1.0 : t;  // NaN stays NaN
    };
    // The square root makes a disc's area, not its width, follow the value. With big = 11.2, a t
    // of 0.25 gives 0.5 * 10 + 1.2 = 6.2 and a t of 1 gives 11.2; a zero cell stays visible at
    // 1.2.
    auto radius = [big](double t) { return std::sqrt(t) * (big - 1.2) + 1.2; };
    const std::int64_t x0 = kit::clamp_i32(pw + 262);
    const std::string x0_text = f2(static_cast<double>(x0));
    const double step = 2 * big + 14;
    // The whole-number twins of GRID_LEFT and GRID_TOP: a change to either constant must be made
    // here and in the literal coordinates below as well.
    const std::int64_t grid_right = 232 + pw;
    const std::int64_t grid_bottom = 92 + ph;

    // Names of columns (turned, a column apart across their slant) and of
    // rows too close for their lines are thinned by the page, each whole in
    // its tooltip.
    const bool columns_fitted = tarn::common::names_crowd_down(cols, cw * COLUMN_SLANT, 10);
    // A row may carry two lines, the artist above the album, so only half its height is available
    // to each.
    const bool rows_fitted = tarn::common::names_crowd_down(rows, rh / 2, 9);
    // The same id must reach html_prefix and html_suffix, which open and close this one page.
    const std::uint64_t id = hover::next_chart_id();
    std::string page;
    page.reserve(kit::sat_add_u64(kit::sat_mul_u64(cells, 180), 8192));
    hover::html_prefix(page, spec.title, id);
    tarn::common::svg_open(page, spec.width, spec.height);
    if (!spec.title.empty()) {
        page +=
            "<text x=\"232\" y=\"26\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"17\" "
            "font-weight=\"700\" fill=\"#1a202c\" class=\"tw-ttl\">";
        kit::escape_xml(page, spec.title);
        page += "</text>";
    }

    // Per column, once: its middle, its colour and its escaped name.
    std::vector<std::string> middles(cols);
    std::vector<std::string> colours(cols);
    std::vector<std::string> names(cols);
    for (std::size_t j = 0; j < cols; ++j) {
        const double middle = static_cast<double>(j) * cw + GRID_LEFT + 0.5 * cw;
        middles[j] = f2(middle);
        // The discs take the palette colour itself, while the column's name takes a shade of it
        // made for text on white.
        colours[j] = kit::hex_color(tarn::common::palette_color(spec.palette, j));
        names[j] = kit::escape_xml(spec.col_labels[j]);
        page += "<text x=\"" + middles[j] +
                "\" y=\"80.00\" text-anchor=\"start\" font-family=\"Arial,sans-serif\" font-size=\"10\" "
                "font-weight=\"700\" fill=\"" +
                kit::hex_color(kit::ink_in_hue(0xffffff, tarn::common::palette_color(spec.palette, j))) + "\"";
        if (columns_fitted) page += " class=\"tw-hmc\"";
        tarn::common::attr_rotate(page, -42, middle, 80, tarn::common::TURN_WHOLE_ANGLE_COMMAS);
        page += '>';
        // A name runs up its slant to the title's band (or the picture's
        // top) and right to the picture's edge; one longer is shortened to
        // that, bold letters taking a little more room, whole in its tooltip.
        const double room =
            std::min((80.0 - (spec.title.empty() ? 4.0 : 34.0)) / COLUMN_SLANT,
                     (static_cast<double>(spec.width) - 4.0 - middle) / COLUMN_RUN) / 1.1;
        // Names that the page will thin are written whole; the others are shortened here. Under a
        // title the upward limit is (80 - 34) / 0.669 / 1.1, about 62 pixels, and columns near the
        // right edge may get less.
        if (columns_fitted) page += names[j];
        else tarn::common::put_name_within(page, spec.col_labels[j], room, 10);
        page += "</text>";
    }
    page += "<g stroke=\"#e2e8f0\" stroke-width=\"0.6\" stroke-dasharray=\"1,3\">";
    // One line more than there are columns, so the grid is closed at its right edge too.
    for (std::size_t j = 0; j <= cols; ++j) {
        const std::string x = f2(static_cast<double>(j) * cw + GRID_LEFT);
        page += "<line x1=\"" + x + "\" y1=\"92\" x2=\"" + x + "\" y2=\"";
        kit::put_int(page, grid_bottom);
        page += "\"/>";
    }
    page += "</g>";

    // Runs on across rows without a reset, so it equals i * cols + j and addresses the values row
    // by row; the inner loop has to visit every column to keep it in step.
    std::size_t index = 0;
    for (std::size_t i = 0; i < rows; ++i) {
        const LabelLevels& row = levels[i];
        const double top = static_cast<double>(i) * rh + GRID_TOP;
        const double middle = top + 0.5 * rh;
        const bool new_genre = i == 0 || row.outer != levels[i - 1].outer;
        // The first row begins a genre as well but gets no separator, since no band lies above it.
        if (i >= 1 && new_genre) {
            page += "<line x1=\"18\" y1=\"";
            kit::put_f2(page, top);
            page += "\" x2=\"";
            kit::put_int(page, grid_right);
            page += "\" y2=\"";
            kit::put_f2(page, top);
            page += "\" stroke=\"#1a202c\" stroke-width=\"1\" stroke-opacity=\"0.15\"/>";
        }
        page += "<rect x=\"216.00\" y=\"";
        kit::put_f2(page, middle - 4);
        page += "\" width=\"8\" height=\"8\" rx=\"1.6\" fill=\"none\" stroke=\"#e2e8f0\" stroke-width=\"1\"/>";
        page += "<text x=\"210.00\" y=\"";
        kit::put_f2(page, middle + 3);
        page += rows_fitted ? "\" class=\"tw-hmr" : "";
        page += "\" text-anchor=\"end\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"#6b7280\">";
        // The cut comes before the escaping, so it cannot fall inside an escape sequence. The
        // whole name remains in the data-r of the row's circles.
        kit::escape_xml(page, kit::utf8_cut(row.own, ALBUM_BYTES));
        page += "</text>";
        // A new genre repeats the artist's name even if the artist is unchanged, so a band never
        // starts without its heading. The baseline is 10 pixels above the album's.
        if (new_genre || row.inner != levels[i - 1].inner) {
            page += "<text x=\"210.00\" y=\"";
            kit::put_f2(page, middle - 7);
            page += rows_fitted ? "\" class=\"tw-hmr" : "";
            page +=
                "\" text-anchor=\"end\" font-family=\"Arial,sans-serif\" font-size=\"8.5\" font-weight=\"700\" "
                "fill=\"#1a202c\">";
            kit::escape_xml(page, kit::utf8_cut(row.inner, ARTIST_BYTES));
            page += "</text>";
        }
        std::string row_name = kit::escape_xml(row.inner);
        row_name += " - ";
        kit::escape_xml(row_name, row.own);
        const std::string cy = f2(middle);
        for (std::size_t j = 0; j < cols; ++j, ++index) {
            const double v = spec.values[index];
            const double t = intensity(v);
            page += "<circle data-idx=\"";
            kit::put_uint(page, index);
            page += "\" data-v=\"";
            kit::put_f2(page, v);
            page += "\" data-r=\"";
            page += row_name;
            page += "\" data-c=\"";
            page += names[j];
            page += "\" cx=\"";
            page += middles[j];
            page += "\" cy=\"";
            page += cy;
            page += "\" r=\"";
            kit::put_f2(page, radius(t));
            page += "\" fill=\"";
            page += colours[j];
            page += "\" fill-opacity=\"";
            // Opacity runs from 0.28 for an empty cell to 0.92 for the largest value, so faint
            // cells still show their column's colour.
            kit::put_f2(page, t * 0.64 + 0.28);
            page += "\"/>";
        }
    }
    page += "<line x1=\"18\" y1=\"";
    kit::put_int(page, grid_bottom);
    page += "\" x2=\"";
    kit::put_int(page, grid_right);
    page += "\" y2=\"";
    kit::put_int(page, grid_bottom);
    page += "\" stroke=\"#1a202c\" stroke-width=\"1\" stroke-opacity=\"0.15\"/>";

    // Band labels: a run ends where the next genre differs, the empty genre
    // standing after the last row (so a last run without genre has no label).
    double band_top = GRID_TOP;
    std::size_t run = 0;
    for (std::size_t i = 0; i < rows; ++i) {
        ++run;
        const std::string_view next = i + 1 < rows ? levels[i + 1].outer : std::string_view();
        // Genres A, A, B with rows 20 high: row 1 closes a run of 2, its label centred at 92 + 20
        // = 112, and band_top moves to 132; row 2 closes B, centred at 142.
        if (next == levels[i].outer) continue;
        const double span = static_cast<double>(run) * rh;
        // The band's name stands at a whole x beside the grid, turned about its
        // middle.
        constexpr tarn::common::TurnForm BAND_TURN = {tarn::common::TurnNumber::Int, tarn::common::TurnNumber::Int,
                                                      tarn::common::TurnNumber::F2, ','};
        const double yc = band_top + 0.5 * span;
        page += "<text x=\"14\" y=\"" + f2(yc) +
                "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"9.5\" font-weight=\"700\" "
                "letter-spacing=\"1\" fill=\"#6b7280\"";
        tarn::common::attr_rotate(page, -90, 14, yc, BAND_TURN);
        page += '>';
        kit::escape_xml(page, levels[i].outer);
        page += "</text>";
        // Moves on only when a run closes, also past a run without a genre in the middle of the
        // grid, so that later labels stay beside their own rows.
        band_top += span;
        run = 0;
    }

    panel_heading(page, x0_text, GRID_TOP, "INTENSITY");
    constexpr struct {
        double intensity;
        std::string_view text;
    } SIZES[] = {{0.25, "25%"}, {0.6, "60%"}, {1.0, "100%"}};
    for (std::size_t k = 0; k < 3; ++k) {
        const std::string y = f2(114 + static_cast<double>(k) * step);
        page += "<circle cx=\"";
        kit::put_f2(page, static_cast<double>(x0) + big);
        page += "\" cy=\"" + y + "\" r=\"";
        // The key goes through the same radius function as the cells, so its rings measure the
        // discs of the grid exactly.
        kit::put_f2(page, radius(SIZES[k].intensity));
        page += "\" fill=\"none\" stroke=\"#6b7280\" stroke-width=\"1\"/><text x=\"";
        kit::put_f2(page, static_cast<double>(x0) + 2 * big + 8);
        page += "\" y=\"";
        kit::put_f2(page, 114 + static_cast<double>(k) * step + 3);
        page += "\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"#1a202c\">";
        page += SIZES[k].text;
        page += "</text>";
    }
    const struct {
        std::string_view name;
        std::size_t count;
    } COUNTS[] = {{"ALBUMS", rows}, {"ARTISTS", artist_runs}, {"GENRES", genre_runs}};
    // Follows the three key rows; this 14, the 34 per count and the 16 down to each number are
    // part of the 216 in key_most and must change together with it.
    double y = 114 + 3 * step + 14;
    for (const auto& c : COUNTS) {
        panel_heading(page, x0_text, y, c.name);
        page += "<text x=\"" + x0_text + "\" y=\"";
        kit::put_f2(page, y + 16);
        page += "\" font-family=\"Arial,sans-serif\" font-size=\"14\" font-weight=\"700\" fill=\"#1a202c\">";
        kit::put_uint(page, c.count);
        page += "</text>";
        y += 34;
    }
    page += "</svg>";
    // The selectors repeat the classes given to the names above; the artist and album lines share
    // one class and so are thinned as one group.
    tarn::common::put_name_fit(page, {{".tw-hmc", columns_fitted}, {".tw-hmr", rows_fitted}});
    hover::html_suffix(page, id, hover_data(spec.hover_json));
    return page;
}

}  // namespace tarn::heatmap::moods
