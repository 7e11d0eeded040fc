// Test helper for the density family: render inputs and page readings its
// tests share.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/plot/chart_input/parse.h"
#include "services/plot/statistical/kde/build.h"
#include "services/plot/statistical/kde/spec.h"
#include "support/page_probe.h"

namespace tarn_test {

// The render input of a request, as the family entry fills it.
inline tarn::kde::KdeSpec kde_spec(std::string_view request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return tarn::kde::fill_spec(std::move(args), std::move(title), opts);
}

// The page of a request's variant, before the post-pass.
inline std::string kde_page(std::string_view request) { return tarn::kde::render_kde_html(kde_spec(request)); }

// One series per (name, values) pair, everything else default.
inline tarn::kde::KdeSpec spec_of(std::vector<tarn::kde::Series> series,
                                  tarn::kde::KdeVariant::Code variant = tarn::kde::KdeVariant::Basic) {
    tarn::kde::KdeSpec s;
    s.series = std::move(series);
    s.variant = variant;
    s.y_label = "Density";
    return s;
}

inline std::vector<Element> y_ticks(const std::string& page) { return elements(page, "text", "class=\"tw-yt\""); }
inline std::vector<Element> x_ticks(const std::string& page) { return elements(page, "text", "class=\"tw-xt\""); }
inline std::vector<Element> series_groups(const std::string& page) { return elements(page, "g", "data-idx="); }
inline std::vector<Element> legend_items(const std::string& page) { return elements(page, "g", "data-legend="); }

// The "x,y" pairs of a points attribute.
inline std::vector<std::pair<double, double>> point_list(const std::string& points) {
    std::vector<std::pair<double, double>> out;
    std::size_t at = 0;
    while (at < points.size()) {
        std::size_t end = points.find(' ', at);
        if (end == std::string::npos) end = points.size();
        const std::string pair = points.substr(at, end - at);
        const std::size_t comma = pair.find(',');
        out.emplace_back(std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1)));
        at = end + 1;
    }
    return out;
}

}  // namespace tarn_test
