// The k-means chart: points clustered by k-means (one driver run up to
// 100,000 points, mini-batch k-means above) drawn on the cluster canvas page
// with a cross on each centre and the inertia in a caption.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "services/plot/html/page.h"

namespace tarn::chart_input {
class Request;
}

namespace tarn::kmeans {

// The render input of `render_kmeans_html`, borrowed from the request.
struct KmeansSpec {
    std::string_view title;
    std::string_view x_label, y_label;
    std::span<const double> x, y;
    std::span<const std::uint32_t> palette;
    std::uint64_t k = 3;
    std::uint64_t max_iter = 300;
    double tol = 1e-4;
    std::uint64_t batch = 1000;
    std::int32_t width = 1000, height = 580;
    bool gridlines = false;
};

// Clusters the first min(len x, len y) points and writes the page; the empty
// text when there are no points or k is 0.
std::string render_kmeans_html(const KmeansSpec& spec);

html::Page build_kmeans_chart(chart_input::Request& request);

}  // namespace tarn::kmeans
