// The render input of the parallel-categories chart, filled once per request
// by the family entry. It owns its texts and lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarn::parcats {

struct ParcatsSpec {
    std::string title;
    std::vector<std::string> axes;                  // only their number counts
    std::vector<std::vector<std::string>> records;  // entry k: the record's category on axis k
    std::vector<std::uint32_t> palette;             // 0xRRGGBB; empty: the default palette
    std::int32_t width = 900;
    std::int32_t height = 520;
    std::int32_t node_width = 90;
    std::int32_t node_padding = 4;  // least vertical gap between two nodes of a column
};

}  // namespace tarn::parcats
