/*
 * Builds the shared parts of a bar page around one frame: `open` creates it, the caller appends
 * its marks, and `close` consumes it and returns the finished page. `fit_captions` has to run in
 * between, because it leaves its result on the frame, and its answer is what `caption` takes as
 * `fitted`.
 */
#include "services/plot/statistical/bar/series_frame.h"

#include <vector>

#include "kit/text.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/series_axes.h"

namespace tarn::bar::series_frame {

common::Frame open(const BarSpec& spec, std::int64_t plot_width, std::int64_t plot_height, std::uint64_t marks,
                   std::uint64_t bytes_each, std::size_t named_series, std::size_t drawn_series) {
    return common::open_plot(spec.title, spec.width, spec.height, LEFT, TOP, plot_width, plot_height,
                             common::page_reserve(marks, bytes_each, FIXED_BYTES),
                             series_names(spec.series, named_series), false, drawn_series);
}

void attr_px(std::string& page, std::string_view name, std::int64_t v) {
    page += ' ';
    page += name;
    page += "=\"";
    // A sum such as `centre` can pass 32 bits after `px` has saturated: 56 + 2147483647 is brought
    // back to 2147483647 here.
    kit::put_int(page, kit::clamp_i32(v));
    page += '"';
}

// Must equal the font-size written in `caption`, or crowding is judged for the wrong text size.
constexpr double CAPTION_PX = 10;

void caption(std::string& page, std::int64_t x, std::int64_t y, std::string_view label, bool fitted) {
    page += "<text";
    attr_px(page, "x", x);
    attr_px(page, "y", y);
    page += " text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#475569\"";
    // The class must match the selector `fit_captions` puts on the frame.
    page += fitted ? " class=\"tw-xt\">" : ">";
    kit::escape_xml(page, label);
    page += "</text>";
}

bool fit_captions(common::Frame& f, const BarSpec& spec, double slot) {
    if (!common::names_crowd_across(spec.labels, slot, CAPTION_PX)) return false;
    f.fitted_names = ".tw-xt";
    return true;
}

void attr_series_label(std::string& page, std::string_view series_name, std::string_view label) {
    page += " data-lbl=\"";
    kit::escape_xml(page, series_name);
    // Appended raw: escaping would turn the reference's own ampersand into text.
    page += " &#8212; ";
    kit::escape_xml(page, label);
    page += '"';
}

std::string close(common::Frame&& f, const BarSpec& spec, std::size_t series_count, bool legend,
                  std::string_view hover_json) {
    const bool drawn = legend && series_count > 0 && !spec.legend_position.empty() && spec.legend_position != "none";
    if (drawn) {
        std::vector<std::string> names;
        names.reserve(series_count);
        // Indexes without a check, so `series_count` must not exceed the number of series.
        for (std::size_t s = 0; s < series_count; ++s) names.push_back(spec.series[s].first);
        f.legend_pos(names, spec.palette, spec.legend_position);
    }
    return std::move(f).html(hover_json);
}

}  // namespace tarn::bar::series_frame
