// Stores of a large result written once and read later, if at all, by
// others: past the cache, so no line is fetched first only to be
// overwritten, and the cache keeps what the writer still reads. A writer
// calls `stream_fence()` after its last such store, before another thread
// may read them. Elsewhere than x86-64 they are plain stores.
#pragma once

#include <bit>
#include <string_view>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace tarn::kit {

inline void stream_store(double* at, double v) {
#if defined(__x86_64__)
    _mm_stream_si64(reinterpret_cast<long long*>(at), std::bit_cast<long long>(v));
#else
    *at = v;
#endif
}

inline void stream_store(std::string_view* at, std::string_view v) {
#if defined(__x86_64__)
    static_assert(sizeof(std::string_view) == 16);
    // The two words of the view as the library lays them out.
    struct Words {
        long long a, b;
    };
    const auto w = std::bit_cast<Words>(v);
    long long* const to = reinterpret_cast<long long*>(at);
    _mm_stream_si64(to, w.a);
    _mm_stream_si64(to + 1, w.b);
#else
    *at = v;
#endif
}

inline void stream_fence() {
#if defined(__x86_64__)
    _mm_sfence();
#endif
}

}  // namespace tarn::kit
