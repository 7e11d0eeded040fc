// The distinct texts of a list in order of first appearance, two texts being
// the same only when equal byte for byte: the categories, topics, rows and
// columns of a chart. A hash index beside the list finds a text's position,
// so a hundred thousand distinct texts cost no more than a hundred thousand
// equal ones. The texts are views of the caller's list, which must outlive
// this.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarn::common {

class DistinctTexts {
public:
    DistinctTexts() = default;

    // The distinct texts among the first min(n, texts.size()) of `texts`; with
    // `skip_empty` the empty text is left out.
    DistinctTexts(std::span<const std::string> texts, std::size_t n, bool skip_empty);

    // The position of `text`, added at the end when it is new.
    std::size_t add(std::string_view text);

    // The position of `text`, or nothing when it is not in the list.
    std::optional<std::size_t> find(std::string_view text) const;

    // The distinct texts, first appearance first.
    const std::vector<std::string_view>& names() const { return names_; }
    std::size_t size() const { return names_.size(); }
    bool empty() const { return names_.empty(); }
    std::string_view operator[](std::size_t i) const { return names_[i]; }

private:
    std::vector<std::string_view> names_;
    std::unordered_map<std::string_view, std::size_t> index_;
};

}  // namespace tarn::common
