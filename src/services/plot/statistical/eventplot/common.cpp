#include "services/plot/statistical/eventplot/common.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/finalize.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/row_frame.h"

namespace tarn::eventplot::common {
namespace {

constexpr std::int32_t LEFT = 100;

}  // namespace

std::optional<Prepared> prepare(const EventplotSpec& spec) {
    const std::size_t n = std::min(spec.x.size(), spec.categories.size());
    if (n == 0) return std::nullopt;
    Prepared p;
    std::unordered_map<std::string_view, std::size_t> row_of;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& category = spec.categories[i];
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
        if (std::isnan(v)) continue;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    const double margin = 0.05 * std::max(hi - lo, 1e-9);
    p.lo = lo - margin;
    p.hi = hi + margin;
    return p;
}

tarn::common::Frame open_frame(const EventplotSpec& spec, double lo, double hi) {
    tarn::common::RowFrameInput in;
    in.title = spec.title;
    in.x_label = spec.x_label;
    in.y_label = spec.y_label;
    in.width = spec.width;
    in.height = spec.height;
    in.left = LEFT;
    in.lo = lo;
    in.hi = hi;
    in.gridlines = spec.gridlines;
    in.reserve = tarn::common::page_reserve(spec.x.size(), 40, 16048);
    return tarn::common::open_row_frame(in);
}

void label_left(tarn::common::Frame& frame, std::string_view label, double y) {
    tarn::common::row_label(frame, label, y);
}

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

void tick(std::string& page, std::size_t k, double v, double x, double yc, double h, std::uint32_t colour) {
    page += "<line data-idx=\"";
    kit::put_uint(page, k);
    page += "\" data-y=\"";
    kit::put_f2(page, v);
    page += "\" x1=\"";
    kit::put_f2(page, x);
    page += "\" y1=\"";
    kit::put_f2(page, yc - h);
    page += "\" x2=\"";
    kit::put_f2(page, x);
    page += "\" y2=\"";
    kit::put_f2(page, yc + h);
    page += "\" stroke=\"";
    kit::put_hex_color(page, colour);
    page += "\" stroke-width=\"1.6\"/>";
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
