/*
 * Lays out the stages of a single-series funnel and writes the SVG texts that go with them.
 * prepare comes first: it sorts the stages, scales them to the picture and decides whether the
 * page must fit their texts. The other functions work from that layout or append one text element
 * each to the caller's string.
 */
#include "services/plot/statistical/funnel/common.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "kit/text_halo.h"
#include "services/plot/statistical/common/card_ink.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/radial_labels.h"
#include "services/plot/statistical/common/sort.h"

namespace tarn::funnel::common {

namespace {

// These sizes have to equal the font-size written by the label functions below, because the
// overrun and halo decisions measure with them.
constexpr double NAME_PX = 11;
constexpr double VALUE_PX = 10;

// 30 of 120 gives "25.00%"; a reference of zero, below zero or NaN gives "0.00%" instead of a
// division.
void put_pct(std::string& out, double value, double reference) {
    const double p = reference > 0.0 ? value / reference * 100.0 : 0.0;
    kit::put_f2(out, p);  // a "-" before the magnitude when negative
    out += '%';
}

// Whether a stage's percentage or value may reach past its margin: 8 px
// from the stages, 2 px of the picture's edge kept clear, and room for the
// fonts a browser picks in place of Arial.
bool values_overrun(const FunnelLayout& layout) {
    std::string text;
    for (std::size_t i = 0; i < layout.count; ++i) {
        text.clear();
        put_pct(text, layout.values[i], layout.max_value);
        // With the default margin of 80 a text has 56 px before it counts as overrunning.
        if (tarn::common::name_overruns(text, layout.margin_left - 24.0, VALUE_PX)) return true;
        text.clear();
        kit::put_compact(text, layout.values[i]);
        if (tarn::common::name_overruns(text, layout.margin_right - 24.0, VALUE_PX)) return true;
    }
    return false;
}

}  // namespace

std::optional<FunnelLayout> prepare(const FunnelSpec& spec) {
    // Labels without a value, or values without a label, are dropped before sorting. The return on
    // zero also protects the n - 1 and the division by n below.
    const std::size_t n = std::min(spec.labels.size(), spec.values.size());
    if (n == 0) return std::nullopt;
    auto sorted = tarn::common::apply_sort(std::span<const std::string>(spec.labels.data(), n),
                                           std::span<const double>(spec.values.data(), n), spec.sort_order);
    FunnelLayout layout;
    layout.labels = std::move(sorted.labels);
    layout.values = std::move(sorted.values);
    layout.count = n;
    double top = 0.0;
    for (double v : layout.values) {
        if (v > top) top = v;  // NaN never compares greater
    }
    // When no value is above zero, top stays 0, and this floor keeps the layout's reference usable
    // as a divisor.
    layout.max_value = std::max(top, 1e-12);
    layout.max_width = kit::wrap_sub(spec.width, 160);
    // At height 480 with 5 stages the gaps take 12 px, room is 402 and each stage is 80 high. The
    // 66 is the top margin of 46 plus 20 px kept free at the bottom.
    const std::int64_t gaps = 3 * static_cast<std::int64_t>(n - 1);
    const std::int64_t room = static_cast<std::int64_t>(spec.height) - 66 - gaps;
    // In 64 bits: a huge stage count makes the stages 0 or -1 high, never a wrap.
    layout.stage_height = kit::clamp_i32(room / static_cast<std::int64_t>(n));
    layout.center_x = spec.width / 2;
    // Comes last, since both tests read fields set above: the row pitch (80 + 3 in that example),
    // the count, the values and their maximum.
    layout.fit_names = tarn::common::names_crowd_down(n, static_cast<double>(layout.stage_height) + layout.gap,
                                                      NAME_PX) ||
                       values_overrun(layout);
    return layout;
}

// The ratio is not limited to 0..1 here: a negative one gives a negative width, which is why the
// compare renderer raises its ratios to 0 first.
std::int32_t stage_width(double ratio, std::int32_t max_width) { return kit::sat_i32(ratio * max_width); }

// The selectors rely on the class names and text-anchor values the label functions write, so both
// sides have to change together. Names carry tw-nm only when label_inside is called with `fitted`
// set.
std::string_view fitted_rows(const FunnelLayout& layout) {
    if (!layout.fit_names) return {};
    // One row of the names, those beside a chevron's point with those inside
    // the stages, and the drops between stages, which stand in their column.
    return ".tw-nm,.tw-val[text-anchor=middle];.tw-val[text-anchor=end];.tw-val[text-anchor=start]";
}

void label_inside(std::string& out, std::int64_t x, std::int64_t y, std::string_view label, std::uint32_t fill,
                  double room, bool fitted) {
    // Cut before measuring and escaping, so the halo is decided on the text really drawn and no
    // entity is split. The limit counts bytes: 18 ASCII letters fit, but only 9 letters of two
    // bytes each.
    const std::string_view shown = kit::utf8_cut(label, INSIDE_LABEL_BYTES);
    out += R"(<text x=")";
    kit::put_int(out, x);
    out += R"(" y=")";
    kit::put_int(out, y + 4);
    out += R"(" text-anchor="middle" font-family="Arial,sans-serif" font-size="11" font-weight="700" fill=")";
    tarn::common::put_fill_ink(out, fill, 0xffffff, "#ffffff");
    out += '"';
    // Has to stand before the tag is closed on the next line, as the halo is written as attributes
    // of the text element.
    if (tarn::common::text_run(shown, NAME_PX) > room) kit::put_fixed_halo(out, fill);
    // With pointer events off, hovering over the name reaches the stage beneath it.
    out += fitted ? R"( pointer-events="none" class="tw-nm">)" : R"( pointer-events="none">)";
    kit::escape_xml(out, shown);
    out += "</text>";
}

// A stage 13 px high or more offers its full width; at 12 px the room is 0, so label_inside gives
// any name with a measurable width its halo.
double name_room(const FunnelLayout& layout, double width) {
    return static_cast<double>(layout.stage_height) >= NAME_PX + 2 ? width : 0.0;
}

// Anchored at its end, the text grows leftwards from x into the left margin, the space
// values_overrun checks for it.
void label_left_pct(std::string& out, std::int64_t x, std::int64_t y, double value, double reference) {
    out += R"(<text class="tw-val" x=")";
    kit::put_int(out, x);
    out += R"(" y=")";
    kit::put_int(out, y + 4);
    out += R"(" text-anchor="end" font-family="Arial,sans-serif" font-size="10" fill="#374151">)";
    put_pct(out, value, reference);
    out += "</text>";
}

// Grows rightwards from x into the right margin. It uses the same put_compact as values_overrun,
// so the text measured there is the text drawn here.
void label_right_val(std::string& out, std::int64_t x, std::int64_t y, double value) {
    out += R"(<text class="tw-val" x=")";
    kit::put_int(out, x);
    out += R"(" y=")";
    kit::put_int(out, y + 4);
    out += R"(" text-anchor="start" font-family="Arial,sans-serif" font-size="10" fill="#374151">)";
    kit::put_compact(out, value);
    out += "</text>";
}

}  // namespace tarn::funnel::common
