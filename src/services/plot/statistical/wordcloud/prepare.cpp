// Word sizing: the words of a spec ordered by font size, largest first.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "services/plot/statistical/common/sort.h"
#include "services/plot/statistical/wordcloud/common.h"

namespace tarn::wordcloud::common {

std::optional<PreparedWords> prepare(const WordCloudSpec& spec) {
    const std::size_t n = std::min(spec.words.size(), spec.frequencies.size());
    if (n == 0) return std::nullopt;

    // With "none" or an empty keyword the lists come back whole, so the
    // frequencies past the last word still count in the scale and the total.
    const tarn::common::LabeledValues sorted =
        tarn::common::apply_sort(spec.words, spec.frequencies, spec.sort_order);
    const std::vector<double>& freqs = sorted.values;

    double vmax = 0;
    double vmin = std::numeric_limits<double>::infinity();
    for (double v : freqs) {
        if (std::isnan(v)) continue;
        vmax = std::max(vmax, v);
        vmin = std::min(vmin, v);
    }
    const double range = std::max(vmax - vmin, 1.0);
    const double span = spec.max_font - spec.min_font;
    auto size_of = [&](double v) { return (v - vmin) / range * span + spec.min_font; };

    const std::size_t words = std::min(n, sorted.labels.size());
    std::vector<double> sizes(words);
    for (std::size_t k = 0; k < words; ++k) sizes[k] = size_of(freqs[k]);
    std::vector<std::size_t> order(words);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Strictly greater moves ahead; a NaN size never does, and nothing moves
    // ahead of it (a comparison with NaN is false both ways).
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return sizes[a] > sizes[b] || (!std::isnan(sizes[a]) && std::isnan(sizes[b]));
    });

    PreparedWords p;
    p.words.reserve(words);
    p.values.reserve(words);
    p.sizes.reserve(words);
    p.source_index.reserve(words);
    for (std::size_t k : order) {
        p.words.push_back(sorted.labels[k]);
        p.values.push_back(freqs[k]);
        p.sizes.push_back(sizes[k]);
        p.source_index.push_back(k);
    }
    double total = -0.0;
    for (double v : freqs) total += v;
    p.total = total;
    p.top = spec.title.empty() ? 8.0 : 38.0;
    return p;
}

}  // namespace tarn::wordcloud::common
