// What the grouped and stacked bar pages share: the series of a builder
// request, the category order and value axis both layouts draw from, and the
// marks and closing both write.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/common/sort.h"
#include "services/plot/statistical/grouped_bar/spec.h"

namespace tarn::grouped_bar {

// The series of a builder request: one per name of `names` when there are
// any, else ceil(len(values) / label_count) series with empty names (none
// without labels). Series k takes values[k * label_count + i] for category i,
// 0 past the end of `values`. As many series as fit in the bar family's cell
// bound.
std::vector<NamedSeries> series_from_values(std::span<const std::string> names, std::span<const double> values,
                                            std::size_t label_count);

// The drawing order and value axis of one page.
struct Prepared {
    common::Order order;       // drawn position j shows category order[j]
    std::size_t series_count;  // series drawn: as many as fit in the cell bound
    double vmax;               // top of the value axis, at least 1 when nothing runs below 0
    double vlo = 0.0;          // bottom of the value axis: 0, or below it when a drawn value is negative

    bool below_zero() const { return vlo < 0.0; }
    double span() const { return vmax - vlo; }
};

// Categories ordered by their totals (every value summed as it is) or labels;
// vmax from the largest finite value (grouped) or the largest sum of drawn,
// positive finite parts of one category (stacked). A negative finite value
// (grouped) or sum of the negative parts of one category (stacked) opens the
// axis below 0, by the bar family's rule (common::bar_range, six steps).
// The top is at least 1, unless that would leave every bar within a pixel
// of its base along the `value_pixels` the values are drawn over.
Prepared prepare(const GroupedBarSpec& spec, double value_pixels);

// Value of a series at drawn position j, 0 when the series has none.
inline double value_at(const NamedSeries& series, const Prepared& p, std::size_t j) {
    const std::size_t k = p.order[j];
    return k < series.second.size() ? series.second[k] : 0.0;
}

// A value as it is drawn: NaN and -inf as 0, a finite negative value as itself
// (it hangs below the zero line).
inline double shown(double v) { return v > 0 || (v < 0 && std::isfinite(v)) ? v : 0.0; }

// Most bytes a page reserves per bar, and for everything else.
inline constexpr std::uint64_t BYTES_PER_BAR = 260;
inline constexpr std::uint64_t FIXED_BYTES = 18'096;

// Takes the page id, reserves the page and writes the shell head, the root
// with the plot rectangle and the title centred over the plot.
common::Frame open_page(const GroupedBarSpec& spec, const Prepared& p, std::int32_t left, std::int32_t top,
                        std::int64_t plot_width, std::int64_t plot_height);

// The data head of a bar, `<rect data-idx=.. .. fill="#rrggbb"`; the caller
// writes its tail.
void bar_head(std::string& page, std::uint64_t idx, std::size_t s, double value, std::string_view name,
              std::string_view label, double x, double y, double width, double height, std::uint32_t color);

// A grouped bar's value label at (x, y), two decimals.
void value_label(std::string& page, double x, double y, std::string_view anchor, double value);

// The rest of a category caption after its position attributes (the caller
// writes `<text x=".." y="..`): anchor, font, class and the label cut to 16
// bytes on a character boundary (whole where `whole`: the page fits the
// names), escaped, and the closing tag.
void caption_tail(std::string& page, std::string_view anchor, std::string_view css_class, std::string_view label,
                  bool whole = false);

// Whether the `n` captions of `spec` (in the 9-pixel caption font) may crowd
// at `pitch` apart, along the category axis (`across`: side by side).
bool captions_crowd(const GroupedBarSpec& spec, double pitch, bool across);

// The legend column right of the plot when asked for, the end of the picture
// and the shell tail with the hover data.
std::string close_page(common::Frame&& f, const GroupedBarSpec& spec, const Prepared& p);

}  // namespace tarn::grouped_bar
