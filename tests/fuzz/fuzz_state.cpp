// libFuzzer entry: chart state texts through the strict reader. Built with
// clang, AddressSanitizer and UBSan; `make fuzz-state` runs it for a short,
// bounded time from the starts in tests/fuzz/state_starts/.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "services/plot/html/state_export.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto state = tarn::state_export::ChartState::from_json(text);
    if (state) (void)tarn::state_export::state_summary_json(*state);
    return 0;
}
