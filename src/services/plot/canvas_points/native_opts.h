// What a native renderer answers, beside the options record it takes
// (records::NativeChartOpts, in services/records/fast_route_records.h): the page and
// the page id its elements and hooks are named with.
#pragma once

#include <cstdint>
#include <string>

#include "services/records/fast_route_records.h"

namespace tarn {

struct NativePage {
    std::string page;
    std::uint64_t id = 0;
};

}  // namespace tarn
