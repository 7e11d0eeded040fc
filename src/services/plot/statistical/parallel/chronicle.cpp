/*
 * Turns a table of counts, categories by periods, into one SVG page with a curve, a dot and a
 * hover slot for each item. Margins, plot size and row count come from common::prepare, which also
 * settles whether there is anything to draw. The counts are first flattened into a list of cells
 * ordered by period, and one cursor walks that list while the columns are drawn from left to
 * right. Crowding of names is decided before they are written, because the class they carry and
 * the selectors handed to the page end have to agree.
 */
#include "services/plot/statistical/parallel/chronicle.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/page_end.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/parallel/common.h"

namespace tarn::parallel::chronicle {

namespace {

// One non-zero count: category i has `count` items in period j.
struct Cell {
    std::size_t period;
    std::size_t category;
    // Never zero in what cells_of returns: zero counts are skipped there, and scaled counts are
    // raised to at least 1.
    std::uint64_t count;
};

// The names' letters: their size and the slant they are turned by (38
// degrees up).
constexpr double NAME_SIZE = 9.5;
// Sine and cosine of the slant that render passes on as -38, both to the crowding test and to the
// name style. A change of angle has to be made in all of these places.
constexpr double SLANT_SIN = 0.6156615;
constexpr double SLANT_COS = 0.7880108;
// Below the title's letters (written at 26) and a gap.
constexpr double TITLE_FOOT = 36;

// The test is written as v > 0 so that NaN, like a negative value, counts as nothing.
std::uint64_t count_of(double v) { return v > 0 ? kit::sat_u64(v) : 0; }

// The non-zero counts, period by period and within a period by category, held
// to MAX_ITEMS in all (see the header).
std::vector<Cell> cells_of(const ParallelSpec& spec, std::size_t periods, std::size_t categories) {
    std::vector<Cell> cells;
    // One entry longer than the number of periods: the count of period j is kept at j + 1, so that
    // running sums turn entry j into the place where period j begins.
    std::vector<std::size_t> per_period(periods + 1, 0);
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < categories; ++i) {
        const std::vector<double>& row = spec.series[i];
        const std::size_t n = std::min(row.size(), periods);
        for (std::size_t j = 0; j < n; ++j) {
            const std::uint64_t c = count_of(row[j]);
            if (c == 0) continue;
            cells.push_back({j, i, c});
            ++per_period[j + 1];
            // Saturating, so huge counts cannot wrap round to a small total and slip under the
            // limit below.
            total = kit::sat_add_u64(total, c);
        }
    }
    if (total > MAX_ITEMS) {
        std::fprintf(stderr,
                     "tarnwick: chronicle counts add up to %llu items; each count drawn scaled to %llu in all\n",
                     static_cast<unsigned long long>(total), static_cast<unsigned long long>(MAX_ITEMS));
        for (Cell& cell : cells) {
            // The product can pass 64 bits, hence the wider type. With a total of 250,000, a count
            // of 5 becomes 2, while a count of 1 comes to 0 and is raised to 1, so a small
            // category stays visible. Cells raised this way can take the sum a little over
            // MAX_ITEMS.
            const unsigned __int128 scaled = static_cast<unsigned __int128>(cell.count) * MAX_ITEMS / total;
            cell.count = scaled > 0 ? static_cast<std::uint64_t>(scaled) : 1;
        }
    }
    // Counting sort by period; categories keep their order inside a period.
    for (std::size_t j = 0; j < periods; ++j) per_period[j + 1] += per_period[j];
    std::vector<Cell> ordered(cells.size());
    // Each period's start doubles as its write cursor and moves on with every cell placed.
    // Afterwards per_period no longer holds the starts.
    for (const Cell& cell : cells) ordered[per_period[cell.period]++] = cell;
    return ordered;
}

void put_xy(std::string& svg, std::string_view x, std::string_view y) {
    svg += x;
    svg += ' ';
    svg += y;
}

}  // namespace

