/*
 * Groups events into category rows, fits one x axis to them and writes the rows' labels and ticks
 * as SVG. render_rows sets the order: prepare collects rows and range, open_frame builds the frame
 * from that range, Layout maps values and rows to pixels, the variant's writer appends to the
 * frame's page, and finalize ends it. Layout reads the opened frame and divides by the number of
 * rows, so it needs a Prepared with at least one row.
 */
#include "services/plot/statistical/eventplot/common.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "services/plot/statistical/common/extent.h"
#include "services/plot/statistical/common/finalize.h"
#include "services/plot/statistical/common/markup_writer.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/row_frame.h"

namespace tarn::eventplot::common {
namespace {

constexpr std::int32_t LEFT = 100;

}  // namespace

std::optional<Prepared> prepare(const EventplotSpec& spec) {
    // Only an index present in both lists becomes an event: 5 values with 3 categories give 3
    // events.
    const std::size_t n = std::min(spec.x.size(), spec.categories.size());
    if (n == 0) return std::nullopt;
    Prepared p;
    // The keys view the strings in spec.categories, which stay put during the call; views into
    // p.names could dangle when that vector grows.
    std::unordered_map<std::string_view, std::size_t> row_of;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& category = spec.categories[i];
        // A category met for the first time gets the next row number, so A, B, A goes to rows 0,
        // 1, 0, and names and rows grow in step.
        auto [it, fresh] = row_of.try_emplace(category, p.names.size());
        if (fresh) {
            p.names.push_back(category);
            p.rows.emplace_back();
        }
        p.rows[it->second].push_back(spec.x[i]);
    }
    // Every value counts, also those beyond the categories.
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (const double v : spec.x) {
        // A NaN is kept out of the range but stays in its row's events.
        if (std::isnan(v)) continue;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // Events at one time get an axis of a whole unit about it (a tenth of
    // the time's own size where that is more), which reads in a few digits;
    // a range a billionth wide wrote ticks of a dozen decimals past the
    // picture's edge.
    const double margin = hi > lo ? 0.05 * (hi - lo) : std::isfinite(lo) ? tarn::common::equal_values_margin(lo) : 0.0;
    // Values from 0 to 10 have a margin of 0.5, which gives an axis from -0.5 to 10.5.
    p.lo = lo - margin;
    p.hi = hi + margin;
    return p;
}

tarn::common::Frame open_frame(const EventplotSpec& spec, double lo, double hi) {
    return tarn::common::open_row_frame(
        tarn::common::row_frame_input(spec, LEFT, lo, hi, tarn::common::page_reserve(spec.x.size(), 40, 16048),
                                         kit::LAYOUT_LINES));
}

void label_left(tarn::common::Frame& frame, std::string_view label, double y) {
    tarn::common::row_label(frame, label, y);
}

// A plot 410 pixels high with 5 rows gives bands of 82. The floor on span keeps x() from dividing
// by zero when the range has no width.
Layout::Layout(const tarn::common::Frame& frame, const Prepared& p)
    : left(frame.left),
      top(frame.top),
      pw(frame.plot_width),
      row_h(static_cast<double>(frame.plot_height) / static_cast<double>(p.rows.size())),
      lo(p.lo),
      span(std::max(p.hi - p.lo, 1e-9)) {}

std::uint32_t row_colour(const EventplotSpec& spec, std::size_t r) {
    return tarn::common::palette_color(spec.palette, r);
}

// Builds the text that is the same for the whole row, so that tick adds only the index, value and
// x. The object keeps a reference to page, which must outlive it.
TickRow::TickRow(std::string& page, double y1, double y2, std::uint32_t colour, std::string_view style) : page_(page) {
    mid_ = "\" y1=\"";
    kit::put_f2(mid_, y1);
    mid_ += "\" x2=\"";
    tail_ = "\" y2=\"";
    kit::put_f2(tail_, y2);
    tail_ += "\" stroke=\"";
    kit::put_hex_color(tail_, colour);
    tail_ += "\" ";
    tail_ += style;
    tail_ += "/>";
}

void TickRow::tick(std::size_t k, double v, double x) {
    // The numbers in the kit's forms, written into a local buffer; the x text
    // is made once and copied twice.
    char buffer[4 * kit::F2_BYTES + 64];
    char* at = buffer;
    at = tarn::common::put(at, "<line data-idx=\"");
    at = tarn::common::put_uint(at, k);
    at = tarn::common::put(at, "\" data-y=\"");
    at = kit::write_f2(at, v);
    at = tarn::common::put(at, "\" x1=\"");
    // Marks where the x text starts, as the same characters serve again as x2; equal x1 and x2
    // make the tick vertical.
    char* const x_at = at;
    at = kit::write_f2(at, x);
    const std::string_view x_text(x_at, static_cast<std::size_t>(at - x_at));
    page_.append(buffer, static_cast<std::size_t>(at - buffer));
    page_ += mid_;
    page_ += x_text;
    page_ += tail_;
}

void centred_rows(tarn::common::Frame& frame, const EventplotSpec& spec, const Prepared& p, const Layout& layout,
                  UnderTicks under) {
    // Half the tick's length: the tick takes 60% of the band but at least 4 pixels. A band of 82
    // gives 24.6 on each side of the centre, a band of 5 gives 2.
    const double h = std::max(0.6 * layout.row_h, 4.0) * 0.5;
    for (std::size_t r = 0; r < p.rows.size(); ++r) {
        const double yc = static_cast<double>(r) * layout.row_h + layout.top + 0.5 * layout.row_h;
        label_left(frame, p.names[r], yc);
        const std::uint32_t colour = row_colour(spec, r);
        const std::vector<double>& events = p.rows[r];
        // SVG paints in document order, so the hook must write before the ticks to end up beneath
        // them.
        if (under != nullptr) under(frame.page, events, layout, yc, colour);
        TickRow ticks(frame.page, yc - h, yc + h, colour, TICK_STYLE);
        // k restarts at 0 in each row, so data-idx is the position within the row and not the
        // index in spec.x.
        for (std::size_t k = 0; k < events.size(); ++k) ticks.tick(k, events[k], layout.x(events[k]));
    }
}

std::string render_rows(const EventplotSpec& spec, RowsWriter write_rows) {
    const std::optional<Prepared> prepared = prepare(spec);
    if (!prepared) return {};
    tarn::common::Frame frame = open_frame(spec, prepared->lo, prepared->hi);
    const Layout layout(frame, *prepared);
    write_rows(frame, spec, *prepared, layout);
    return tarn::common::finalize(std::move(frame), spec.hover);
}

}  // namespace tarn::eventplot::common
