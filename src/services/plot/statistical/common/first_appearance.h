// Numbers the distinct names of a list in order of first appearance: the
// grouping of a chart's values by their category. The hash index only finds
// a name's number; the numbers themselves come from the order in which the
// names are met, never from the hashing. A run of equal names, the common
// layout of grouped data, is answered without hashing.
#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>

namespace tarn::common {

class FirstAppearance {
public:
    struct Found {
        std::size_t number;  // 0 for the first distinct name, 1 for the next ...
        bool fresh;          // the name was met for the first time
    };

    // The number of `name`. The text it views must outlive this index.
    Found number_of(std::string_view name);

    std::size_t size() const { return index_.size(); }

private:
    std::unordered_map<std::string_view, std::size_t> index_;
    std::string_view last_;
    std::size_t last_number_ = 0;
    bool any_ = false;
};

}  // namespace tarn::common
