// Two doubles side by side in one register, for kernels that run two
// independent sums at once (two rows, two columns). Each lane does exactly
// the arithmetic the one-number code does, in the same order, so the answers
// are the same to the bit; the type is the compiler's own vector, so no
// instruction set beyond the baseline is assumed.
#pragma once

#include <cstring>

namespace tarn::kit {

using DoublePair = double __attribute__((vector_size(16)));

inline DoublePair load_pair(const double* p) {
    DoublePair v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void store_pair(double* p, DoublePair v) { std::memcpy(p, &v, sizeof v); }

inline DoublePair both(double v) { return DoublePair{v, v}; }

}  // namespace tarn::kit
