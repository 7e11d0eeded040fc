#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "kit/stream_store.h"

namespace tarn::kit {
namespace {

// Stores past the cache leave exactly the values a plain store would, bit
// for bit, and another thread sees them once the writer has fenced.
TEST(StreamStore, LeavesThePlainStoresValuesForAReaderAfterTheFence) {
    const std::string text = "naïve café";
    const std::vector<std::string_view> views = {std::string_view(), std::string_view(text),
                                                 std::string_view(text).substr(3, 4), std::string_view(text.data(), 0)};
    const std::vector<double> numbers = {0.0, -0.0, std::numeric_limits<double>::quiet_NaN(), -1.5e308,
                                         std::numeric_limits<double>::infinity(), 5e-324};
    constexpr std::size_t N = 1 << 16;  // past any one write-combining buffer
    std::vector<std::string_view> view_out(N);
    std::vector<double> number_out(N);
    std::thread writer([&] {
        for (std::size_t i = 0; i < N; ++i) {
            stream_store(&view_out[i], views[i % views.size()]);
            stream_store(&number_out[i], numbers[i % numbers.size()]);
        }
        stream_fence();
    });
    writer.join();
    for (std::size_t i = 0; i < N; ++i) {
        const std::string_view want = views[i % views.size()];
        ASSERT_EQ(view_out[i].data(), want.data()) << i;
        ASSERT_EQ(view_out[i].size(), want.size()) << i;
        const double number = numbers[i % numbers.size()];
        ASSERT_EQ(std::bit_cast<std::uint64_t>(number_out[i]), std::bit_cast<std::uint64_t>(number)) << i;
    }
}

}  // namespace
}  // namespace tarn::kit