std::string render(const ParallelSpec& spec) {
    const std::optional<common::Prepared> prepared = common::prepare(spec);
    // Past this point there are at least two periods and one category, which the divisions by
    // these counts below rely on.
    if (!prepared) return {};
    const common::Prepared& p = *prepared;
    const std::size_t periods = p.n_axes;
    const std::size_t categories = p.n_rows;
    const std::vector<Cell> cells = cells_of(spec, periods, categories);
    std::vector<std::uint64_t> totals(periods, 0);
    // Summed after any scaling, so a column is divided among the items drawn in it and not among
    // the counts given.
    for (const Cell& cell : cells) totals[cell.period] += cell.count;

    const double left = p.margin_left;
    const double colw = static_cast<double>(p.plot_w) / static_cast<double>(periods);
    // The names slant up from their dots; under a title the row of dots
    // steps down as far as the longest name needs to stand clear of it, by
    // at most a quarter of the plot.
    double drop = 0;
    if (!spec.title.empty()) {
        double climb = 0;
        for (std::size_t i = 0; i < categories; ++i) {
            // Six tenths of the size a letter, or the shared bound where
            // that is more (wide characters, an em each).
            const std::string& name = spec.series_names[i];
            const double length = std::max(static_cast<double>(kit::utf8_count(name)) * NAME_SIZE * 0.6,
                                           tarn::common::name_width_bound(name, NAME_SIZE));
            // How far a name reaches above its baseline: its length along the slant plus the
            // height of its letters. Ten plain letters give a length of at least 57, so a climb of
            // about 35.1 + 5.6 = 40.7.
            climb = std::max(climb, length * SLANT_SIN + NAME_SIZE * 0.75 * SLANT_COS);
        }
        // Held at zero or more because a very low picture gives a negative plot height, and
        // std::clamp needs its bounds in order.
        const double room = std::max(0.0, static_cast<double>(p.plot_h) / 4);
        // The names' baseline is margin_top + 22 + drop, so an unclamped drop puts the top of the
        // longest name exactly at TITLE_FOOT. With margin_top 40 and a climb of 50 the drop is 36
        // + 50 - 62 = 24.
        drop = std::clamp(TITLE_FOOT + climb - (p.margin_top + 22.0), 0.0, room);
    }
    const double yc = p.margin_top + 30.0 + drop;
    const double yb = static_cast<double>(p.margin_top) + p.plot_h;
    const std::string yc_text = kit::fmt_f2(yc);
    const std::string yb_text = kit::fmt_f2(yb);
    // Heights of the two control points of every curve. The first shares its x with the anchor and
    // the second with the slot, so a curve leaves and arrives vertically and does its sideways
    // travel in between.
    const std::string y42 = kit::fmt_f2(yc + 0.42 * (yb - yc));
    const std::string y82 = kit::fmt_f2(yc + 0.82 * (yb - yc));
    const auto anchor_x = [&](std::size_t i) {
        return left + p.plot_w * (static_cast<double>(i) + 0.5) / static_cast<double>(categories);
    };
    // Only the first round of the palette is turned into text; later categories reuse it through
    // the modulo in colour_of.
    std::vector<std::string> colours(std::min<std::size_t>(categories, tarn::common::palette_size(spec.palette)));
    for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = common::hex6(common::colour(spec, i));
    const auto colour_of = [&](std::size_t i) -> const std::string& { return colours[i % colours.size()]; };

    std::string svg = common::open(spec, periods, categories);
    svg += "<g stroke=\"#eef1f6\" stroke-width=\"1\">";
    const std::string sep_y1 = kit::fmt_f2(yc - 10);
    const std::string sep_y2 = kit::fmt_f2(yb + 24);
    for (std::size_t k = 1; k < periods; ++k) {
        const std::string x = kit::fmt_f2(left + static_cast<double>(k) * colw);
        svg += "<line x1=\"";
        svg += x;
        svg += "\" y1=\"";
        svg += sep_y1;
        svg += "\" x2=\"";
        svg += x;
        svg += "\" y2=\"";
        svg += sep_y2;
        svg += "\"/>";
    }
    svg += "</g>";

    std::vector<hover::HoverSlot> slots;
    std::uint64_t drawn = 0;
    // Bounded by the scaling in cells_of, so this reserve follows the items drawn, not the raw
    // counts.
    for (const std::uint64_t t : totals) drawn += t;
    slots.reserve(drawn);
    const std::string label_y = kit::fmt_f2(yb + 18);
    std::size_t at = 0;
    std::uint64_t item = 0;
    // The periods' names under their columns and the categories' names
    // slanting up from their dots: where they may run into each other or past
    // the picture, the page fits them.
    std::vector<double> centres(periods), starts(categories);
    for (std::size_t j = 0; j < periods; ++j) centres[j] = left + (static_cast<double>(j) + 0.5) * colw;
    // The offset of 5, the height yc - 8 and the angle must match those used when the names are
    // written below, or the crowding test measures other positions than the ones drawn.
    for (std::size_t i = 0; i < categories; ++i) starts[i] = anchor_x(i) + 5;
    const bool fit_periods = tarn::common::centred_names_crowd(std::span(spec.axes).first(periods), centres, 10, 2.0,
                                                               static_cast<double>(spec.width) - 2.0);
    const bool fit_names = common::slanted_names_crowd(std::span(spec.series_names).first(categories), starts,
                                                       yc - 8, -38, NAME_SIZE, static_cast<double>(spec.width));
    for (std::size_t j = 0; j < periods; ++j) {
        const double x0 = left + static_cast<double>(j) * colw;
        const double slots_in_column = static_cast<double>(std::max<std::uint64_t>(totals[j], 1));
        std::uint64_t u = 0;
        // The cursor is not reset between periods. It relies on the cells being ordered by period,
        // and an empty period simply leaves it where it is.
        for (; at < cells.size() && cells[at].period == j; ++at) {
            const Cell& cell = cells[at];
            const std::string xc = kit::fmt_f2(anchor_x(cell.category));
            const std::string& c = colour_of(cell.category);
            const std::string& name = spec.series_names[cell.category];
            // u numbers the slots within the column across its categories, while item runs over
            // the whole page. item keeps step with slots, so data-idx is the index of the item's
            // hover slot.
            for (std::uint64_t n = 0; n < cell.count; ++n, ++u, ++item) {
                // Slots share the middle 84 percent of the column, each dot at the centre of its
                // slot. A column 100 wide with four items has dots at 18.5, 39.5, 60.5 and 81.5
                // from its left edge.
                const std::string xs =
                    kit::fmt_f2(x0 + 0.08 * colw + 0.84 * colw * (static_cast<double>(u) + 0.5) / slots_in_column);
                svg += "<path data-idx=\"";
                kit::put_uint(svg, item);
                svg += "\" fill=\"none\" stroke=\"#";
                svg += c;
                svg += "\" stroke-opacity=\"0.4\" stroke-width=\"1\" d=\"M ";
                put_xy(svg, xc, yc_text);
                svg += " C ";
                put_xy(svg, xc, y42);
                svg += ", ";
                put_xy(svg, xs, y82);
                svg += ", ";
                put_xy(svg, xs, yb_text);
                svg += "\"/><circle cx=\"";
                svg += xs;
                svg += "\" cy=\"";
                svg += yb_text;
                svg += "\" r=\"2.6\" fill=\"#";
                svg += c;
                svg += "\"/>";
                hover::HoverSlot slot;
                slot.title = name;
                slot.add_kv("Year", spec.axes[j]);
                slot.add_kv("Category", name);
                slots.push_back(std::move(slot));
            }
        }
        svg += "<text x=\"";
        kit::put_f2(svg, x0 + 0.5 * colw);
        svg += "\" y=\"";
        svg += label_y;
        svg += "\" text-anchor=\"middle\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"10\" "
               "font-weight=\"600\" fill=\"#334155\"";
        svg += fit_periods ? " class=\"tw-nm\">" : ">";
        kit::escape_xml(svg, spec.axes[j]);
        svg += "</text>";
    }

    const double name_y = yc - 8;
    // Written after all curves, since SVG paints in document order and the anchors' dots and names
    // should lie on top.
    for (std::size_t i = 0; i < categories; ++i) {
        const double xc = anchor_x(i);
        const std::string& c = colour_of(i);
        const double x = xc + 5;
        static constexpr common::SlantedName STYLE{-38, tarn::common::TURN_WHOLE_ANGLE, "9.5", "3"};
        common::write_slanted_name(svg, STYLE, kit::fmt_f2(xc), yc_text, x, name_y, c, spec.series_names[i], fit_names);
    }
    // Slanted names keep clear of the title as well.
    return tarn::common::end_page(std::move(svg), spec.title, slots, common::fitted_rows(fit_periods, fit_names),
                                  fit_names ? ".tw-ttl" : "");
}

}  // namespace tarn::parallel::chronicle
