/*
 * Lays cards out row by row and scales each line to its own card. The series, or failing them the
 * single list of values, become views into the spec; the card count and the cell size then give
 * the picture's width and height before any markup is written. Each pass of the main loop writes
 * the card's box, its name and, from two values on, the last value and the line. The chart id is
 * taken only once there is a card to draw, and the same id opens and closes the page.
 */
#include "services/plot/statistical/line/sparkline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/line/plot_frame.h"

namespace tarn::line::sparkline {
namespace {

constexpr std::int32_t SMALLEST_CELL_W = 80;
constexpr std::int32_t SMALLEST_CELL_H = 40;
constexpr std::int64_t GAP = 14;
constexpr std::int64_t TOP = 42;
constexpr std::size_t PAGE_BYTES = 16048;
constexpr std::size_t CARD_BYTES = 600;
constexpr std::size_t POINT_BYTES = 24;
constexpr std::size_t MOST_RESERVED = std::size_t{1} << 28;
// A card's name and last value: their size, and the share of its room a
// shortened name keeps to (a bold face runs a little wider than the width
// estimate's letters).
constexpr double CARD_TEXT_PX = 10;
constexpr double BOLD_SHARE = 0.9;

// Borrows its name and values from the spec, which therefore has to stay unchanged while the page
// is written.
struct Card {
    std::string_view name;
    std::span<const double> values;
};

// Grid positions: computed in 64 bits and wrapped to 32, so absurd column
// counts and cell sizes give an absurd picture, never undefined behaviour.
std::int32_t grid_pos(std::int64_t start, std::uint64_t index, std::int64_t pitch) {
    // Unsigned arithmetic wraps by definition where a signed overflow would be undefined. Column 2
    // of cards 220 wide starts at 14 + 2 * 234 = 482.
    const std::uint64_t v = static_cast<std::uint64_t>(start) + index * static_cast<std::uint64_t>(pitch);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

}  // namespace

std::string render(const LineSpec& spec) {
    std::vector<Card> cards;
    if (!spec.series.empty()) {
        cards.reserve(spec.series.size());
        for (const NamedSeries& s : spec.series) cards.push_back({s.name, s.values});
    } else if (!spec.values.empty()) {
        cards.push_back({spec.title, spec.values});
    }
    if (cards.empty()) return {};

    // A column count of 0 becomes 1, because the grid divides by it here and again for each card.
    const std::uint64_t cols = spec.spark_cols == 0 ? 1 : spec.spark_cols;
    const std::uint64_t rows = cards.size() / cols + (cards.size() % cols != 0 ? 1 : 0);
    // The smallest sizes keep the line's box positive after its margins: at least 80 - 12 = 68
    // wide and 40 - 24 = 16 high.
    const std::int32_t cw = std::max(spec.spark_cell_w, SMALLEST_CELL_W);
    const std::int32_t ch = std::max(spec.spark_cell_h, SMALLEST_CELL_H);
    const std::int64_t pitch_x = static_cast<std::int64_t>(cw) + GAP;
    const std::int64_t pitch_y = static_cast<std::int64_t>(ch) + GAP;
    // The position one cell past the last column, which leaves a gap at the right edge: three
    // columns of 220 give 14 + 3 * 234 = 716. The width follows the column count even when there
    // are fewer cards. Five cards of height 60 make two rows and a height of 42 + 2 * 74 = 190.
    const std::int32_t width = grid_pos(GAP, cols, pitch_x);
    const std::int32_t height = grid_pos(TOP, rows, pitch_y);

    std::size_t points = 0;
    for (const Card& c : cards) points += c.values.size();
    // The counts are capped before they are multiplied, so the products fit a 64-bit size_t, and
    // the sum is capped again.
    const std::size_t reserve =
        std::min(MOST_RESERVED, PAGE_BYTES + std::min(cards.size(), MOST_RESERVED) * CARD_BYTES +
                                    std::min(points, MOST_RESERVED) * POINT_BYTES);
    std::string page;
    page.reserve(reserve);
    const std::uint64_t id = hover::next_chart_id();
    // Rows of cards may stand taller than the window: it scrolls down to the
    // last card (one row always fits).
    hover::html_prefix(page, spec.title, id, rows > 1 ? hover::SCROLLS_DOWN_STYLE : std::string_view{});
    page += "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"group\" width=\"";
    kit::put_int(page, width);
    page += "\" height=\"";
    kit::put_int(page, height);
    page += "\" viewBox=\"0 0 ";
    kit::put_int(page, width);
    page += ' ';
    kit::put_int(page, height);
    page += '"';
    // Its line is drawn without a plot box.
    kit::put_layout(page, kit::LAYOUT_LINES);
    page += "><rect class=\"tw-bg\" width=\"100%\" height=\"100%\"/>";
    if (!spec.title.empty()) {
        page += "<text x=\"";
        kit::put_int(page, width / 2);
        page +=
            "\" y=\"18\" text-anchor=\"middle\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"14\" "
            "font-weight=\"700\" fill=\"#1a202c\" class=\"tw-ttl\">";
        kit::escape_xml(page, spec.title);
        page += "</text>";
    }

    const std::string stroke = kit::fmt_f2(spec.stroke_width);
    // The line's box starts 18 below the card's top and ends 6 above its bottom: a card 60 high
    // leaves 36.
    const double line_h = static_cast<double>(static_cast<std::int64_t>(ch) - 24);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const Card& card = cards[i];
        const std::int32_t x0 = grid_pos(GAP, i % cols, pitch_x);
        const std::int32_t y0 = grid_pos(TOP, i / cols, pitch_y);
        page += "<rect x=\"";
        kit::put_int(page, x0);
        page += "\" y=\"";
        kit::put_int(page, y0);
        page += "\" width=\"";
        kit::put_int(page, cw);
        page += "\" height=\"";
        kit::put_int(page, ch);
        page += "\" fill=\"#f8fafc\" stroke=\"#e2e8f0\" stroke-width=\"1\" rx=\"4\"/>";
        const std::int32_t text_x = kit::wrap_add(x0, 6);
        const std::int32_t text_y = kit::wrap_add(y0, 12);
        const std::size_t count = card.values.size();
        if (!card.name.empty()) {
            page += "<text x=\"";
            kit::put_int(page, text_x);
            page += "\" y=\"";
            kit::put_int(page, text_y);
            page += "\" font-family=\"Arial,sans-serif\" font-size=\"10\" font-weight=\"600\" fill=\"#475569\">";
            // The name keeps to its card, clear of the last value written at
            // the card's right: a longer one is shortened with an ellipsis,
            // whole in its tooltip.
            std::string last;
            // Formatted the same way as the value drawn further down, so the width measured is
            // that of the text shown. With fewer than two values no last value is drawn, and the
            // name may use the whole width.
            if (count >= 2) kit::put_f2_keeping_small(last, card.values.back());
            // The 12 is a margin of 6 on both sides and the 6 separates name and value. In a card
            // 220 wide, a value bounded at 30 leaves 220 - 12 - 36 = 172.
            const double room = static_cast<double>(cw) - 12 -
                                (last.empty() ? 0.0 : common::name_width_bound(last, CARD_TEXT_PX) + 6);
            if (common::name_overruns(card.name, room, CARD_TEXT_PX)) {
                // The test uses the full room, but a name that fails it is cut to the smaller
                // share: 154.8 of 172.
                const common::FittedName shown =
                    common::fit_legend_name(card.name, card.name.size(), room * BOLD_SHARE, CARD_TEXT_PX);
                common::put_shortened_name(page, shown.name, card.name);
            } else {
                kit::escape_xml(page, card.name);
            }
            page += "</text>";
        }
        // Such a card keeps its box and name. Going on would divide by count - 1, which is 0 for a
        // single value.
        if (count < 2) continue;

        // Zero is not drawn into the range, unlike in the shared plot frame: values 100 to 102
        // fill the card's full height, so heights cannot be compared between cards.
        double mn = std::numeric_limits<double>::infinity();
        double mx = -std::numeric_limits<double>::infinity();
        for (double v : card.values) {
            if (!std::isfinite(v)) continue;
            mn = std::min(mn, v);
            mx = std::max(mx, v);
        }
        // The floor covers two cases: equal values, which then run along the bottom of the box,
        // and no finite value at all, where mx - mn is minus infinity.
        const double range = std::max(mx - mn, 1e-12);

        page += "<text x=\"";
        kit::put_int(page, kit::wrap_add(x0, static_cast<std::int64_t>(cw) - 6));
        page += "\" y=\"";
        kit::put_int(page, text_y);
        page +=
            "\" text-anchor=\"end\" font-family=\"Arial,sans-serif\" font-size=\"10\" font-weight=\"700\" "
            "fill=\"#1f2937\">";
        kit::put_f2_keeping_small(page, card.values.back());
        page += "</text>";

        // A request colour paints all cards alike; without one, each card takes the palette entry
        // of its index, a lone card included.
        const std::uint32_t colour = spec.color_hex != 0 ? spec.color_hex : common::palette_color(spec.palette, i);
        page += "<polyline data-idx=\"";
        kit::put_uint(page, i);
        page += '"';
        put_line_values(page, card.values, count);
        page += " fill=\"none\" stroke=\"";
        kit::put_hex_color(page, colour);
        page += "\" stroke-width=\"";
        page += stroke;
        page += "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" points=\"";
        // Five values in a card 220 wide stand 208 / 4 = 52 apart, so the last one ends 6 short of
        // the card's right edge.
        const double dx = static_cast<double>(static_cast<std::int64_t>(cw) - 12) / static_cast<double>(count - 1);
        const std::int32_t line_x = kit::wrap_add(x0, 6);
        const std::int32_t line_y = kit::wrap_add(y0, 18);
        for (std::size_t j = 0; j < count; ++j) {
            if (j > 0) page += ' ';
            kit::put_int(page, kit::wrap_add(line_x, kit::sat_i32(static_cast<double>(j) * dx)));
            page += ',';
            // The largest value sits at the top of the box and the smallest at the bottom. For 10,
            // 20, 30 in a card 60 high, 20 lands 18 + 18 = 36 below the card's top.
            kit::put_int(page, kit::wrap_add(line_y, kit::sat_i32((1.0 - (card.values[j] - mn) / range) * line_h)));
        }
        page += "\"/>";
    }
    page += "</svg>";
    hover::html_suffix(page, id, "[]");
    return page;
}

}  // namespace tarn::line::sparkline
