/*
 * Keeps a list of texts and a hash index in step: `add` puts a new text into both, so a stored
 * position is valid in the list.
 */
#include "services/plot/statistical/common/distinct_texts.h"

#include <algorithm>

namespace tarn::common {

DistinctTexts::DistinctTexts(std::span<const std::string> texts, std::size_t n, bool skip_empty) {
    const std::size_t m = std::min(n, texts.size());
    for (std::size_t i = 0; i < m; ++i) {
        if (skip_empty && texts[i].empty()) continue;
        add(texts[i]);
    }
}

std::size_t DistinctTexts::add(std::string_view text) {
    // The size is read before the push, so it is the slot the new text will take.
    const auto [it, added] = index_.try_emplace(text, names_.size());
    if (added) names_.push_back(text);
    return it->second;
}

std::optional<std::size_t> DistinctTexts::find(std::string_view text) const {
    const auto it = index_.find(text);
    if (it == index_.end()) return std::nullopt;
    return it->second;
}

}  // namespace tarn::common
